#pragma once

#include "controls/MenuCommandTarget.h"
#include "controls/NameLabel.h"
#include "link/TargetView.h"
#include "pupilrecord/Schueler.h"

#include <QWidget>

#include <memory>

class ExtendedEditField;
class KopfnotenListBox;
class PhraseLibraryCriterionStore;
class QComboBox;
class QLabel;
class QToolButton;
class QTreeWidgetItem;
class TransferButton;
struct TransferRow;

// The head-grade workspace for one pupil: names and gender on top, the rating list of
// main categories, sub categories and criteria in the middle, the transfer bar below.
// It owns the pupil record and knows at most one pupil document. One window per new
// pupil and per opened document; it deletes itself when closed.
class HeadRatingWindow : public QWidget, public MenuCommandTarget, public TargetView, public SchuelerOwner {
    Q_OBJECT

public:
    explicit HeadRatingWindow(QWidget* parent = nullptr);
    ~HeadRatingWindow() override;

    // The shown window whose pupil document is the file at path (links and relative
    // parts resolved), other than except; null when none shows it.
    static HeadRatingWindow* showing(const QString& path, const HeadRatingWindow* except = nullptr);

    // The pupil data changed since the window was built, opened or saved.
    bool dirty = false;
    // The pupil document the window reads and writes; empty until the first save.
    QString f;
    std::unique_ptr<Schueler> s;

    ExtendedEditField* PrenameEditField() const { return m_prenameEditField; }
    ExtendedEditField* NameEditField() const { return m_nameEditField; }
    QComboBox* SexPopupMenu() const { return m_sexPopupMenu; }
    KopfnotenListBox* KatListBox() const { return m_katListBox; }
    TransferButton* TransferNumListButton() const { return m_transferButton; }
    NameLabel* TargetProcNameField() const { return m_targetProcNameField; }
    QAbstractButton* LockBevelButton() override;

    // A new pupil record with its criteria from the phrase database, the list font, not dirty.
    void init();
    void updateListFont();
    void setListFont(const QString& name, int size);
    void ShowTargetProcessName() override;

    // The list: one expanded row per main category showing its collapsed sub categories.
    void initListBox();
    // sub is empty for a main category; nothing happens while its row is not shown.
    void refreshListCellRating(const QString& main, const QString& sub, double value) override;
    void setDirty(bool value) override { dirty = value; }

    // Writes the pupil document, asking for a file when the window has none. False when
    // the user cancelled or the file could not be written (the user has been told).
    bool saveDocument();
    // Always asks for the file, proposing "Name, Vorname.qxkopfnoten".
    bool saveDocumentAs();
    // A fresh record filled from the document; a file that is no pupil document leaves
    // an empty pupil and the window detached from that file.
    void openDocument(const QString& file);
    // Asks about unsaved changes; true stops the close (and with it a quit).
    bool Event_CancelClose();

    // The report text of one row and of the whole selection, and handing it over.
    QString getTransferSentences(QTreeWidgetItem* row);
    QString getTransferSentences();
    void DoTransfer();

    bool menuAction(const QString& itemName) override;
    void enableMenuItems() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    TransferRow transferRow(QTreeWidgetItem* row) const;
    bool writeDocument(const QString& path);

    void KatListBox_ExpandRow(QTreeWidgetItem* row);
    void KatListBox_CellTextChange(QTreeWidgetItem* row, int column);
    void KatListBox_CellAction(QTreeWidgetItem* row, int column);
    bool KatListBox_KeyDown(QKeyEvent* event);

    ExtendedEditField* m_prenameEditField = nullptr;
    ExtendedEditField* m_nameEditField = nullptr;
    QComboBox* m_sexPopupMenu = nullptr;
    KopfnotenListBox* m_katListBox = nullptr;
    TransferButton* m_transferButton = nullptr;
    NameLabel* m_targetProcNameField = nullptr;
    QToolButton* m_lockBevelButton = nullptr;
    std::unique_ptr<PhraseLibraryCriterionStore> m_criterionStore;
};
