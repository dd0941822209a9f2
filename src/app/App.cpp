#include "App.h"

#include "browser/SentenceWindow.h"
#include "controls/AboutDialog.h"
#include "controls/Menu.h"
#include "controls/WindowPlacement.h"
#include "foundation/DatabaseCopy.h"
#include "foundation/DatabaseKey.h"
#include "foundation/DialogFolders.h"
#include "foundation/FileTypes.h"
#include "foundation/MakerSite.h"
#include "foundation/PreferencesClass.h"
#include "foundation/PreferencesFile.h"
#include "foundation/VersionInfo.h"
#include "headgrades/HeadRatingWindow.h"
#include "link/TargetLink.h"
#include "phrases/PhraseDatabaseOpening.h"
#include "phrases/PhraseLibrary.h"
#include "platform/AppPaths.h"
#include "platform/SingleInstance.h"
#include "settings/INetSupport.h"
#include "settings/PrefsDialog.h"
#include "settings/UpdateCheckDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QWidget>

namespace {

// Why a database that is there did not open, when its key could not be read; else empty.
QString keyProblemOf(const QString& database)
{
    if (!QFileInfo::exists(QDir(AppPaths::applicationFolder()).filePath(database)))
        return {};
    return DatabaseKey::read().problem();
}

} // namespace

App::App(const Platform& platform, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_web(*platform.web, *platform.messages)
{
    // Every page the program opens says so when no browser comes up.
    m_platform.web = &m_web;
    // Windows are created before the Open event runs (the about box) and the link needs
    // the preferences object from its construction on; ReadPrefs replaces the values.
    pPrefs = std::make_unique<PreferencesClass>();
    m_phrases = std::make_unique<PhraseLibrary>(m_platform, *pPrefs);
    m_link = std::make_unique<TargetLink>(m_platform, *pPrefs, [this] { return pAppIsStartingUp; });

    m_documentsWait.setInterval(100);
    connect(&m_documentsWait, &QTimer::timeout, this, &App::openWaitingDocuments);
    connect(Menu::instance(), &Menu::itemTriggered, this, &App::routeMenuCommand);
    connect(Menu::instance(), &Menu::aboutToShowMenu, this, &App::enableMenuItemsEverywhere);
    WindowPlacement::install();
    if (auto* guiApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(guiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationInactive)
                m_link->Event_Deactivate();
        });
    }
}

App::~App() = default;

