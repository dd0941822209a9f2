/*
 * Paints the owner-drawn rating cells and the list's selection gradient into images, then checks
 * pixels and click results against layouts worked out by hand. Each test is data-driven: its _data
 * slot adds columns and rows, and the test slot reads them with QFETCH. Every cell is drawn
 * through paintCell into an oversized white image, so drawing that strays past the cell can be
 * seen.
 */
#include "RatingCellsTest.h"

#include "headgrades/CustomCellListbox.h"
#include "headgrades/RatingCell.h"
#include "headgrades/RatingResultCell.h"
#include "pupilrecord/Schueler.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kClearBox(0xCC, 0xCC, 0xCC);
const QColor kPaleBox(0xDF, 0xFF, 0xDF);

QImage paintCell(CustomListboxCell& cell, int width, int height)
{
    // The image is 20 pixels wider and taller than the cell, and at least 21 each way for zero or
    // negative sizes, so anything drawn past the cell's edges lands on white pixels the tests can
    // inspect.
    QImage image(std::max(width, 1) + 20, std::max(height, 1) + 20, QImage::Format_RGB32);
    image.fill(kWhite);
    QPainter painter(&image);
    cell.cellPaint(painter, width, height, QPalette());
    return image;
}

// Exposes the selection gradient of the list.
class GradientProbe : public CustomCellListbox {
public:
    // The subclass gives access to gradient; the image is two rows taller than the size, so with
    // height 16 the bottom row 16 is readable, and with height 0 row 0 stays white.
    QImage paintGradient(const QSize& size) const
    {
        QImage image(size.width() + 1, size.height() + 2, QImage::Format_RGB32);
        image.fill(kWhite);
        QPainter painter(&image);
        gradient(painter, size);
        return image;
    }
};

} // namespace

void RatingCellsTest::ratingBoxes_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<QList<QColor>>("boxes");
    // Box 0 is the clear box and stays grey; boxes 1 up to the rating are green and the rest pale,
    // so rating 3 gives three green boxes and two pale ones.
    QTest::newRow("none") << 0 << QList<QColor>{kClearBox, kPaleBox, kPaleBox, kPaleBox, kPaleBox, kPaleBox};
    QTest::newRow("o") << 3 << QList<QColor>{kClearBox, kGreen, kGreen, kGreen, kPaleBox, kPaleBox};
    QTest::newRow("++") << 5 << QList<QColor>{kClearBox, kGreen, kGreen, kGreen, kGreen, kGreen};
}

void RatingCellsTest::ratingBoxes()
{
    QFETCH(int, rating);
    QFETCH(QList<QColor>, boxes);
    RatingCell cell(rating, "A", "B", "1", nullptr);
    const QImage image = paintCell(cell, 200, 18);
    // Checked first, since the pixel positions below assume boxes of 31 pixels.
    QCOMPARE(cell.pSegmentWidth, 31);
    for (int k = 0; k < 6; ++k) {
        // Inside the box, clear of its outline, its shadow and its label.
        QCOMPARE(image.pixelColor(31 * k + 3 + 3, 6), boxes[k]);
    }
}

void RatingCellsTest::clickRatesByBox_data()
{
    QTest::addColumn<bool>("painted");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("rating");
    // Width 200: boxes of 31 pixels from x = 3, 34, 65, 96, 127, 158.
    QTest::newRow("clear box") << true << 33 << 0;
    // Clicks left of the first box, or right of the last one (158 + 31 = 189 < 195), are expected
    // to clamp to 0 and 5.
    QTest::newRow("left of the boxes") << true << 1 << 0;
    QTest::newRow("first pixel of --") << true << 34 << 1;
    QTest::newRow("last pixel of --") << true << 64 << 1;
    QTest::newRow("first pixel of -") << true << 65 << 2;
    QTest::newRow("o") << true << 100 << 3;
    QTest::newRow("right of ++") << true << 195 << 5;
    // Without a paint beforehand, the test expects the click at x = 100 to rate 0 rather than 3.
    QTest::newRow("never painted") << false << 100 << 0;
}

