/*
 * Builds the one-button message's five controls at their design places and fits them to their
 * texts. fitTexts measures how much taller the header and text labels must be at their design
 * widths, moves everything below them down by that amount, sizes the dialog to the design size
 * plus the total, and hands the fitted places to a new LockedEdges so the controls follow later
 * resizes. It runs in the constructor and again whenever InitOKDialog sets new texts.
 */
#include "OneButtonDialog.h"

#include "controls/LockedEdges.h"
#include "controls/WrappedLabel.h"
#include "foundation/MakerSite.h"
#include "platform/Platform.h"

#include <QPushButton>

namespace {
// How much taller than its place a label must be to show its whole text.
int missingHeight(const QLabel* label, const QRect& place)
{
    // A text that already fits gives 0, not a negative amount.
    return qMax(0, label->heightForWidth(place.width()) - place.height());
}
} // namespace

OneButtonDialog::OneButtonDialog(WebOpener* web, const Layout& layout, const QSize& designSize, Sizing sizing,
                                 QWidget* parent)
    : QDialog(parent)
    , m_web(web)
    , m_designLayout(layout)
    , m_designSize(designSize)
    , m_sizing(sizing)
{
    setWindowTitle(messageTitle());
    createControls();
    // Fitted once here with empty texts, so the dialog has its edges before InitOKDialog runs.
    fitTexts();
}

void OneButtonDialog::createControls()
{
    const Layout& layout = m_designLayout;
    m_headerText = new WrappedLabel(this);
    m_headerText->setObjectName(QStringLiteral("HeaderText"));
    m_headerText->setGeometry(layout.headerText);

    m_subText = new WrappedLabel(this);
    m_subText->setObjectName(QStringLiteral("SubText"));
    m_subText->setGeometry(layout.subText);
    m_subText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont subFont(QStringLiteral("Geneva"));
    subFont.setPointSize(10);
    m_subText->setFont(subFont);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setGeometry(layout.okButton);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    // Keeps the place of the message icon free; nothing is drawn on it.
    m_canvas = new QWidget(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setGeometry(layout.canvas);

    m_bevelButton = new QPushButton(u' ' + MakerSite::address(), this);
    m_bevelButton->setObjectName(QStringLiteral("BevelButton1"));
    m_bevelButton->setGeometry(layout.bevelButton);
    // With no focus and no auto-default, Return always goes to OK.
    m_bevelButton->setFocusPolicy(Qt::NoFocus);
    m_bevelButton->setAutoDefault(false);
    QFont linkFont = m_bevelButton->font();
    linkFont.setPointSize(10);
    m_bevelButton->setFont(linkFont);
    connect(m_bevelButton, &QPushButton::clicked, this, &OneButtonDialog::BevelButton1_Action);
}

void OneButtonDialog::InitOKDialog(const QString& header, const QString& text, const QString& caption)
{
    m_headerText->setWholeText(header);
    m_subText->setWholeText(text);
    // An empty caption keeps "OK".
    if (!caption.isEmpty())
        m_okButton->setText(caption);
    fitTexts();
}

void OneButtonDialog::fitTexts()
{
    // Measured with the long words broken where the design's places end their lines.
    m_headerText->setGeometry(m_designLayout.headerText);
    m_subText->setGeometry(m_designLayout.subText);
    const int headerGrowth = missingHeight(m_headerText, m_designLayout.headerText);
    const int textGrowth = missingHeight(m_subText, m_designLayout.subText);
    // For example, a header 16 short and a text 30 short move the buttons down 46 and make the
    // 138-pixel design 184 high, while the text itself moves down only 16.
    const int growth = headerGrowth + textGrowth;
    Layout fitted = m_designLayout;
    fitted.headerText.adjust(0, 0, 0, headerGrowth);
    fitted.subText.translate(0, headerGrowth);
    fitted.subText.adjust(0, 0, 0, textGrowth);
    fitted.okButton.translate(0, growth);
    fitted.bevelButton.translate(0, growth);
    m_fittedSize = m_designSize + QSize(0, growth);

    // Placed anew for the fitted size: the edges of the previous fit would move the
    // controls by its difference.
    delete m_edges;
    // A fixed dialog is pinned to the fitted size; a resizable one only starts at it.
    if (m_sizing == Sizing::Fixed)
        setFixedSize(m_fittedSize);
    else
        resize(m_fittedSize);
    // Created after the resize, so its design size matches the current size and lock leaves each
    // control at its fitted place.
    m_edges = new LockedEdges(this, m_fittedSize);
    // The header widens with the window, the text also takes added height, the OK button keeps to
    // the bottom right, and the icon place and link stay put.
    m_edges->lock(m_headerText, fitted.headerText, Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge);
    m_edges->lock(m_subText, fitted.subText, Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);
    m_edges->lock(m_okButton, fitted.okButton, Qt::RightEdge | Qt::BottomEdge);
    m_edges->lock(m_canvas, fitted.canvas, Qt::LeftEdge | Qt::TopEdge);
    m_edges->lock(m_bevelButton, fitted.bevelButton, Qt::LeftEdge | Qt::TopEdge);
}

void OneButtonDialog::BevelButton1_Action()
{
    // With no opener, the link button does nothing.
    if (m_web)
        m_web->openUrl(MakerSite::productPage());
}
