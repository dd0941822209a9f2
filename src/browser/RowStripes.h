#pragma once

class QAbstractItemView;
class QStyleOptionViewItem;

// Paints the striped background of a list onto its viewport: light yellow for even rows,
// light green for odd ones (the first row is row 0), continued below the last row so the
// stripes fill the whole list. Call it from the view's paintEvent before the items are drawn.
void paintRowStripes(QAbstractItemView* view);

// The stripes are light on a dark desktop too, so the text on them is black; a selected
// row keeps the desktop's highlight and its text colour. Call it from the view's
// initViewItemOption.
void useStripeTextColour(QStyleOptionViewItem* option);