void App::Event_Open()
{
    pAppIsStartingUp = true;
    pVersionInfo = std::make_unique<VersionInfo>();
    *pPrefs = *ReadPrefs();
    // A class level out of range would leave the pop-up and the loaded content apart.
    pPrefs->SetLastClass(std::clamp(pPrefs->GetLastClass(), 1, 10));
    pIsStartingUp = true;
    const QString database = phraseDatabaseToOpen();
    // The key derivation of the opening takes as long as building the phrase window:
    // both run at once, and the window's lists are filled once the database is open.
    SentenceWindow* builtMeanwhile =
        m_phrases->openInBackground(database) ? SentenceWindow::instance() : nullptr;
    bool opened = m_phrases->OpenSentenceDBwithName(database);
    if (!opened && !m_phrases->databaseInUse()) {
        const QString renewed = renewedTeachersCopy(database);
        opened = !renewed.isEmpty() && m_phrases->OpenSentenceDBwithName(renewed);
    }
    if (!opened)
        delete builtMeanwhile; // never shown: the program ends after the message below
    if (opened) {
        // Only a database that opened is remembered: a path that failed would fail every start.
        pPrefs->SetSentencesDBName(PhraseLibrary::storedDatabaseName(m_phrases->pSentenceDB.DatabaseFile()));
        SentenceWindow* window = SentenceWindow::instance();
        if (window == builtMeanwhile)
            window->getContent(pPrefs->GetLastClass());
        window->Show();
        if (pFirstLaunch) {
            ShowOKDialog(QStringLiteral("Bitte Zielanwendung öffnen"),
                         QStringLiteral("Bitte wählen Sie nun das Programm aus, mit welchem Sie Ihr "
                                        "Zeugnisformular erstellen wollen bzw. erstellt haben."),
                         QString());
            if (!m_quitAfterStartUp)
                m_link->SelectTargetApp();
        }
    } else if (m_phrases->databaseInUse()) {
        ShowOKDialog(QStringLiteral("Formulierungshilfen belegt"),
                     QStringLiteral("Die Datenbank mit den Formulierungshilfen wird gerade von einem anderen "
                                    "Programm benutzt. Bitte starten Sie das Programm gleich noch einmal."),
                     QString());
        m_quitAfterStartUp = true;
    } else if (const QString keyProblem = keyProblemOf(database); !keyProblem.isEmpty()) {
        ShowOKDialog(QStringLiteral("Schlüssel der Formulierungshilfen fehlt"), keyProblem, QString());
        m_quitAfterStartUp = true;
    } else {
        ShowOKDialog(QStringLiteral("Formulierungshilfen nicht gefunden!"),
                     QStringLiteral("Die Datenbank mit den Formulierungshilfen wurde nicht gefunden!"), QString());
        m_quitAfterStartUp = true;
    }
    pIsStartingUp = false;
    pAppIsStartingUp = false;
    // The event loop may not run yet: the quit is queued so that it leaves the loop.
    if (m_quitAfterStartUp) {
        QMetaObject::invokeMethod(this, &App::requestQuit, Qt::QueuedConnection);
    } else if (!m_waitingDocuments.isEmpty()) {
        QMetaObject::invokeMethod(this, &App::openWaitingDocuments, Qt::QueuedConnection);
    }
}

QString App::phraseDatabaseToOpen()
{
    DatabaseCopy::Note note;
    const QString name = DatabaseCopy::forTeacher(pPrefs->GetSentencesDBName(), &note);
    if (!note.text.isEmpty())
        ShowOKDialog(note.header, note.text, QString());
    return name;
}

QString App::renewedTeachersCopy(const QString& database)
{
    // Only a copy whose installed file opens is made anew; checked here, after the copy
    // failed, so that a start with a sound copy derives its key once.
    const auto isDamaged = [](const QString& path) {
        const PhraseDatabaseConnection connection = PhraseDatabaseOpening::open(path, DatabaseKey::read().key());
        return !connection.db.isOpen() && !connection.inUse;
    };
    DatabaseCopy::Note note;
    const QString renewed = DatabaseCopy::renew(database, isDamaged, &note);
    if (!note.text.isEmpty())
        ShowOKDialog(note.header, note.text, QString());
    return renewed;
}

void App::Event_Close()
{
    SavePrefs(*pPrefs);
}

void App::Event_OpenDocument(const QString& path)
{
    openPupilWindow(path);
}

HeadRatingWindow* App::openPupilWindow(const QString& path)
{
    DialogFolders::rememberPupilDocument(path);
    // Two windows on one file would each save over the other's ratings.
    HeadRatingWindow* window = HeadRatingWindow::showing(path);
    if (!window) {
        window = new HeadRatingWindow();
        window->f = path;
        window->openDocument(path);
        window->show();
    }
    window->raise();
    window->activateWindow();
    return window;
}

void App::openDocumentsFromDesktop(const QStringList& paths)
{
    if (pAppIsQuitting)
        return;
    if (paths.isEmpty() && m_waitingDocuments.isEmpty() && !m_openingDocuments && !pAppIsStartingUp
        && !QApplication::activeModalWidget()) {
        SentenceWindow::instance()->Show();
        return;
    }
    m_waitingDocuments += paths;
    openWaitingDocuments();
}

void App::takeHandOvers(SingleInstance& handOvers)
{
    connect(&handOvers, &SingleInstance::documentsHandedOver, this, &App::openDocumentsFromDesktop);
    const auto ending = [this] { return m_quitUnderWay || pAppIsQuitting || m_quitAfterStartUp; };
    handOvers.refuseDocumentsWhile(this, ending);
    // Whether the program ends or runs on is hers to say: the start waits for her answer
    // and finds the question in front.
    handOvers.holdStartsWhile(this, [ending] { return ending() && QApplication::activeModalWidget(); });
    connect(&handOvers, &SingleInstance::startHeld, this, &App::bringQuestionToFront);
}

