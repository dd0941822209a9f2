/*
 * Drives the whole program through start-up, quitting and documents handed over from the desktop,
 * with the platform doubles of TestApp recording messages, file dialogs, scripts, web pages and
 * clipboard state instead of showing or doing them. Each test row gets a fresh temporary
 * application folder and a fresh TestApp from init, and cleanup takes both down in reverse order.
 * Most tests first place a keyed phrase database and a preferences file, then call Event_Open and
 * check the messages shown, the windows, the quit flags and the files left on disk. The messages
 * double's onShow hook runs while a message is up, so a test can act in the middle of start-up or
 * quit, for example by raising SIGTERM or handing documents over.
 */
#include "TestApp.h"

#include "app/App.h"
#include "browser/ListBox.h"
#include "browser/SentenceWindow.h"
#include "controls/Menu.h"
#include "foundation/PreferencesClass.h"
#include "foundation/PreferencesFile.h"
#include "headgrades/HeadRatingWindow.h"
#include "link/TargetLink.h"
#include "phrases/PhraseDatabaseOpening.h"
#include "phrases/PhraseLibrary.h"
#include "platform/AppPaths.h"
#include "platform/QuitSignalWatcher.h"
#include "platform/SingleInstance.h"
#include "pupilrecord/PupilDocument.h"
#include "pupilrecord/Schueler.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <future>

namespace {

// Name of the phrase database that putDefaultDatabase creates in the application folder; start-up
// opens this file when the preferences name no other, which several tests check through
// DatabaseFile and GetSentencesDBName.
const QString kDatabaseName = QStringLiteral("Rurudevazodudazirir2010.fhd");

// A window with unsaved work whose owner answers "Abbrechen".
class RefusingWindow : public QWidget {
protected:
    // Ignoring every close event makes this window refuse to close, so a quit that closes windows
    // first finds one that says no and must leave the program running.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Looks the phrase window up by object name among the top-level widgets instead of asking
// SentenceWindow for it, so a test can check that none exists; returns the first match, or null
// when there is none.
QWidget* phraseWindowIfAny()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("SentenceWindow"))
            return window;
    }
    return nullptr;
}

// Reads a whole file; a file that cannot be opened gives an empty array, so a missing copy
// compares equal to an empty one.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Splits on '\n' only, so ten lines that each end with a newline give eleven entries, the last one
// empty; the checks for a size of 11 rely on this. A file that cannot be opened gives an empty
// list.
QStringList lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

} // namespace

// Each private slot is one test; the _data slots feed rows to the slot of the same name, and init
// and cleanup run around every row.
class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstLaunchShowsWindowThenAsksForTarget();
    void missingDatabaseEndsTheProgram();
    void busyDatabaseIsNotReportedMissing();
    void unusableDatabaseIsReportedBeforeAnyWindow_data();
    void unusableDatabaseIsReportedBeforeAnyWindow();
    void startUpTakesOverTheOpeningBegunBeforeIt_data();
    void startUpTakesOverTheOpeningBegunBeforeIt();
    void sigtermWhileTheDatabaseOpensQuitsAfterStartUp();
    void storedClassLevelIsBroughtIntoRange_data();
    void storedClassLevelIsBroughtIntoRange();
    void refusedQuitKeepsProgramAndDatabase();
    void sigtermQuitsInOrder();
    void quitFromTheMenu();
    void importIsNeverOfferedNorPrintingWithoutItsWindow();
    void savingIsOfferedOnlyWhereItSaves();
    void webPageWithoutBrowserIsReported();
    void documentsFromDesktopWaitForStartUp();
    void documentsFromDesktopWaitForTheOpenMessage();
    void documentIsShownInOneWindowOnly();
    void missingDocumentsGiveOneMessage();
    void documentsAreRefusedWhileQuitting_data();
    void documentsAreRefusedWhileQuitting();
    void quitFromOutsideEndsWhilePreferencesMessageIsOpen();
    void quitSeesTheTransferThrough_data();
    void quitSeesTheTransferThrough();
    void quitAsksAboutTextOnlyOnTheClipboard_data();
    void quitAsksAboutTextOnlyOnTheClipboard();
    void pupilDialogStartsInLastPupilFolder();
    void readOnlyApplicationFolderGivesTeacherACopy_data();
    void readOnlyApplicationFolderGivesTeacherACopy();
    void unreadableKeyIsReported_data();
    void unreadableKeyIsReported();

private:
    // Writes the key file and a one-record database into the application folder, then closes it so
    // that Event_Open opens it itself.
    void putDefaultDatabase();
    // Overwrites the current preferences file with the given raw text, creating its folder first.
    void writePreferences(const QString& text);
    // The program open with a target to hand texts to, its phrase window only hiding when
    // closed, as in the program, until the test ends.
    App& openWithTarget();

    // Built in init only after AppPaths points at the temporary folder, and reset in cleanup
    // before that folder goes away.
    std::unique_ptr<TestApp> m_app;
    // Holds the temporary folder that AppPaths uses as the application folder; it is removed with
    // its contents when reset.
    std::unique_ptr<QTemporaryDir> m_appFolder;
};

void ApplicationTest::init()
{
    // The folder comes first: TestApp is made after setApplicationFolder, so everything it builds
    // sees the temporary path.
    m_appFolder = std::make_unique<QTemporaryDir>();
    AppPaths::setApplicationFolder(m_appFolder->path());
    m_app = std::make_unique<TestApp>();
}

void ApplicationTest::cleanup()
{
    // openWithTarget turns quitting on the last closed window off; turning it back on keeps that
    // setting from reaching later tests.
    QApplication::setQuitOnLastWindowClosed(true);
    // The phrase window is deleted before the program it belongs to, so it never outlives TestApp;
    // null when no window was made.
    delete phraseWindowIfAny();
    m_app.reset();
    // The application path is cleared before its folder is deleted, so nothing is left pointing at
    // a removed directory.
    AppPaths::setApplicationFolder(QString());
    m_appFolder.reset();
}

App& ApplicationTest::openWithTarget()
{
    // With this off, hiding the phrase window during a quit does not end QApplication::exec before
    // the quit under test has run its course.
    QApplication::setQuitOnLastWindowClosed(false);
    putDefaultDatabase();
    // The locked link with a stored target process gives the program a target to hand texts to, so
    // start-up does not ask for one and shows no message.
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\nTargetProcessname=Mousepad\n"));
    App& app = m_app->app();
    app.Event_Open();
    return app;
}

