/*
 * Sends one request and reads its one-line reply over a local socket, escaping each field so tabs
 * and line ends inside it cannot split the frame.
 */
#include "link/ReportProgramChannel.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace ReportProgramChannel {

// Tabs are escaped too, since they separate fields: a tab inside a field becomes a backslash
// followed by t.
QString escapeField(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            escaped += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            escaped += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            escaped += QLatin1String("\\t");
        else
            escaped += c;
    }
    return escaped;
}

QString unescapeField(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash at the very end has nothing to escape and stays as it is; an unknown escape
        // such as backslash-x yields just x.
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            plain += c;
            continue;
        }
        const QChar next = text.at(++i);
        if (next == QLatin1Char('n'))
            plain += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            plain += QLatin1Char('\r');
        else if (next == QLatin1Char('t'))
            plain += QLatin1Char('\t');
        else
            plain += next;
    }
    return plain;
}

bool send(const QString& targetCreator, const QString& eventClass, const QString& eventID,
          const QString& parameter, QString* reply, int timeoutMs)
{
    // One deadline covers connecting, writing and reading, so timeoutMs bounds the whole exchange,
    // not each step.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(targetCreator);
    if (!socket.waitForConnected(deadline.remainingTime()))
        return false;

    QString request = escapeField(eventClass) + QLatin1Char('\t') + escapeField(eventID);
    if (!parameter.isNull())
        request += QLatin1Char('\t') + escapeField(parameter);
    request += QLatin1Char('\n');
    socket.write(request.toUtf8());
    if (!socket.waitForBytesWritten(deadline.remainingTime()))
        return false;

    // Reading stops once the peer disconnects or the deadline passes without a full line.
    while (!socket.canReadLine()) {
        if (socket.state() != QLocalSocket::ConnectedState || !socket.waitForReadyRead(deadline.remainingTime()))
            break;
    }
    if (!socket.canReadLine())
        return false;
    QByteArray line = socket.readLine();
    // canReadLine ensures the line ends in LF, which is cut off before unescaping.
    line.chop(1);
    if (reply)
        *reply = unescapeField(QString::fromUtf8(line));
    return true;
}

}
