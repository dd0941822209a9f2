#pragma once

#include "platform/Platform.h"

// Opens web pages in the user's default browser.
class QtWebOpener : public WebOpener {
public:
    bool openUrl(const QUrl& url) override;
};
