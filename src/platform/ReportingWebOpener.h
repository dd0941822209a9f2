#pragma once

#include "platform/Platform.h"

// Opens web pages through another opener and, when no browser could be started, tells
// the teacher so, giving the address to open by hand: a link never fails without a word.
class ReportingWebOpener : public WebOpener {
public:
    ReportingWebOpener(WebOpener& browser, MessageSeam& messages);

    bool openUrl(const QUrl& url) override;

private:
    WebOpener& m_browser;
    MessageSeam& m_messages;
};
