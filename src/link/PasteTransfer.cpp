#include "link/PasteTransfer.h"

PasteTransfer::PasteTransfer(const Platform& platform, const QString& script, const QString& targetName,
                             bool askWhetherRunning)
    : m_scripts(*platform.scripts)
    , m_clipboard(*platform.clipboard)
    , m_targetName(targetName)
    , m_askWhetherRunning(askWhetherRunning)
{
    m_fetchCheck.setInterval(20);
    connect(&m_fetchCheck, &QTimer::timeout, this, &PasteTransfer::checkFetched);
    m_windowScript = m_scripts.start(script, {targetName}, [this](const QString& answer) { windowReady(answer); });
}

void PasteTransfer::windowReady(const QString& answer)
{
    if (answer != QLatin1String("active")) {
        finish(answer);
        return;
    }
    m_fetchesBeforeKeys = m_clipboard.fetchCount();
    m_keysScript = m_scripts.start(QStringLiteral("sendPasteKeys"), {}, [this](const QString& sent) { keysSent(sent); });
}

void PasteTransfer::keysSent(const QString& answer)
{
    if (answer != QLatin1String("sent")) {
        finish({});
        return;
    }
    if (m_fetchesBeforeKeys < 0) {
        finish(QStringLiteral("pasted"));
        return;
    }
    m_sinceKeys.start();
    m_fetchCheck.start();
    checkFetched();
}

void PasteTransfer::checkFetched()
{
    // Once another program has taken the clipboard over, fetches can no longer be told,
    // and the keys sent count.
    const int fetches = m_clipboard.fetchCount();
    if (fetches < 0 || fetches > m_fetchesBeforeKeys)
        finish(QStringLiteral("pasted"));
    else if (m_sinceKeys.hasExpired(kFetchWaitMs))
        finish(QStringLiteral("unfetched"));
}

void PasteTransfer::finish(const QString& outcome)
{
    m_fetchCheck.stop();
    if (outcome == QLatin1String("pasted") || !m_askWhetherRunning) {
        emit finished(outcome, {});
        return;
    }
    m_runningScript = m_scripts.start(QStringLiteral("isRunning"), {m_targetName},
                                      [this, outcome](const QString& running) { emit finished(outcome, running); });
}