void ApplicationTest::putDefaultDatabase()
{
    const QDir folder(m_appFolder->path());
    // The key file is written under Resources, where AppPaths::resourceFile places it; tests that
    // reopen the database pass the same bytes, "test key", to Connect.
    QVERIFY(folder.mkpath(QStringLiteral("Resources")));
    QFile key(AppPaths::resourceFile(QStringLiteral("phrasedb.key")));
    QVERIFY(key.open(QIODevice::WriteOnly));
    key.write("test key");
    key.close();
    const QString path = folder.filePath(kDatabaseName);
    // One record is enough for the lists: the phrase window then shows exactly one super category
    // and one main category, which startUpTakesOverTheOpeningBegunBeforeIt counts.
    QVERIFY(m_app->app().phrases().CreateDB(path, true, true, true, true));
    QVERIFY(m_app->app().phrases().InsertDBRec(QStringLiteral("Arbeitsverhalten"), QStringLiteral("Fleiß"),
                                               QStringLiteral("Ausdauer"), 1, 1, 10, 1,
                                               QStringLiteral("_ arbeitete ausdauernd."),
                                               QStringLiteral("Du hast ausdauernd gearbeitet.")));
    // Closing here leaves the file closed, as on a real launch, so Event_Open must open it on its
    // own.
    m_app->app().phrases().pSentenceDB.Close();
}

void ApplicationTest::writePreferences(const QString& text)
{
    PreferencesFile file;
    // The folder may not exist in a fresh environment; opening the file for writing would fail
    // without it.
    QVERIFY(QDir().mkpath(PreferencesFile::preferencesFolder()));
    QFile out(file.currentPath());
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The QFile closes when out leaves scope, so the text is on disk before the caller goes on to
    // start the program.
    out.write(text.toUtf8());
}

void ApplicationTest::firstLaunchShowsWindowThenAsksForTarget()
{
    putDefaultDatabase();
    App& app = m_app->app();
    TestPlatform& doubles = m_app->doubles;
    // With no preferences written, this is a first launch: start-up has no target and must ask for
    // one.
    bool windowShownFirst = false;
    bool flagsSetDuringMessage = false;
    int fileDialogsBeforeMessage = -1;
    // Records the state at the moment the only message appears: the phrase window already visible,
    // both start-up flags still set, and no file dialog shown before it.
    doubles.messages.onShow = [&](const ShownMessage&) {
        QWidget* window = phraseWindowIfAny();
        windowShownFirst = window && window->isVisible();
        flagsSetDuringMessage = app.pIsStartingUp && app.pAppIsStartingUp;
        fileDialogsBeforeMessage = doubles.files.openFilters.size();
    };

    app.Event_Open();

    QCOMPARE(doubles.messages.shown.size(), 1);
    QCOMPARE(doubles.messages.shown.first().header, QStringLiteral("Bitte Zielanwendung öffnen"));
    QVERIFY(windowShownFirst);
    QVERIFY(flagsSetDuringMessage);
    // Zero file dialogs at the message means the target choice is offered only after the message
    // has been shown.
    QCOMPARE(fileDialogsBeforeMessage, 0);
    QCOMPARE(doubles.files.openFilters.size(), 1); // the target choice, cancelled
    // The cancelled choice leaves no target process stored, and start-up still ends normally with
    // the database open.
    QVERIFY(app.pPrefs->GetTargetProcessName().isEmpty());
    QVERIFY(!app.pIsStartingUp);
    QVERIFY(!app.pAppIsStartingUp);
    QVERIFY(!app.pAppIsQuitting);
    QVERIFY(app.phrases().pSentenceDB.isOpen());
}

void ApplicationTest::missingDatabaseEndsTheProgram()
{
    App& app = m_app->app();
    // The file dialog double answers with a cancel when it has no answer queued, so the search for
    // another database finds nothing.
    app.Event_Open(); // no database in the application's folder; the file dialog is cancelled

    QCOMPARE(m_app->doubles.messages.shown.size(), 1);
    QCOMPARE(m_app->doubles.messages.shown.first().header, QStringLiteral("Formulierungshilfen nicht gefunden!"));
    QCOMPARE(m_app->doubles.messages.shown.first().text,
             QStringLiteral("Die Datenbank mit den Formulierungshilfen wurde nicht gefunden!"));
    // No phrase window is built when there is no database.
    QVERIFY(!phraseWindowIfAny());
    // QTRY_VERIFY spins the event loop, so a quit that is only queued by start-up still gets to
    // run before the check gives up.
    QTRY_VERIFY(app.pAppIsQuitting);
    // The preferences are written on the way out even though start-up failed.
    QCOMPARE(lines(PreferencesFile().currentPath()).size(), 11); // ten lines, each ended
}

void ApplicationTest::busyDatabaseIsNotReportedMissing()
{
    putDefaultDatabase();
    // Another start of the program in the middle of a long write.
    SentenceDatabase writer;
    // A second connection to the same file with the same key, standing in for another running copy
    // of the program.
    QVERIFY(writer.Connect(QDir(m_appFolder->path()).filePath(kDatabaseName), "test key"));
    // The exclusive transaction stays open while Event_Open runs, so the program finds the
    // database busy rather than missing.
    QVERIFY(writer.SQLExecute("BEGIN EXCLUSIVE"));
    App& app = m_app->app();

    app.Event_Open();

    QCOMPARE(m_app->doubles.messages.shown.size(), 1);
    QCOMPARE(m_app->doubles.messages.shown.first().header, QStringLiteral("Formulierungshilfen belegt"));
    // A busy database is not offered for replacement: no file dialog is shown, only the busy
    // message, and then the program quits.
    QVERIFY(m_app->doubles.files.openFilters.isEmpty());
    QVERIFY(!phraseWindowIfAny());
    QTRY_VERIFY(app.pAppIsQuitting);
}

void ApplicationTest::unusableDatabaseIsReportedBeforeAnyWindow_data()
{
    // An empty otherKey selects raw bytes written as the file; otherwise a database is made with
    // that other key and its content is unused.
    QTest::addColumn<QByteArray>("otherKey");
    QTest::addColumn<QByteArray>("content");
    // Three kinds of unusable file: plain text, an empty file, and a database whose key is not the
    // program's.
    QTest::newRow("not a database") << QByteArray() << QByteArray("Dies ist keine Datenbank.\n");
    QTest::newRow("0 bytes") << QByteArray() << QByteArray();
    QTest::newRow("another key") << QByteArray("ein anderer Schluessel") << QByteArray();
}

