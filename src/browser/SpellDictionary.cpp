#include "browser/SpellDictionary.h"

#include "browser/SpellHandle.h"
#include "browser/SpellSuggestions.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

SpellDictionary::SpellDictionary(const QString& languageTag)
    : SpellDictionary(std::make_unique<SpellHandle>(languageTag))
{
}

SpellDictionary::SpellDictionary(std::unique_ptr<SpellHandle> handle)
    : m_handle(std::move(handle))
{
}

SpellDictionary::~SpellDictionary() = default;

void SpellDictionary::loadInBackground(QObject* context,
                                       std::function<void(std::shared_ptr<SpellDictionary>)> loaded,
                                       const QString& languageTag)
{
    using Handle = std::unique_ptr<SpellHandle>;
    // Shared with the task, which the thread pool copies.
    const auto loading = std::make_shared<QPromise<Handle>>();
    auto* watcher = new QFutureWatcher<Handle>(context);
    // Once only: taking the result leaves the future unfinished, and a promise the worker
    // lets go of after that, as on a busy machine, reports it finished a second time,
    // with nothing left to take.
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, watcher,
        [watcher, loaded = std::move(loaded)] {
            // Handed over whole: from here on the handle is used on this thread only.
            Handle handle = watcher->future().takeResult();
            watcher->deleteLater();
            loaded(std::make_shared<SpellDictionary>(std::move(handle)));
        },
        Qt::SingleShotConnection);
    loading->start();
    watcher->setFuture(loading->future());
    QThreadPool::globalInstance()->start([loading, languageTag] {
        loading->addResult(std::make_unique<SpellHandle>(languageTag));
        loading->finish();
    });
}

bool SpellDictionary::isAvailable() const
{
    return m_handle->isAvailable();
}

QString SpellDictionary::languageTag() const
{
    return m_handle->languageTag();
}

bool SpellDictionary::isCorrect(const QString& word)
{
    const auto known = m_known.constFind(word);
    if (known != m_known.cend())
        return *known;
    const bool correct = m_handle->isCorrect(word);
    m_known.insert(word, correct);
    return correct;
}

void SpellDictionary::prepareSuggestions(const QStringList& words)
{
    // Nothing to drop either while the worker has not been started.
    if (words.isEmpty() && !m_prepared)
        return;
    if (SpellSuggestions* suggestions = preparer())
        suggestions->prepare(words);
}

void SpellDictionary::prepareSuggestionsFirst(const QString& word)
{
    if (SpellSuggestions* suggestions = preparer())
        suggestions->prepareFirst(word);
}

SpellSuggestions* SpellDictionary::preparer()
{
    if (!isAvailable())
        return nullptr;
    if (!m_prepared) {
        m_prepared = std::make_unique<SpellSuggestions>(languageTag());
        connect(m_prepared.get(), &SpellSuggestions::found, this, &SpellDictionary::suggestionsPrepared);
    }
    return m_prepared.get();
}

std::optional<QStringList> SpellDictionary::preparedSuggestions(const QString& word) const
{
    return m_prepared ? m_prepared->find(word) : std::nullopt;
}

void SpellDictionary::addToPersonalList(const QString& word)
{
    if (!isAvailable())
        return;
    m_handle->addToPersonalList(word);
    accept(word);
}

void SpellDictionary::ignore(const QString& word)
{
    if (!isAvailable())
        return;
    m_handle->ignore(word);
    accept(word);
}

void SpellDictionary::accept(const QString& word)
{
    m_known.insert(word, true);
    if (m_prepared)
        m_prepared->clear();
    emit wordsChanged();
}
