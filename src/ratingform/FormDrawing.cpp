/*
 * Draws the rating form in point units on any QPainter. usePointUnits sets the scale. The text
 * helpers size fonts for the device and draw text with the scale lifted. The stroke helpers shift
 * integer coordinates by half a unit so that a one-unit pen fills whole cells. setColour sets the
 * pen that later calls read, fillRoundRect included, and drawRatingBar combines all of these into
 * the segmented result bar.
 */
#include "ratingform/FormDrawing.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>

namespace FormDrawing {

namespace {
const QStringList& segmentLabels()
{
    // Built once; value(i) gives an empty string for any index past the fourth, and drawRatingBar
    // skips those.
    static const QStringList labels = QStringLiteral("ubf,bfr,gut,sgt").split(u',');
    return labels;
}
} // namespace

void usePointUnits(QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    // At a logical DPI of 96 this scales by 96/72, about 1.33, so 72 units span one inch.
    painter.scale(device->logicalDpiX() / 72.0, device->logicalDpiY() / 72.0);
}

void setTextSize(QPainter& painter, double size)
{
    if (size <= 0)
        return;
    QFont font = painter.font();
    // The vertical scale turns units into device pixels: size 12 at a scale of 1.33 gives 16
    // pixels, and 16 * 72 / 96 gives a 12 point font on a 96 DPI device.
    const double devicePixels = size * painter.worldTransform().m22();
    font.setPointSizeF(devicePixels * 72.0 / painter.device()->logicalDpiY());
    painter.setFont(font);
}

void setBold(QPainter& painter, bool bold)
{
    QFont font = painter.font();
    font.setBold(bold);
    painter.setFont(font);
}

double textWidth(const QPainter& painter, const QString& text)
{
    // The metrics are in device pixels, because drawText draws without the transform; dividing by
    // the horizontal scale turns them back into units, so 40 pixels at 1.33 are 30 units.
    return QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text) / painter.worldTransform().m11();
}

void drawText(QPainter& painter, double x, double y, const QString& text)
{
    // The font is already in device pixels: draw without the unit's scale.
    const QTransform units = painter.worldTransform();
    painter.resetTransform();
    painter.drawText(units.map(QPointF(x, y)), text);
    painter.setWorldTransform(units);
}

void setColour(QPainter& painter, const QColor& colour)
{
    painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
}

void line(QPainter& painter, int x1, int y1, int x2, int y2)
{
    // The half-unit shift centres the one-unit pen on the cell below and to the right of each
    // coordinate.
    painter.drawLine(QLineF(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5));
}

void frameRect(QPainter& painter, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    // Shrinking by one keeps the outer stroke edges on x..x+width: width 10 at x 0 puts the stroke
    // centres at 0.5 and 9.5.
    painter.drawRect(QRectF(x + 0.5, y + 0.5, width - 1, height - 1));
}

void frameRoundRect(QPainter& painter, int x, int y, int width, int height, int corner)
{
    if (width <= 0 || height <= 0)
        return;
    painter.drawRoundedRect(QRectF(x + 0.5, y + 0.5, width - 1, height - 1), corner / 2.0, corner / 2.0);
}

void fillRoundRect(QPainter& painter, int x, int y, int width, int height, int corner)
{
    if (width <= 0 || height <= 0)
        return;
    const QPen pen = painter.pen();
    painter.setPen(Qt::NoPen);
    // The fill takes the pen's colour; the pen is put back afterwards so that later strokes keep
    // it.
    painter.setBrush(pen.color());
    painter.drawRoundedRect(QRectF(x, y, width, height), corner / 2.0, corner / 2.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
}

void drawRatingBar(QPainter& painter, int x, int y, int width, int height, double value, int segments,
                   int labelSize)
{
    if (segments < 1)
        return;
    // Nine units go to the margins: a 212 wide box with 4 segments gives (212 - 9) / 4 = 50.
    const int segmentWidth = (width - 9) / segments;
    if (segmentWidth < 1)
        return;
    const double share = value * 100 / segments;
    // Above the scale the bar is full; below zero (or not a number) it shows no green.
    const int percent = share >= 100 ? 100 : share > 0 ? static_cast<int>(share) : 0;
    // Value 2.5 of 4 segments gives share 62.5, percent 62 and a fill of 4 * 50 * 62 / 100 = 124
    // units.
    const int fillWidth = segments * segmentWidth * percent / 100;

    setColour(painter, QColor(0, 255, 0));
    fillRoundRect(painter, x + 3, y + 2, fillWidth, height - 9, 3);
    setTextSize(painter, labelSize);
    setColour(painter, QColor(204, 204, 204));
    for (int i = 0; i < segments; ++i)
        frameRoundRect(painter, x + 3 + i * segmentWidth, y + 1, segmentWidth, height - 7, 3);
    setColour(painter, QColor(51, 51, 51));
    for (int i = 0; i < segments; ++i) {
        // Bars of more than four segments leave the extra ones unlabelled.
        const QString label = segmentLabels().value(i);
        if (label.isEmpty())
            continue;
        // Each label ends 6 points beyond the right edge of its segment.
        const double left = x + 3 + i * segmentWidth + (segmentWidth - textWidth(painter, label)) + 6;
        drawText(painter, static_cast<int>(left), y + 10, label);
    }
    setColour(painter, Qt::black);
}

} // namespace FormDrawing
