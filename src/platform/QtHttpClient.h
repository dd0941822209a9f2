#pragma once

#include "platform/Platform.h"

#include <QNetworkAccessManager>

// HTTP GET over Qt's network access; waits in a local event loop so the windows stay drawn.
class QtHttpClient : public HttpClient {
public:
    QByteArray get(const QUrl& url, int idleTimeoutMs, qsizetype maxBytes) override;

private:
    QNetworkAccessManager m_network;
};
