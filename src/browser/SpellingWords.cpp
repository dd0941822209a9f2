#include "browser/SpellingWords.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

constexpr qsizetype kLongestAbbreviation = 4;

QList<SpellingWords::Word> wordsOf(QStringView text)
{
    QList<SpellingWords::Word> words;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text.data(), text.size());
    qsizetype previous = 0;
    for (qsizetype next = finder.toNextBoundary(); next >= 0; next = finder.toNextBoundary()) {
        if (finder.boundaryReasons().testFlag(QTextBoundaryFinder::EndOfItem))
            words.append({previous, next - previous});
        previous = next;
    }
    return words;
}

bool isTemplateMark(QChar c)
{
    return c == u'_' || c == u'#';
}

// The run of text between spaces around the word: "#Er/Sie#" for "Sie".
QStringView runAround(QStringView text, const SpellingWords::Word& word)
{
    qsizetype from = word.start;
    while (from > 0 && !text[from - 1].isSpace())
        --from;
    qsizetype to = word.start + word.length;
    while (to < text.size() && !text[to].isSpace())
        ++to;
    return text.mid(from, to - from);
}

bool isAbbreviation(QStringView word)
{
    return word.size() <= kLongestAbbreviation
        && std::none_of(word.begin(), word.end(), [](QChar c) { return c.isLower(); });
}

} // namespace

void SpellingWords::setPupilName(const QString& name)
{
    m_nameForms.clear();
    for (const Word& word : wordsOf(name)) {
        const QString part = name.mid(word.start, word.length);
        m_nameForms.insert(part);
        m_nameForms.insert(part + u's');
    }
}

QList<SpellingWords::Word> SpellingWords::find(QStringView text) const
{
    QList<Word> words = wordsOf(text);
    words.removeIf([&](const Word& word) { return !isChecked(text, word); });
    return words;
}

bool SpellingWords::isChecked(QStringView text, const Word& word) const
{
    const QStringView letters = text.mid(word.start, word.length);
    if (std::any_of(letters.begin(), letters.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    if (isAbbreviation(letters))
        return false;
    const QStringView run = runAround(text, word);
    if (std::any_of(run.begin(), run.end(), isTemplateMark))
        return false;
    return m_nameForms.isEmpty() || !m_nameForms.contains(letters.toString());
}