void ApplicationTest::unusableDatabaseIsReportedBeforeAnyWindow()
{
    QFETCH(QByteArray, otherKey);
    QFETCH(QByteArray, content);
    putDefaultDatabase();
    const QString path = QDir(m_appFolder->path()).filePath(kDatabaseName);
    // The good database is removed first, so only the unusable file stands in its place.
    QVERIFY(QFile::remove(path));
    if (otherKey.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    } else {
        SentenceDatabase other;
        QVERIFY(other.Connect(path, otherKey, SentenceDatabase::OpenMode::CreateFile));
        // The table name matches the program's own, so only the key tells this file apart from a
        // usable one.
        QVERIFY(other.SQLExecute("CREATE TABLE Saetze (Kategorie varchar)"));
    }
    // Starts true so that a message that never shows cannot pass the check on it.
    bool windowAtMessage = true;
    m_app->doubles.messages.onShow = [&](const ShownMessage&) { windowAtMessage = phraseWindowIfAny() != nullptr; };
    App& app = m_app->app();

    app.Event_Open();

    QCOMPARE(m_app->doubles.messages.shown.size(), 1);
    QCOMPARE(m_app->doubles.messages.shown.first().header, QStringLiteral("Formulierungshilfen nicht gefunden!"));
    // The fault has to be found while the database is being opened, before the phrase window is
    // built.
    QVERIFY(!windowAtMessage);
    QVERIFY(!phraseWindowIfAny());
    QTRY_VERIFY(app.pAppIsQuitting);
}

void ApplicationTest::startUpTakesOverTheOpeningBegunBeforeIt_data()
{
    QTest::addColumn<QString>("namedAtFirst");
    // Either the early opening aimed at the file start-up ends on, or at another file that the
    // current preferences no longer name.
    QTest::newRow("begun for the file the start-up opens") << kDatabaseName;
    QTest::newRow("begun for another file") << QStringLiteral("Andere.fhd");
}

void ApplicationTest::startUpTakesOverTheOpeningBegunBeforeIt()
{
    QFETCH(QString, namedAtFirst);
    putDefaultDatabase();
    PhraseLibrary& library = m_app->app().phrases();
    // A second database with a different super category, so that the lists would show it if
    // start-up kept the wrong file.
    QVERIFY(library.CreateDB(QStringLiteral("Andere.fhd"), true, true, true, true));
    QVERIFY(library.InsertDBRec(QStringLiteral("Sozialverhalten"), QStringLiteral("Hilfsbereitschaft"),
                                QStringLiteral("Helfen"), 1, 1, 10, 1, QStringLiteral("_ half gern."),
                                QStringLiteral("Du hast gern geholfen.")));
    library.pSentenceDB.Close();
    // The preferences change between the program's start and its Open event.
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\nSentencesDBName=") + namedAtFirst
                     + QStringLiteral("\n"));
    // The opening is begun while the preferences still name namedAtFirst, standing in for the work
    // begun at the program's start.
    std::unique_ptr<PhraseDatabaseOpening> opening = PhraseLibrary::beginStartUpOpening();
    QVERIFY(opening);
    // The name is dropped before Event_Open, so the start-up proper must end on kDatabaseName
    // whichever file the early opening chose.
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\n"));
    // The library keeps the opening begun earlier, and Event_Open takes it over instead of
    // starting again.
    library.keepOpening(std::move(opening));

    m_app->app().Event_Open();

    // Start-up ends on the default file in both rows; with "Andere.fhd" it must not keep the
    // opening for that file.
    QCOMPARE(library.pSentenceDB.DatabaseFile(), QDir(m_appFolder->path()).filePath(kDatabaseName));
    // The window was built before the database was open: its lists are filled all the same.
    SentenceWindow* window = SentenceWindow::instance();
    QVERIFY(window->isVisible());
    // One entry, the default database's super category, shows that the lists were filled from the
    // right file after the window was built.
    QCOMPARE(window->SuperCatListBox()->count(), 1);
    QCOMPARE(window->SuperCatListBox()->item(0)->text(), QStringLiteral("Arbeitsverhalten"));
    QCOMPARE(window->MainCatListBox()->count(), 1);
    QVERIFY(m_app->doubles.messages.shown.isEmpty());
}

void ApplicationTest::sigtermWhileTheDatabaseOpensQuitsAfterStartUp()
{
    putDefaultDatabase();
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\nLastClass=6\n"));
    App& app = m_app->app();
    // QuitSignalWatcher turns SIGTERM into quitRequested, which is wired to App::requestQuit as in
    // the program.
    QuitSignalWatcher watcher;
    connect(&watcher, &QuitSignalWatcher::quitRequested, &app, &App::requestQuit);
    app.phrases().keepOpening(PhraseLibrary::beginStartUpOpening());

    // The signal comes while the database is still opening, before Event_Open runs.
    std::raise(SIGTERM);
    app.Event_Open();

    // Start-up still finishes: the phrase window is built and shown before the quit takes effect.
    QVERIFY(phraseWindowIfAny() && phraseWindowIfAny()->isVisible());
    QTRY_VERIFY(app.pAppIsQuitting);
    QVERIFY(!app.phrases().pSentenceDB.isOpen());
    QVERIFY(m_app->doubles.messages.shown.isEmpty());
    // The stored class level is written back unchanged on the way out.
    QVERIFY(lines(PreferencesFile().currentPath()).contains(QStringLiteral("LastClass=6")));
}

void ApplicationTest::storedClassLevelIsBroughtIntoRange_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    // The stored class level is kept in 1 to 10: 14 becomes 10, 0 and -3 become 1, and 7 stays 7.
    QTest::newRow("above") << "14" << 10;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("negative") << "-3" << 1;
    QTest::newRow("inside") << "7" << 7;
}

void ApplicationTest::storedClassLevelIsBroughtIntoRange()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    putDefaultDatabase();
    writePreferences(QStringLiteral("Version=11.0\nLastClass=") + stored + QStringLiteral("\n"));

    m_app->app().Event_Open();

    // The corrected value is stored in the preferences and selected in the class combo box of the
    // phrase window.
    QCOMPARE(m_app->app().pPrefs->GetLastClass(), expected);
    auto* classes = SentenceWindow::instance()->findChild<QComboBox*>(QStringLiteral("ClassesPopupMenu"));
    QVERIFY(classes);
    QCOMPARE(classes->currentText(), QString::number(expected));
}

void ApplicationTest::refusedQuitKeepsProgramAndDatabase()
{
    putDefaultDatabase();
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\n"));
    App& app = m_app->app();
    app.Event_Open();
    // Shown after Event_Open, so the phrase window is already up and the refusing window is the
    // one that stops the quit.
    RefusingWindow refusing;
    refusing.show();

    // requestQuit returns false when a window refuses to close.
    QVERIFY(!app.requestQuit());

    QVERIFY(!app.pAppIsQuitting);
    QVERIFY(!app.isQuitting());
    QVERIFY(app.phrases().pSentenceDB.isOpen());
    // The database still answers: the default record's main category comes back for class "3"
    // under its super category.
    QCOMPARE(app.phrases().GetMainCats(QStringLiteral("3"), QStringLiteral("Arbeitsverhalten")),
             QStringLiteral("Fleiß"));
    QVERIFY(phraseWindowIfAny() && phraseWindowIfAny()->isVisible());
}

