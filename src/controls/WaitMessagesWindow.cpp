#include "WaitMessagesWindow.h"

#include "controls/LockedEdges.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

WaitMessagesWindow* WaitMessagesWindow::instance()
{
    static QPointer<WaitMessagesWindow> panel;
    if (!panel)
        panel = new WaitMessagesWindow;
    return panel;
}

WaitMessagesWindow::WaitMessagesWindow()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("WaitMessagesWindow"));
    setWindowTitle(QStringLiteral("Bitte warten"));
    setFixedSize(299, 64);
    // A hidden helper panel must never decide when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    createControls();
}

void WaitMessagesWindow::createControls()
{
    auto* edges = new LockedEdges(this, size());
    m_messageText = new QLabel(QStringLiteral("Bitte warten..."), this);
    m_messageText->setObjectName(QStringLiteral("MessageText"));
    edges->lock(m_messageText, QRect(63, 19, 216, 35), {});
    m_messageText->setWordWrap(true);
    m_messageText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // A busy bar (no range) is Qt's spinning wheel: it moves whenever events get through.
    m_progressWheel = new QProgressBar(this);
    m_progressWheel->setObjectName(QStringLiteral("ProgressWheel1"));
    edges->lock(m_progressWheel, QRect(20, 19, 16, 16), {});
    m_progressWheel->setRange(0, 0);
    m_progressWheel->setTextVisible(false);
    edges->growForTexts();
}

void WaitMessagesWindow::showEvent(QShowEvent* event)
{
    // Like a sheet: at the top of the window whose work it announces.
    QWidget* over = QApplication::activeWindow();
    if (over && over != this)
        move(over->geometry().center().x() - width() / 2, over->geometry().top());
    QWidget::showEvent(event);
}
