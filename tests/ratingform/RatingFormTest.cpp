/*
 * Exercises the head-grade form that PrintKopfnotenformularWindow draws and prints, using the
 * five-criterion database and pupil record that init builds fresh for each test and cleanup
 * discards. Layout cases paint a page or a single table into a RecordingDevice and compare
 * positions, sizes and colours of texts, lines and shapes; one case rasterises the page into an
 * image to check which cells carry ink. Printing cases go through the test app's printer double,
 * which counts dialogs and writes a PDF. The pdf helpers read that file back: page count, first
 * media box and decompressed drawing streams. Failures are expected as a single entry in the
 * message double.
 */
#include "RatingFormTest.h"

#include "FileSizeLimit.h"
#include "HeadGradeRows.h"
#include "RecordingDevice.h"
#include "TestApp.h"
#include "app/App.h"
#include "controls/Menu.h"
#include "headgrades/HeadRatingWindow.h"
#include "phrases/PhraseLibrary.h"
#include "phrases/SentenceDatabase.h"
#include "pupilrecord/HeadGradeDatabase.h"
#include "pupilrecord/Schueler.h"
#include "ratingform/PrintKopfnotenformularWindow.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

// Category names of the test database; they are also the texts the page draws over blocks and
// tables.
const QString AV = QStringLiteral("Arbeitsverhalten");
const QString LB = QStringLiteral("Lernbereitschaft");
const QString SF = QStringLiteral("Sorgfalt");
const QString SV = QStringLiteral("Sozialverhalten");
const QString KO = QStringLiteral("Kooperation");

// These colours separate the bars (green fill, light grey outlines, dark grey labels) from the
// black grid.
const QColor kGreen(0, 255, 0);
const QColor kLightGrey(204, 204, 204);
const QColor kDarkGrey(51, 51, 51);

// withData false draws the blank form: the same grid and criterion texts, but without crosses,
// bars or name.
void drawPage(RecordingDevice& device, const Schueler& record, bool withData)
{
    QPainter page(&device);
    PrintKopfnotenformularWindow::instance()->PrintPage(page, record, withData);
}

void drawTable(RecordingDevice& device, const Schueler& record, const QString& sub)
{
    QPainter page(&device);
    // Left 20, top 53, width 342 and 15-point rows, as tableGrid reads them back: columns end at
    // 362 and rows step by 15.
    PrintKopfnotenformularWindow::instance()->PrintSubTable(page, 20, 53, 342, 15, record, QStringLiteral("M"), sub,
                                                            true);
}

// A record of one main category "M" with criteria "1", "2", ... in sub category "S".
void fillSingleTable(Schueler& record, int criteria, const QString& weight = QStringLiteral("1"))
{
    QList<KopfnotenCriterion> rows;
    for (int i = 1; i <= criteria; ++i)
        rows.append({"M", "S", QString::number(i), QStringLiteral("Kriterium %1").arg(i), weight, "0"});
    buildKopfnotenTable(record, rows);
}

double centre(const PaintedText& text)
{
    // Crosses and headings are compared by centre, since their left edge moves with the text's
    // width.
    return text.position.x() + text.width / 2;
}

