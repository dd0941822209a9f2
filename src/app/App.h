#pragma once

#include "controls/MenuCommandTarget.h"
#include "foundation/AppServices.h"
#include "platform/Platform.h"
#include "platform/ReportingWebOpener.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class HeadRatingWindow;
class PhraseLibrary;
class PreferencesClass;
class SingleInstance;
class TargetLink;
class VersionInfo;
class QWidget;

// The one application object: it owns the preferences, the running program's version,
// the phrase library (with the open phrase database) and the target link, answers the
// application's menu commands and runs start-up and shut-down. Windows reach it through
// AppServices::instance().
class App : public QObject, public MenuCommandTarget, public AppServices {
    Q_OBJECT

public:
    explicit App(const Platform& platform, QObject* parent = nullptr);
    ~App() override;

    const Platform& platform() const override { return m_platform; }
    PreferencesClass& prefs() override { return *pPrefs; }
    PhraseLibrary& phrases() override { return *m_phrases; }
    TargetLink& link() override { return *m_link; }
    bool isStartingUp() const override { return pIsStartingUp; }

    std::unique_ptr<VersionInfo> pVersionInfo;
    std::unique_ptr<PreferencesClass> pPrefs;
    bool pIsStartingUp = false;
    bool pFirstLaunch = false;
    bool pAppIsStartingUp = false;
    bool pAppIsQuitting = false;

    // Start-up and shut-down.
    void Event_Open();
    void Event_Close();
    void Event_OpenDocument(const QString& path);
    // Documents handed to the program from the desktop: on its command line or by a
    // later start. Each opens in its own window, which comes to the front; with none,
    // the phrase window comes to the front. They wait for the end of start-up and while
    // a message or dialog is open, then open one after the other.
    void openDocumentsFromDesktop(const QStringList& paths);
    // Opens what later starts hand over. While the program is ending (a quit asks its
    // questions, or start-up ends in a quit) it refuses them: the start then waits for
    // the end and opens them itself, rather than have them acknowledged and dropped.
    void takeHandOvers(SingleInstance& handOvers);
    // The quit every way out takes: commits the phrase database and lets every document
    // window refuse; once the texts handed over to the target are through, asks about a
    // text that did not arrive and would end with the program, then closes the phrase
    // window and the database, writes the preferences and leaves the event loop. False
    // when a window refused at once. Either way the program runs on with its database open.
    bool requestQuit() override;
    // True while a quit is asking the windows to close; the phrase window closes then.
    bool isQuitting() const override { return m_quitting; }
    void DoQuit();
    void DoCloseWindow();

    // Menu commands, routed by item name (focused control, active window, then here).
    bool menuAction(const QString& itemName) override;
    void enableMenuItems() override { Event_EnableMenuItems(); }
    void Event_EnableMenuItems();
    // Every EnableMenuItems handler in turn: application, active window, focused control.
    void enableMenuItemsEverywhere();

    std::unique_ptr<PreferencesClass> ReadPrefs();
    bool WritePrefs(const PreferencesClass& prefs, QString* error) override;
    void showPreferencesDialog() override;
    QString PreferencesFolder() const;

    void ShowOKDialog(const QString& header, const QString& text, const QString& caption) override;
    void ShowOKSheetDialog(const QString& header, const QString& text, const QString& caption) override;
    int ShowMessageDialog(const QString& message, const QString& explanation, const QString& action,
                          const QString& alternate, const QString& cancel, QWidget* parent) override;
    void ShowVQZhomepage() override;
    // Asks the maker's version page for the newest version and shows the update dialog.
    void Search4Updates();

    void DoEvents() override;

private:
    // The rest of the quit, once the texts handed over are through.
    void endQuit();
    // False where she keeps the program open for a text that did not arrive and lies
    // only on this program's clipboard.
    bool unpastedTextMayGo();
    // The open message or dialog comes to the front; false when none is open.
    static bool bringQuestionToFront();
    bool _AboutMenuItem_Action();
    bool _EditPrefsMenuItem_Action();
    bool _Search4UpdatesItem_Action();
    bool _AppleWWWSupport_Action();
    bool _FileImportTabText_Action();
    bool _FileQuit_Action();
    bool _kFileMenuSNew_Action();
    bool _kFileMenuSchueleroeffnen_Action();
    bool _kFileMenuFormulierungshilfenoeffnen_Action();
    bool _kFileMenuClose_Action();
    void routeMenuCommand(const QString& itemName);
    // The phrase window agrees to every quit; it closes only with phraseWindow.
    bool closeAllWindows(bool phraseWindow);
    // The window showing that document: a new one, or the one already showing it.
    HeadRatingWindow* openPupilWindow(const QString& path);
    void openWaitingDocuments();
    // One message for all documents of a hand-over that are not there.
    void reportMissingDocuments(const QStringList& paths);
    // The stored phrase database, or the teacher's own copy of it when the program is
    // installed for every user.
    QString phraseDatabaseToOpen();
    // The teacher's copy made anew when it did not open; empty when it was not renewed.
    QString renewedTeachersCopy(const QString& database);

    Platform m_platform;
    ReportingWebOpener m_web;
    std::unique_ptr<PhraseLibrary> m_phrases;
    std::unique_ptr<TargetLink> m_link;
    bool m_quitting = false;
    // From the quit's request until it ends the program or she keeps the program open.
    bool m_quitUnderWay = false;
    // A quit asked for while the Open event waits in one of its dialogs runs after it.
    bool m_quitAfterStartUp = false;
    // Documents from the desktop not opened yet, and whether one is being opened now.
    QStringList m_waitingDocuments;
    bool m_openingDocuments = false;
    // Looks again while a message or dialog keeps the documents waiting.
    QTimer m_documentsWait;
};
