#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

typedef struct str_enchant_broker EnchantBroker;
typedef struct str_enchant_dict EnchantDict;

// The German dictionary of Enchant with the teacher's personal word list, which other
// desktop programs share. Answers are kept: a highlighter asks again for every word of a
// paragraph at each keystroke. Without a dictionary for the language every word counts
// as correct, so nothing gets underlined.
class SpellDictionary : public QObject {
    Q_OBJECT

public:
    // The dictionary of the tag, else the first installed one of its language
    // ("de_DE", else "de_AT", "de_CH", ...).
    explicit SpellDictionary(const QString& languageTag = QStringLiteral("de_DE"));
    ~SpellDictionary() override;

    bool isAvailable() const { return m_dict != nullptr; }
    // The tag of the dictionary in use, empty without one.
    QString languageTag() const { return m_languageTag; }

    bool isCorrect(const QString& word);
    QStringList suggestions(const QString& word, int count) const;
    // Into the personal word list, for good.
    void addToPersonalList(const QString& word);
    // Accepted until the program ends.
    void ignore(const QString& word);

signals:
    // A word became correct; what was underlined needs checking again.
    void wordsChanged();

private:
    bool load(const QString& languageTag);
    QStringList installedTags() const;
    void accept(const QString& word);

    EnchantBroker* m_broker = nullptr;
    EnchantDict* m_dict = nullptr;
    QString m_languageTag;
    QHash<QString, bool> m_known;
};
