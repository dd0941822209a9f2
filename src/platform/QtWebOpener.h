#pragma once

#include "platform/Platform.h"

// Opens web pages in the user's default browser.
class QtWebOpener : public WebOpener {
public:
    void openUrl(const QUrl& url) override;
};
