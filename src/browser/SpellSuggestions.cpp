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
    m_thread.requestInterruption();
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
    QStringList missing;
    for (const QString& word : words) {
        if (!m_found.contains(word) && !m_inWork.contains(word)) {
            m_inWork.insert(word);
            missing.append(word);
        }
    }
    if (missing.isEmpty())
        return;
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, round = m_round, missing] {
        worker->suggest(round, missing);
    });
}

void SpellSuggestions::clear()
{
    m_found.clear();
    m_inWork.clear();
    ++m_round;
}

void SpellSuggestions::take(quint64 round, const QString& word, const QStringList& suggestions)
{
    if (round != m_round)
        return;
    m_inWork.remove(word);
    m_found.insert(word, suggestions);
}