// Texts and strokes that make up the form without the pupil's data, for comparing.
QStringList gridOf(const RecordingDevice& device)
{
    QStringList grid;
    for (const PaintedText& text : device.texts()) {
        // Crosses, the header (whose name part differs) and dark grey bar labels exist only on the
        // filled form, so they are left out of the comparison.
        if (text.text == u"X" || text.text.startsWith(u"Beurteilungsbogen") || text.colour == kDarkGrey)
            continue;
        grid.append(QStringLiteral("text %1 at %2,%3 size %4%5")
                        .arg(text.text)
                        .arg(text.position.x())
                        .arg(text.position.y())
                        .arg(text.size)
                        .arg(text.bold ? " bold" : ""));
    }
    for (const PaintedLine& line : device.lines()) {
        grid.append(QStringLiteral("line %1,%2 %3,%4")
                        .arg(line.line.x1())
                        .arg(line.line.y1())
                        .arg(line.line.x2())
                        .arg(line.line.y2()));
    }
    // Only black outlines are table frames; bar outlines are light grey.
    for (const PaintedShape& shape : device.shapesOutlinedWith(Qt::black)) {
        const QRect area = shape.area();
        grid.append(
            QStringLiteral("frame %1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()));
    }
    return grid;
}

int pdfPages(const QByteArray& pdf)
{
    // The trailing \b rejects "/Pages", the page tree node, so each page object counts once.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b"));
    int pages = 0;
    // Latin-1 maps every byte to one character, so binary stream data cannot break the scan.
    for (QRegularExpressionMatchIterator it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++pages;
    return pages;
}

QSizeF pdfMediaBox(const QByteArray& pdf)
{
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    // The size is x2 - x1 by y2 - y1 of the first match. With no match an invalid QSizeF comes
    // back, whose width is not above its height, so the landscape check fails.
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(pdf));
    if (!match.hasMatch())
        return {};
    return {match.captured(3).toDouble() - match.captured(1).toDouble(),
            match.captured(4).toDouble() - match.captured(2).toDouble()};
}

// Every stream of the file, inflated where it is compressed.
QByteArray pdfDrawing(const QByteArray& pdf)
{
    static const QRegularExpression stream(QStringLiteral("stream\\r?\\n"));
    QByteArray drawing;
    const QString text = QString::fromLatin1(pdf);
    for (QRegularExpressionMatchIterator it = stream.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Offsets from the Latin-1 string equal byte offsets in pdf, since each byte became one
        // character.
        const qsizetype end = pdf.indexOf("endstream", match.capturedEnd());
        const QByteArray body = pdf.mid(match.capturedEnd(), end - match.capturedEnd());
        // Compressed streams begin with zlib's header byte. qUncompress wants the
        // inflated size up front; a guess is enlarged as needed.
        if (body.startsWith('\x78'))
            drawing += qUncompress(QByteArray("\x00\x01\x00\x00", 4) + body);
        else
            drawing += body;
    }
    return drawing;
}

} // namespace

RatingFormTest::RatingFormTest() = default;
RatingFormTest::~RatingFormTest() = default;

void RatingFormTest::init()
{
    // Each test gets a fresh app and database, so criteria added by one test, as in
    // blocksRunAcrossOnePage, do not carry into the next.
    m_app = std::make_unique<TestApp>();
    QVERIFY(m_app->createDatabase());
    QVERIFY(createHeadGradeTable(m_app->app().phrases().pSentenceDB));
    // Arbeitsverhalten gets two criteria under Lernbereitschaft and one under Sorgfalt,
    // Sozialverhalten two under Kooperation; weights 2 and 1.5 exercise the weight texts.
    QVERIFY(addCriterion(AV, LB, 101, QStringLiteral("arbeitet mit"), 1));
    QVERIFY(addCriterion(AV, LB, 102, QStringLiteral("zeigt Interesse"), 2));
    QVERIFY(addCriterion(AV, SF, 103, QStringLiteral("führt Hefte ordentlich"), 1.5));
    QVERIFY(addCriterion(SV, KO, 201, QStringLiteral("hilft anderen"), 1));
    QVERIFY(addCriterion(SV, KO, 202, QStringLiteral("hört zu"), 1));
    buildRecord();
}

void RatingFormTest::cleanup()
{
    // Record first, then the app, the reverse of creation.
    m_record.reset();
    m_app.reset();
}

bool RatingFormTest::addCriterion(const QString& main, const QString& sub, int sgn, const QString& text,
                                  double weight)
{
    return insertHeadGradeRows(m_app->app().phrases().pSentenceDB, {{main, sub, sgn, 0, text, text, weight, 0}});
}

// Anna Muster: Lernbereitschaft all "++" (result 4), Sorgfalt "o" (2.5), so
// Arbeitsverhalten 3.25; Kooperation one "--" and one unrated (1), Sozialverhalten 1.
void RatingFormTest::buildRecord()
{
    m_record = std::make_unique<Schueler>();
    // The record's table is filled from the sentence database, so criteria must exist before this
    // call; blocksRunAcrossOnePage calls it again after adding more.
    QVERIFY(initKopfnotensaetzeTable(*m_record, m_app->app().phrases().pSentenceDB));
    m_record->setVorname(QStringLiteral("Anna"));
    m_record->setName(QStringLiteral("Muster"));
    m_record->setRating(AV, LB, QStringLiteral("101"), 5);
    m_record->setRating(AV, LB, QStringLiteral("102"), 5);
    m_record->setRating(AV, SF, QStringLiteral("103"), 3);
    m_record->setRating(SV, KO, QStringLiteral("201"), 1);
}

QString RatingFormTest::pdfPath() const
{
    // Several printing tests check whether this file exists afterwards.
    return m_app->folder() + QStringLiteral("/form.pdf");
}

// ---------------------------------------------------------------------------------------
// The page

void RatingFormTest::headerAndCrosses_data()
{
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QString>("header");
    // Worked: {347, 80} is rating 5 in Lernbereitschaft's first row, 362 - 15 * 1, baseline 68 +
    // 12; {317, 240} is Sorgfalt's 3, 362 - 45; {687, 80} is Kooperation's 1, 762 - 75.
    // Kooperation's unrated second criterion adds no cross.
    QTest::addColumn<QList<QPoint>>("crosses"); // column's left edge, baseline

    // Block columns end at 362 and 762; the rating r column starts 15 * (6 - r) before.
    QTest::newRow("filled") << true << QStringLiteral("Beurteilungsbogen für: Anna Muster")
                            << QList<QPoint>{{347, 80}, {347, 95}, {317, 240}, {687, 80}};
    QTest::newRow("blank") << false << QStringLiteral("Beurteilungsbogen für: ") << QList<QPoint>{};
}

void RatingFormTest::headerAndCrosses()
{
    QFETCH(bool, withData);
    QFETCH(QString, header);
    QFETCH(QList<QPoint>, crosses);
    RecordingDevice device;
    drawPage(device, *m_record, withData);

    const PaintedText& first = device.texts().first();
    QCOMPARE(first.text, header);
    QCOMPARE(first.position, QPointF(254, 27));
    QCOMPARE(first.size, 12.0);
    QVERIFY(!first.bold);
    QCOMPARE(device.textsNamed(header).size(), 1);

    // Main category names head the two blocks, 400 points apart at x 20 and 420.
    for (const QPoint& name : {QPoint(20, 43), QPoint(420, 43)}) {
        const PaintedText& text = device.textsNamed(name.x() == 20 ? AV : SV).value(0);
        QCOMPARE(text.position, QPointF(name));
        QCOMPARE(text.size, 11.25);
        QVERIFY(!text.bold);
    }

    const QList<PaintedText> painted = device.textsNamed(QStringLiteral("X"));
    QCOMPARE(painted.size(), crosses.size());
    for (int i = 0; i < crosses.size(); ++i) {
        QCOMPARE(painted[i].position.y(), double(crosses[i].y()));
        // A cross must be centred within a point of its 15-point column's middle, the left edge
        // plus 7.5.
        QVERIFY2(std::abs(centre(painted[i]) - (crosses[i].x() + 7.5)) <= 1,
                 qPrintable(QStringLiteral("cross %1 centred at %2").arg(i).arg(centre(painted[i]))));
        QCOMPARE(painted[i].size, 10.5);
        QCOMPARE(painted[i].colour, QColor(Qt::black));
    }
}

void RatingFormTest::barsShowTheResults()
{
    RecordingDevice device;
    drawPage(device, *m_record, true);

    QList<QRect> fills;
    for (const PaintedShape& shape : device.shapesFilledWith(kGreen))
        fills.append(shape.area());
    // Fills starting at 153, 37 and 553, 37 place the main bars at 150, 35 in each block, 5 high;
    // table bars start at 137, 57, 3 high, and Sorgfalt's table lies 160 lower. 3.25 of 4 is 81 %,
    // 162 of 200.
    QCOMPARE(fills, (QList<QRect>{
                        {153, 37, 162, 5}, // Arbeitsverhalten 3.25: 81 %
                        {137, 57, 116, 3}, // Lernbereitschaft 4
                        {137, 217, 71, 3}, // Sorgfalt 2.5: 62 %
                        {553, 37, 50, 5},  // Sozialverhalten 1
                        {537, 57, 29, 3},  // Kooperation 1
                    }));
    // Five bars of four segments each.
    QCOMPARE(device.shapesOutlinedWith(kLightGrey).size(), 5 * 4);

    // Main bars label in 6 points, plain; the tables' bars in 7 points, bold as their titles.
    int mainLabels = 0;
    int tableLabels = 0;
    for (const PaintedText& label : device.texts()) {
        if (label.colour != kDarkGrey)
            continue;
        // Main bar labels sit 10 below the main bar top of 35; any other dark grey text belongs to
        // a table bar.
        if (label.position.y() == 45) {
            ++mainLabels;
            QCOMPARE(label.size, 6.0);
            QVERIFY(!label.bold);
        } else {
            ++tableLabels;
            QCOMPARE(label.size, 7.0);
            QVERIFY(label.bold);
        }
    }
    // Two main categories and three sub categories, four labels each.
    QCOMPARE(mainLabels, 2 * 4);
    QCOMPARE(tableLabels, 3 * 4);
}

void RatingFormTest::blankFormKeepsTextsAndGrid()
{
    RecordingDevice filled;
    drawPage(filled, *m_record, true);
    RecordingDevice blank;
    drawPage(blank, *m_record, false);

    // The blank form must match this grid text for text and stroke for stroke, order included.
    const QStringList grid = gridOf(filled);
    // Criterion texts and weights belong to both forms.
    QVERIFY(grid.join(u'\n').contains(QStringLiteral("text führt Hefte ordentlich at 28,240")));
    // Weight 1.5 of criterion 103 is printed with a decimal comma.
    QVERIFY(grid.join(u'\n').contains(QStringLiteral("text 1,5 at")));
    QCOMPARE(gridOf(blank), grid);
    QVERIFY(blank.shapesFilledWith(kGreen).isEmpty());
    QVERIFY(blank.shapesOutlinedWith(kLightGrey).isEmpty());
    QVERIFY(blank.textsNamed(QStringLiteral("ubf")).isEmpty());

    // Only the bars have colour.
    for (const PaintedLine& line : filled.lines())
        QCOMPARE(line.colour, QColor(Qt::black));
    for (const PaintedText& text : filled.texts())
        QVERIFY(text.colour == Qt::black || text.colour == kDarkGrey);
    for (const PaintedShape& shape : filled.shapes())
        QVERIFY(shape.outline == Qt::black || shape.outline == kLightGrey || shape.fill == kGreen);
}

void RatingFormTest::crossAndWeightOfEachRating_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("weightText");
    QTest::addColumn<QString>("heading");

    // Weights are given with a point and expected with a decimal comma; the heading names the
    // column the cross must fall under, empty for no cross.
    QTest::newRow("no rating, no cross") << 0 << "1" << "1" << "";
    QTest::newRow("1 under --") << 1 << "1" << "1" << "--";
    QTest::newRow("2 under -") << 2 << "1.5" << "1,5" << "-";
    QTest::newRow("3 under o") << 3 << "2" << "2" << "o";
    QTest::newRow("4 under +") << 4 << "0.25" << "0,25" << "+";
    QTest::newRow("5 under ++, the last column") << 5 << "10" << "10" << "++";
}

