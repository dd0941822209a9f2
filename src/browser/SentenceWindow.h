#pragma once

#include "browser/SentenceWindowControls.h"
#include "controls/MenuCommandTarget.h"
#include "controls/NameLabel.h"
#include "link/TargetView.h"

#include <QString>
#include <QToolButton>
#include <QWidget>

#include <memory>

class NumberTabs;
class OrientationOutline;
class PhraseEditor;
class PhraseLibrary;
class QListWidget;
class StandardForm;

// The phrase window: the pupil bar, the five tabs of the phrase library and the transfer
// bar. One instance serves the whole run; closing it only minimises it, and it closes
// for good only while the application quits.
class SentenceWindow : public QWidget, public TargetView, public MenuCommandTarget {
    Q_OBJECT

public:
    // The one phrase window, created on first use. Callers keep no pointer and ask here
    // before each use: a quit that another window cancelled may have closed it.
    static SentenceWindow* instance();
    ~SentenceWindow() override;

    // The phrase list last fetched for the tab "Satzliste": "main : sub", its section,
    // the class level and whether it came in the "Du" form.
    QString pCurrCategory;
    QString pCurrCatSection;
    qint32 pCurrClass = 0;
    bool pCurrUseDu = false;
    bool pHasDirtyCell = false;
    bool pOrientingListBoxNeedsUpdate = false;
    // The last results of the category cascade, each filling its own list.
    QString pQXMainCategories;
    QString pQXSubCategories;
    QString pQXSubCatSections;

    // Shows the window, also when it was minimised, and brings it to the front.
    void Show();

    // Services for the target link and the preferences dialog.
    void ShowTargetProcessName() override;
    void ShowBusyGettingTargetName() override;
    void UpdateListFont();
    void SetListFont(const QString& fontName, int fontSize);

    // Looks the sentence number of the tab "Nummerneingabe" up again; the preferences
    // dialog asks for it after it reopened the phrase database.
    void updateSentence2Number();

    // The pupil bar.
    QString getName() const;
    QString getSex() const;
    QString getClass() const;
    bool getContent(int classLevel);
    // A phrase template composed for the pupil of the pupil bar.
    QString composeForPupil(const QString& phraseTemplate) const;

    // The category cascade of the tab "Satzliste".
    void InitSuperCatList();
    void InitMainCatList();
    void InitSubCatList();
    void InitSubCatSectionList();
    QString getCurrSuperCategory() const;
    QString getCurrMainCategory() const;
    QString getCurrSubCategory() const;
    QString getCurrSection() const;

    // The phrase list.
    void FillSentenceListBox(const QString& superCategory, const QString& mainCategory,
                             const QString& subCategory, const QString& section, bool useDu);
    void InitSentenceList(const QString& text);
    void updateSentenceFromList();
    void sentenceDoubleClick(QListWidget* list);

    // The transfer text of the shown tab, and handing it to the target application.
    QString GetTransferSentence();
    void DoTransfer();

    // The tabs beyond the category cascade and the phrase list, and the phrase list's
    // edit mode, each with the operations of its own.
    NumberTabs& numberTabs() const { return *m_numberTabs; }
    OrientationOutline& outline() const { return *m_outline; }
    StandardForm& standardForm() const { return *m_standardForm; }
    PhraseEditor& phraseEditor() const { return *m_phraseEditor; }

    // Menu commands: "Übernehmen" transfers; "Satzliste drucken..." opens the print
    // window; "Schließen" goes on to the application.
    bool menuAction(const QString& itemName) override;
    void enableMenuItems() override;

