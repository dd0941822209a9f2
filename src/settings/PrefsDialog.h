#pragma once

#include "controls/NameLabel.h"

#include <QDialog>
#include <QString>

class LockedEdges;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The preferences dialog "Voreinstellungen": phrase database, list font, address form,
// target application and connection type. It edits the preferences only on "Sichern"; a
// target chosen with its "Auswahl" button is stored at once by the target link.
// At most one exists; "Sichern", "Abbrechen" and closing end it.
class PrefsDialog : public QDialog {
    Q_OBJECT

public:
    // The open dialog, or a new one filled from the preferences as they are now.
    static PrefsDialog* instance();
    // Shows the dialog in front; it keeps the other windows from input while it is open.
    void Show();

    // Loaded at opening, replaced by a choice, written back by "Sichern".
    QString pProcCreator;
    QString pProcName;
    // A plain file name for a database in the application's folder, else its full path.
    QString pSentencesDBName;

    QGroupBox* GroupBox1() const { return m_groupBox1; }
    QRadioButton* CustomTransferRadioButton() const { return m_customTransferRadioButton; }
    QRadioButton* GenericTransferRadioButton() const { return m_genericTransferRadioButton; }
    QLabel* StaticText1() const { return m_staticText1; }
    QLabel* StaticText2() const { return m_staticText2; }
    QGroupBox* TargatAppGroupBox() const { return m_targatAppGroupBox; }
    QLabel* StaticText4() const { return m_staticText4; }
    QPushButton* SelectTargetButton() const { return m_selectTargetButton; }
    NameLabel* TargetProcessName() const { return m_targetProcessName; }
    QLabel* StaticText5() const { return m_staticText5; }
    QPushButton* SaveButton() const { return m_saveButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QLabel* StaticText3() const { return m_staticText3; }
    QGroupBox* GroupBox2() const { return m_groupBox2; }
    QComboBox* FontPopupMenu() const { return m_fontPopupMenu; }
    QComboBox* FSizePopupMenu() const { return m_fSizePopupMenu; }
    QGroupBox* GroupBox4() const { return m_groupBox4; }
    QCheckBox* UseDuCheckBox() const { return m_useDuCheckBox; }
    QLabel* StaticText7() const { return m_staticText7; }
    QGroupBox* GroupBox5() const { return m_groupBox5; }
    QLabel* StaticText6() const { return m_staticText6; }
    QPushButton* SelectDBButton() const { return m_selectDBButton; }
    NameLabel* SentencesDBNameStaticText() const { return m_sentencesDBNameStaticText; }

protected:
    // A database file has been chosen since the dialog opened.
    bool pDBChanged = false;

private:
    PrefsDialog();
    void createControls();

    void SelectTargetButton_Action();
    void SaveButton_Action();
    void CancelButton_Action();
    void UseDuCheckBox_Action(bool checked);
    void SelectDBButton_Action();
    void Event_Open();

    void InitFontPopUp(const QString& fontName);
    void InitFSizePopUp(int fontSize);
    void SetTargetProcNameField(const QString& procName);
    void SetSentenceDBNameField(const QString& dbName);

    // Closes the phrase database and opens the one the preferences name; when that
    // fails, goes back to the file that was open before. True when one is open.
    bool reopenSentenceDB();

    LockedEdges* m_edges = nullptr;
    QGroupBox* m_groupBox1 = nullptr;
    QRadioButton* m_customTransferRadioButton = nullptr;
    QRadioButton* m_genericTransferRadioButton = nullptr;
    QLabel* m_staticText1 = nullptr;
    QLabel* m_staticText2 = nullptr;
    QGroupBox* m_targatAppGroupBox = nullptr;
    QLabel* m_staticText4 = nullptr;
    QPushButton* m_selectTargetButton = nullptr;
    NameLabel* m_targetProcessName = nullptr;
    QLabel* m_staticText5 = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_staticText3 = nullptr;
    QGroupBox* m_groupBox2 = nullptr;
    QComboBox* m_fontPopupMenu = nullptr;
    QComboBox* m_fSizePopupMenu = nullptr;
    QGroupBox* m_groupBox4 = nullptr;
    QCheckBox* m_useDuCheckBox = nullptr;
    QLabel* m_staticText7 = nullptr;
    QGroupBox* m_groupBox5 = nullptr;
    QLabel* m_staticText6 = nullptr;
    QPushButton* m_selectDBButton = nullptr;
    NameLabel* m_sentencesDBNameStaticText = nullptr;
};
