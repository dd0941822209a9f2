/*
 * Polls every 10 ms for an active, visible modal widget and hands it once to the action.
 */
#include "ModalDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

void onNextModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    // Parented to the application so that the timer outlives this call; the lambda holds its own
    // copies of its captures.
    auto* poll = new QTimer(QApplication::instance());
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, elapsed, action = std::move(action), timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            // Stopping before action runs keeps a nested event loop inside action from firing the
            // poll again; deleteLater frees the timer once control returns to an event loop.
            poll->deleteLater();
            poll->stop();
            action(modal);
        } else if (elapsed->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);
}