void RatingFormTest::crossAndWeightOfEachRating()
{
    QFETCH(int, rating);
    QFETCH(QString, weight);
    QFETCH(QString, weightText);
    QFETCH(QString, heading);
    Schueler record;
    fillSingleTable(record, 1, weight);
    record.setRating(QStringLiteral("M"), QStringLiteral("S"), QStringLiteral("1"), rating);
    RecordingDevice device;
    drawTable(device, record, QStringLiteral("S"));

    // Weight sits on the row's baseline, 53 + 15 + 12 = 80, centred under the G heading.
    const PaintedText weightPainted = device.textsNamed(weightText).value(0);
    const PaintedText g = device.textsNamed(QStringLiteral("G")).value(0);
    QCOMPARE(weightPainted.position.y(), 80.0);
    QVERIFY(std::abs(centre(weightPainted) - centre(g)) <= 1);

    const QList<PaintedText> crosses = device.textsNamed(QStringLiteral("X"));
    QCOMPARE(crosses.size(), heading.isEmpty() ? 0 : 1);
    if (heading.isEmpty())
        return;
    const PaintedText column = device.textsNamed(heading).value(0);
    QVERIFY(column.bold);
    QCOMPARE(crosses.first().position.y(), 80.0);
    // Columns start at 20 + 252 = 272 with G, then -- to ++; rating 1 is centred at 272 + 15 + 7.5
    // = 294.5.
    const double columnCentre = 20 + 252 + 15 * rating + 7.5;
    QVERIFY(std::abs(centre(crosses.first()) - columnCentre) <= 1);
    QVERIFY(std::abs(centre(column) - columnCentre) <= 1);
}

