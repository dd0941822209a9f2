#pragma once

#include <QString>

// A folder only this user can enter, for the program's socket and lock file: the
// session's runtime folder when it is one, else a folder of the program's in the user's
// cache folder, where no other user can make it first. A symbolic link in its place, or
// a folder of another user, leaves the program without one.
class UserRuntimeFolder {
public:
    // Empty when there is no such folder; the program then runs without a hand-over.
    static QString path();

private:
    static QString ownFolder();
    static bool isPrivate(const QString& folder);
};
