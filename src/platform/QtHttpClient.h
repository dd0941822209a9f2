#pragma once

#include "platform/Platform.h"

#include <QNetworkAccessManager>

// HTTP GET over Qt's network access; waits in a local event loop so the windows stay drawn.
class QtHttpClient : public HttpClient {
public:
    bool get(const QUrl& url, int timeoutMs, QByteArray* body) override;

private:
    QNetworkAccessManager m_network;
};
