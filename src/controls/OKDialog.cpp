/*
 * Supplies the resizable message's five design rectangles and its 393×138 design size; 64×64 is
 * the smallest size it can be dragged to.
 */
#include "OKDialog.h"

OKDialog::OKDialog(WebOpener* web, QWidget* parent)
    : OneButtonDialog(web,
                      {QRect(69, 13, 309, 18), QRect(69, 36, 309, 55), QRect(251, 103, 127, 22), QRect(20, 13, 37, 35),
                       QRect(20, 103, 211, 22)},
                      QSize(393, 138), Sizing::Resizable, parent)
{
    setObjectName(QStringLiteral("OKDialog"));
    setMinimumSize(64, 64);
}