void RatingFormTest::tableGrid_data()
{
    QTest::addColumn<int>("criteria");
    QTest::newRow("no criterion: heading row only") << 0;
    QTest::newRow("two criteria") << 2;
    // Ten rows end at 53 + 11 * 15 = 218, below where the next table of a block begins, 53 + 160 =
    // 213; every row is still expected.
    QTest::newRow("ten criteria reach past the next table's top") << 10;
}

void RatingFormTest::tableGrid()
{
    QFETCH(int, criteria);
    Schueler record;
    fillSingleTable(record, criteria);
    RecordingDevice device;
    drawTable(device, record, QStringLiteral("S"));
    // Heading row plus one per criterion; two criteria give 98.
    const int bottom = 53 + (criteria + 1) * 15;

    const QList<PaintedShape> frames = device.shapesOutlinedWith(Qt::black);
    QCOMPARE(frames.size(), 1);
    // The frame is one point wider and two higher than the grid it encloses, 343 by 47 for two
    // criteria.
    QCOMPARE(frames.first().area(), QRect(20, 53, 343, (criteria + 1) * 15 + 2));

    // Strokes cover the point right of and below their coordinates.
    QList<QLine> vertical;
    QList<QLine> horizontal;
    for (const PaintedLine& painted : device.lines()) {
        const QLine covered(std::floor(painted.line.x1()), std::floor(painted.line.y1()),
                            std::floor(painted.line.x2()), std::floor(painted.line.y2()));
        (covered.x1() == covered.x2() ? vertical : horizontal).append(covered);
    }
    QList<QLine> columnLines;
    for (int k = 1; k <= 6; ++k)
        columnLines.append(QLine(362 - 15 * k, 53, 362 - 15 * k, bottom));
    // Six column lines from 347 leftwards to 272, each from the table top to the bottom, in that
    // order.
    QCOMPARE(vertical, columnLines);
    QList<QLine> rowRules;
    for (int i = 1; i <= criteria; ++i)
        rowRules.append(QLine(20, 53 + 15 * i, 362, 53 + 15 * i));
    // One rule above each criterion row; none at the table's top or bottom, and none at all for an
    // empty table.
    QCOMPARE(horizontal, rowRules);

    const PaintedText title = device.textsNamed(QStringLiteral("S")).value(0);
    // Title baseline 12 below the table top, indented 4.
    QCOMPARE(title.position, QPointF(24, 65));
    QCOMPARE(title.size, 9.5);
    QVERIFY(title.bold);
    const QStringList headings = {"G", "--", "-", "o", "+", "++"};
    for (int k = 0; k < headings.size(); ++k) {
        const PaintedText heading = device.textsNamed(headings[k]).value(0);
        QCOMPARE(heading.position.y(), 65.0);
        QCOMPARE(heading.size, 8.5);
        QVERIFY(heading.bold);
        QVERIFY(std::abs(centre(heading) - (272 + 15 * k + 7.5)) <= 1);
    }
    for (int i = 1; i <= criteria; ++i) {
        const PaintedText text = device.textsNamed(QStringLiteral("Kriterium %1").arg(i)).value(0);
        // Criterion texts are indented 8 from the table's left, baseline 12 below the row top.
        QCOMPARE(text.position, QPointF(28, 53 + 15 * i + 12));
        QCOMPARE(text.size, 8.5);
        QVERIFY(!text.bold);
    }
}

