#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

#include <optional>

class SpellSuggestionWorker;

// Suggestions for misspelt words, found ahead on a worker thread so that a word's context
// menu opens at once: for a long compound Enchant takes a quarter of a second.
class SpellSuggestions : public QObject {
    Q_OBJECT

public:
    explicit SpellSuggestions(const QString& languageTag);
    // Waits for the word in work, if any, and no longer.
    ~SpellSuggestions() override;

    // The suggestions found for the word, if they are in already.
    std::optional<QStringList> find(const QString& word) const;
    // Finds those of the words that are neither in nor in work.
    void prepare(const QStringList& words);
    // The personal word list changed, and with it what the dictionary suggests.
    void clear();

private:
    void take(quint64 round, const QString& word, const QStringList& suggestions);

    QThread m_thread;
    SpellSuggestionWorker* m_worker;
    QHash<QString, QStringList> m_found;
    QSet<QString> m_inWork;
    // Answers of an earlier round than the last clear() are out of date.
    quint64 m_round = 0;
};
