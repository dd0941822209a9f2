/*
 * Paints alternating stripes behind the rows of an item view and sets the text colour for them.
 * For the rows present the stripes follow the view's own row rectangles, from the row at the top
 * of the viewport, so the colours stay tied to row numbers while scrolling; below the last row,
 * stripes of the last row's height fill the rest.
 */
#include "browser/RowStripes.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <algorithm>

void paintRowStripes(QAbstractItemView* view)
{
    static const QColor even(250, 250, 230);
    static const QColor odd(230, 250, 230);

    QWidget* viewport = view->viewport();
    QPainter painter(viewport);
    const QAbstractItemModel* model = view->model();
    const int rows = model ? model->rowCount(view->rootIndex()) : 0;
    const int width = viewport->width();
    const auto stripe = [&](int row, int top, int height) {
        painter.fillRect(0, top, width, height, row % 2 == 0 ? even : odd);
    };

    int row = 0;
    int top = 0;
    // Without rows the stripes are one font height plus 2 pixels tall, never under 1.
    int height = std::max(1, view->fontMetrics().height() + 2);
    if (rows > 0) {
        const QModelIndex first = view->indexAt(QPoint(0, 0));
        row = first.isValid() ? first.row() : 0;
        for (; row < rows; ++row) {
            const QRect rect = view->visualRect(model->index(row, 0, view->rootIndex()));
            // A row starting below the viewport ends the painting; the rows after it are not
            // visible either.
            if (rect.top() >= viewport->height())
                return;
            stripe(row, rect.top(), rect.height());
            top = rect.bottom() + 1;
            height = std::max(1, rect.height());
        }
    }
    // The parity carries on from the last row, so the empty stripes keep alternating.
    for (; top < viewport->height(); ++row, top += height)
        stripe(row, top, height);
}

void useStripeTextColour(QStyleOptionViewItem* option)
{
    option->palette.setColor(QPalette::Text, Qt::black);
}
