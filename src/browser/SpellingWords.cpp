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

struct Run {
    qsizetype start = 0;
    qsizetype end = 0;
};

// The runs of text between spaces that hold a template mark ("#Er/Sie#" around "Sie", "_s"),
// in the order of the text. Found in one pass: a pasted paragraph may hold no space at all.
QList<Run> markedRuns(QStringView text)
{
    QList<Run> runs;
    qsizetype start = 0;
    bool marked = false;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i].isSpace()) {
            if (marked)
                runs.append({start, i});
            start = i + 1;
            marked = false;
        } else if (isTemplateMark(text[i])) {
            marked = true;
        }
    }
    return runs;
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
    const QList<Run> marked = markedRuns(text);
    // Words and runs both come in the order of the text, and a word never holds a space.
    auto run = marked.cbegin();
    QList<Word> checked;
    for (const Word& word : wordsOf(text)) {
        while (run != marked.cend() && run->end <= word.start)
            ++run;
        const bool inMarkedRun = run != marked.cend() && run->start <= word.start;
        if (!inMarkedRun && isChecked(text.mid(word.start, word.length)))
            checked.append(word);
    }
    return checked;
}

bool SpellingWords::isChecked(QStringView letters) const
{
    if (std::any_of(letters.begin(), letters.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    if (isAbbreviation(letters))
        return false;
    return m_nameForms.isEmpty() || !m_nameForms.contains(letters.toString());
}