void RatingCellsTest::clickRatesByBox()
{
    QFETCH(bool, painted);
    QFETCH(int, x);
    QFETCH(int, rating);
    Schueler record;
    buildKopfnotenTable(record, {{"Arbeit", "Fleiß", "101", "arbeitet mit", "1", "0"}});
    // Rating 4 is stored first, so every expected result, 0 included, shows as a change in both
    // the cell and the record.
    record.setRating("Arbeit", "Fleiß", "101", 4);
    RatingCell cell(4, "Arbeit", "Fleiß", "101", &record);
    if (painted)
        paintCell(cell, 200, 18);

    QVERIFY(cell.cellClick(x, 9));
    QCOMPARE(cell.getRating(), double(rating));
    QCOMPARE(record.getRating("Arbeit", "Fleiß", "101"), double(rating));
}

void RatingCellsTest::resultBarEndsAtSegmentEdge_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("fillWidth");
    // Width 200: four segments of 47 pixels from x = 3.
    QTest::newRow("1") << 1.0 << 47;
    QTest::newRow("2") << 2.0 << 94;
    QTest::newRow("2.5") << 2.5 << 116;
    QTest::newRow("3") << 3.0 << 141;
    QTest::newRow("4") << 4.0 << 188;
    // 4.5 lies above the scale of 4, and the bar is expected to stop at the last edge, 4 × 47 =
    // 188.
    QTest::newRow("above the scale") << 4.5 << 188;
}

void RatingCellsTest::resultBarEndsAtSegmentEdge()
{
    QFETCH(double, value);
    QFETCH(int, fillWidth);
    RatingResultCell cell(value, 4, "Arbeit", QString());
    // A tall row keeps the labels (baseline 13) away from the row checked.
    const QImage image = paintCell(cell, 200, 30);
    // Green just inside both ends, and no green one pixel past the end, pins the bar's right edge
    // near x = 3 + fillWidth.
    QCOMPARE(image.pixelColor(3 + 1, 20), kGreen);
    QCOMPARE(image.pixelColor(3 + fillWidth - 1, 20), kGreen);
    QVERIFY(image.pixelColor(3 + fillWidth + 1, 20) != kGreen);
}

void RatingCellsTest::degenerateCellsPaintNothingOutside_data()
{
    // Rows hold factories so that each row can build a different cell type; the test owns the
    // result through unique_ptr.
    QTest::addColumn<std::function<CustomListboxCell*()>>("make");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    using Make = std::function<CustomListboxCell*()>;
    QTest::newRow("result narrower than its margins")
        << Make([] { return new RatingResultCell(3, 4, "A", QString()); }) << 6 << 18;
    QTest::newRow("negative result") << Make([] { return new RatingResultCell(-2, 4, "A", QString()); }) << 200 << 18;
    QTest::newRow("result of no height") << Make([] { return new RatingResultCell(3, 4, "A", QString()); }) << 200 << 0;
    QTest::newRow("rating narrower than its margins")
        << Make([] { return new RatingCell(5, "A", "B", "1", nullptr); }) << 5 << 18;
}

void RatingCellsTest::degenerateCellsPaintNothingOutside()
{
    QFETCH(std::function<CustomListboxCell*()>, make);
    QFETCH(int, width);
    QFETCH(int, height);
    const std::unique_ptr<CustomListboxCell> cell(make());
    const QImage image = paintCell(*cell, width, height);
    // A bar of negative width would be drawn leftwards from its start at x = 3.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < 3; ++x)
            QCOMPARE(image.pixelColor(x, y), kWhite);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(image.pixelColor(x, y) != kGreen);
    }
}

void RatingCellsTest::gradientLines_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("line");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("active, top line") << true << 16 << 0 << QColor(150, 151, 160);
    QTest::newRow("active, line 1") << true << 16 << 1 << QColor(185, 188, 200);
    QTest::newRow("active, line 8") << true << 16 << 8 << QColor(155, 170, 186);
    QTest::newRow("active, bottom") << true << 16 << 16 << QColor(120, 150, 170);
    QTest::newRow("inactive, top line") << false << 16 << 0 << QColor(145, 145, 145);
    QTest::newRow("inactive, line 8") << false << 16 << 8 << QColor(144, 144, 144);
    // With height 0 nothing is drawn, so row 0 keeps the white fill.
    QTest::newRow("no height: nothing drawn") << true << 0 << 0 << kWhite;
}

void RatingCellsTest::gradientLines()
{
    QFETCH(bool, active);
    QFETCH(int, height);
    QFETCH(int, line);
    QFETCH(QColor, colour);
    GradientProbe list;
    // Only a shown, active window gets the active colours; the inactive rows never show the list.
    if (active) {
        list.show();
        list.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list));
    }
    const QImage image = list.paintGradient(QSize(20, height));
    QCOMPARE(image.pixelColor(10, line), colour);
}
