#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class SpellHandle;
class SpellSuggestions;

// The German dictionary of Enchant with the teacher's personal word list, which other
// desktop programs share, for the GUI thread. Answers are kept: a highlighter asks again
// for every word of a paragraph at each keystroke. Without a dictionary for the language
// every word counts as correct, so nothing gets underlined.
class SpellDictionary : public QObject {
    Q_OBJECT

public:
    static constexpr auto kGerman = "de_DE";

    // The dictionary of the tag, else the first installed one of its language
    // ("de_DE", else "de_AT", "de_CH", ...), read here and now.
    explicit SpellDictionary(const QString& languageTag = QString::fromLatin1(kGerman));
    explicit SpellDictionary(std::unique_ptr<SpellHandle> handle);
    ~SpellDictionary() override;

    // Reads the dictionary on a worker thread, which takes longer than building a window,
    // and hands it over on the context's thread; never once the context is gone.
    static void loadInBackground(QObject* context, std::function<void(std::shared_ptr<SpellDictionary>)> loaded,
                                 const QString& languageTag = QString::fromLatin1(kGerman));

    bool isAvailable() const;
    // The tag of the dictionary in use, empty without one.
    QString languageTag() const;

    bool isCorrect(const QString& word);
    // Finds the words' suggestions in the background, for a menu to come, in place of those
    // still waiting from the last call.
    void prepareSuggestions(const QStringList& words);
    // Finds the word's suggestions before all others, for a menu open now.
    void prepareSuggestionsFirst(const QString& word);
    // All suggestions for the word, if they have been prepared.
    std::optional<QStringList> preparedSuggestions(const QString& word) const;
    // Into the personal word list, for good.
    void addToPersonalList(const QString& word);
    // Accepted until the program ends.
    void ignore(const QString& word);

signals:
    // A word became correct; what was underlined needs checking again.
    void wordsChanged();
    void suggestionsPrepared(const QString& word, const QStringList& suggestions);

private:
    void accept(const QString& word);
    // Started with the first misspelt word; nullptr without a dictionary.
    SpellSuggestions* preparer();

    std::unique_ptr<SpellHandle> m_handle;
    QHash<QString, bool> m_known;
    std::unique_ptr<SpellSuggestions> m_prepared;
};