void ApplicationTest::sigtermQuitsInOrder()
{
    putDefaultDatabase();
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\nLastClass=4\n"));
    App& app = m_app->app();
    app.Event_Open();
    // An edit still inside a transaction when the signal comes.
    SentenceDatabase& db = app.phrases().pSentenceDB;
    // A transaction that has deleted every row and is still open when the quit comes.
    QVERIFY(db.beginTransaction());
    QVERIFY(db.SQLExecute("DELETE FROM Saetze"));
    QuitSignalWatcher watcher;
    connect(&watcher, &QuitSignalWatcher::quitRequested, &app, &App::requestQuit);

    std::raise(SIGTERM);

    // The quit closes the database and writes the preferences, with the stored class level and the
    // link lock kept.
    QTRY_VERIFY(app.pAppIsQuitting);
    QVERIFY(!db.isOpen());
    const QStringList written = lines(PreferencesFile().currentPath());
    QCOMPARE(written.size(), 11);
    QVERIFY(written.contains(QStringLiteral("LastClass=4")));
    QVERIFY(written.contains(QStringLiteral("LinkLocked=true")));
    SentenceDatabase reopened;
    // Reopening with the same key shows a count of 0, so the deletion made inside the open
    // transaction is on disk after the quit.
    QVERIFY(reopened.Connect(QDir(m_appFolder->path()).filePath(kDatabaseName), "test key"));
    SqlQuery count = reopened.query("SELECT COUNT(*) FROM Saetze");
    QVERIFY(count.next());
    QCOMPARE(count.text(0), QStringLiteral("0"));
}

void ApplicationTest::quitFromTheMenu()
{
    putDefaultDatabase();
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\nUseDuForm=true\n"));
    App& app = m_app->app();
    app.Event_Open();
    // The phrase window is brought to the front, as when the teacher uses the menu from it.
    SentenceWindow::instance()->activateWindow();

    Menu::instance()->item(QStringLiteral("FileQuit"))->trigger();

    // Checked without waiting: the quit from the menu has run by the time trigger returns.
    QVERIFY(app.pAppIsQuitting);
    QVERIFY(!app.phrases().pSentenceDB.isOpen());
    const QStringList written = lines(PreferencesFile().currentPath());
    QCOMPARE(written.size(), 11);
    QVERIFY(written.contains(QStringLiteral("UseDuForm=true")));
}

void ApplicationTest::importIsNeverOfferedNorPrintingWithoutItsWindow()
{
    // No Event_Open here, so no window is open and the enabled states are those with no window in
    // front.
    Menu::instance()->updateEnabledStates();
    QVERIFY(!Menu::instance()->item(QStringLiteral("FileImportTabText"))->isEnabled());
    QVERIFY(!Menu::instance()->item(QStringLiteral("kFileMenuDrucken"))->isEnabled());
    QVERIFY(Menu::instance()->item(QStringLiteral("AboutMenuItem"))->isEnabled());
    QVERIFY(Menu::instance()->item(QStringLiteral("kFileMenuSNew"))->isEnabled());
}

void ApplicationTest::savingIsOfferedOnlyWhereItSaves()
{
    // Only a head-grade window saves a pupil; with the phrase window in front the items
    // would do nothing.
    putDefaultDatabase();
    m_app->app().Event_Open();
    SentenceWindow* window = SentenceWindow::instance();
    window->activateWindow();
    // The enabled states depend on the window in front, so the test waits until the phrase window
    // is active before updating them.
    QVERIFY(QTest::qWaitForWindowActive(window));
    Menu::instance()->updateEnabledStates();
    QVERIFY(Menu::instance()->item(QStringLiteral("PrintSentenceListItem"))->isEnabled());
    QVERIFY(!Menu::instance()->item(QStringLiteral("kFileMenuSchuelersichern"))->isEnabled());
    QVERIFY(!Menu::instance()->item(QStringLiteral("kFileMenuSchuelersichernunter"))->isEnabled());
}

void ApplicationTest::webPageWithoutBrowserIsReported()
{
    TestPlatform& doubles = m_app->doubles;
    // The web double reports that no browser could be started.
    doubles.web.browserStarts = false;
    Menu::instance()->updateEnabledStates();
    Menu::instance()->item(QStringLiteral("AppleWWWSupport"))->trigger();

    // The page is still attempted once, and its address is given in the message so the teacher can
    // open it by hand.
    QCOMPARE(doubles.web.opened.size(), 1);
    QCOMPARE(doubles.messages.shown.size(), 1);
    const ShownMessage& message = doubles.messages.shown.first();
    QCOMPARE(message.header, QStringLiteral("Webseite nicht geöffnet"));
    QCOMPARE(message.text, QStringLiteral("Es konnte kein Web-Browser gestartet werden. Bitte öffnen Sie die Seite ")
                               + doubles.web.opened.first().toDisplayString()
                               + QStringLiteral(" selbst in Ihrem Browser."));

    // With a browser the page just opens.
    doubles.web.browserStarts = true;
    Menu::instance()->item(QStringLiteral("AppleWWWSupport"))->trigger();
    // The second attempt opens the page and adds no message, so the count stays at 1.
    QCOMPARE(doubles.web.opened.size(), 2);
    QCOMPARE(doubles.messages.shown.size(), 1);
}

// Collects every top-level head-grade window; qobject_cast skips every other kind of window.
QList<HeadRatingWindow*> headGradeWindows()
{
    QList<HeadRatingWindow*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* headGrades = qobject_cast<HeadRatingWindow*>(window))
            windows.append(headGrades);
    }
    return windows;
}

void ApplicationTest::documentsFromDesktopWaitForStartUp()
{
    putDefaultDatabase();
    App& app = m_app->app();
    // m_app->folder() is TestApp's folder for documents, apart from the application folder.
    const QString pupil = QDir(m_app->folder()).filePath(QStringLiteral("Müller, Anna.qxkopfnoten"));
    Schueler anna;
    anna.setVorname(QStringLiteral("Anna"));
    anna.setName(QStringLiteral("Müller"));
    QVERIFY(writePupilDocument(pupil, anna, nullptr));
    // A second start hands a document over while the first-launch message is open.
    int windowsDuringStartUp = -1;
    // With no preferences written, the first message is the request to open a target; the document
    // is handed over while it is up.
    m_app->doubles.messages.onShow = [&](const ShownMessage&) {
        // Only the first message hands the document over; the guard keeps a later message from
        // doing it again.
        if (windowsDuringStartUp >= 0)
            return;
        app.openDocumentsFromDesktop({pupil});
        windowsDuringStartUp = int(headGradeWindows().size());
    };

    app.Event_Open();

    // Nothing was opened during start-up; the document waits until start-up is done.
    QCOMPARE(windowsDuringStartUp, 0);
    QTRY_COMPARE(headGradeWindows().size(), 1);
    // The unique_ptr deletes the window when the test ends.
    std::unique_ptr<HeadRatingWindow> window(headGradeWindows().first());
    QCOMPARE(window->f, pupil);
    QVERIFY(window->isVisible());
    // The document's window comes to the front once it is open.
    QTRY_COMPARE(QApplication::activeWindow(), window.get());
    QCOMPARE(window->s->getVorname(), QStringLiteral("Anna"));
    // The one message is the target request; opening the pupil adds none.
    QCOMPARE(m_app->doubles.messages.shown.size(), 1);
}

