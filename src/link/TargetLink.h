#pragma once

#include "link/MovedOnWatch.h"
#include "link/PasteTransfer.h"
#include "link/TargetRules.h"
#include "platform/Platform.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMetaObject>
#include <QQueue>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class FrontProgramLookup;
class PreferencesClass;
class QAbstractButton;
class TargetView;

// The link to the target application (the word processor that receives the report
// text) and to the report program. The application object owns one; windows reach it
// as AppServices::instance()->link(). Target and lock live in the preferences; the windows that
// show them are found among the open top-level windows (see TargetView).
class TargetLink {
public:
    // appIsStartingUp answers whether the application's start-up is still running,
    // during which losing the focus tracks nothing.
    TargetLink(const Platform& platform, PreferencesClass& prefs, std::function<bool()> appIsStartingUp);
    // Ends a lookup still running, so that a quit never waits for a hanging script.
    ~TargetLink();
    TargetLink(const TargetLink&) = delete;
    TargetLink& operator=(const TargetLink&) = delete;

    // The application stopped being the active one: track the frontmost program
    // unless the link is locked or the program is starting up.
    void Event_Deactivate();
    // Takes the frontmost program as the target, unless it must not be one. Returns at
    // once; the windows show the name when the scripts have answered.
    void setTargetProcessName();
    // Lets the user pick the target's program file; picking one locks the link.
    bool SelectTargetApp();
    void ToggleLinkLock();
    // Shows the lock state on one lock button; the stored lock stays as it is.
    void SetLinkLock(QAbstractButton* button, bool locked);

    // Hands a finished text to the target application; always 0, at once. The text
    // arrives, or a notice tells the teacher why not, while the windows stay usable; a
    // text handed over while another is still on its way brings the target forward at
    // once and follows that text. Where a transfer ends without its paste, the texts still
    // waiting are not sent either: they join its text on the clipboard, and the notice
    // waits until she is back in the program and has stopped typing. Texts handed over
    // while a notice is open follow once she has answered it.
    int TransferSentence(const QString& text);
    bool transferUnderWay() const;
    // Calls done once every text handed over has arrived or its notice has been
    // answered, at once when none is under way; a notice still waiting for the teacher
    // shows at once. A quit closes the windows and ends the program only then.
    void whenTransfersDone(std::function<void()> done);

    // The report program ('QXMg'), reached over its local socket.
    bool chooseTargetProcessNameAndCreator(QString& name, QString& creator);
    int SendSimpleAE(const QString& eventClass, const QString& eventID, const QString& targetCreator,
                     QString& reply);
    // Both fill the category lines of the report program into categories (the phrase
    // library's pQXCategories).
    int GetCategoriesFromQX4(QString& categories);
    int GetCategoriesFromQX5(QString& categories);
    QString QX5_GetSentences2Category(const QString& category, int number);
    int QX5SwitchProgPart(int part);
    int QXGetProgPart(QString& part);
    int LaunchQX();
    void ShowQXNotRunningDialog();

private:
    void takeFrontProgram(const QString& creator, const QString& name);
    void bringTargetForward();
    // afterAnother: a transfer has just ended, and the texts waited behind it.
    void transferNext(bool afterAnother);
    void transferEnded(const QString& targetName, TargetRules::TransferResult outcome, const QString& running,
                       std::optional<PasteTransfer::SentKeys> sentKeys);
    void tellWhenBack();
    void showNotice();
    // Keeps the open notice true to the clipboard and to a late paste.
    void keepNoticeCurrent();
    TargetRules::TransferMessage endedMessage() const;
    bool lateFetchSeen() const;
    void putTextBack();
    void noticeAnswered();
    static TargetView* phraseWindow();
    static QList<TargetView*> headGradeWindows();

    Platform m_platform;
    PreferencesClass& m_prefs;
    std::function<bool()> m_appIsStartingUp;
    std::unique_ptr<FrontProgramLookup> m_frontLookup;
    QQueue<QString> m_waitingTexts;
    std::unique_ptr<PasteTransfer> m_transfer;
    QString m_currentText;
    // A transfer that ended without its paste, until its notice has been answered: texts
    // handed over meanwhile wait.
    struct EndedTransfer {
        QString targetName;
        TargetRules::TransferResult outcome;
        QString running;
        QString text; // with the texts joined to it
        int texts = 1;
        // Where the target may still paste: its program's fetches are watched.
        std::optional<PasteTransfer::SentKeys> sentKeys;
        bool arrived = false;
    };
    std::optional<EndedTransfer> m_ended;
    std::unique_ptr<OpenTransferNotice> m_notice;
    // What the open notice says of the clipboard.
    bool m_noticeSaysOnClipboard = false;
    QTimer m_noticeWatch;
    MovedOnWatch m_movedOnWatch;
    // The target brought forward at a request made while another text was on its way.
    std::unique_ptr<RunningScript> m_forwardScript;
    bool m_targetComingForward = false;
    // Looks again whether the notice of a transfer may open.
    QTimer m_reportWait;
    std::function<void()> m_whenDone;
    // When a window of this program last became active: the teacher left the target then.
    std::optional<QDeadlineTimer> m_programActivated;
    QMetaObject::Connection m_activationWatch;
};