void RatingFormTest::blocksRunAcrossOnePage()
{
    // Two more sub categories make four tables in the Arbeitsverhalten block, and Ordnung starts a
    // third block.
    QVERIFY(addCriterion(AV, QStringLiteral("Selbstständigkeit"), 104, QStringLiteral("plant selbst"), 1));
    QVERIFY(addCriterion(AV, QStringLiteral("Ausdauer"), 105, QStringLiteral("bleibt dran"), 1));
    QVERIFY(addCriterion(QStringLiteral("Ordnung"), QStringLiteral("Pünktlichkeit"), 301,
                         QStringLiteral("kommt pünktlich"), 1));
    // Rebuilt so the record picks up the new criteria.
    buildRecord();
    RecordingDevice device;
    drawPage(device, *m_record, false);

    // Third block at 20 + 2 * 400 = 820.
    QCOMPARE(device.textsNamed(QStringLiteral("Ordnung")).value(0).position, QPointF(820, 43));
    QCOMPARE(device.textsNamed(QStringLiteral("Pünktlichkeit")).value(0).position, QPointF(824, 65));
    // The fourth table of a block starts 160 points below the third, at 533.
    QCOMPARE(device.textsNamed(QStringLiteral("Ausdauer")).value(0).position, QPointF(24, 545));
    // A single header shows that all blocks share one page.
    QCOMPARE(device.textsNamed(QStringLiteral("Beurteilungsbogen für: ")).size(), 1);
}

