#pragma once

#include <QFont>
#include <QString>

// Fonts of the windows' controls. Sizes count in points of one logical pixel, like the
// windows' geometry; 0 keeps the size of the user-interface font.

// The platform's own user-interface font.
QFont systemFont(int pixelSize);

// A font by the name the preferences and the window layouts use: "System", in any case,
// is the user-interface font.
QFont namedFont(const QString& name, int pixelSize);
