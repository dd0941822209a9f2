/*
 * Implements a paint device that keeps a record of what is drawn instead of pixels. A QPainter
 * opened on RecordingDevice paints through its RecordingEngine. updateState keeps the painter's
 * current pen, brush and transform, so each later draw call can store its item in device
 * coordinates with those colours. Texts, lines and shapes go into three lists, and the device's
 * filters search those lists by text or colour. Rectangles, paths and polygons are all reduced to
 * their bounding boxes.
 */
#include "RecordingDevice.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <limits>

QRect PaintedShape::area() const
{
    // Outlines are stroked half a point inside the shape's edges.
    const QRectF covered = outline.isValid() ? bounds.adjusted(-0.5, -0.5, 0.5, 0.5) : bounds;
    // toRect rounds position and size to whole points, so tests can compare areas exactly.
    return covered.toRect();
}

RecordingEngine::RecordingEngine()
    : QPaintEngine(AllFeatures)
{
}

bool RecordingEngine::begin(QPaintDevice* device)
{
    // The device is kept so that drawTextItem can read its logical dpi and measure text with its
    // font metrics.
    m_device = device;
    return true;
}

void RecordingEngine::updateState(const QPaintEngineState& state)
{
    // Only the parts the painter marks dirty are copied. The rest keep their last value, so the
    // members always hold the painter's current pen, brush and transform.
    if (state.state() & DirtyPen)
        m_pen = state.pen();
    if (state.state() & DirtyBrush)
        m_brush = state.brush();
    if (state.state() & DirtyTransform)
        m_transform = state.transform();
}

void RecordingEngine::drawTextItem(const QPointF& position, const QTextItem& item)
{
    const QFont font = item.font();
    // The size converts points to device units and follows the transform's vertical scale: at this
    // device's 72 dpi and no scaling, a 10 pt font gives 10. The width is the text's advance,
    // scaled horizontally.
    texts.append({m_transform.map(position), item.text(), m_pen.color(),
                  font.pointSizeF() * m_device->logicalDpiY() / 72.0 * m_transform.m22(), font.bold(),
                  QFontMetricsF(font, m_device).horizontalAdvance(item.text()) * m_transform.m11()});
}

void RecordingEngine::addShape(const QRectF& bounds)
{
    // An invalid colour stands for no pen or no brush, so such a shape never matches a colour
    // filter.
    const QColor outline = m_pen.style() == Qt::NoPen ? QColor() : m_pen.color();
    const QColor fill = m_brush.style() == Qt::NoBrush ? QColor() : m_brush.color();
    // mapRect yields the axis-aligned box around the mapped rectangle, so under a rotation the
    // stored bounds enclose the shape.
    shapes.append({m_transform.mapRect(bounds), outline, fill});
}

void RecordingEngine::drawPath(const QPainterPath& path)
{
    // Only a path's bounding box is kept; its exact outline is lost.
    addShape(path.boundingRect());
}

void RecordingEngine::drawLines(const QLineF* drawn, int count)
{
    for (int i = 0; i < count; ++i)
        lines.append({m_transform.map(drawn[i]), m_pen.color()});
}

void RecordingEngine::drawRects(const QRectF* rects, int count)
{
    for (int i = 0; i < count; ++i)
        addShape(rects[i]);
}

void RecordingEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode)
{
    // The fill mode is ignored; only the polygon's bounding box is recorded.
    addShape(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
}

QList<PaintedText> RecordingDevice::textsNamed(const QString& text) const
{
    QList<PaintedText> found;
    // Matches come back in drawing order; no match gives an empty list.
    for (const PaintedText& painted : texts()) {
        if (painted.text == text)
            found.append(painted);
    }
    return found;
}

QList<PaintedShape> RecordingDevice::shapesFilledWith(const QColor& colour) const
{
    QList<PaintedShape> found;
    for (const PaintedShape& shape : shapes()) {
        if (shape.fill == colour)
            found.append(shape);
    }
    return found;
}

QList<PaintedShape> RecordingDevice::shapesOutlinedWith(const QColor& colour) const
{
    QList<PaintedShape> found;
    for (const PaintedShape& shape : shapes()) {
        if (shape.outline == colour)
            found.append(shape);
    }
    return found;
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    // The sizes in units follow from millimetres at 72 dpi: 297 mm × 72 / 25.4 = 841.9, rounded to
    // 842.
    switch (metric) {
    case PdmWidth:
        return 842;
    case PdmHeight:
        return 595;
    case PdmWidthMM:
        return 297;
    case PdmHeightMM:
        return 210;
    case PdmNumColors:
        return std::numeric_limits<int>::max();
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 72;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        // Any metric not listed above reports 0.
        return 0;
    }
}
