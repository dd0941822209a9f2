#include "headgrades/RatingResultCell.h"

#include <QPainter>
#include <QPalette>
#include <QRegion>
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

void RatingResultCell::cellPaint(QPainter& g, int width, int height, const QPalette& palette)
{
    g.setRenderHint(QPainter::Antialiasing, false);
    // Narrow cells and values below zero draw an empty bar, never one of negative width.
    const int segW = std::max(0, (width - 9) / max);
    pSegmentWidth = segW;
    const int percent = std::clamp(int(value * 100 / max), 0, 100);
    const int fill = segW * max * percent / 100;
    const int barH = height - 6;
    const QRect bar(3, 3, fill, barH);

    if (fill > 0 && barH > 0) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x00, 0xFF, 0x00));
        g.drawRoundedRect(bar, 2, 2);
    }
    g.setBrush(Qt::NoBrush);
    g.setPen(QColor(0x88, 0x88, 0x88));
    for (int i = 0; i < max; ++i)
        g.drawRoundedRect(QRect(segW * i + 3, 3, segW, barH), 2, 2);

    // A label may lie partly on the green bar and partly on what the list drew behind it:
    // each part is drawn in the colour that stands out from what lies behind it.
    const QFontMetrics metrics(g.font());
    const auto drawLabels = [&](const QRegion& area, const QColor& colour) {
        g.save();
        g.setClipRegion(area, Qt::IntersectClip);
        g.setPen(colour);
        for (int i = 0; i < max; ++i) {
            const QString text = segmentLabels().value(i);
            const int textWidth = metrics.horizontalAdvance(text);
            // A label wider than its segment would spill into the one before it.
            if (textWidth + 3 <= segW)
                g.drawText(segW * i + 3 + (segW - textWidth) - 3, 13, text);
        }
        g.restore();
    };
    const QRegion onBar = fill > 0 ? QRegion(bar) : QRegion();
    drawLabels(QRegion(0, 0, width, height).subtracted(onBar), palette.color(QPalette::Text));
    if (fill > 0)
        drawLabels(onBar, QColor(0x33, 0x33, 0x33));
}
