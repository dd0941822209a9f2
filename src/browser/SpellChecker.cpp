#include "browser/SpellChecker.h"

#include "browser/SpellDictionary.h"

#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

namespace {

// A paragraph's misspelt words as last checked, kept with the paragraph, so that a pause
// finds them without checking the text again.
struct MisspeltWords : QTextBlockUserData {
    explicit MisspeltWords(QStringList words)
        : words(std::move(words))
    {
    }
    QStringList words;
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
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(field, &QWidget::customContextMenuRequested, this, &SpellChecker::showContextMenu);
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(kTypingPause);
    connect(&m_typingPause, &QTimer::timeout, this, &SpellChecker::prepareSuggestions);
}

void SpellChecker::setPupilName(const QString& name)
{
    m_words.setPupilName(name);
    rehighlight();
}

void SpellChecker::highlightBlock(const QString& text)
{
    QStringList misspelt;
    for (const SpellingWords::Word& word : m_words.find(text)) {
        const QString letters = text.mid(word.start, word.length);
        if (m_dictionary->isCorrect(letters))
            continue;
        setFormat(int(word.start), int(word.length), m_misspelt);
        misspelt.append(letters);
    }
    setCurrentBlockUserData(misspelt.isEmpty() ? nullptr : new MisspeltWords(std::move(misspelt)));
    if (currentBlockUserData())
        m_typingPause.start();
}

void SpellChecker::prepareSuggestions()
{
    QStringList misspelt;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (const auto* words = static_cast<const MisspeltWords*>(block.userData()))
            misspelt.append(words->words);
    }
    m_dictionary->prepareSuggestions(misspelt);
}

QTextCursor SpellChecker::misspeltWordAt(const QTextCursor& cursor)
{
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    const qsizetype at = cursor.positionInBlock();
    for (const SpellingWords::Word& word : m_words.find(text)) {
        if (at < word.start || at > word.start + word.length)
            continue;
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
    QList<QAction*> entries;
    for (const QString& suggestion : m_dictionary->suggestions(spelling, kMaxSuggestions)) {
        auto* replace = new QAction(suggestion, menu);
        connect(replace, &QAction::triggered, this, [word, suggestion] { replaceWord(word, suggestion); });
        entries.append(replace);
    }
    auto* add = new QAction(QStringLiteral("Zum Wörterbuch hinzufügen"), menu);
    connect(add, &QAction::triggered, this, [this, spelling] { m_dictionary->addToPersonalList(spelling); });
    auto* ignore = new QAction(QStringLiteral("Ignorieren"), menu);
    connect(ignore, &QAction::triggered, this, [this, spelling] { m_dictionary->ignore(spelling); });
    entries << add << ignore;

    QAction* standardEntries = menu->actions().value(0);
    menu->insertActions(standardEntries, entries);
    menu->insertSeparator(standardEntries);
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
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_field->viewport()->mapToGlobal(position));
}
