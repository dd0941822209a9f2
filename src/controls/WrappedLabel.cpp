/*
 * Rebuilds the shown text from the whole text whenever the room changes, putting zero-width spaces
 * only into words too wide for a line.
 */
#include "controls/WrappedLabel.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

namespace {
constexpr QChar kBreak(0x200B);

// A word with a break between each two of its characters, as the reader sees them: an
// accent stays with its letter.
QString breakable(const QString& word)
{
    QString broken;
    broken.reserve(word.size() * 2);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
    qsizetype start = 0;
    // toNextBoundary gives each grapheme's end and -1 after the last; for "abc" the ends 1, 2, 3
    // give a, break, b, break, c.
    for (qsizetype end = characters.toNextBoundary(); end != -1; end = characters.toNextBoundary()) {
        if (start > 0)
            broken += kBreak;
        broken += QStringView(word).mid(start, end - start);
        start = end;
    }
    return broken;
}
} // namespace

WrappedLabel::WrappedLabel(QWidget* parent)
    : WidthBoundLabel(parent)
{
    setWordWrap(true);
}

void WrappedLabel::setWholeText(const QString& text)
{
    m_whole = text;
    refit();
}

QString WrappedLabel::breakableWords(const QString& text, const QFontMetrics& metrics, int width)
{
    QString shown;
    shown.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        const bool space = text[start].isSpace();
        // Splits the text into alternating runs of spaces and non-spaces; each non-space run is
        // measured whole.
        while (end < text.size() && text[end].isSpace() == space)
            ++end;
        const QString part = text.mid(start, end - start);
        shown += !space && metrics.horizontalAdvance(part) > width ? breakable(part) : part;
        start = end;
    }
    return shown;
}

void WrappedLabel::fitToWidth(int room)
{
    const QString shown = breakableWords(m_whole, fontMetrics(), room);
    // Skips setText when a resize leaves the breaks as they were.
    if (shown != text())
        setText(shown);
}
