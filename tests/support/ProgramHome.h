#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment of a start of the real program in a home of a test's own, with the
// folders the program writes in made there (the runtime folder closed to others), so
// that nothing of the user's is read or changed.
QProcessEnvironment programHome(const QString& home);
