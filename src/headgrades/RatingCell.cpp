/*
 * Draws a criterion's rating as six boxes: a grey first box for no rating and five boxes labelled
 * --, -, o, +, ++, filled green up to the rating. Painting records the box width, and cellClick
 * uses it to turn a click position into a rating. setRating clamps the value to 0..5 and passes it
 * to the Schueler record under the cell's main, sub and SGN keys.
 */
#include "headgrades/RatingCell.h"

#include "pupilrecord/Schueler.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {

const QStringList& markLabels()
{
    // One label for each of boxes 1 to 5, read at index k - 1.
    static const QStringList labels = QStringLiteral("--,-,o,+,++").split(QLatin1Char(','));
    return labels;
}

// Box 0 means no rating, followed by one box for each rating from 1 to 5.
constexpr int kBoxes = 6;

} // namespace

RatingCell::RatingCell(int rating, const QString& main, const QString& sub, const QString& sgn, Schueler* notifyThis)
    : pMainCat(main), pSubCat(sub), pSGN(sgn), pNotifyThis(notifyThis), rating(rating)
{
}

bool RatingCell::cellClick(int x, int)
{
    // With width 69, the width is (69 - 9) / 6 = 10, so a click at x = 35 gives (35 - 3) / 10 = 3.
    // x = 1 gives 0 by truncation, and x = 80 gives 7, which setRating clamps to 5. Before the
    // first paint every click gives 0.
    const int box = pSegmentWidth > 0 ? (x - 3) / pSegmentWidth : 0;
    setRating(box);
    return true;
}

void RatingCell::setRating(double value)
{
    // Out-of-range values, such as a box beyond the last one, become 0 or 5.
    value = std::clamp(value, 0.0, 5.0);
    rating = value;
    // Without a record only the cell's own rating changes.
    if (pNotifyThis)
        pNotifyThis->setRating(pMainCat, pSubCat, pSGN, value);
}

void RatingCell::cellPaint(QPainter& g, int width, int height, const QPalette&)
{
    // Every box and label has a colour of its own, light theme or dark.
    QFont font = QGuiApplication::font();
    font.setPixelSize(11);
    g.setFont(font);
    g.setRenderHint(QPainter::Antialiasing, false);

    // A cell narrower than its margins draws boxes of no width rather than negative ones.
    const int segW = std::max(0, (width - 9) / kBoxes);
    pSegmentWidth = segW;
    const int boxH = height - 6;
    // A fractional rating is cut off when drawn, so 3.7 fills three boxes.
    const int marked = int(rating);
    const QFontMetrics metrics(font);

    auto frame = [&](int x) {
        g.setBrush(Qt::NoBrush);
        g.setPen(QColor(0xDD, 0xDD, 0xDD));
        g.drawRoundedRect(QRect(x + 1, 4, segW, boxH), 2.5, 2.5);
        g.setPen(QColor(0x88, 0x88, 0x88));
        g.drawRoundedRect(QRect(x, 3, segW, boxH), 2.5, 2.5);
    };
    auto label = [&](int k, const QColor& colour) {
        const QString& text = markLabels().at(k - 1);
        const int textWidth = metrics.horizontalAdvance(text);
        // A label wider than its box would spill into its neighbours.
        if (textWidth > segW)
            return;
        g.setPen(colour);
        // Centres the label within box k; the baseline is fixed at 13 pixels.
        g.drawText(segW * k + 3 + (segW - textWidth) / 2, 13, text);
    };

    // Box 0 is always grey, whatever the rating.
    g.fillRect(QRect(3, 3, segW, boxH), QColor(0xCC, 0xCC, 0xCC));
    frame(3);
    for (int k = 1; k < kBoxes; ++k) {
        const int x = segW * k + 3;
        // Boxes up to the rating are filled bright green with white labels; the others are pale
        // green with grey labels.
        if (k <= marked) {
            g.fillRect(QRect(x, 4, segW, height - 8), QColor(0x00, 0xFF, 0x00));
            frame(x);
            label(k, Qt::white);
        } else {
            g.fillRect(QRect(x, 3, segW, boxH), QColor(0xDF, 0xFF, 0xDF));
            frame(x);
            label(k, QColor(0x88, 0x88, 0x88));
        }
    }
    // The label of the chosen box is drawn again in dark grey so it stands out from the other
    // filled boxes.
    if (marked >= 1)
        label(marked, QColor(0x33, 0x33, 0x33));
}
