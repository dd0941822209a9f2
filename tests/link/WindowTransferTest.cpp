#include "PhraseGroups.h"
#include "TargetEditor.h"
#include "TestPlatform.h"
#include "TransferWait.h"
#include "app/App.h"
#include "browser/ListBox.h"
#include "browser/SentenceWindow.h"
#include "controls/ExtendedEditField.h"
#include "controls/Menu.h"
#include "controls/TransferButton.h"
#include "foundation/PreferencesClass.h"
#include "headgrades/HeadRatingWindow.h"
#include "headgrades/KopfnotenListBox.h"
#include "link/ProcessScriptRunner.h"
#include "phrases/PhraseLibrary.h"
#include "platform/AppPaths.h"
#include "platform/QtClipboard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// The phrase groups of the fixture database, all for class levels 1 to 4. The group
// the tests transfer lies away from the first row of every level of the cascade, so
// that each click of the walk counts.
const QList<PhraseGroup> kGroups = {
    {"Arbeitsverhalten", "Lernbereitschaft", "Interesse", 0, 1, 4, 1, "#Er/Sie# zeigt Interesse.", ""},
    {"Sozialverhalten", "Konfliktverhalten", "Streit", 0, 1, 4, 2, "_ schlichtet Streit.", ""},
    {"Sozialverhalten", "Kooperation", "Absprachen", 0, 1, 4, 3, "_ hält Absprachen ein.", ""},
    {"Sozialverhalten", "Kooperation", "Gruppenarbeit", 0, 1, 4, 4, "_ arbeitet in der Gruppe mit.", ""},
    {"Sozialverhalten", "Kooperation", "Gruppenarbeit", 2, 1, 4, 5,
     "_ hilft gern.\r#Er/Sie# äußert sich offen; _s Beiträge überzeugen, und _ hört #seinem/ihrem# Nachbarn zu.",
     ""},
};

// The head-grade table: criteria (sentence 0) and a rating sentence for each school mark,
// so that a rating taken for the wrong mark shows in the text.
struct Criterion {
    const char* main;
    const char* sub;
    int sgn;
    const char* text;
    const char* sentences[5]; // school marks 1 to 5
};

const Criterion kCriteria[] = {
    {"Arbeitsverhalten",
     "Lernbereitschaft",
     101,
     "arbeitet mit",
     {"#Er/Sie# arbeitet stets aufmerksam mit; _s Beiträge bereichern den Unterricht.",
      "#Er/Sie# arbeitet aufmerksam mit.", "_ arbeitet meist mit.", "_ arbeitet selten mit.",
      "_ arbeitet kaum mit."}},
    {"Arbeitsverhalten",
     "Lernbereitschaft",
     102,
     "zeigt Interesse",
     {"_ zeigt großes Interesse.", "_ zeigt Interesse.", "_ zeigt meist Interesse.", "_ zeigt wenig Interesse.",
      "_ zeigt kein Interesse."}},
    {"Arbeitsverhalten",
     "Sorgfalt",
     103,
     "führt Hefte",
     {"_s Hefte sind tadellos.", "_s Hefte sind ordentlich.", "_s Hefte sind meist ordentlich.",
      "_s Hefte sind oft unordentlich.", "_s Hefte sind unordentlich."}},
    {"Sozialverhalten",
     "Kooperation",
     201,
     "hilft anderen",
     {"_ hilft anderen gern.", "_ hilft anderen.", "_ hilft anderen, wenn #er/sie# darum gebeten wird.",
      "_ hilft anderen nur selten, wenn #er/sie# darum gebeten wird.", "_ hilft anderen nie."}},
};

QListWidgetItem* entry(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.size() == 1 ? found.first() : nullptr;
}

QPoint centre(QListWidget* list, QListWidgetItem* item)
{
    return list->visualItemRect(item).center();
}

// Typed key by key, as the teacher would; keyClicks takes ASCII only.
void type(QLineEdit* field, const QString& text)
{
    field->clear();
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

QTreeWidgetItem* row(KopfnotenListBox* list, const QString& text)
{
    const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.first() : nullptr;
}

QPoint centre(QTreeWidget* list, QTreeWidgetItem* item)
{
    return list->visualItemRect(item).center();
}

HeadRatingWindow* openHeadGradeWindow()
{
    Menu::instance()->item(QStringLiteral("kFileMenuSNew"))->trigger();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<HeadRatingWindow*>(widget))
            return window;
    }
    return nullptr;
}

} // namespace

// The teacher's way on a real X display (xvfb-run and run-on-display.sh): the program's
// own windows over a fixture phrase database, the real clipboard and scripts, and a real
// text editor that took the focus from the program and so became its target.
class WindowTransferTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void phraseArrivesInEditor_data();
    void phraseArrivesInEditor();
    void ratingSentencesArriveInEditor();