void RatingFormTest::noMainCategoryDrawsNothing()
{
    SentenceDatabase& db = m_app->app().phrases().pSentenceDB;
    // Both an empty and a missing criteria table must leave the page untouched.
    QVERIFY(db.SQLExecute("DELETE FROM Kopfnotensaetze"));
    RecordingDevice emptyTable;
    drawPage(emptyTable, *m_record, true);
    QVERIFY(emptyTable.isBlank());

    QVERIFY(db.SQLExecute("DROP TABLE Kopfnotensaetze"));
    RecordingDevice noTable;
    drawPage(noTable, *m_record, true);
    QVERIFY(noTable.isBlank());
}

void RatingFormTest::crossesLandInTheirBoxes()
{
    // One pixel per point, as the page's geometry is given.
    QImage image(842, 595, QImage::Format_RGB32);
    // 2835 dots per metre is 72 per inch (2835 * 0.0254 = 72.0), so the painter's points map one
    // to one onto pixels.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::white);
    {
        // The painter is scoped so it ends before pixels are read.
        QPainter page(&image);
        PrintKopfnotenformularWindow::instance()->PrintPage(page, *m_record, true);
    }
    // Looks only inside a 15 by 15 cell, one pixel in from each edge, so grid lines do not count
    // as ink.
    auto inked = [&](int left, int top) {
        for (int y = top + 1; y < top + 15; ++y) {
            for (int x = left + 1; x < left + 15; ++x) {
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    };
    struct Row {
        int right; // the table's right edge
        int top;   // the criterion row's top
        int rating;
    };
    // Rows 68 and 83 are Lernbereitschaft's two criteria, 228 Sorgfalt's one (its table 160
    // lower), 762 the Sozialverhalten block; rating 0 expects no cross in any column.
    for (const Row& row : {Row{362, 68, 5}, Row{362, 83, 5}, Row{362, 228, 3}, Row{762, 68, 1}, Row{762, 83, 0}}) {
        // The G column starts 90 before the right edge, six 15-point columns.
        QVERIFY2(inked(row.right - 90, row.top), "weight under G");
        // Only the rated column may hold ink; rating r's cell starts (6 - r) * 15 left of the
        // edge.
        for (int rating = 1; rating <= 5; ++rating)
            QCOMPARE(inked(row.right - (6 - rating) * 15, row.top), rating == row.rating);
    }
}

// ---------------------------------------------------------------------------------------
// Printing

void RatingFormTest::printsOneLandscapePageFromTheMenu_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("withBars");
    // Menu item names: the first prints with data, the second the blank form.
    QTest::newRow("Drucken...") << QStringLiteral("kFileMenuDrucken") << true;
    QTest::newRow("Leerformular drucken...") << QStringLiteral("kFileMenuLeerformulardrucken") << false;
}

void RatingFormTest::printsOneLandscapePageFromTheMenu()
{
    QFETCH(QString, item);
    QFETCH(bool, withBars);
    TestPrinter& printer = m_app->doubles.printer;
    printer.pdfPath = pdfPath();
    auto* window = new HeadRatingWindow;
    window->show();
    window->activateWindow();
    // The window is active before enabled states are recomputed, and the chosen item must then be
    // enabled.
    QVERIFY(QTest::qWaitForWindowActive(window));

    Menu::instance()->updateEnabledStates();
    QAction* action = Menu::instance()->item(item);
    QVERIFY(action->isEnabled());
    action->trigger();
    // Printing completes within trigger, so the window can go before the file is read.
    delete window;

    QCOMPARE(printer.pageSetups, 1);
    QCOMPARE(printer.printDialogs, 1);
    QVERIFY(m_app->doubles.messages.shown.isEmpty());
    QFile file(pdfPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // One page object and a media box wider than high.
    QCOMPARE(pdfPages(pdf), 1);
    const QSizeF media = pdfMediaBox(pdf);
    QVERIFY2(media.width() > media.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(media.width()).arg(media.height())));
    // The bars' labels are the page's only dark grey.
    static const QRegularExpression darkGrey(QStringLiteral("0\\.2\\d* 0\\.2\\d* 0\\.2\\d* scn"));
    // kDarkGrey's 51 of 255 is 0.2 as a PDF colour operand, so the pattern finds the label colour;
    // the blank form must have none.
    QCOMPARE(QString::fromLatin1(pdfDrawing(pdf)).contains(darkGrey), withBars);
}

void RatingFormTest::printIsTitledWithThePupil_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QString>("title");
    // The title is "last, first" before the form name; a blank form, or a name of only spaces,
    // leaves just the form name, and with no first name the comma goes too.
    QTest::newRow("filled form") << "Muster" << "Lena" << true << "Muster, Lena Beurteilungsbogen";
    QTest::newRow("blank form names nobody") << "Muster" << "Lena" << false << "Beurteilungsbogen";
    QTest::newRow("last name only") << "Muster" << "" << true << "Muster Beurteilungsbogen";
    QTest::newRow("no name") << " " << "" << true << "Beurteilungsbogen";
}