void ApplicationTest::documentsFromDesktopWaitForTheOpenMessage()
{
    putDefaultDatabase();
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\n"));
    App& app = m_app->app();
    app.Event_Open();
    const QDir folder(m_app->folder());
    const QString cutOff = folder.filePath(QStringLiteral("abgeschnitten.qxkopfnoten"));
    const QString plainText = folder.filePath(QStringLiteral("Notiz.qxkopfnoten"));
    QFile cutOffFile(cutOff);
    QVERIFY(cutOffFile.open(QIODevice::WriteOnly));
    // An XML document cut off in the middle, and below it a file of plain text, both under the
    // pupil document's extension.
    cutOffFile.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KobalundKopfnoten><Vorname>Le");
    cutOffFile.close();
    QFile plainFile(plainText);
    QVERIFY(plainFile.open(QIODevice::WriteOnly));
    plainFile.write("Elternabend am Dienstag\n");
    plainFile.close();
    // Each document shows "Ungültiges Format" as a modal message that the teacher reads
    // for a while; meanwhile two more starts hand documents over and one only asks for
    // the program.
    QList<qsizetype> windowsAtMessage;
    int messagesOpen = 0;
    int mostMessagesOpen = 0;
    // Each message is held up for 300 ms in a modal dialog while the event loop runs; during the
    // first one, three more hand-overs arrive, one of them with no documents.
    m_app->doubles.messages.onShow = [&](const ShownMessage&) {
        windowsAtMessage.append(headGradeWindows().size());
        // messagesOpen counts messages up at the same time; mostMessagesOpen keeps its highest
        // value.
        mostMessagesOpen = std::max(mostMessagesOpen, ++messagesOpen);
        QDialog message;
        message.setWindowModality(Qt::ApplicationModal);
        message.show();
        if (windowsAtMessage.size() == 1) {
            app.openDocumentsFromDesktop({plainText});
            app.openDocumentsFromDesktop({cutOff});
            app.openDocumentsFromDesktop({});
        }
        // qWait keeps events flowing, so documents handed over meanwhile could be opened now;
        // mostMessagesOpen staying at 1 shows they wait until this message is gone.
        QTest::qWait(300);
        QVERIFY(message.isVisible());
        message.hide();
        --messagesOpen;
    };

    app.openDocumentsFromDesktop({cutOff});

    QTRY_COMPARE(headGradeWindows().size(), 3);
    // The count of head-grade windows at each of the three messages is 1, then 2, then 3: the
    // documents are taken in turn, each with its own message.
    QCOMPARE(windowsAtMessage, (QList<qsizetype>{1, 2, 3}));
    QCOMPARE(mostMessagesOpen, 1);
    // No modal dialog is left over, and a head-grade window is in front at the end.
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_VERIFY(qobject_cast<HeadRatingWindow*>(QApplication::activeWindow()));
    qDeleteAll(headGradeWindows());
}

