#include "OneButtonDialog.h"

#include "foundation/MakerSite.h"
#include "platform/Platform.h"

#include <QLabel>
#include <QPushButton>

OneButtonDialog::OneButtonDialog(WebOpener* web, const Layout& layout, QWidget* parent)
    : QDialog(parent)
    , m_web(web)
{
    setWindowTitle(QStringLiteral("Kobalund"));
    createControls(layout);
}

void OneButtonDialog::createControls(const Layout& layout)
{
    m_headerText = new QLabel(this);
    m_headerText->setObjectName(QStringLiteral("HeaderText"));
    m_headerText->setGeometry(layout.headerText);

    m_subText = new QLabel(this);
    m_subText->setObjectName(QStringLiteral("SubText"));
    m_subText->setGeometry(layout.subText);
    m_subText->setWordWrap(true);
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
    m_bevelButton->setFocusPolicy(Qt::NoFocus);
    m_bevelButton->setAutoDefault(false);
    QFont linkFont = m_bevelButton->font();
    linkFont.setPointSize(10);
    m_bevelButton->setFont(linkFont);
    connect(m_bevelButton, &QPushButton::clicked, this, &OneButtonDialog::BevelButton1_Action);
}

void OneButtonDialog::InitOKDialog(const QString& header, const QString& text, const QString& caption)
{
    m_headerText->setText(header);
    m_subText->setText(text);
    if (!caption.isEmpty())
        m_okButton->setText(caption);
}

void OneButtonDialog::BevelButton1_Action()
{
    if (m_web)
        m_web->openUrl(MakerSite::productPage());
}