bool App::bringQuestionToFront()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    modal->raise();
    modal->activateWindow();
    return true;
}

void App::openWaitingDocuments()
{
    // A document being opened may show a message; the ones after it wait for its
    // answer, and the loop below takes them up then.
    if (pAppIsStartingUp || m_openingDocuments || pAppIsQuitting)
        return;
    // Nothing opens over a message or dialog: its answer is awaited, and a start that
    // asks for the program finds the question in front.
    if (bringQuestionToFront()) {
        m_documentsWait.start();
        return;
    }
    m_documentsWait.stop();
    m_openingDocuments = true;
    // Documents handed over while a message is open are taken up in the next round.
    while (!m_waitingDocuments.isEmpty() && !pAppIsQuitting) {
        QStringList missing;
        while (!m_waitingDocuments.isEmpty() && !pAppIsQuitting) {
            const QString path = m_waitingDocuments.takeFirst();
            if (QFileInfo::exists(path))
                openPupilWindow(path);
            else
                missing.append(path);
        }
        if (!missing.isEmpty() && !pAppIsQuitting)
            reportMissingDocuments(missing);
    }
    m_openingDocuments = false;
}

void App::reportMissingDocuments(const QStringList& paths)
{
    // A selection of many files moved away meanwhile: the list names the first few.
    constexpr qsizetype kNamed = 10;
    QStringList lines;
    for (const QString& path : paths.first(std::min(paths.size(), kNamed)))
        lines.append(QStringLiteral("„%1“").arg(QDir::toNativeSeparators(path)));
    if (paths.size() > kNamed)
        lines.append(QStringLiteral("und %1 weitere").arg(paths.size() - kNamed));
    const QString text = paths.size() == 1
        ? QStringLiteral("Dieses Dokument wurde nicht gefunden; vielleicht wurde es verschoben oder gelöscht:\n\n")
        : QStringLiteral("Diese Dokumente wurden nicht gefunden; vielleicht wurden sie verschoben oder gelöscht:\n\n");
    ShowOKDialog(QStringLiteral("Schüler nicht gefunden"), text + lines.join(u'\n'), QString());
}

bool App::requestQuit()
{
    // Windows and database are closed already; only the message that the preferences
    // could not be written holds the quit up. Asked again (SIGTERM), the program ends.
    if (pAppIsQuitting) {
        QCoreApplication::exit(0);
        return true;
    }
    if (pAppIsStartingUp) {
        m_quitAfterStartUp = true;
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        return false;
    }
    if (m_quitUnderWay)
        return false;
    // Edited phrases, criterion texts and weights are stored whichever way the program
    // is left; the database stays open until every window has agreed to close.
    m_phrases->pSentenceDB.Commit();
    m_quitUnderWay = true;
    if (!closeAllWindows(false)) {
        m_quitUnderWay = false;
        return false;
    }
    // The texts already handed over still go into the target, or their message shows,
    // within the bounds of the paste keys' wait and the fetch; the event loop runs on
    // until then. The phrase window goes at once, so that the target is in front again
    // for the paste keys; it comes back where she may yet keep the program open.
    if (m_link->transferUnderWay())
        SentenceWindow::instance()->hide();
    m_link->whenTransfersDone([this] { endQuit(); });
    return true;
}

void App::endQuit()
{
    // A window opened while the texts went through is asked about too.
    if (!unpastedTextMayGo() || !closeAllWindows(true)) {
        m_quitUnderWay = false;
        SentenceWindow::instance()->Show();
        return;
    }
    m_quitUnderWay = false;
    m_phrases->pSentenceDB.Close();
    pAppIsQuitting = true;
    Event_Close();
    QCoreApplication::exit(0);
}

