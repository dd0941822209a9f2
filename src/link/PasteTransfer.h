#pragma once

#include "link/TargetRules.h"
#include "platform/Platform.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

// One text on its way from the clipboard into the target's window, without ever making
// the program wait: the route's script brings the target's window to the front, the
// paste keys follow once the target can no longer choose from a rich owner's formats
// it read before, and the paste counts once the target's program has fetched the text
// after the keys. Where
// the clipboard cannot tell who fetched, the keys sent count as the paste.
// Dropping the transfer ends its scripts; it then never finishes.
class PasteTransfer : public QObject {
    Q_OBJECT

public:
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
    QDeadlineTimer m_formerFormats;
    QElapsedTimer m_sinceKeys;
    QTimer m_formatsCheck;
    QTimer m_fetchCheck;
};
