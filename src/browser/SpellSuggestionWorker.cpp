#include "browser/SpellSuggestionWorker.h"

#include "browser/SpellHandle.h"

SpellSuggestionWorker::SpellSuggestionWorker(const QString& languageTag)
    : m_languageTag(languageTag)
{
}

SpellSuggestionWorker::~SpellSuggestionWorker() = default;

void SpellSuggestionWorker::suggest(quint64 round, const QString& word)
{
    // Opened with the first word, on this thread: a window whose teacher never misspells
    // keeps no second copy of the dictionary in memory.
    if (!m_handle)
        m_handle = std::make_unique<SpellHandle>(m_languageTag);
    emit suggested(round, word, m_handle->suggestions(word));
}