bool App::unpastedTextMayGo()
{
    if (!m_platform.clipboard->unpastedTextWouldBeLost())
        return true;
    // She answers with the program as it was behind the question.
    SentenceWindow::instance()->Show();
    // Kept open is the answer to Escape and to the close box too: nothing is lost by it.
    return ShowMessageDialog(QStringLiteral("Text noch nicht eingefügt"),
                             QStringLiteral("Der zuletzt übergebene Text wurde nicht in das Dokument eingefügt. Er "
                                            "liegt nur in der Zwischenablage dieses Programms und geht verloren, "
                                            "wenn Sie das Programm beenden. Lassen Sie es geöffnet, bis Sie den "
                                            "Text im Dokument mit Strg+V eingefügt haben."),
                             QStringLiteral("Beenden"), QString(), QStringLiteral("Geöffnet lassen"), nullptr)
        == 1;
}

bool App::closeAllWindows(bool phraseWindow)
{
    // The phrase window agrees to every quit; it is asked last, so that a window that
    // refuses leaves the program as it was, phrase window included.
    const QScopedValueRollback quitting(m_quitting, true);
    QWidgetList windows;
    QWidgetList phraseWindows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        (window->objectName() == QLatin1String("SentenceWindow") ? phraseWindows : windows).append(window);
    }
    if (phraseWindow)
        windows += phraseWindows;
    for (QWidget* window : std::as_const(windows)) {
        if (!window->close())
            return false;
    }
    return true;
}

void App::DoQuit()
{
    requestQuit();
}

void App::DoCloseWindow()
{
    if (QWidget* front = QApplication::activeWindow())
        front->close();
}

bool App::menuAction(const QString& itemName)
{
    if (itemName == QLatin1String("AboutMenuItem"))
        return _AboutMenuItem_Action();
    if (itemName == QLatin1String("EditPrefsMenuItem"))
        return _EditPrefsMenuItem_Action();
    if (itemName == QLatin1String("Search4UpdatesItem"))
        return _Search4UpdatesItem_Action();
    if (itemName == QLatin1String("AppleWWWSupport"))
        return _AppleWWWSupport_Action();
    if (itemName == QLatin1String("FileImportTabText"))
        return _FileImportTabText_Action();
    if (itemName == QLatin1String("FileQuit"))
        return _FileQuit_Action();
    if (itemName == QLatin1String("kFileMenuSNew"))
        return _kFileMenuSNew_Action();
    if (itemName == QLatin1String("kFileMenuSchueleroeffnen"))
        return _kFileMenuSchueleroeffnen_Action();
    if (itemName == QLatin1String("kFileMenuFormulierungshilfenoeffnen"))
        return _kFileMenuFormulierungshilfenoeffnen_Action();
    if (itemName == QLatin1String("kFileMenuClose"))
        return _kFileMenuClose_Action();
    return false;
}

void App::Event_EnableMenuItems()
{
    AboutMenuItem()->setEnabled(true);
    AppleWWWSupport()->setEnabled(true);
    // The import replaces the whole phrase database; it is never offered from the menu.
    FileImportTabText()->setEnabled(false);
    EditPrefsMenuItem()->setEnabled(true);
    Search4UpdatesItem()->setEnabled(true);
    // Printing and saving belong to a window: the phrase window enables its phrase lists
    // and a head-grade window its pupil and the rating form, each while it is in front.
    for (const char* windowItem : {"PrintSentenceListItem", "kFileMenuDrucken", "kFileMenuLeerformulardrucken",
                                   "kFileMenuSchuelersichern", "kFileMenuSchuelersichernunter"})
        Menu::instance()->item(QLatin1String(windowItem))->setEnabled(false);
}

void App::enableMenuItemsEverywhere()
{
    Event_EnableMenuItems();
    if (auto* window = dynamic_cast<MenuCommandTarget*>(QApplication::activeWindow()))
        window->enableMenuItems();
    if (auto* control = dynamic_cast<MenuCommandTarget*>(QApplication::focusWidget()))
        control->enableMenuItems();
}

