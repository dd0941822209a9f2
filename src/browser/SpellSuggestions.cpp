/*
 * Keeps one worker on a low-priority thread and feeds it one word at a time. Words asked for by
 * menus go before the waiting list, answers are cached by word, and a round counter drops answers
 * begun before the last clear().
 */
#include "browser/SpellSuggestions.h"

#include "browser/SpellSuggestionWorker.h"

SpellSuggestions::SpellSuggestions(const QString& languageTag)
    : m_worker(new SpellSuggestionWorker(languageTag))
{
    m_worker->moveToThread(&m_thread);
    // Freed on its own thread, after its last word, together with its dictionary handle.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &SpellSuggestionWorker::suggested, this, &SpellSuggestions::take);
    m_thread.start(QThread::LowPriority);
}

SpellSuggestions::~SpellSuggestions()
{
    m_thread.quit();
    m_thread.wait();
}

std::optional<QStringList> SpellSuggestions::find(const QString& word) const
{
    const auto found = m_found.constFind(word);
    if (found == m_found.cend())
        return std::nullopt;
    return *found;
}

void SpellSuggestions::prepare(const QStringList& words)
{
    m_waiting = words;
    handOverNext();
}

void SpellSuggestions::prepareFirst(const QString& word)
{
    m_asked.prepend(word);
    handOverNext();
}

void SpellSuggestions::clear()
{
    m_found.clear();
    ++m_round;
}

void SpellSuggestions::handOverNext()
{
    // m_workerBusy keeps at most one word with the worker. Words already found are dropped on the
    // way, so one pass may take several words before it hands one over.
    while (!m_workerBusy && (!m_asked.isEmpty() || !m_waiting.isEmpty())) {
        const QString word = (m_asked.isEmpty() ? m_waiting : m_asked).takeFirst();
        if (m_found.contains(word))
            continue;
        m_workerBusy = true;
        // With m_worker as context, the lambda runs on the worker's thread; the round is captured
        // now, so take() can tell a stale answer.
        QMetaObject::invokeMethod(m_worker, [worker = m_worker, round = m_round, word] {
            worker->suggest(round, word);
        });
    }
}

void SpellSuggestions::take(quint64 round, const QString& word, const QStringList& suggestions)
{
    m_workerBusy = false;
    // Example: clear() during a word moves m_round from 3 to 4, so the answer for round 3 is
    // dropped, but the next word still goes out.
    if (round == m_round) {
        m_found.insert(word, suggestions);
        emit found(word, suggestions);
    }
    handOverNext();
}
