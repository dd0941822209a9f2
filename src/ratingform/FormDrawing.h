#pragma once

class QColor;
class QPainter;
class QString;

// Drawing on the rating form's surfaces (the printer page and the bar canvas) in the
// form's own units: one unit is one point, text sits on its baseline, and a stroke is
// one unit wide and lies to the right of and below the coordinates it is given, so a
// frame of width w covers exactly w units and meets the lines drawn at its edges.
namespace FormDrawing {

// Scales the painter so that one unit is one point (1/72 inch) of its device.
void usePointUnits(QPainter& painter);

// Text size in units; the family and weight stay. The font is sized for the device,
// not for the unit, since fonts only come in whole device pixels.
void setTextSize(QPainter& painter, double size);
void setBold(QPainter& painter, bool bold);
double textWidth(const QPainter& painter, const QString& text);
// text with the left end of its baseline at (x, y).
void drawText(QPainter& painter, double x, double y, const QString& text);

// The one drawing colour, for text, strokes and fills alike.
void setColour(QPainter& painter, const QColor& colour);

void line(QPainter& painter, int x1, int y1, int x2, int y2);
void frameRect(QPainter& painter, int x, int y, int width, int height);
void frameRoundRect(QPainter& painter, int x, int y, int width, int height, int corner);
void fillRoundRect(QPainter& painter, int x, int y, int width, int height, int corner);

// The four-segment result bar ("ubf", "bfr", "gut", "sgt") inside the box (x, y,
// width, height), filled in green to value on the scale 0..segments. Labels take the
// painter's boldness and the given size; the pen is black again afterwards. A box too
// small for its segments, or fewer than one segment, draws nothing.
void drawRatingBar(QPainter& painter, int x, int y, int width, int height, double value, int segments,
                   int labelSize);

} // namespace FormDrawing
