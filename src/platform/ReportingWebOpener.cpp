#include "ReportingWebOpener.h"

ReportingWebOpener::ReportingWebOpener(WebOpener& browser, MessageSeam& messages)
    : m_browser(browser)
    , m_messages(messages)
{
}

bool ReportingWebOpener::openUrl(const QUrl& url)
{
    if (m_browser.openUrl(url))
        return true;
    m_messages.showOK(QStringLiteral("Webseite nicht geöffnet"),
                      QStringLiteral("Es konnte kein Web-Browser gestartet werden. Bitte öffnen Sie die Seite %1 "
                                     "selbst in Ihrem Browser.")
                          .arg(url.toDisplayString()),
                      QString(), false);
    return false;
}
