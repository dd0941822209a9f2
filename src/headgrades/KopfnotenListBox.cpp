/*
 * Holds the head-grade tree list, where each row's rating-column cell object carries the keys of
 * its category or criterion. findrow searches rows by those keys, and dragging a row out carries
 * the text that a callback from the owning window gives for it.
 */
#include "headgrades/KopfnotenListBox.h"

#include "controls/TextDrag.h"
#include "headgrades/RatingCell.h"
#include "headgrades/RatingResultCell.h"

#include <QApplication>
#include <QTreeWidgetItemIterator>

namespace {
bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

KopfnotenListBox::KopfnotenListBox(QWidget* parent) : CustomCellListbox(parent) {}

QTreeWidgetItem* KopfnotenListBox::findrow(const QString& main, const QString& sub, const QString& sgn) const
{
    // The iterator visits every built row, including those under collapsed parents. The first row
    // whose keys match is returned.
    for (QTreeWidgetItemIterator it(const_cast<KopfnotenListBox*>(this)); *it; ++it) {
        CustomListboxCell* cell = cellTag(*it, kCellColumn);
        // An empty sgn only matches category result cells, and a non-empty one only matches
        // criterion cells, so a category never matches a criterion search.
        if (sgn.isEmpty()) {
            if (auto* result = dynamic_cast<RatingResultCell*>(cell);
                result && same(result->pMainCat, main) && same(result->pSubCat, sub))
                return *it;
        } else if (auto* rating = dynamic_cast<RatingCell*>(cell);
                   rating && same(rating->pMainCat, main) && same(rating->pSubCat, sub) && same(rating->pSGN, sgn)) {
            return *it;
        }
    }
    return nullptr;
}

void KopfnotenListBox::setDragRowText(std::function<QString(QTreeWidgetItem*)> rowText)
{
    m_dragRowText = std::move(rowText);
    // An empty callback turns dragging off.
    setDragEnabled(bool(m_dragRowText));
    setDragDropMode(m_dragRowText ? DragOnly : NoDragDrop);
}

bool KopfnotenListBox::CellClick(CustomListboxCell*)
{
    // Every cell click that reaches this handler beeps.
    QApplication::beep();
    return false;
}

void KopfnotenListBox::startDrag(Qt::DropActions)
{
    // Only the row under the pointer travels, not the whole selection.
    QTreeWidgetItem* row = currentItem();
    // Without a current row or a text callback there is no drag.
    if (row && m_dragRowText)
        runTextDrag(this, m_dragRowText(row), DragCursor::ClosedHand);
}
