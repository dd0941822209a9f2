#pragma once

#include <QString>

// A folder only this user can enter, for the program's socket and lock file, where the
// socket's path fits a socket address: the session's runtime folder when it is one, else
// a folder of the program's in the user's cache folder, where no other user can make it
// first, else a short one named by the user id in the temporary folder, for a home path
// too long for a socket address or a cache folder that cannot be had. There another user
// can make that name first: a folder is used only when it is the user's own, not a link,
// and holds no other user's files.
class UserRuntimeFolder {
public:
    // Why the last folder tried could not be had.
    enum class Refusal { None, CannotBeMade, Link, NotAFolder, OtherUser, OtherUsersFiles };

    // socketName: the socket's file name in the folder.
    explicit UserRuntimeFolder(const QString& socketName);

    // Empty when there is no such folder; the program then runs without a hand-over.
    QString path() const { return m_path; }
    // While path() is empty: the folder tried last, and why it could not be had.
    QString refusedPath() const { return m_refusedPath; }
    Refusal refusal() const { return m_refusal; }

private:
    bool fits(const QString& folder) const;
    bool take(const QString& folder);
    static bool isPrivate(const QString& folder);
    static Refusal claim(const QString& folder);

    QString m_socketName;
    QString m_path;
    QString m_refusedPath;
    Refusal m_refusal = Refusal::None;
};