void App::routeMenuCommand(const QString& itemName)
{
    if (auto* control = dynamic_cast<MenuCommandTarget*>(QApplication::focusWidget())) {
        if (control->menuAction(itemName))
            return;
    }
    if (auto* window = dynamic_cast<MenuCommandTarget*>(QApplication::activeWindow())) {
        if (window->menuAction(itemName))
            return;
    }
    menuAction(itemName);
}

bool App::_AboutMenuItem_Action()
{
    AboutDialog* about = AboutDialog::instance(pVersionInfo.get(), m_platform.web);
    about->show();
    about->raise();
    return false;
}

bool App::_EditPrefsMenuItem_Action()
{
    showPreferencesDialog();
    return false;
}

bool App::_Search4UpdatesItem_Action()
{
    Search4Updates();
    return false;
}

bool App::_AppleWWWSupport_Action()
{
    ShowVQZhomepage();
    return false;
}

bool App::_FileImportTabText_Action()
{
    // A finished import has replaced the database under the program: it quits at once,
    // without the commit of an orderly quit, since the old database is already closed.
    if (m_phrases->ImportSentencesFromTabDelimFile() == ImportEnd::Completed) {
        pAppIsQuitting = true;
        Event_Close();
        QCoreApplication::exit(0);
    }
    return false;
}

bool App::_FileQuit_Action()
{
    DoQuit();
    return false;
}

bool App::_kFileMenuSNew_Action()
{
    auto* window = new HeadRatingWindow();
    window->show();
    window->initListBox();
    return true;
}

bool App::_kFileMenuSchueleroeffnen_Action()
{
    // The dialog has neither a title nor a prompt of its own.
    const QString path = m_platform.files->getOpenFileName(
        {QString(), QString(), DialogFolders::pupils(),
         FileTypes::nameFilter(QStringLiteral("RORiz/schueler;RORiz/schueler2"))});
    if (!path.isEmpty())
        Event_OpenDocument(path);
    return true;
}

bool App::_kFileMenuFormulierungshilfenoeffnen_Action()
{
    SentenceWindow::instance()->Show();
    return true;
}

bool App::_kFileMenuClose_Action()
{
    DoCloseWindow();
    return true;
}

std::unique_ptr<PreferencesClass> App::ReadPrefs()
{
    return PreferencesFile().read(&pFirstLaunch);
}

bool App::WritePrefs(const PreferencesClass& prefs, QString* error)
{
    // A quit before the Open event has run still writes a valid file.
    return PreferencesFile().save(prefs, pVersionInfo ? *pVersionInfo : VersionInfo(), error);
}

void App::showPreferencesDialog()
{
    PrefsDialog::instance()->Show();
}

QString App::PreferencesFolder() const
{
    return PreferencesFile::preferencesFolder();
}

void App::ShowOKDialog(const QString& header, const QString& text, const QString& caption)
{
    m_platform.messages->showOK(header, text, caption, false);
}

void App::ShowOKSheetDialog(const QString& header, const QString& text, const QString& caption)
{
    m_platform.messages->showOK(header, text, caption, true);
}

int App::ShowMessageDialog(const QString& message, const QString& explanation, const QString& action,
                           const QString& alternate, const QString& cancel, QWidget* parent)
{
    return m_platform.messages->showMessage(message, explanation, action, alternate, cancel, parent);
}

void App::ShowVQZhomepage()
{
    m_platform.web->openUrl(MakerSite::productPage());
}

void App::Search4Updates()
{
    const INetSupport::VersionReply reply =
        INetSupport::getLatestVersion(*m_platform.http, INetSupport::versionPageAddress());
    UpdateCheckDialog* dialog = UpdateCheckDialog::instance();
    dialog->SetContent(reply.latest ? &*reply.latest : nullptr, reply.updateFrom ? &*reply.updateFrom : nullptr,
                       pVersionInfo.get(), reply.downloadURL);
    dialog->exec();
}

void App::DoEvents()
{
    QCoreApplication::processEvents();
}
