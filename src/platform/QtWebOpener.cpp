#include "QtWebOpener.h"

#include <QDesktopServices>

void QtWebOpener::openUrl(const QUrl& url)
{
    // Nobody is told whether the browser came up: the link buttons just ask for the page.
    QDesktopServices::openUrl(url);
}
