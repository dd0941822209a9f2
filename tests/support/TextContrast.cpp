/*
 * Measures the contrast of text and pictures in rendered images by the relative-luminance contrast
 * ratio, and lends tests a dark application palette. textContrast takes the most frequent colour
 * of an area as its background and returns the strongest contrast of any colour in the area
 * against it. pictureContrast returns the median contrast of the pixels that drawing changed.
 * DarkDesktop keeps the dark palette in place while it lives.
 */
#include "TextContrast.h"

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        // Converts an sRGB channel to linear light: linear below the threshold, the 2.4 power
        // curve above it.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The ratio ranges from 1 for equal luminance to 21 for black on white: (1 + 0.05) / (0 +
    // 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double textContrast(const QImage& image, const QRect& area)
{
    // Clipped to the image so that pixel() never reads outside it; an area wholly outside the
    // image gives no pixels and the result 1.
    const QRect inside = area & image.rect();
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    // When counts tie, the colour met first in hash order wins.
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // Starts at 1, the ratio of a colour with itself, so an area of a single colour gives 1.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrastRatio(QColor(background), QColor(it.key())));
    return best;
}

double pictureContrast(const QImage& drawn, const QImage& bare)
{
    QList<double> contrasts;
    for (int y = 0; y < std::min(drawn.height(), bare.height()); ++y) {
        for (int x = 0; x < std::min(drawn.width(), bare.width()); ++x) {
            // Only pixels that the drawing changed count.
            if (drawn.pixel(x, y) != bare.pixel(x, y))
                contrasts.append(contrastRatio(QColor(drawn.pixel(x, y)), QColor(bare.pixel(x, y))));
        }
    }
    if (contrasts.isEmpty())
        return 1;
    // nth_element puts the middle value in place without a full sort. For an even count it takes
    // the upper of the two middle values; of four values, for example, it takes the third
    // smallest.
    const auto middle = contrasts.begin() + contrasts.size() / 2;
    std::nth_element(contrasts.begin(), middle, contrasts.end());
    return *middle;
}

QPalette darkPalette()
{
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2D, 0x2D, 0x2D);
    const QColor text(0xEE, 0xEE, 0xEC);
    // QPalette's nine-brush constructor, in order: window text, button, light, dark, mid, text,
    // bright text, base, window.
    QPalette palette(text, window, window.lighter(), window.darker(), window.darker(130), text, text, base, window);
    palette.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9E));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, text.darker(150));
    return palette;
}

DarkDesktop::DarkDesktop() : m_before(QApplication::palette())
{
    // The previous palette is saved in m_before and restored by the destructor, so nested
    // DarkDesktop objects are undone in reverse order.
    QApplication::setPalette(darkPalette());
}

DarkDesktop::~DarkDesktop()
{
    QApplication::setPalette(m_before);
}