void ApplicationTest::documentIsShownInOneWindowOnly()
{
    putDefaultDatabase();
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\n"));
    App& app = m_app->app();
    app.Event_Open();
    const QDir folder(m_app->folder());
    const QString lena = folder.filePath(QStringLiteral("Muster, Lena.qxkopfnoten"));
    Schueler pupil;
    pupil.setVorname(QStringLiteral("Lena"));
    pupil.setName(QStringLiteral("Muster"));
    QVERIFY(writePupilDocument(lena, pupil, nullptr));
    QVERIFY(folder.mkpath(QStringLiteral("Klasse 4b")));
    // A symbolic link in a subfolder gives the same document under a third path.
    const QString link = folder.filePath(QStringLiteral("Klasse 4b/Lena.qxkopfnoten"));
    QVERIFY(QFile::link(lena, link));
    TestPlatform& doubles = m_app->doubles;

    app.openDocumentsFromDesktop({lena});
    // The same file again, this time by a path with ".." in it.
    app.openDocumentsFromDesktop({folder.filePath(QStringLiteral("Klasse 4b/../Muster, Lena.qxkopfnoten"))});
    // The answer queued for the open dialog: the symbolic link, picked through the menu while the
    // other window is in front.
    doubles.files.openAnswers.enqueue(link);
    auto* other = new HeadRatingWindow();
    other->show();
    QVERIFY(QTest::qWaitForWindowActive(other));
    Menu::instance()->item(QStringLiteral("kFileMenuSchueleroeffnen"))->trigger();

    // Two windows: the new empty one and a single window for the document, reached by three
    // different paths.
    QCOMPARE(headGradeWindows().size(), 2);
    HeadRatingWindow* shown = HeadRatingWindow::showing(lena);
    QVERIFY(shown && shown != other);
    QTRY_COMPARE(QApplication::activeWindow(), shown);

    // A new pupil saved under that file's name would be overwritten by the first window.
    QFile file(lena);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    doubles.files.saveAnswers.enqueue(lena);
    // Saving the empty window under the name of the open document is refused, with one message
    // naming the file in „“ quotes.
    QVERIFY(!other->saveDocumentAs());
    QCOMPARE(doubles.messages.shown.size(), 1);
    QCOMPARE(doubles.messages.shown.last().header, QStringLiteral("Schüler nicht gesichert"));
    QVERIFY(doubles.messages.shown.last().text.contains(QStringLiteral("„Muster, Lena.qxkopfnoten“ ist in einem anderen Fenster geöffnet")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file on disk is untouched, and the refused window keeps no file name.
    QCOMPARE(file.readAll(), before);
    QVERIFY(other->f.isEmpty());
    qDeleteAll(headGradeWindows());
}

void ApplicationTest::missingDocumentsGiveOneMessage()
{
    putDefaultDatabase();
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\n"));
    App& app = m_app->app();
    app.Event_Open();
    const QDir folder(m_app->folder());
    const QString anna = folder.filePath(QStringLiteral("Müller, Anna.qxkopfnoten"));
    QVERIFY(writePupilDocument(anna, Schueler(), nullptr));
    // Three paths that do not exist, one of them with a different extension, handed over together
    // with one pupil document that does.
    const QStringList gone{folder.filePath(QStringLiteral("Weg, Ben.qxkopfnoten")),
                           folder.filePath(QStringLiteral("Weg, Cem.qxk")),
                           folder.filePath(QStringLiteral("Weg, Dora.qxkopfnoten"))};

    // All four come in one hand-over, with the existing document in second place.
    app.openDocumentsFromDesktop({gone.at(0), anna, gone.at(1), gone.at(2)});

    QTRY_COMPARE(headGradeWindows().size(), 1);
    QCOMPARE(headGradeWindows().first()->f, anna);
    // The three missing documents share one message, and each of their paths is named in it in „“
    // quotes.
    QCOMPARE(m_app->doubles.messages.shown.size(), 1);
    const ShownMessage& message = m_app->doubles.messages.shown.first();
    QCOMPARE(message.header, QStringLiteral("Schüler nicht gefunden"));
    for (const QString& path : gone)
        QVERIFY2(message.text.contains(QStringLiteral("„%1“").arg(path)), qPrintable(message.text));
    qDeleteAll(headGradeWindows());
}

void ApplicationTest::documentsAreRefusedWhileQuitting_data()
{
    // The question open while the quit waits for the teacher's answer.
    QTest::addColumn<QString>("question");
    // One row has an unsaved head-grade window ask about its changes; the other makes the
    // preferences unwritable so their message comes up.
    QTest::newRow("unsaved pupil") << "Änderungen sichern?";
    QTest::newRow("preferences not written") << "Einstellungen nicht gesichert";
}

void ApplicationTest::documentsAreRefusedWhileQuitting()
{
    QFETCH(QString, question);
    putDefaultDatabase();
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\n"));
    App& app = m_app->app();
    app.Event_Open();
    // The runtime folder is pointed at a temporary directory for the instance channel; the scope
    // guard puts it back even when a check fails.
    QTemporaryDir runtime;
    const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", previousRuntime); });
    SingleInstance running(QStringLiteral("quit"));
    // Starting with no documents must find no other copy and begin listening; takeHandOvers then
    // has the program receive what other starts send.
    QCOMPARE(running.start({}), SingleInstance::Start::Listening);
    app.takeHandOvers(running);
    const QString pupil = QDir(m_app->folder()).filePath(QStringLiteral("Müller, Anna.qxkopfnoten"));
    QVERIFY(writePupilDocument(pupil, Schueler(), nullptr));
    if (question == QStringLiteral("Änderungen sichern?")) {
        auto* unsaved = new HeadRatingWindow();
        unsaved->show();
        unsaved->setDirty(true);
        // The queued 0 answers the save question, so the quit goes on without saving.
        m_app->doubles.messages.answers.enqueue(0); // "Nicht sichern"
    } else {
        const QString preferences = PreferencesFile().currentPath();
        QVERIFY(QFile::remove(preferences));
        // A folder in the place of the preferences file makes writing them fail.
        QVERIFY(QDir().mkpath(preferences));
    }
    // A pupil document double-clicked meanwhile: the start waits for the program's answer
    // while the question's event loop runs.
    std::optional<bool> handedOver;
    m_app->doubles.messages.onShow = [&](const ShownMessage& message) {
        // Only the question for this row starts the hand-over; other messages are passed by.
        if (message.header != question)
            return;
        SingleInstance start(QStringLiteral("quit"));
        // handOver waits for the program's answer, so it runs on another thread while this thread
        // keeps processing events and lets the program answer.
        std::future<bool> answer = std::async(std::launch::async, [&] { return start.handOver({pupil}); });
        while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        handedOver = answer.get();
    };

    QVERIFY(app.requestQuit());

    // false means the document was refused while the quit waited for the answer.
    QCOMPARE(handedOver, std::optional<bool>(false));
    // Gives a late opening time to appear before checking that no window shows the document.
    QTest::qWait(200);
    QVERIFY(!HeadRatingWindow::showing(pupil));
    qDeleteAll(headGradeWindows());
}

void ApplicationTest::quitFromOutsideEndsWhilePreferencesMessageIsOpen()
{
    putDefaultDatabase();
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\n"));
    App& app = m_app->app();
    app.Event_Open();
    // A folder in the place of the preferences file: they cannot be written.
    const QString preferences = PreferencesFile().currentPath();
    QVERIFY(QFile::remove(preferences));
    QVERIFY(QDir().mkpath(preferences));
    QuitSignalWatcher watcher;
    connect(&watcher, &QuitSignalWatcher::quitRequested, &app, &App::requestQuit);
    QStringList headers;
    int messageLoopEnd = -2;
    // Records every message header; only the first one raises SIGTERM and runs a nested event loop
    // in place of the modal message.
    m_app->doubles.messages.onShow = [&](const ShownMessage& message) {
        headers.append(message.header);
        if (headers.size() > 1)
            return;
        // The session ends while "Einstellungen nicht gesichert" waits for its OK.
        std::raise(SIGTERM);
        QEventLoop modal;
        // The timer ends the nested loop with 1 after 3 s, so 0 in messageLoopEnd means the quit
        // ended the loop first.
        QTimer::singleShot(3000, &modal, [&modal] { modal.exit(1); });
        messageLoopEnd = modal.exec();
    };

    // Queued so that requestQuit runs inside QApplication::exec, which the quit has to end.
    QTimer::singleShot(0, &app, &App::requestQuit);
    const int exitCode = QApplication::exec();

    // Only the preferences message came up; the quit from outside did not bring up a second one.
    QCOMPARE(headers, QStringList(QStringLiteral("Einstellungen nicht gesichert")));
    QCOMPARE(messageLoopEnd, 0);
    QCOMPARE(exitCode, 0);
    QVERIFY(app.pAppIsQuitting);
}

void ApplicationTest::quitSeesTheTransferThrough_data()
{
    QTest::addColumn<bool>("bySignal");
    // The quit comes from requestQuit, as from the menu, in one row, and from SIGTERM in the
    // other.
    QTest::newRow("Beenden") << false;
    QTest::newRow("SIGTERM") << true;
}

void ApplicationTest::quitSeesTheTransferThrough()
{
    QFETCH(bool, bySignal);
    App& app = openWithTarget();
    QuitSignalWatcher watcher;
    connect(&watcher, &QuitSignalWatcher::quitRequested, &app, &App::requestQuit);
    // 0 means the transfer was started; its scripts then stay unfinished in the scripts double.
    QCOMPARE(app.link().TransferSentence(QStringLiteral("Tom malt gern.")), 0);

    // The transfer's scripts answer only once the quit has been asked for; the phrase
    // window has gone by then, so that the target is in front for the paste keys.
    RecordingScriptRunner& scripts = m_app->doubles.scripts;
    bool quitAsked = false;
    // A second connection to the signal sets quitAsked for the SIGTERM row; the other row sets it
    // from requestQuit's return value.
    connect(&watcher, &QuitSignalWatcher::quitRequested, &app, [&quitAsked] { quitAsked = true; });
    QTimer answers;
    bool phrasesHiddenMeanwhile = false;
    // Every 10 ms the timer checks: once the quit has been asked for, it notes whether the phrase
    // window has gone and lets the started scripts finish.
    connect(&answers, &QTimer::timeout, &app, [&] {
        if (!quitAsked)
            return;
        const QWidget* phrases = phraseWindowIfAny();
        phrasesHiddenMeanwhile = !phrases || !phrases->isVisible();
        scripts.finishStarted();
    });
    answers.start(10);
    // If the quit never ends the event loop, the test fails after 20 s with exit code 1 instead of
    // hanging.
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(1); });
    QTimer::singleShot(0, &app, [&] {
        if (bySignal)
            std::raise(SIGTERM);
        else
            quitAsked = app.requestQuit();
    });
    // exec returns 0 only when the quit ended the loop, and only after the transfer was through.
    QCOMPARE(QApplication::exec(), 0);

    QStringList run;
    for (const ScriptCall& call : std::as_const(scripts.calls))
        run.append(call.name);
    // Both scripts of the transfer ran, in this order, before the program ended.
    QCOMPARE(run, (QStringList{QStringLiteral("setSelectionWithPaste"), QStringLiteral("sendPasteKeys")}));
    QVERIFY(phrasesHiddenMeanwhile);
    QVERIFY(!app.link().transferUnderWay());
    QVERIFY(m_app->doubles.messages.shown.isEmpty());
}

