#pragma once

#include <QString>

// Requests to the report program. It listens on a local socket named after its
// creator code (QLocalServer::listen("QXMg")). A request is one line, a reply is one
// line, both UTF-8:
//
//     request: <event class> TAB <event ID> [TAB <parameter>] LF
//     reply:   <text> LF
//
// Inside a field a line end is written as "\n" and a backslash as "\\", so a reply
// can carry a list of lines and a parameter can never break the framing.
namespace ReportProgramChannel {

inline constexpr int kDefaultTimeoutMs = 10000;

QString escapeField(const QString& text);
QString unescapeField(const QString& text);

// Sends one request and waits for the reply. False when no program listens under
// that name or none answers within the time-out; reply is then left alone. A null
// parameter sends no parameter field.
bool send(const QString& targetCreator, const QString& eventClass, const QString& eventID,
          const QString& parameter, QString* reply, int timeoutMs = kDefaultTimeoutMs);

}
