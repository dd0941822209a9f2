/*
 * Gives the sheet its own design places, a fixed 408×165 design size, and fills in its texts at
 * once.
 */
#include "OKSheetDialog.h"

OKSheetDialog::OKSheetDialog(const QString& header, const QString& text, const QString& caption, WebOpener* web,
                             QWidget* parent)
    : OneButtonDialog(web,
                      {QRect(82, 26, 299, 18), QRect(82, 56, 299, 55), QRect(261, 123, 127, 22), QRect(20, 26, 37, 35),
                       QRect(20, 123, 211, 22)},
                      QSize(408, 165), Sizing::Fixed, parent)
{
    setObjectName(QStringLiteral("OKSheetDialog"));
    // Window-modal over a parent, application-modal without one.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    InitOKDialog(header, text, caption);
}
