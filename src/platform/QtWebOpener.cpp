#include "QtWebOpener.h"

#include <QDesktopServices>

bool QtWebOpener::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
