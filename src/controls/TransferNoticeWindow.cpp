/*
 * Builds a non-modal notice with a bold header, a wrapped text, an optional put-back button and
 * OK, laid out in boxes. The change method refills the labels and the button and resizes the
 * window, and the constructor ends by calling it with the first content.
 */
#include "controls/TransferNoticeWindow.h"

#include "controls/OneButtonDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TransferNoticeWindow::TransferNoticeWindow(const TransferNoticeContent& content, std::function<void()> putBack,
                                           QWidget* parent)
    : QDialog(parent)
    , m_header(new QLabel(this))
    , m_text(new QLabel(this))
    , m_putBack(new QPushButton(this))
{
    setObjectName(QStringLiteral("TransferNotice"));
    setWindowTitle(OneButtonDialog::messageTitle());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setModal(false);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_header->setWordWrap(true);
    m_text->setWordWrap(true);
    // The minimum width keeps the wrapped text from being squeezed into a narrow column when
    // adjustSize fits the window.
    m_text->setMinimumWidth(360);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    // Return and Space answer the notice once she has clicked on it; putting the text back
    // takes a click of its own.
    m_putBack->setAutoDefault(false);
    setTabOrder(ok, m_putBack);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The callback is moved into the lambda, and each click calls it without closing the notice.
    connect(m_putBack, &QPushButton::clicked, this, [putBack = std::move(putBack)] { putBack(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_putBack);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    change(content);
}

void TransferNoticeWindow::change(const TransferNoticeContent& content)
{
    m_header->setText(content.header);
    m_text->setText(content.text);
    m_putBack->setText(content.putBack);
    // An empty put-back caption hides the button and leaves only OK.
    m_putBack->setVisible(!content.putBack.isEmpty());
    // Refits the window to the new texts and to whether the button is shown.
    adjustSize();
}
