#pragma once

#include "link/TargetRules.h"
#include "platform/Platform.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

// One text on its way from the clipboard into the target's window, without ever making
// the program wait: the route's script brings the target's window to the front, the
// paste keys follow once the target could learn that the clipboard changed, and the
// paste counts once the target's program has fetched the text after the keys. Where
// the clipboard cannot tell who fetched, the keys sent count as the paste.
// Dropping the transfer ends its scripts; it then never finishes.
class PasteTransfer : public QObject {
    Q_OBJECT

public:
    // How long after the clipboard changed the paste keys may wait for the target to ask
    // for the new list of formats. A word processor that chooses the format of a paste
    // from the list it saw last would otherwise ask the new owner for the previous
    // owner's rich text.
    static constexpr int kFormatsWaitMs = 300;
    // How long after the paste keys the target may take to fetch the text.
    static constexpr int kFetchWaitMs = 2000;

    // The text is on the clipboard already. askWhetherRunning: after a failure, ask
    // isRunning.sh whether the target's program runs at all (where its windows cannot
    // be seen).
    PasteTransfer(const Platform& platform, const QString& script, const QString& targetName, bool askWhetherRunning);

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

    ScriptRunner& m_scripts;
    ClipboardSeam& m_clipboard;
    QString m_targetName;
    bool m_askWhetherRunning;
    // One handle a step: a script's answer must not drop its own handle.
    std::unique_ptr<RunningScript> m_windowScript;
    std::unique_ptr<RunningScript> m_keysScript;
    std::unique_ptr<RunningScript> m_runningScript;
    quint32 m_window = 0;
    std::optional<ClipboardRequests> m_requestsBeforeKeys;
    QElapsedTimer m_sinceSet;
    QElapsedTimer m_sinceKeys;
    QTimer m_formatsCheck;
    QTimer m_fetchCheck;
};
