#pragma once

#include <QString>
#include <QStringList>

typedef struct str_enchant_broker EnchantBroker;
typedef struct str_enchant_dict EnchantDict;

// One Enchant dictionary with the teacher's personal word list. Enchant's handles are not
// safe to use from two threads at once: a handle is used on one thread at a time, and
// threads that spell at the same time each open their own.
class SpellHandle {
public:
    // The dictionary of the tag, else the first installed one of its language
    // ("de_DE", else "de_AT", "de_CH", ...). Reading it takes tens of milliseconds.
    explicit SpellHandle(const QString& languageTag);
    ~SpellHandle();
    SpellHandle(const SpellHandle&) = delete;
    SpellHandle& operator=(const SpellHandle&) = delete;

    bool isAvailable() const { return m_dict != nullptr; }
    // The tag of the dictionary in use, empty without one.
    QString languageTag() const { return m_languageTag; }

    // Without a dictionary every word is correct.
    bool isCorrect(const QString& word) const;
    // All of Enchant's suggestions, best first; a long compound takes a quarter of a second.
    QStringList suggestions(const QString& word) const;
    // Into the personal word list, for good.
    void addToPersonalList(const QString& word);
    // Accepted until the handle is freed.
    void ignore(const QString& word);

private:
    bool load(const QString& languageTag);
    QStringList installedTags() const;

    EnchantBroker* m_broker = nullptr;
    EnchantDict* m_dict = nullptr;
    QString m_languageTag;
};