private:
    // Brings one of the program's windows to the front, as the teacher's click into it.
    void bringToFront(QWidget* window);
    // Saves the editor's document until it holds the text, and tells how long the way
    // took from the timer's start.
    void expectInEditor(const QString& text, const QElapsedTimer& timer, const char* what);

    TargetEditor m_editor;
    QTemporaryDir m_folder;
    TestPlatform m_doubles;
    QtClipboard m_clipboard;
    ProcessScriptRunner m_scripts;
    std::unique_ptr<App> m_app;
    QPointer<SentenceWindow> m_phrases;
    QPointer<HeadRatingWindow> m_headGrades;
};

void WindowTransferTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The built application folder: its scripts, pictures and the key of new databases.
    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
    // This program's windows carry the class that the creator table knows as 'QXMb'.
    QCoreApplication::setApplicationName(QStringLiteral("zarazavur"));
    QString error;
    QVERIFY2(m_editor.start(&error), qPrintable(error));

    // Messages and dialogs stay test doubles: none may show on the way. The preferences
    // folder is the test's own.
    QVERIFY(m_folder.isValid());
    qputenv("XDG_CONFIG_HOME", m_folder.filePath(QStringLiteral("config")).toUtf8());
    Platform platform = m_doubles.platform();
    platform.clipboard = &m_clipboard;
    platform.scripts = &m_scripts;
    m_app = std::make_unique<App>(platform);

    PhraseLibrary& library = m_app->phrases();
    QVERIFY(library.CreateDB(m_folder.filePath(QStringLiteral("phrases.fhd")), true, true, true, true));
    QVERIFY(insertPhraseGroups(library, kGroups));
    for (const Criterion& c : kCriteria) {
        const QString main = QString::fromUtf8(c.main);
        const QString sub = QString::fromUtf8(c.sub);
        QVERIFY(library.InsertKopfnotenDBRec(main, sub, c.sgn, 0, QString::fromUtf8(c.text), QString(),
                                             QStringLiteral("1")));
        for (int mark = 1; mark <= 5; ++mark)
            QVERIFY(library.InsertKopfnotenDBRec(main, sub, c.sgn, mark, QString::fromUtf8(c.sentences[mark - 1]),
                                                 QString(), QStringLiteral("0")));
    }

    m_phrases = SentenceWindow::instance();
    m_phrases->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_phrases));

    // The teacher turns to the editor: the program loses the focus and takes the editor
    // as its target, which the phrase window shows.
    bringToFront(m_phrases);
    m_editor.activate();
    QTRY_COMPARE_WITH_TIMEOUT(m_app->pPrefs->GetTargetProcessName(), m_editor.programName(), 10000);
    QCOMPARE(m_phrases->TargetProcNameField()->text(), m_editor.programName());
}

void WindowTransferTest::cleanupTestCase()
{
    if (m_headGrades) {
        m_headGrades->dirty = false;
        delete m_headGrades;
    }
    delete m_phrases;
    m_app.reset();
}

void WindowTransferTest::bringToFront(QWidget* window)
{
    m_editor.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window->winId())});
    QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), 5000);
}

void WindowTransferTest::expectInEditor(const QString& text, const QElapsedTimer& timer, const char* what)
{
    const qint64 handedOverMs = timer.elapsed();
    // Seen through to its end: a paste that arrived is never reported as not taken. The
    // editor's save keys go only then, as keys of two senders at once mix on the one
    // keyboard.
    QVERIFY(seeTransfersThrough(m_app->link()));
    QCOMPARE(QGuiApplication::queryKeyboardModifiers(), Qt::NoModifier);
    const QString saved = m_editor.saveUntil(text, QDeadlineTimer(15000));
    qInfo("%s: handed over after %lld ms, saved in the editor after %lld ms", what, handedOverMs, timer.elapsed());
    QCOMPARE(saved, text);
    QVERIFY(m_doubles.messages.shown.isEmpty());
    // Whatever focus changes the transfer made, the editor stays the target.
    QCOMPARE(m_app->pPrefs->GetTargetProcessName(), m_editor.programName());
}

void WindowTransferTest::phraseArrivesInEditor_data()
{
    QTest::addColumn<bool>("doubleClick"); // else a click on "Übernehmen"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("composed");

    QTest::newRow("double click in the phrase list")
        << true << QStringLiteral("Anaïs") << QStringLiteral("w")
        << QStringLiteral("Sie äußert sich offen; Anaïs' Beiträge überzeugen, und Anaïs hört ihrem Nachbarn zu.");
    QTest::newRow("Übernehmen") << false << QStringLiteral("Jürgen") << QStringLiteral("m")
                                << QStringLiteral("Er äußert sich offen; Jürgens Beiträge überzeugen, und Jürgen "
                                                  "hört seinem Nachbarn zu.");
}

