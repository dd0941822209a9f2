#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The please-wait panel: a one-line message and a busy wheel, shown (not modal) over the
// active window while a long list is built. Only ever hidden, never closed.
class WaitMessagesWindow : public QWidget {
    Q_OBJECT

public:
    // The one panel, created hidden on first use.
    static WaitMessagesWindow* instance();

    QLabel* MessageText() const { return m_messageText; }
    QProgressBar* ProgressWheel1() const { return m_progressWheel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    WaitMessagesWindow();
    void createControls();

    QLabel* m_messageText = nullptr;
    QProgressBar* m_progressWheel = nullptr;
};
