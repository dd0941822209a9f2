#pragma once

#include "headgrades/AlternatingList.h"

#include <memory>

class CustomListboxCell;

// A list whose cells can hold objects that draw themselves and answer clicks. It
// paints selected rows with a vertical gradient and unselected criterion rows in
// light grey, then lets the cell object draw over that.
class CustomCellListbox : public AlternatingList {
    Q_OBJECT
public:
    // The column that holds the cell objects of the head-grade list.
    static constexpr int kCellColumn = 3;

    explicit CustomCellListbox(QWidget* parent = nullptr);

    // The cell object lives as long as its row, or until another takes its place.
    void customCell(QTreeWidgetItem* row, int column, std::shared_ptr<CustomListboxCell> cell);
    CustomListboxCell* cellTag(const QTreeWidgetItem* row, int column) const;
    // Schedules one cell for repainting.
    void invalidateCell(QTreeWidgetItem* row, int column);

protected:
    // A cell object declined a click: true stops the list's own handling of it.
    virtual bool CellClick(CustomListboxCell* cell);
    void gradient(QPainter& g, const QSize& size) const;

    // The criterion rows: light grey.
    bool fillsRowBackground(const QTreeWidgetItem* row) const override;
    void cellBackgroundPaint(QPainter& g, const QSize& cell, QTreeWidgetItem* row, int column) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool clickCell(QMouseEvent* event);

    // A press went to a cell object: its move and release are not the list's business.
    bool m_pressConsumed = false;
};
