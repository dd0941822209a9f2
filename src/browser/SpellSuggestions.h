#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <optional>

class SpellSuggestionWorker;

// Suggestions for misspelt words, found on a worker thread so that a word's context menu
// never waits: for a long compound Enchant takes a quarter of a second. The worker is handed
// one word at a time, so the words still waiting can be put in another order or dropped.
class SpellSuggestions : public QObject {
    Q_OBJECT

public:
    explicit SpellSuggestions(const QString& languageTag);
    // Waits for the word in work, if any, and no longer.
    ~SpellSuggestions() override;

    // The suggestions found for the word, if they are in already.
    std::optional<QStringList> find(const QString& word) const;
    // Finds those of the words that are not in yet, in their order, in place of the words
    // still waiting from the last call: the teacher has moved on from them.
    void prepare(const QStringList& words);
    // Finds the word before all others: a menu shows its suggestions when they are in.
    void prepareFirst(const QString& word);
    // The personal word list changed, and with it what the dictionary suggests.
    void clear();

signals:
    void found(const QString& word, const QStringList& suggestions);

private:
    void handOverNext();
    void take(quint64 round, const QString& word, const QStringList& suggestions);

    QThread m_thread;
    SpellSuggestionWorker* m_worker;
    QHash<QString, QStringList> m_found;
    // Asked for by menus, and kept when words near the cursor take the others' place.
    QStringList m_asked;
    QStringList m_waiting;
    bool m_workerBusy = false;
    // Answers of an earlier round than the last clear() are out of date.
    quint64 m_round = 0;
};
