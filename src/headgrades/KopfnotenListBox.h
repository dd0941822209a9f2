#pragma once

#include "headgrades/CustomCellListbox.h"

#include <functional>

// The head-grade list: finds a category's or criterion's row by the keys its cell
// object carries, and drags a row out as the text its window gives for it.
class KopfnotenListBox : public CustomCellListbox {
    Q_OBJECT
public:
    explicit KopfnotenListBox(QWidget* parent = nullptr);

    // sgn empty: the row of the category (sub empty: the main category); otherwise the
    // criterion's row. Keys compare without case; null when the row is not in the list.
    QTreeWidgetItem* findrow(const QString& main, const QString& sub, const QString& sgn) const;

    // The text that a row carries when it is dragged out of the list.
    void setDragRowText(std::function<QString(QTreeWidgetItem* row)> rowText);

protected:
    bool CellClick(CustomListboxCell* cell) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    std::function<QString(QTreeWidgetItem*)> m_dragRowText;
};
