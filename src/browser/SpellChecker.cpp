/*
 * A syntax highlighter on one text area's document. highlightBlock checks each word that
 * SpellingWords finds in a paragraph against the shared dictionary, underlines the misspelt ones
 * and stores them on the paragraph. Storing any misspelt word, or scrolling, restarts a
 * single-shot timer. When the timer fires, the misspelt words in view nearest to the cursor go to
 * the dictionary, which prepares their suggestions ahead of time. The custom context menu puts
 * add, ignore and suggestion entries above the standard ones. It shows prepared suggestions at
 * once, or shows a placeholder that the suggestions replace when the dictionary reports them.
 * Adding or ignoring a word makes the dictionary emit wordsChanged, which rehighlights each
 * checker connected to it.
 */
#include "browser/SpellChecker.h"

#include "browser/SpellDictionary.h"

#include <QMenu>
#include <QRect>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <cstdlib>

namespace {

// A paragraph's misspelt words as last checked, kept with the paragraph, so that a pause
// finds them without checking the text again.
struct MisspeltWords : QTextBlockUserData {
    explicit MisspeltWords(QList<SpellingWords::Word> words)
        : words(std::move(words))
    {
    }
    QList<SpellingWords::Word> words;
};

} // namespace

SpellChecker::SpellChecker(QTextEdit* field, std::shared_ptr<SpellDictionary> dictionary)
    : QSyntaxHighlighter(field->document())
    , m_field(field)
    , m_dictionary(std::move(dictionary))
{
    m_misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    m_misspelt.setUnderlineColor(Qt::red);
    connect(m_dictionary.get(), &SpellDictionary::wordsChanged, this, &SpellChecker::rehighlight);
    // With CustomContextMenu the area emits customContextMenuRequested instead of showing its own
    // menu.
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(field, &QWidget::customContextMenuRequested, this, &SpellChecker::showContextMenu);
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(kTypingPause);
    connect(&m_typingPause, &QTimer::timeout, this, &SpellChecker::prepareSuggestions);
    // Scrolling restarts the pause, so prepared suggestions follow the words that come into view.
    connect(field->verticalScrollBar(), &QScrollBar::valueChanged, &m_typingPause, qOverload<>(&QTimer::start));
}

void SpellChecker::setPupilName(const QString& name)
{
    m_words.setPupilName(name);
    // Every paragraph is checked again, since a change of name changes which words count as
    // misspelt.
    rehighlight();
}

void SpellChecker::highlightBlock(const QString& text)
{
    QList<SpellingWords::Word> misspelt;
    for (const SpellingWords::Word& word : m_words.find(text)) {
        // The dictionary caches each answer, so later rehighlights ask its handle only once per
        // distinct word.
        if (m_dictionary->isCorrect(text.mid(word.start, word.length)))
            continue;
        setFormat(int(word.start), int(word.length), m_misspelt);
        misspelt.append(word);
    }
    // The document takes ownership and replaces the paragraph's earlier data. A clean paragraph
    // stores null, so misspeltWordsInView skips it.
    setCurrentBlockUserData(misspelt.isEmpty() ? nullptr : new MisspeltWords(std::move(misspelt)));
    // Only a paragraph with misspellings restarts the timer. An edit that leaves everything spelt
    // correctly prepares nothing.
    if (currentBlockUserData())
        m_typingPause.start();
}

void SpellChecker::prepareSuggestions()
{
    // If nothing misspelt is in view, an empty list is passed on as well.
    m_dictionary->prepareSuggestions(misspeltWordsInView(kMostPrepared));
}

QStringList SpellChecker::misspeltWordsInView(qsizetype count) const
{
    const QRect view = m_field->viewport()->rect();
    // The viewport's corners are mapped to document positions, which bound the paragraphs that are
    // scanned.
    const int viewStart = m_field->cursorForPosition(view.topLeft()).position();
    const int viewEnd = m_field->cursorForPosition(view.bottomRight()).position();
    const int cursor = m_field->textCursor().position();
    struct Near {
        int distance;
        QString word;
    };
    QList<Near> inView;
    for (QTextBlock block = document()->findBlock(viewStart); block.isValid() && block.position() <= viewEnd;
         block = block.next()) {
        const auto* misspelt = static_cast<const MisspeltWords*>(block.userData());
        if (!misspelt)
            continue;
        const QString text = block.text();
        for (const SpellingWords::Word& word : misspelt->words) {
            const int start = block.position() + int(word.start);
            // A word counts if it overlaps the view. With viewStart at 100, a word at 95 with
            // length 5 ends at 100 and is included.
            if (start + word.length >= viewStart && start <= viewEnd)
                inView.append({std::abs(start - cursor), text.mid(word.start, word.length)});
        }
    }
    // The stable sort keeps document order among words at equal distance.
    std::stable_sort(inView.begin(), inView.end(),
                     [](const Near& a, const Near& b) { return a.distance < b.distance; });
    QStringList nearestFirst;
    for (auto near = inView.cbegin(); near != inView.cend() && nearestFirst.size() < count; ++near) {
        // Repeats are skipped, so a word misspelt three times takes one of the count's slots.
        if (!nearestFirst.contains(near->word))
            nearestFirst.append(near->word);
    }
    return nearestFirst;
}

