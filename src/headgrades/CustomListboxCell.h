#pragma once

class QPainter;
class QPalette;

// A cell object that draws itself and answers clicks; a CustomCellListbox keeps it
// as the tag of one cell and forwards painting and clicks to it.
class CustomListboxCell {
public:
    virtual ~CustomListboxCell() = default;
    // x, y relative to the cell's top-left corner; true when the cell consumed the click.
    virtual bool cellClick(int x, int y) = 0;
    // g has its origin at the cell's top-left corner; width and height are the cell's.
    // palette holds the colours of what the list drew behind the cell and of text on it:
    // the list's own, or on a selected row black text for the selection.
    virtual void cellPaint(QPainter& g, int width, int height, const QPalette& palette) = 0;
};
