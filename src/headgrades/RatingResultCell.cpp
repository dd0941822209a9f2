#include "headgrades/RatingResultCell.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {
const QStringList& segmentLabels()
{
    static const QStringList labels = QStringLiteral("ubf,bfr,gut,sgt").split(QLatin1Char(','));
    return labels;
}
} // namespace

RatingResultCell::RatingResultCell(double value, int max, const QString& main, const QString& sub)
    : pMainCat(main), pSubCat(sub), value(value), max(std::max(1, max))
{
}

bool RatingResultCell::cellClick(int, int)
{
    return true;
}

void RatingResultCell::cellPaint(QPainter& g, int width, int height)
{
    g.setRenderHint(QPainter::Antialiasing, false);
    // Narrow cells and values below zero draw an empty bar, never one of negative width.
    const int segW = std::max(0, (width - 9) / max);
    pSegmentWidth = segW;
    const int percent = std::clamp(int(value * 100 / max), 0, 100);
    const int fill = segW * max * percent / 100;
    const int barH = height - 6;

    if (fill > 0 && barH > 0) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x00, 0xFF, 0x00));
        g.drawRoundedRect(QRect(3, 3, fill, barH), 2, 2);
    }
    const QFontMetrics metrics(g.font());
    for (int i = 0; i < max; ++i) {
        g.setBrush(Qt::NoBrush);
        g.setPen(QColor(0x88, 0x88, 0x88));
        g.drawRoundedRect(QRect(segW * i + 3, 3, segW, barH), 2, 2);
        const QString text = segmentLabels().value(i);
        const int textWidth = metrics.horizontalAdvance(text);
        // A label wider than its segment would spill into the one before it.
        if (textWidth + 3 > segW)
            continue;
        g.setPen(QColor(0x33, 0x33, 0x33));
        g.drawText(segW * i + 3 + (segW - textWidth) - 3, 13, text);
    }
}
