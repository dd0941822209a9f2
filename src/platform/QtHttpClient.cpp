#include "QtHttpClient.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

QByteArray QtHttpClient::get(const QUrl& url, int idleTimeoutMs, qsizetype maxBytes)
{
    QNetworkReply* reply = m_network.get(QNetworkRequest(url));
    // Qt takes no more off the connection than this until it is read.
    reply->setReadBufferSize(maxBytes);

    QByteArray content;
    const auto readArrived = [reply, maxBytes, &content] {
        content += reply->read(maxBytes - content.size());
        if (content.size() >= maxBytes)
            reply->abort();
    };

    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(idleTimeoutMs);
    QObject::connect(&silence, &QTimer::timeout, reply, &QNetworkReply::abort);
    // Any sign of life starts the time-out anew: a slow reply that keeps coming is read whole.
    const auto alive = [&silence] { silence.start(); };
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &loop, alive);
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, alive);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, alive);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, alive);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        alive();
        readArrived();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    silence.start();
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // What came with the end of the reply; an aborted one keeps nothing more.
    if (reply->isOpen() && content.size() < maxBytes)
        readArrived();
    reply->deleteLater();
    return content;
}
