#pragma once

#include "platform/Platform.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// The message of a transfer in a window of its own that comes up without the focus, so
// that the keys the teacher is typing stay where she types them; she answers it with a
// click, and after that click Return and Escape work as in any message.
class TransferNoticeWindow : public QDialog {
    Q_OBJECT

public:
    TransferNoticeWindow(const TransferNoticeContent& content, std::function<void()> putBack, QWidget* parent);
    void change(const TransferNoticeContent& content);

private:
    QLabel* m_header;
    QLabel* m_text;
    QPushButton* m_putBack;
};
