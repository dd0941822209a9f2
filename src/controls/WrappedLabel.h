#pragma once

#include "controls/WidthBoundLabel.h"

#include <QString>

class QFontMetrics;

// A label for a text that wraps at its spaces, a message's, which may hold a name that has
// none: a file's or a program's. A word wider than the label's lines breaks wherever a line
// ends, so that every character of it is seen. The breaks are zero-width spaces in what the
// label shows (text()); the text as given stays whole (wholeText()). They are placed anew
// whenever the label's width or font changes.
class WrappedLabel : public WidthBoundLabel {
    Q_OBJECT

public:
    explicit WrappedLabel(QWidget* parent = nullptr);

    void setWholeText(const QString& text);
    QString wholeText() const { return m_whole; }

    // text with a zero-width space between each two characters of every word in it that is
    // wider than width, for a text that wraps at its spaces; the other words as they are.
    static QString breakableWords(const QString& text, const QFontMetrics& metrics, int width);

protected:
    void fitToWidth(int room) override;

private:
    QString m_whole;
};
