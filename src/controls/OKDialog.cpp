#include "OKDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

OKDialog::OKDialog(WebOpener* web, QWidget* parent)
    : OneButtonDialog(web,
                      {QRect(69, 13, 309, 18), QRect(69, 36, 309, 55), QRect(251, 103, 127, 22), QRect(20, 13, 37, 35),
                       QRect(20, 103, 211, 22)},
                      QSize(393, 138), Sizing::Resizable, parent)
{
    setObjectName(QStringLiteral("OKDialog"));
    setMinimumSize(64, 64);
}

void OKDialog::resizeEvent(QResizeEvent* event)
{
    // The header widens, the text grows both ways and OK keeps its distance to the
    // lower right corner; the link button stays where it is.
    const Layout& layout = fittedLayout();
    const int dw = event->size().width() - fittedSize().width();
    const int dh = event->size().height() - fittedSize().height();
    HeaderText()->setGeometry(layout.headerText.adjusted(0, 0, dw, 0));
    SubText()->setGeometry(layout.subText.adjusted(0, 0, dw, dh));
    OKButton()->setGeometry(layout.okButton.translated(dw, dh));
    OneButtonDialog::resizeEvent(event);
}
