#pragma once

#include "platform/Platform.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

// One text on its way from the clipboard into the target's window, without ever making
// the program wait: the route's script brings the target's window to the front, the
// paste keys follow, and the paste counts once another program has fetched the text
// after the keys (a clipboard keeper copying every new text fetches it before them).
// Where the clipboard cannot tell fetches, the keys sent count as the paste.
// Dropping the transfer ends its scripts; it then never finishes.
class PasteTransfer : public QObject {
    Q_OBJECT

public:
    // How long after the paste keys the target may take to fetch the text.
    static constexpr int kFetchWaitMs = 2000;

    // askWhetherRunning: after a failure, ask isRunning.sh whether the target's program
    // runs at all (where its windows cannot be seen).
    PasteTransfer(const Platform& platform, const QString& script, const QString& targetName, bool askWhetherRunning);

signals:
    // outcome: "pasted", "missing", "inactive", "unfetched", or empty when a script failed
    // or timed out. running: isRunning.sh's answer where it was asked, else empty.
    void finished(const QString& outcome, const QString& running);

private:
    void windowReady(const QString& answer);
    void keysSent(const QString& answer);
    void checkFetched();
    void finish(const QString& outcome);

    ScriptRunner& m_scripts;
    ClipboardSeam& m_clipboard;
    QString m_targetName;
    bool m_askWhetherRunning;
    // One handle a step: a script's answer must not drop its own handle.
    std::unique_ptr<RunningScript> m_windowScript;
    std::unique_ptr<RunningScript> m_keysScript;
    std::unique_ptr<RunningScript> m_runningScript;
    int m_fetchesBeforeKeys = -1;
    QElapsedTimer m_sinceKeys;
    QTimer m_fetchCheck;
};
