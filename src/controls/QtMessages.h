#pragma once

#include "platform/Platform.h"
#include "platform/ReportingWebOpener.h"

// Message boxes on screen: the one-button dialogs, the three-button alert and the plain box.
class QtMessages : public MessageSeam {
public:
    // The link buttons of the one-button dialogs open the product page through web;
    // when no browser starts, a further message says so.
    explicit QtMessages(WebOpener* web);

    void showOK(const QString& header, const QString& text, const QString& caption, bool sheet) override;
    // A warning alert. With a cancel button, Escape and the close box answer -1 like the
    // button, so a dismissed "Änderungen sichern?" never throws changes away; without
    // one, Escape answers as the only button or, beside an alternate, does nothing.
    int showMessage(const QString& message, const QString& explanation, const QString& action,
                    const QString& alternate, const QString& cancel, QWidget* parent) override;
    void showPlain(const QString& text) override;
    // Over the active window of the program, which the teacher is back in.
    std::unique_ptr<OpenTransferNotice> showTransferNotice(const TransferNoticeContent& content,
                                                           std::function<void()> putBack,
                                                           std::function<void()> answered) override;

private:
    ReportingWebOpener m_web;
};
