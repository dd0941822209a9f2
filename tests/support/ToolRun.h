#pragma once

#include <QString>
#include <QStringList>

// Runs a tool (xdotool, xclip, setxkbmap) to its end, at most for the time given, and
// gives what it printed, trimmed; a tool still running then is killed.
QString runTool(const QString& program, const QStringList& arguments, int timeoutMs = 30000);