void ApplicationTest::quitAsksAboutTextOnlyOnTheClipboard_data()
{
    QTest::addColumn<int>("answer");
    // 1 answers the question by quitting; -1 keeps the program open.
    QTest::newRow("Beenden") << 1;
    QTest::newRow("Geöffnet lassen") << -1;
}

// The text of the transfer before would end with the program. She is asked once the
// transfer under way is through, with the program as it was behind the question.
void ApplicationTest::quitAsksAboutTextOnlyOnTheClipboard()
{
    QFETCH(int, answer);
    App& app = openWithTarget();
    // The clipboard double reports that text on it would be lost when the program ends.
    m_app->doubles.clipboard.textWouldBeLost = true;
    QCOMPARE(app.link().TransferSentence(QStringLiteral("Tom malt gern.")), 0);
    QTimer answers;
    // The timer finishes the transfer's scripts, so the question can come once the transfer is
    // through.
    connect(&answers, &QTimer::timeout, &app, [this] { m_app->doubles.scripts.finishStarted(); });
    answers.start(10);
    bool asItWas = false;
    m_app->doubles.messages.answers.enqueue(answer);
    m_app->doubles.messages.onShow = [&](const ShownMessage&) {
        const QWidget* phrases = phraseWindowIfAny();
        // At the question, the transfer is over and the phrase window and the database are as they
        // were before the quit.
        asItWas = !app.link().transferUnderWay() && phrases && phrases->isVisible()
            && app.phrases().pSentenceDB.isOpen();
    };
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(1); });

    QVERIFY(app.requestQuit());
    // Only the quitting answer ends the event loop; when the program stays open the test just
    // waits for the message.
    if (answer == 1)
        QCOMPARE(QApplication::exec(), 0);
    else
        QTRY_VERIFY(!m_app->doubles.messages.shown.isEmpty());

    QCOMPARE(m_app->doubles.messages.shown.size(), 1);
    QCOMPARE(m_app->doubles.messages.shown.first().header, QStringLiteral("Text noch nicht eingefügt"));
    QVERIFY(asItWas);
    // Kept open, it runs on as before the quit.
    QCOMPARE(app.pAppIsQuitting, answer == 1);
    QCOMPARE(app.phrases().pSentenceDB.isOpen(), answer != 1);
    QVERIFY(!app.isQuitting());
}

void ApplicationTest::pupilDialogStartsInLastPupilFolder()
{
    putDefaultDatabase();
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\n"));
    App& app = m_app->app();
    app.Event_Open();
    QTemporaryDir classFolder;
    TestFileDialogs& files = m_app->doubles.files;
    // The first dialog's answer is a document in a temporary class folder; the second dialog gets
    // no queued answer.
    files.openAnswers.enqueue(QDir(classFolder.path()).filePath(QStringLiteral("Anna.qxkopfnoten")));

    Menu::instance()->item(QStringLiteral("kFileMenuSchueleroeffnen"))->trigger();
    // The window from the first pick is deleted before the menu item is triggered again.
    qDeleteAll(headGradeWindows());
    Menu::instance()->item(QStringLiteral("kFileMenuSchueleroeffnen"))->trigger();

    QCOMPARE(files.openRequests.size(), 2);
    // The dialog has no title or prompt of its own, and never starts in the working directory.
    QCOMPARE(files.openRequests[0].title, QString());
    QCOMPARE(files.openRequests[0].prompt, QString());
    QVERIFY(!files.openRequests[0].startFolder.isEmpty());
    QVERIFY(files.openRequests[0].startFolder != QDir::currentPath());
    // The second dialog starts in the folder of the document picked with the first.
    QCOMPARE(files.openRequests[1].startFolder, classFolder.path());
}

void ApplicationTest::readOnlyApplicationFolderGivesTeacherACopy_data()
{
    // copyBefore is "none", "edited", or the bytes written as a damaged copy, including "" for an
    // empty file.
    QTest::addColumn<QString>("copyBefore"); // "none", "edited", or the bytes of a damaged copy
    QTest::addColumn<bool>("copyPathStored");
    QTest::addColumn<bool>("installedDamaged");
    QTest::addColumn<QString>("message"); // the header of the one message shown, if any
    // 200 repetitions give a damaged file well over a page in size.
    const QString garbage = QStringLiteral("Das ist keine Datenbank. ").repeated(200);
    const QString renewed = QStringLiteral("Formulierungshilfen neu kopiert");
    QTest::newRow("first start") << "none" << false << false << QString();
    QTest::newRow("copy with the teacher's changes") << "edited" << true << false << QString();
    QTest::newRow("copy gone, its path stored") << "none" << true << false << QString();
    QTest::newRow("damaged copy") << garbage << false << false << renewed;
    QTest::newRow("damaged copy, its path stored") << garbage << true << false << renewed;
    QTest::newRow("empty copy") << "" << true << false << renewed;
    // Here the installed database is damaged too, so no copy can be made and start-up ends with
    // the not-found message.
    QTest::newRow("installed database damaged too")
        << garbage << false << true << QStringLiteral("Formulierungshilfen nicht gefunden!");
}

