#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QString>

// A paint device of one landscape A4 page at 72 dots per inch (one unit is one point)
// that keeps what is painted on it instead of pixels: texts with their baseline
// position and font, lines, and rectangles and paths with their pen and fill.
struct PaintedText {
    QPointF position;
    QString text;
    QColor colour;
    double size = 0;
    bool bold = false;
    double width = 0;
    double right() const { return position.x() + width; }
};

struct PaintedLine {
    QLineF line;
    QColor colour;
};

struct PaintedShape {
    QRectF bounds;
    QColor outline; // invalid: not outlined
    QColor fill;    // invalid: not filled
    // The area the shape's stroke or fill covers, in whole points.
    QRect area() const;
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine();
    bool begin(QPaintDevice* device) override;
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override;
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& position, const QTextItem& item) override;
    void drawPath(const QPainterPath& path) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;

    QList<PaintedText> texts;
    QList<PaintedLine> lines;
    QList<PaintedShape> shapes;

private:
    void addShape(const QRectF& bounds);

    QPaintDevice* m_device = nullptr;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
};

class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }

    const QList<PaintedText>& texts() const { return m_engine.texts; }
    const QList<PaintedLine>& lines() const { return m_engine.lines; }
    const QList<PaintedShape>& shapes() const { return m_engine.shapes; }
    QList<PaintedText> textsNamed(const QString& text) const;
    QList<PaintedShape> shapesFilledWith(const QColor& colour) const;
    QList<PaintedShape> shapesOutlinedWith(const QColor& colour) const;
    bool isBlank() const { return texts().isEmpty() && lines().isEmpty() && shapes().isEmpty(); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    mutable RecordingEngine m_engine;
};
