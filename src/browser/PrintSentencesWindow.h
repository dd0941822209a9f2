#pragma once

#include "browser/SentenceListPrint.h"

#include <QDialog>
#include <QList>
#include <QString>

class LockedEdges;
class QFrame;
class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTextEdit;
class SectionListBox;

// The phrase-list print window ("Satzlistendruck"): lists the phrase sections of the
// open phrase database and prints the numbered phrase variants of the selected ones.
// At most one exists; closing it discards it, so the next opening reads a fresh list.
class PrintSentencesWindow : public QDialog {
    Q_OBJECT

public:
    // The one print window, created (its list read from the database) on first use.
    static PrintSentencesWindow* instance();

    // The sections the list was filled from, in list order.
    QList<SentenceListPrint::Section> pPrintCategories;
    // The print text of the last run.
    QString pTempPrintContainer;
    // Print the "Du" variants; the opener sets it from the phrase window.
    bool pUseDuSentences = false;
    // Page margin in points; each print sets it to 40.
    qint32 pPaperMargin = 0;

    // The section list. Each row keeps its section's names beside the cells it shows, so
    // a name holding " : " or "\\" prints as it is stored.
    QList<SentenceListPrint::Section> BuildCatList();
    // An empty list keeps the rows there are.
    void FillCatListBox(const QList<SentenceListPrint::Section>& sections);

    // The print run of "Drucken" and the pieces of its print text.
    void PrintSelectedCats();
    void InitPrintContainer();
    void InsertIntoPrintContainer(int startClass, int endClass, const QString& categoryHeading, int level,
                                  const QString& variants);

    // The controls, by their names, in creation order.
    QFrame* Rectangle1() const { return m_rectangle1; }
    QLabel* Canvas1() const { return m_canvas1; }
    QLabel* StaticText2() const { return m_staticText2; }
    QPushButton* BevelButton1() const { return m_bevelButton1; }
    QLabel* StaticText1() const { return m_staticText1; }
    SectionListBox* CatListBox() const { return m_catListBox; }
    QPushButton* PushButton1() const { return m_pushButton1; }
    QPushButton* PushButton2() const { return m_pushButton2; }
    QFrame* Separator1() const { return m_separator1; }
    QPushButton* PrintButton() const { return m_printButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QTextEdit* PrintContainerField() const { return m_printContainerField; }
    QProgressBar* PrintProgressBar() const { return m_printProgressBar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PrintSentencesWindow();
    void createControls();
    void Event_Open();

    void Canvas1_MouseDown();
    void BevelButton1_Action();
    void PushButton1_Action();
    void PushButton2_Action();
    void PrintButton_Action();
    void CancelButton_Action();

    void collectSelectedSections();
    // Prints the laid-out text page by page; false when the printer would not start.
    bool printPages(QPrinter& printer);

    LockedEdges* m_edges = nullptr;
    QFrame* m_rectangle1 = nullptr;
    QLabel* m_canvas1 = nullptr;
    QLabel* m_staticText2 = nullptr;
    QPushButton* m_bevelButton1 = nullptr;
    QLabel* m_staticText1 = nullptr;
    SectionListBox* m_catListBox = nullptr;
    QPushButton* m_pushButton1 = nullptr;
    QPushButton* m_pushButton2 = nullptr;
    QFrame* m_separator1 = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QTextEdit* m_printContainerField = nullptr;
    QProgressBar* m_printProgressBar = nullptr;
};
