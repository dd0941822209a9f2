#pragma once

#include <QString>

// A folder only this user can enter, for the program's socket and lock file: the
// session's runtime folder when it is one, else one made for the user in the temporary
// folder. Another user who made a folder of that name first, or a symbolic link in its
// place, leaves the program without one.
class UserRuntimeFolder {
public:
    // Empty when there is no such folder; the program then runs without a hand-over.
    static QString path();

private:
    static bool isPrivate(const QString& folder);
};