void RatingFormTest::printIsTitledWithThePupil()
{
    QFETCH(QString, lastName);
    QFETCH(QString, firstName);
    QFETCH(bool, withData);
    QFETCH(QString, title);
    TestPrinter& printer = m_app->doubles.printer;
    printer.pdfPath = pdfPath();
    QString dialogTitle;
    // Captures the document name the page set-up dialog is offered.
    printer.onPageSetup = [&dialogTitle](QPrinter& page) { dialogTitle = page.docName(); };
    m_record->setName(lastName);
    m_record->setVorname(firstName);

    PrintKopfnotenformularWindow::instance()->PrintWindow(*m_record, withData);

    QCOMPARE(dialogTitle, title);
    QVERIFY(QFile::exists(pdfPath()));
}

void RatingFormTest::cancelledDialogsPrintNothing_data()
{
    QTest::addColumn<bool>("acceptPageSetup");
    QTest::addColumn<int>("printDialogs");
    QTest::newRow("page set-up cancelled") << false << 0;
    QTest::newRow("print dialog cancelled") << true << 1;
}

void RatingFormTest::cancelledDialogsPrintNothing()
{
    QFETCH(bool, acceptPageSetup);
    QFETCH(int, printDialogs);
    TestPrinter& printer = m_app->doubles.printer;
    printer.pdfPath = pdfPath();
    // The print dialog is always refused; the case decides whether page set-up is accepted first,
    // and a refused page set-up skips the print dialog.
    printer.acceptPageSetup = acceptPageSetup;
    printer.acceptPrintDialog = false;

    PrintKopfnotenformularWindow::instance()->PrintWindow(*m_record, true);

    QCOMPARE(printer.pageSetups, 1);
    QCOMPARE(printer.printDialogs, printDialogs);
    // Cancelling is not a failure: no file and no message.
    QVERIFY(!QFile::exists(pdfPath()));
    QVERIFY(m_app->doubles.messages.shown.isEmpty());
}