void WindowTransferTest::phraseArrivesInEditor()
{
    QFETCH(bool, doubleClick);
    QFETCH(QString, name);
    QFETCH(QString, gender);
    QFETCH(QString, composed);

    // The pupil bar.
    type(m_phrases->PrenameEditField(), name);
    QCOMPARE(m_phrases->getName(), name);
    m_phrases->SexPopupMenu()->setCurrentIndex(m_phrases->SexPopupMenu()->findText(gender));
    QCOMPARE(m_phrases->getSex(), gender);

    // Down the cascade to the section; each click fills the levels below it.
    const std::pair<ListBox*, QString> walk[] = {{m_phrases->SuperCatListBox(), QStringLiteral("Sozialverhalten")},
                                                 {m_phrases->MainCatListBox(), QStringLiteral("Kooperation")},
                                                 {m_phrases->SubCatListBox(), QStringLiteral("Gruppenarbeit")},
                                                 {m_phrases->SubCatSectionListBox(), QStringLiteral("2")}};
    for (const auto& [list, text] : walk) {
        QListWidgetItem* item = entry(list, text);
        QVERIFY2(item, qPrintable(text));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(list, item));
        QVERIFY(item->isSelected());
    }
    ListBox* phraseList = m_phrases->SentenceListBox();
    QListWidgetItem* phrase = phraseList->item(1);
    QVERIFY(phrase);
    QVERIFY(phrase->text().startsWith(QStringLiteral("#Er/Sie# äußert")));

    m_editor.clear();
    bringToFront(m_phrases);

    QElapsedTimer timer;
    timer.start();
    // A double click begins with the click that selects the row, as does the choice of
    // the phrase that "Übernehmen" transfers.
    QTest::mouseClick(phraseList->viewport(), Qt::LeftButton, {}, centre(phraseList, phrase));
    if (doubleClick) {
        QTest::mouseDClick(phraseList->viewport(), Qt::LeftButton, {}, centre(phraseList, phrase));
    } else {
        QCOMPARE(m_phrases->SentenceFromListField()->toPlainText(), composed);
        QTest::mouseClick(m_phrases->TransferNumListButton(), Qt::LeftButton);
    }
    expectInEditor(composed, timer, QTest::currentDataTag());
}

void WindowTransferTest::ratingSentencesArriveInEditor()
{
    m_headGrades = openHeadGradeWindow();
    QVERIFY(m_headGrades);
    QVERIFY(QTest::qWaitForWindowExposed(m_headGrades));
    QCOMPARE(m_headGrades->TargetProcNameField()->text(), m_editor.programName());

    type(m_headGrades->PrenameEditField(), QStringLiteral("Anaïs"));
    m_headGrades->SexPopupMenu()->setCurrentIndex(m_headGrades->SexPopupMenu()->findText(QStringLiteral("w")));

    // Two sub categories opened, a click on each row and the right arrow.
    KopfnotenListBox* list = m_headGrades->KatListBox();
    for (const char* sub : {"Lernbereitschaft", "Kooperation"}) {
        QTreeWidgetItem* item = row(list, QString::fromUtf8(sub));
        QVERIFY2(item, sub);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(list, item));
        QTest::keyClick(list, Qt::Key_Right);
        QVERIFY(item->isExpanded());
    }

    // Rated as the teacher does: a click on the criterion, then its school mark. The
    // third rated criterion loses its take-over tick and so stays out of the text.
    const std::pair<const char*, char> marks[] = {{"arbeitet mit", '1'}, {"hilft anderen", '4'},
                                                  {"zeigt Interesse", '3'}};
    for (const auto& [criterion, mark] : marks) {
        QTreeWidgetItem* item = row(list, QString::fromUtf8(criterion));
        QVERIFY2(item, criterion);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(list, item));
        QTest::keyClick(list, mark);
        QCOMPARE(item->checkState(4), Qt::Checked);
    }
    QTreeWidgetItem* untaken = row(list, QStringLiteral("zeigt Interesse"));
    // The take-over box sits at the left of its cell.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(list->columnViewportPosition(4) + 10, list->visualItemRect(untaken).center().y()));
    QCOMPARE(untaken->checkState(4), Qt::Unchecked);

    // The sub category stands for its criteria; the other row is one criterion.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      centre(list, row(list, QStringLiteral("Lernbereitschaft"))));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      centre(list, row(list, QStringLiteral("hilft anderen"))));
    QCOMPARE(list->selectedItems().size(), 2);

    m_editor.clear();
    bringToFront(m_headGrades);
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(m_headGrades->TransferNumListButton(), Qt::LeftButton);
    // Each sentence ends in a blank, each row in one more.
    expectInEditor(QStringLiteral("Sie arbeitet stets aufmerksam mit; Anaïs' Beiträge bereichern den Unterricht.  "
                                  "Anaïs hilft anderen nur selten, wenn sie darum gebeten wird.  "),
                   timer, "Übernehmen in the head-grade window");
}

QTEST_MAIN(WindowTransferTest)

#include "WindowTransferTest.moc"
