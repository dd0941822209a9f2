/*
 * Checks the segmented result bar that FormDrawing::drawRatingBar paints and KNRatingBarCanvas
 * shows, by painting into a RecordingDevice and comparing the recorded fills, outlines and texts.
 * drawBar is the shared entry for the FormDrawing cases: it sets boldness on a fresh painter,
 * paints one bar and ends painting when the painter goes out of scope. Data-driven cases cover
 * fill width and segment geometry, label placement, and boxes or segment counts too small to draw.
 * Two canvas cases render the widget itself and count its paint events.
 */
#include "RatingBarTest.h"

#include "RecordingDevice.h"
#include "ratingform/FormDrawing.h"
#include "ratingform/KNRatingBarCanvas.h"

#include <QPainter>
#include <QTest>

#include <limits>

namespace {

// Assertions pick out recorded shapes and texts by these colours: green fill, light grey segment
// outlines, dark grey labels.
const QColor kGreen(0, 255, 0);
const QColor kLightGrey(204, 204, 204);
const QColor kDarkGrey(51, 51, 51);

// Boldness is set on the painter before drawing, as the label test reads it back from each text;
// the painter ends on return, before the caller inspects the device.
void drawBar(RecordingDevice& device, QRect box, double value, int segments, int labelSize, bool bold = false)
{
    QPainter painter(&device);
    FormDrawing::setBold(painter, bold);
    FormDrawing::drawRatingBar(painter, box.x(), box.y(), box.width(), box.height(), value, segments, labelSize);
}

// Paint events that reach a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint reach the canvas, so counting never stops drawing.
        return false;
    }
};

} // namespace

void RatingBarTest::fillAndSegments_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("segmentWidth");
    QTest::addColumn<int>("fillWidth");

    // Segments share the box width less 12, rounded down: 200 / 4 = 50, 116 / 4 = 29. The fill is
    // the whole percent of value over 4 of that span: 2.5 is 62 %, so 124 of 200 and 71 of 116
    // (71.92 cut down).
    const QRect mainBar(150, 35, 212, 14);
    const QRect subBar(134, 55, 128, 12);
    QTest::newRow("main bar, 2.5 is 62 %") << mainBar << 2.5 << 50 << 124;
    QTest::newRow("sub bar, 2.5 is 62 %") << subBar << 2.5 << 29 << 71;
    QTest::newRow("main bar, 4 fills all") << mainBar << 4.0 << 50 << 200;
    QTest::newRow("sub bar, 4 fills all") << subBar << 4.0 << 29 << 116;
    QTest::newRow("main bar, 1 fills the first segment") << mainBar << 1.0 << 50 << 50;
    QTest::newRow("sub bar, 1 fills the first segment") << subBar << 1.0 << 29 << 29;
    QTest::newRow("no result") << mainBar << 0.0 << 50 << 0;
    // Values above 4 stop at the full 116; negative and NaN values give no fill at all.
    QTest::newRow("above the scale stops at the end") << subBar << 6.5 << 29 << 116;
    QTest::newRow("below zero shows nothing") << subBar << -2.0 << 29 << 0;
    QTest::newRow("not a number shows nothing") << subBar << std::numeric_limits<double>::quiet_NaN() << 29 << 0;
    // A 212 by 16 box at the origin: 2.0 is 50 %, 100 of 200.
    QTest::newRow("canvas of the form template") << QRect(0, 0, 212, 16) << 2.0 << 50 << 100;
}

void RatingBarTest::fillAndSegments()
{
    QFETCH(QRect, box);
    QFETCH(double, value);
    QFETCH(int, segmentWidth);
    QFETCH(int, fillWidth);
    RecordingDevice device;
    drawBar(device, box, value, 4, 6);

    const QList<PaintedShape> fills = device.shapesFilledWith(kGreen);
    if (fillWidth == 0) {
        QVERIFY(fills.isEmpty());
    } else {
        QCOMPARE(fills.size(), 1);
        // Fill is 3 in, 2 down and 9 shorter than the box, so 5 high in a 14-point box, one point
        // inside the 7-high outlines at top and bottom.
        QCOMPARE(fills.first().area(), QRect(box.x() + 3, box.y() + 2, fillWidth, box.height() - 9));
    }
    const QList<PaintedShape> outlines = device.shapesOutlinedWith(kLightGrey);
    QCOMPARE(outlines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(outlines[i].area(),
                 QRect(box.x() + 3 + i * segmentWidth, box.y() + 1, segmentWidth, box.height() - 7));
        // Outlines carry no fill of their own, so they leave the green visible.
        QVERIFY(!outlines[i].fill.isValid());
    }
    // The outlines lie over the fill.
    if (fillWidth > 0)
        QCOMPARE(device.shapes().first().fill, kGreen);
}

void RatingBarTest::labelsEndBeyondTheirSegments_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("labelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QList<int>>("rightEnds");

    // Each label ends 6 points past its segment's right edge: main segments end at 153 + 50 * (i +
    // 1), 203 to 353; sub segments at 137 + 29 * (i + 1), 166 to 253.
    QTest::newRow("main bar") << QRect(150, 35, 212, 14) << 6 << false << QList<int>{209, 259, 309, 359};
    QTest::newRow("sub bar, bold as the table title") << QRect(134, 55, 128, 12) << 7 << true
                                                      << QList<int>{172, 201, 230, 259};
}