void RatingFormTest::printerFailuresAreReported_data()
{
    QTest::addColumn<bool>("printerAvailable");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("no printer") << false << "form.pdf" << 0;
    // A path in a missing folder makes QPainter::begin fail after both dialogs, which Qt logs as
    // the warning ignored below.
    QTest::newRow("printer refuses the page") << true << "missing/form.pdf" << 2;
}

void RatingFormTest::printerFailuresAreReported()
{
    QFETCH(bool, printerAvailable);
    QFETCH(QString, file);
    QFETCH(int, dialogs);
    TestPrinter& printer = m_app->doubles.printer;
    printer.printerAvailable = printerAvailable;
    printer.pdfPath = m_app->folder() + u'/' + file;
    if (printerAvailable)
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");

    PrintKopfnotenformularWindow::instance()->PrintWindow(*m_record, true);

    // Without a printer no dialog opens at all.
    QCOMPARE(printer.pageSetups + printer.printDialogs, dialogs);
    QCOMPARE(m_app->doubles.messages.shown.size(), 1);
    QCOMPARE(m_app->doubles.messages.shown.first().header, QStringLiteral("Drucken nicht möglich"));
}

void RatingFormTest::fileCutShortIsReported()
{
    m_app->doubles.printer.pdfPath = pdfPath();
    {
        // As on a full disk: the PDF writer's writes fail past the limit, and it does not tell.
        const FileSizeLimit limit(2000);
        PrintKopfnotenformularWindow::instance()->PrintWindow(*m_record, true);
    }

    QCOMPARE(m_app->doubles.messages.shown.size(), 1);
    const ShownMessage& message = m_app->doubles.messages.shown.first();
    QCOMPARE(message.header, QStringLiteral("Drucken nicht möglich"));
    // Only the message's opening is compared.
    QVERIFY2(message.text.startsWith(QStringLiteral("Der Beurteilungsbogen wurde nicht vollständig in die Datei")),
             qPrintable(message.text));
}

void RatingFormTest::everyPrintStartsLandscape()
{
    TestPrinter& printer = m_app->doubles.printer;
    printer.pdfPath = pdfPath();
    QList<QPageLayout::Orientation> offered;
    // Each page set-up switches to portrait; the second print must still be offered landscape, so
    // the choice does not carry over.
    printer.onPageSetup = [&](QPrinter& settings) {
        offered.append(settings.pageLayout().orientation());
        settings.setPageOrientation(QPageLayout::Portrait);
    };

    PrintKopfnotenformularWindow::instance()->PrintWindow(*m_record, true);
    PrintKopfnotenformularWindow::instance()->PrintWindow(*m_record, false);

    QCOMPARE(offered, (QList<QPageLayout::Orientation>{QPageLayout::Landscape, QPageLayout::Landscape}));
}

void RatingFormTest::oneHiddenWindow()
{
    m_app->doubles.printer.pdfPath = pdfPath();
    PrintKopfnotenformularWindow* window = PrintKopfnotenformularWindow::instance();
    window->PrintWindow(*m_record, true);

    // Printing reuses the single instance and never shows it.
    QCOMPARE(PrintKopfnotenformularWindow::instance(), window);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Kopfnoten"));
    QVERIFY(QFile::exists(pdfPath()));
}