QTextCursor SpellChecker::misspeltWordAt(const QTextCursor& cursor)
{
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    const qsizetype at = cursor.positionInBlock();
    for (const SpellingWords::Word& word : m_words.find(text)) {
        // A cursor right after the last letter still counts: for a word at 4 with length 5,
        // positions 4 to 9 match.
        if (at < word.start || at > word.start + word.length)
            continue;
        // The word under the cursor is spelt correctly, so the result is an empty cursor.
        if (m_dictionary->isCorrect(text.mid(word.start, word.length)))
            break;
        QTextCursor selection(block);
        selection.setPosition(block.position() + int(word.start));
        selection.setPosition(block.position() + int(word.start + word.length), QTextCursor::KeepAnchor);
        return selection;
    }
    return {};
}

QMenu* SpellChecker::createContextMenu(const QPoint& position)
{
    // The menu position is in document coordinates, so the scroll offsets are added to the
    // viewport point. cursorForPosition takes the viewport point as it is.
    const QPoint scrolled(m_field->horizontalScrollBar()->value(), m_field->verticalScrollBar()->value());
    QMenu* menu = m_field->createStandardContextMenu(position + scrolled);
    const QTextCursor word = misspeltWordAt(m_field->cursorForPosition(position));
    if (word.hasSelection())
        addSpellingEntries(menu, word);
    return menu;
}

void SpellChecker::addSpellingEntries(QMenu* menu, const QTextCursor& word)
{
    const QString spelling = word.selectedText();
    auto* add = new QAction(QStringLiteral("Zum Wörterbuch hinzufügen"), menu);
    connect(add, &QAction::triggered, this, [this, spelling] { m_dictionary->addToPersonalList(spelling); });
    auto* ignore = new QAction(QStringLiteral("Ignorieren"), menu);
    connect(ignore, &QAction::triggered, this, [this, spelling] { m_dictionary->ignore(spelling); });
    // The new entries go above the first standard entry. If the menu has none, value(0) gives null
    // and they are appended.
    QAction* standardEntries = menu->actions().value(0);
    menu->insertActions(standardEntries, {add, ignore});
    menu->insertSeparator(standardEntries);

    if (const std::optional<QStringList> prepared = m_dictionary->preparedSuggestions(spelling)) {
        insertSuggestions(menu, add, word, *prepared);
        return;
    }
    // The menu opens at once, and the suggestions take the placeholder's place when they are in.
    auto* searching = new QAction(QStringLiteral("Vorschläge werden gesucht…"), menu);
    searching->setEnabled(false);
    menu->insertAction(add, searching);
    // The connection's context is the placeholder, so the connection ends when the placeholder is
    // deleted, either here or together with the closed menu. The spelling check is needed because
    // the signal fires for every word prepared, including the background ones.
    connect(m_dictionary.get(), &SpellDictionary::suggestionsPrepared, searching,
            [this, menu, searching, word, spelling](const QString& prepared, const QStringList& suggestions) {
                if (prepared != spelling)
                    return;
                insertSuggestions(menu, searching, word, suggestions);
                menu->removeAction(searching);
                searching->deleteLater();
            });
    // Asks for this word ahead of the words that are already queued.
    m_dictionary->prepareSuggestionsFirst(spelling);
}

void SpellChecker::insertSuggestions(QMenu* menu, QAction* before, const QTextCursor& word,
                                     const QStringList& suggestions)
{
    // At most kMaxSuggestions (5) entries: of 8 suggestions, the first 5 are shown, each inserted
    // before the given action, in the order they were given.
    for (const QString& suggestion : suggestions.first(std::min(qsizetype(kMaxSuggestions), suggestions.size()))) {
        auto* replace = new QAction(suggestion, menu);
        connect(replace, &QAction::triggered, this, [word, suggestion] { replaceWord(word, suggestion); });
        menu->insertAction(before, replace);
    }
}

void SpellChecker::replaceWord(QTextCursor word, const QString& replacement)
{
    // One step back with undo, and the undo history before it stays.
    word.beginEditBlock();
    word.insertText(replacement);
    word.endEditBlock();
}

void SpellChecker::showContextMenu(const QPoint& position)
{
    QMenu* menu = createContextMenu(position);
    // Closing the menu deletes it, along with its actions and the placeholder's connection. popup
    // returns at once instead of blocking.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_field->viewport()->mapToGlobal(position));
}
