#include "QtMessages.h"

#include "controls/OKDialog.h"
#include "controls/OKSheetDialog.h"
#include "controls/OneButtonDialog.h"
#include "controls/TransferNoticeWindow.h"
#include "controls/WrappedLabel.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {
// A message box is at least as wide as the longest word of its texts and wraps them where
// they are wider than half its screen's free width (500 pixels at most). A word wider
// than half as much, a long name, breaks wherever a line ends, so that no word widens the
// box past its screen or is cut; a shorter one is never broken.
QString breakable(const QMessageBox& box, const QString& text)
{
    const int wrapped = std::min(box.screen()->availableGeometry().width() / 2, 500);
    return WrappedLabel::breakableWords(text, box.fontMetrics(), wrapped / 2);
}

class ShownTransferNotice : public OpenTransferNotice {
public:
    explicit ShownTransferNotice(TransferNoticeWindow* window)
        : m_window(window)
    {
    }
    ~ShownTransferNotice() override { delete m_window; }
    ShownTransferNotice(const ShownTransferNotice&) = delete;
    ShownTransferNotice& operator=(const ShownTransferNotice&) = delete;

    void change(const TransferNoticeContent& content) override
    {
        if (m_window)
            m_window->change(content);
    }

private:
    // Goes with the window it stands over.
    QPointer<TransferNoticeWindow> m_window;
};
} // namespace

QtMessages::QtMessages(WebOpener* web)
    : m_web(*web, *this)
{
}

void QtMessages::showOK(const QString& header, const QString& text, const QString& caption, bool sheet)
{
    if (sheet) {
        OKSheetDialog dialog(header, text, caption, &m_web, QApplication::activeWindow());
        dialog.exec();
        return;
    }
    OKDialog dialog(&m_web);
    dialog.InitOKDialog(header, text, caption);
    dialog.exec();
}

int QtMessages::showMessage(const QString& message, const QString& explanation, const QString& action,
                            const QString& alternate, const QString& cancel, QWidget* parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(OneButtonDialog::messageTitle());
    box.setIcon(QMessageBox::Warning);
    QPushButton* actionButton = box.addButton(action, QMessageBox::AcceptRole);
    if (!alternate.isEmpty())
        box.addButton(alternate, QMessageBox::DestructiveRole);
    QPushButton* cancelButton = cancel.isEmpty() ? nullptr : box.addButton(cancel, QMessageBox::RejectRole);
    if (cancelButton)
        box.setEscapeButton(cancelButton);
    box.setText(breakable(box, message));
    box.setInformativeText(breakable(box, explanation));
    // With a parent the alert is a sheet on that window; without one it blocks the whole program.
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box.exec();

    // Anything but the action and the cancel button is the alternate's answer, except
    // that a dismissal never counts as "Nicht sichern" while a cancel button is offered.
    const auto* clicked = box.clickedButton();
    if (clicked == actionButton)
        return 1;
    if (cancelButton && (clicked == cancelButton || !clicked))
        return -1;
    return 0;
}

void QtMessages::showPlain(const QString& text)
{
    QMessageBox box;
    box.setWindowTitle(OneButtonDialog::messageTitle());
    box.setText(breakable(box, text));
    box.addButton(QMessageBox::Ok);
    box.exec();
}

std::unique_ptr<OpenTransferNotice> QtMessages::showTransferNotice(const TransferNoticeContent& content,
                                                                   std::function<void()> putBack,
                                                                   std::function<void()> answered)
{
    auto* window = new TransferNoticeWindow(content, std::move(putBack), QApplication::activeWindow());
    QObject::connect(window, &QDialog::finished, window, [window, answered = std::move(answered)] {
        // Told from the event loop, where dropping the notice deletes no window at work.
        QMetaObject::invokeMethod(
            qApp, [guard = QPointer<TransferNoticeWindow>(window), answered] {
                if (guard)
                    answered();
            },
            Qt::QueuedConnection);
    });
    window->show();
    return std::make_unique<ShownTransferNotice>(window);
}
