#pragma once

#include "link/TargetRules.h"
#include "link/TeacherKeys.h"
#include "platform/Platform.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// One text on its way from the clipboard into the target's window, without ever making
// the program wait: the route's script brings the target's window to the front, the
// paste keys follow once the target can no longer choose from a rich owner's formats
// it read before, and the paste counts once the target's program has fetched the text
// after the keys. While the keys wait, the program shows a busy pointer, and another
// program that takes the clipboard gives it back. Where the clipboard cannot tell who
// fetched, the keys sent count as the paste. When they are due, the keys go only where
// none of the teacher's typing can follow them: not once she has pressed a key anywhere
// since her last request, and only while the target's window is still the active one. The
// target comes forward only in the instant she asks: a text that waited behind another
// only looks whether it is still in front.
// Dropping the transfer ends its scripts; it then never finishes.
class PasteTransfer : public QObject {
    Q_OBJECT

public:
    // How long after the paste keys the target may take to fetch the text.
    static constexpr int kFetchWaitMs = 2000;
    // How long after the teacher left the target, which is when a window of this program
    // became active, the target may still choose from a list of formats it read: a word
    // processor's plain X11 look reads the list up to half a second after a click into its
    // page, even once the teacher has left it, and keeps it 1 to 2 s. The rest is the
    // margin for a read that starts late on a busy machine.
    static constexpr int kLeftTargetListsMs = 4000;
    // How often another program's copy is taken back before the keys, so that a
    // clipboard manager taking over every text cannot hold the transfer for ever.
    static constexpr int kMaxTakeBacks = 3;

    // The text is on the clipboard already. waitedBehindAnother: it was handed over
    // while another text was on its way, and its request brought the target forward.
    // askWhetherRunning: after a failure, ask isRunning.sh whether the target's program
    // runs at all (where its windows cannot be seen). programActivated: when a window of
    // this program last became active before the transfer, where known. teacher: her
    // keys, asked when the paste keys are due and told of them. targetComingForward:
    // whether a request of hers is still bringing the target forward; the keys wait for
    // it.
    PasteTransfer(const Platform& platform, const QString& script, const QString& targetName,
                  bool waitedBehindAnother, bool askWhetherRunning, std::optional<QDeadlineTimer> programActivated,
                  TeacherKeys& teacher, std::function<bool()> targetComingForward);
    ~PasteTransfer() override;
    PasteTransfer(const PasteTransfer&) = delete;
    PasteTransfer& operator=(const PasteTransfer&) = delete;

    // Once the keys went, where the clipboard tells who fetched: the target's window and
    // what its program had fetched before them, so that a paste after the transfer gave
    // up on it can still be seen.
    struct SentKeys {
        quint32 window = 0;
        int fetchesBefore = 0;
    };
    std::optional<SentKeys> sentKeys() const;

protected:
    // Keeps the paste keys out of this program's own windows.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // outcome: Pasted or what went wrong. running: isRunning.sh's answer where it was
    // asked, else empty.
    void finished(TargetRules::TransferResult outcome, const QString& running);

private:
    void windowReady(const QString& answer);
    void checkFormatsAsked();
    void sendKeys();
    void keysSent(const QString& answer);
    void checkFetched();
    void finish(TargetRules::TransferResult outcome);
    void showBusy(bool busy);

    ScriptRunner& m_scripts;
    ClipboardSeam& m_clipboard;
    QString m_targetName;
    bool m_askWhetherRunning;
    TeacherKeys& m_teacher;
    std::function<bool()> m_targetComingForward;
    // One handle a step: a script's answer must not drop its own handle.
    std::unique_ptr<RunningScript> m_windowScript;
    std::unique_ptr<RunningScript> m_keysScript;
    bool m_keysUnderWay = false;
    // The paste keys reached a window of this program, which she brought to the front
    // in the moment they went.
    bool m_keysCameHere = false;
    std::unique_ptr<RunningScript> m_runningScript;
    quint32 m_window = 0;
    std::optional<ClipboardRequests> m_requestsBeforeKeys;
    // Until when a list the target read before the teacher left it may be about.
    QDeadlineTimer m_leftTargetLists;
    int m_takenBack = 0;
    QElapsedTimer m_sinceKeys;
    QTimer m_formatsCheck;
    QTimer m_fetchCheck;
    QTimer m_busyDelay;
    bool m_busy = false;
};
