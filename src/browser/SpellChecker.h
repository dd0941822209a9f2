#pragma once

#include "browser/SpellingWords.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>

#include <chrono>
#include <memory>

class QAction;
class QMenu;
class QPoint;
class QTextEdit;
class SpellDictionary;

// Spelling checked while the teacher types in one text area: misspelt words get the wavy
// spell-check underline, and the area's context menu offers suggestions, adding the word
// to the personal word list and ignoring it, above the area's standard entries.
class SpellChecker : public QSyntaxHighlighter {
    Q_OBJECT

public:
    // The areas of one window share the dictionary, so a word added or ignored in one
    // counts in all of them.
    SpellChecker(QTextEdit* field, std::shared_ptr<SpellDictionary> dictionary);

    // The pupil's first name is no misspelling.
    void setPupilName(const QString& name);

    // The context menu for a position in the area's viewport; the caller owns it.
    QMenu* createContextMenu(const QPoint& position);

    static constexpr int kMaxSuggestions = 5;
    // Typing or scrolling has paused: the suggestions of the misspelt words in view are
    // prepared for their menus.
    static constexpr std::chrono::milliseconds kTypingPause{300};
    // Of those, the ones nearest to the cursor: a pasted text of thousands of misspelt words
    // would keep a core busy for minutes.
    static constexpr int kMostPrepared = 20;

protected:
    void highlightBlock(const QString& text) override;

private:
    void showContextMenu(const QPoint& position);
    // The misspelt word at the cursor, selected; no selection when there is none.
    QTextCursor misspeltWordAt(const QTextCursor& cursor);
    void addSpellingEntries(QMenu* menu, const QTextCursor& word);
    void insertSuggestions(QMenu* menu, QAction* before, const QTextCursor& word, const QStringList& suggestions);
    static void replaceWord(QTextCursor word, const QString& replacement);
    void prepareSuggestions();
    // The count nearest to the cursor, each once.
    QStringList misspeltWordsInView(qsizetype count) const;

    QTextEdit* m_field;
    std::shared_ptr<SpellDictionary> m_dictionary;
    SpellingWords m_words;
    QTextCharFormat m_misspelt;
    QTimer m_typingPause;
};
