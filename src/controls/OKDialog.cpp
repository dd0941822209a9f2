#include "OKDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {
constexpr int kWidth = 393;
constexpr int kHeight = 138;
const QRect kHeaderText(69, 13, 309, 18);
const QRect kSubText(69, 36, 309, 55);
const QRect kOKButton(251, 103, 127, 22);
}

OKDialog::OKDialog(WebOpener* web, QWidget* parent)
    : OneButtonDialog(web, {kHeaderText, kSubText, kOKButton, QRect(20, 13, 37, 35), QRect(20, 103, 211, 22)}, parent)
{
    setObjectName(QStringLiteral("OKDialog"));
    setMinimumSize(64, 64);
    resize(kWidth, kHeight);
}

void OKDialog::resizeEvent(QResizeEvent* event)
{
    // The header widens, the text grows both ways and OK keeps its distance to the
    // lower right corner; the link button stays where it is.
    const int dw = event->size().width() - kWidth;
    const int dh = event->size().height() - kHeight;
    HeaderText()->setGeometry(kHeaderText.adjusted(0, 0, dw, 0));
    SubText()->setGeometry(kSubText.adjusted(0, 0, dw, dh));
    OKButton()->setGeometry(kOKButton.translated(dw, dh));
    OneButtonDialog::resizeEvent(event);
}
