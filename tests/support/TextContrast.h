#pragma once

#include <QPalette>

class QColor;
class QImage;
class QRect;

// Readability of drawn text, by the contrast ratio of two colours' relative luminances:
// 1 (the same) to 21 (black on white); 4.5 is the least that body text needs.
double contrastRatio(const QColor& a, const QColor& b);

// The contrast of the text drawn in area: its background is the area's most frequent
// colour, its text the pixel that stands out most from that background.
double textContrast(const QImage& image, const QRect& area);

// The contrast of a picture from two grabs of the same place, drawn and bare: the one that
// half its pixels reach at least against what lies behind each of them. Its body counts,
// not its smoothed edges or a small light detail.
double pictureContrast(const QImage& drawn, const QImage& bare);

// The colours of a dark desktop: light text on dark windows and lists, a blue highlight.
QPalette darkPalette();

// Sets the dark palette on the application while it lives, and gives back the one before.
class DarkDesktop {
public:
    DarkDesktop();
    ~DarkDesktop();
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

private:
    QPalette m_before;
};