void RatingBarTest::labelsEndBeyondTheirSegments()
{
    QFETCH(QRect, box);
    QFETCH(int, labelSize);
    QFETCH(bool, bold);
    QFETCH(QList<int>, rightEnds);
    RecordingDevice device;
    drawBar(device, box, 3.0, 4, labelSize, bold);

    const QStringList labels = {"ubf", "bfr", "gut", "sgt"};
    QCOMPARE(device.texts().size(), labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        const PaintedText& label = device.texts()[i];
        QCOMPARE(label.text, labels[i]);
        QCOMPARE(label.colour, kDarkGrey);
        QCOMPARE(label.size, double(labelSize));
        QCOMPARE(label.bold, bold);
        QCOMPARE(label.position.y(), double(box.y() + 10));
        // The start drops its fraction, so the end lies up to one point short.
        QVERIFY2(label.right() <= rightEnds[i] + 1e-6 && label.right() > rightEnds[i] - 1,
                 qPrintable(QStringLiteral("%1 ends at %2").arg(label.text).arg(label.right())));
    }
}

void RatingBarTest::smallBoxesDrawNothingNegative_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("shapes");
    QTest::addColumn<int>("labels");

    QTest::newRow("no segments") << QSize(212, 14) << 0 << 0 << 0;
    QTest::newRow("negative segments") << QSize(212, 14) << -3 << 0 << 0;
    // With 12 points taken by margins, width 8 leaves negative room and 12 leaves none per
    // segment.
    QTest::newRow("narrower than its margins") << QSize(8, 14) << 4 << 0 << 0;
    QTest::newRow("less than a point per segment") << QSize(12, 14) << 4 << 0 << 0;
    QTest::newRow("negative width") << QSize(-40, 14) << 4 << 0 << 0;
    // Height 8 makes the fill 8 - 9 = -1 high, so only the 1-high outlines remain; at height 5 the
    // outlines go too, yet the labels stay.
    QTest::newRow("too low for the fill") << QSize(212, 8) << 4 << 4 << 4;
    QTest::newRow("too low for the segments") << QSize(212, 5) << 4 << 0 << 4;
    // Five outlines plus the fill make six shapes; only four labels exist.
    QTest::newRow("five segments, the fifth unlabelled") << QSize(212, 14) << 5 << 6 << 4;
}

void RatingBarTest::smallBoxesDrawNothingNegative()
{
    QFETCH(QSize, size);
    QFETCH(int, segments);
    QFETCH(int, shapes);
    QFETCH(int, labels);
    RecordingDevice device;
    drawBar(device, QRect(QPoint(10, 10), size), 4.0, segments, 6);

    QCOMPARE(device.shapes().size(), shapes);
    QCOMPARE(device.texts().size(), labels);
    for (const PaintedShape& shape : device.shapes())
        QVERIFY(shape.area().width() > 0 && shape.area().height() > 0);
}

void RatingBarTest::canvasDrawsTheSameBar()
{
    KNRatingBarCanvas canvas;
    canvas.resize(128, 12);
    canvas.setValue(2.5);

    RecordingDevice fourSegments;
    canvas.render(&fourSegments, QPoint(), QRegion(), QWidget::RenderFlags());
    // The canvas at 128 by 12 yields the sub bar's fill, 71 by 3, for 2.5.
    QCOMPARE(fourSegments.shapesFilledWith(kGreen).value(0).area(), QRect(3, 2, 71, 3));
    QCOMPARE(fourSegments.shapesOutlinedWith(kLightGrey).size(), 4);
    QCOMPARE(fourSegments.texts().size(), 4);

    canvas.setMax(5);
    RecordingDevice fiveSegments;
    canvas.render(&fiveSegments, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(fiveSegments.shapesOutlinedWith(kLightGrey).size(), 5);
    // 116 / 5 = 23.2, rounded down to 23, so the fifth segment starts at 3 + 4 * 23 = 95.
    QCOMPARE(fiveSegments.shapesOutlinedWith(kLightGrey).last().area(), QRect(3 + 4 * 23, 1, 23, 5));
    QCOMPARE(fiveSegments.texts().size(), 4);

    // No segments would divide by zero; the canvas keeps one.
    canvas.setMax(0);
    RecordingDevice oneSegment;
    canvas.render(&oneSegment, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(oneSegment.shapesOutlinedWith(kLightGrey).size(), 1);
    QCOMPARE(oneSegment.shapesFilledWith(kGreen).value(0).area(), QRect(3, 2, 119, 3));
}

void RatingBarTest::canvasRepaintsOnValueOnly()
{
    KNRatingBarCanvas canvas;
    canvas.resize(128, 12);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    // Paints from showing are handled before the filter is installed, so they are not counted.
    QCoreApplication::processEvents();
    PaintCounter counter;
    canvas.installEventFilter(&counter);

    canvas.setMax(5);
    QCoreApplication::processEvents();
    // A new maximum alone must not cause a paint.
    QCOMPARE(counter.paints, 0);

    canvas.setValue(3);
    // No events are processed here, so setValue must paint immediately rather than only queue an
    // update.
    QCOMPARE(counter.paints, 1);
}