void ApplicationTest::readOnlyApplicationFolderGivesTeacherACopy()
{
    QFETCH(QString, copyBefore);
    QFETCH(bool, copyPathStored);
    QFETCH(bool, installedDamaged);
    QFETCH(QString, message);
    putDefaultDatabase();
    QTemporaryDir dataHome;
    const QByteArray previousDataHome = qgetenv("XDG_DATA_HOME");
    // Data home points at a temporary directory, so the teacher's copy is made under it in the
    // folder below.
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    const QString appFolder = m_appFolder->path();
    // The guard gives the folder back its write permission, so the temporary directory can be
    // removed, and restores the data home even when a check fails.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(appFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_DATA_HOME", previousDataHome);
    });
    const QString installed = QDir(appFolder).filePath(kDatabaseName);
    const QDir copies(QDir(dataHome.path()).filePath(QStringLiteral("zarazavur")));
    const QString copy = copies.filePath(kDatabaseName);
    const QByteArray damaged = copyBefore.toUtf8();
    if (installedDamaged) {
        QFile file(installed);
        // The installed database is overwritten with the same damaged bytes as the copy.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }
    QVERIFY(copies.mkpath(QStringLiteral(".")));
    if (copyBefore == u"edited") {
        // The edited copy starts as a copy of the installed file, then every sentence is changed
        // so the two files differ.
        QVERIFY(QFile::copy(installed, copy));
        SentenceDatabase teacher;
        QVERIFY(teacher.Connect(copy, "test key"));
        QVERIFY(teacher.SQLExecute("UPDATE Saetze SET Sentences = 'Geändert.'"));
    } else if (copyBefore != u"none") {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    // The copy's bytes before start-up, empty when there is no copy, to compare after start-up.
    const QByteArray copyBytes = fileBytes(copy);
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\nSentencesDBName=%1\n")
                         .arg(copyPathStored ? copy : kDatabaseName));
    // Read and execute only: the program cannot write in its application folder.
    QVERIFY(QFile::setPermissions(appFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (QFileInfo(appFolder).isWritable())
        QSKIP("the system lets this user write everywhere (root); the install test covers it");

    App& app = m_app->app();
    app.Event_Open();

    const QList<ShownMessage>& shown = m_app->doubles.messages.shown;
    // Zero messages when the row expects none, otherwise exactly one.
    QCOMPARE(shown.size(), message.isEmpty() ? 0 : 1);
    // Copies set aside for damage are found by the name pattern in the copies folder.
    const QStringList setAside = copies.entryList({QStringLiteral("* beschädigt *.fhd")}, QDir::Files);
    if (installedDamaged) {
        // Nothing to gain from a new copy; and the path that failed is not remembered.
        QCOMPARE(shown.first().header, message);
        QVERIFY(!app.phrases().pSentenceDB.isOpen());
        QCOMPARE(app.pPrefs->GetSentencesDBName(), kDatabaseName);
        QCOMPARE(fileBytes(copy), copyBytes);
        QVERIFY(setAside.isEmpty());
        return;
    }
    QCOMPARE(app.pPrefs->GetSentencesDBName(), copy);
    QCOMPARE(app.phrases().pSentenceDB.DatabaseFile(), copy);
    QVERIFY(app.phrases().SentenceDBisEditable());
    // The copy equals the installed file unless the teacher had edited it: a missing or damaged
    // copy is copied afresh, an edited one is kept.
    QCOMPARE(fileBytes(copy) == fileBytes(installed), copyBefore != u"edited");
    if (message.isEmpty()) {
        QVERIFY(setAside.isEmpty());
        return;
    }
    // The damaged copy is kept under a name that tells it apart, and the message names it.
    QCOMPARE(shown.first().header, message);
    QCOMPARE(setAside.size(), 1);
    // The set-aside name starts with the database's base name, then " beschädigt ", then today's
    // date in ISO form.
    QVERIFY2(setAside.first().startsWith(QStringLiteral("Rurudevazodudazirir2010 beschädigt ")
                                         + QDate::currentDate().toString(Qt::ISODate)),
             qPrintable(setAside.first()));
    // The set-aside file holds exactly the bytes the damaged copy had before start-up.
    QCOMPARE(fileBytes(copies.filePath(setAside.first())), copyBytes);
    QVERIFY2(shown.first().text.contains(copies.filePath(setAside.first())), qPrintable(shown.first().text));
}

void ApplicationTest::unreadableKeyIsReported_data()
{
    // reason is a part that the message must contain for each kind of key file.
    QTest::addColumn<QString>("keyFile"); // "missing", "unreadable" or "empty"
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing" << QStringLiteral("nicht vorhanden");
    QTest::newRow("unreadable") << "unreadable" << QStringLiteral("keine Berechtigung");
    QTest::newRow("empty") << "empty" << QStringLiteral("leer");
}

void ApplicationTest::unreadableKeyIsReported()
{
    QFETCH(QString, keyFile);
    QFETCH(QString, reason);
    putDefaultDatabase();
    writePreferences(QStringLiteral("Version=11.0\nLinkLocked=true\n"));
    const QString key = AppPaths::resourceFile(QStringLiteral("phrasedb.key"));
    // The key is removed, cut to zero bytes, or left with write permission only.
    if (keyFile == u"missing")
        QVERIFY(QFile::remove(key));
    else if (keyFile == u"empty")
        QVERIFY(QFile(key).resize(0));
    else
        QVERIFY(QFile::setPermissions(key, QFileDevice::WriteOwner));
    // If the file can still be opened, the permissions do not stop this user, and the row is
    // skipped.
    if (keyFile == u"unreadable" && QFile(key).open(QIODevice::ReadOnly))
        QSKIP("the system lets this user read everything (root)");

    App& app = m_app->app();
    app.Event_Open();

    const QList<ShownMessage>& shown = m_app->doubles.messages.shown;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().header, QStringLiteral("Schlüssel der Formulierungshilfen fehlt"));
    // The message names the key's path and the reason, and then no phrase window is built and the
    // program quits.
    QVERIFY2(shown.first().text.contains(key), qPrintable(shown.first().text));
    QVERIFY2(shown.first().text.contains(reason), qPrintable(shown.first().text));
    QVERIFY(!phraseWindowIfAny());
    QTRY_VERIFY(app.pAppIsQuitting);
}

// QTEST_MAIN makes the QApplication that these tests rely on and runs every private slot, calling
// init and cleanup around each row.
QTEST_MAIN(ApplicationTest)
#include "ApplicationTest.moc"