    // The controls, by their names.
    QTabWidget* TabPanel1() const { return m_ui.TabPanel1; }
    ListBox* SuperCatListBox() const { return m_ui.SuperCatListBox; }
    ListBox* MainCatListBox() const { return m_ui.MainCatListBox; }
    ListBox* SubCatListBox() const { return m_ui.SubCatListBox; }
    ListBox* SubCatSectionListBox() const { return m_ui.SubCatSectionListBox; }
    ListBox* SentenceListBox() const { return m_ui.SentenceListBox; }
    QLabel* StaticText2() const { return m_ui.StaticText2; }
    QTextEdit* SentenceEditField() const { return m_ui.SentenceEditField; }
    QTextEdit* NumListEditField() const { return m_ui.NumListEditField; }
    QLabel* StaticText6() const { return m_ui.StaticText6; }
    OutlineListBox* OrientingListBox() const { return m_ui.OrientingListBox; }
    QLabel* StaticText8() const { return m_ui.StaticText8; }
    QTextEdit* SentenceFromListField() const { return m_ui.SentenceFromListField; }
    QLabel* StaticText9() const { return m_ui.StaticText9; }
    QComboBox* StdCategoriesPopupMenu() const { return m_ui.StdCategoriesPopupMenu; }
    ListBox* StandardSentencesListBox() const { return m_ui.StandardSentencesListBox; }
    ListBox* StandardAppendicesListBox() const { return m_ui.StandardAppendicesListBox; }
    LittleArrows* LittleArrows1() const { return m_ui.LittleArrows1; }
    QLabel* StaticText10() const { return m_ui.StaticText10; }
    QLabel* StaticText11() const { return m_ui.StaticText11; }
    QTextEdit* CompleteStdSentenceEditField() const { return m_ui.CompleteStdSentenceEditField; }
    QLabel* Label1() const { return m_ui.Label1; }
    ExtendedEditField* CatNoEditField() const { return m_ui.CatNoEditField; }
    ExtendedEditField* SubNoEditField() const { return m_ui.SubNoEditField; }
    ExtendedEditField* PrenameEditField() const { return m_ui.PrenameEditField; }
    QLabel* StaticText1() const { return m_ui.StaticText1; }
    QComboBox* SexPopupMenu() const { return m_ui.SexPopupMenu; }
    QLabel* StaticText3() const { return m_ui.StaticText3; }
    QLabel* StaticText4() const { return m_ui.StaticText4; }
    QLabel* StaticText7() const { return m_ui.StaticText7; }
    NameLabel* TargetProcNameField() const { return m_ui.TargetProcNameField; }
    QComboBox* ClassesPopupMenu() const { return m_ui.ClassesPopupMenu; }
    QToolButton* LockBevelButton() override { return m_ui.LockBevelButton; }
    TransferButton* TransferNumListButton() const { return m_ui.TransferNumListButton; }
    QToolButton* ActionsButton() const { return m_ui.ActionsButton; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    SentenceWindow();
    void bindEvents();
    void Event_Open();
    bool Event_CancelClose(bool appQuitting);
    void Event_MouseEnter();

    bool _TransferMenuItem_Action();
    bool _PrintSentenceListItem_Action();

    void TabPanel1_Change();
    void PrenameEditField_TextChange();
    void SexPopupMenu_Open();
    void SexPopupMenu_Change();
    void ClassesPopupMenu_Open();
    void ClassesPopupMenu_Change();
    void LockBevelButton_Open();
    void LockBevelButton_Action();
    void SuperCatListBox_Change();
    void MainCatListBox_Change();
    void SubCatListBox_Change();
    void SubCatSectionListBox_Change();
    void SentenceListBox_Change();
    void SentenceListBox_DoubleClick();

    // Fills one level of the cascade from its text list and selects its first row,
    // without raising the list's change handler; true when the list got a row.
    static bool fillLevel(ListBox* list, const QString& entries);
    // Empties the cascade's lists from this one down, with their results.
    void clearLevelsFrom(ListBox* list);
    static QString selectedKey(const ListBox* list);
    static PhraseLibrary& phrases();

    SentenceWindowControls m_ui;
    std::unique_ptr<NumberTabs> m_numberTabs;
    std::unique_ptr<OrientationOutline> m_outline;
    std::unique_ptr<StandardForm> m_standardForm;
    std::unique_ptr<PhraseEditor> m_phraseEditor;
};
