#pragma once

#include <QList>
#include <QPair>

class ExtendedEditField;
class ListBox;
class LittleArrows;
class LockedEdges;
class NameLabel;
class OutlineListBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QWidget;
class TransferButton;

// The phrase window's controls, created in one go on its content area with their fixed
// places, sizes, texts and fonts. The window binds their events afterwards.
struct SentenceWindowControls {
    // The content area's size the geometry is laid out for, and the smallest it may get.
    static constexpr int kWidth = 710;
    static constexpr int kHeight = 376;
    static constexpr int kMinimumWidth = 520;
    static constexpr int kMinimumHeight = 300;

    void create(QWidget* content);

    QTabWidget* TabPanel1 = nullptr;
    ListBox* SuperCatListBox = nullptr;
    ListBox* MainCatListBox = nullptr;
    ListBox* SubCatListBox = nullptr;
    ListBox* SubCatSectionListBox = nullptr;
    ListBox* SentenceListBox = nullptr;
    QLabel* StaticText2 = nullptr;
    QTextEdit* SentenceEditField = nullptr;
    QTextEdit* NumListEditField = nullptr;
    QLabel* StaticText6 = nullptr;
    OutlineListBox* OrientingListBox = nullptr;
    QLabel* StaticText8 = nullptr;
    QTextEdit* SentenceFromListField = nullptr;
    QLabel* StaticText9 = nullptr;
    QComboBox* StdCategoriesPopupMenu = nullptr;
    ListBox* StandardSentencesListBox = nullptr;
    ListBox* StandardAppendicesListBox = nullptr;
    LittleArrows* LittleArrows1 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText11 = nullptr;
    QTextEdit* CompleteStdSentenceEditField = nullptr;
    QLabel* Label1 = nullptr;
    ExtendedEditField* CatNoEditField = nullptr;
    ExtendedEditField* SubNoEditField = nullptr;
    ExtendedEditField* PrenameEditField = nullptr;
    QLabel* StaticText1 = nullptr;
    QComboBox* SexPopupMenu = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText7 = nullptr;
    NameLabel* TargetProcNameField = nullptr;
    QComboBox* ClassesPopupMenu = nullptr;
    QToolButton* LockBevelButton = nullptr;
    TransferButton* TransferNumListButton = nullptr;
    QToolButton* ActionsButton = nullptr;

    // The controls that lie on a tab, with the tab's index; shown only with their tab.
    QList<QPair<QWidget*, int>> tabControls;
    LockedEdges* edges = nullptr;
};
