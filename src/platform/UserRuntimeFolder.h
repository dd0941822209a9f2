#pragma once

#include <QString>

// A folder only this user can enter, for the program's socket and lock file, where the
// socket's path fits a socket address: the session's runtime folder when it is one, else
// a folder of the program's in the user's cache folder, where no other user can make it
// first, else a short one named by the user id in the temporary folder, for a home path
// too long for a socket address or a cache folder that cannot be had. There another user
// can make that name first: a folder is used only when it is the user's own, not a link,
// and holds no other user's files.
//
// The folder that passed is kept open, and files in it are reached through it: a cleaner
// of old files may remove it while the program runs, and another user may then make a
// folder of that name, which must never be entered.
class UserRuntimeFolder {
public:
    // Why the last folder tried could not be had.
    enum class Refusal { None, CannotBeMade, Link, NotAFolder, OtherUser, OtherUsersFiles };

    // socketName: the socket's file name in the folder.
    explicit UserRuntimeFolder(const QString& socketName);
    ~UserRuntimeFolder();
    UserRuntimeFolder(const UserRuntimeFolder&) = delete;
    UserRuntimeFolder& operator=(const UserRuntimeFolder&) = delete;

    // Empty when there is no such folder; the program then runs without a hand-over.
    QString path() const { return m_path; }
    // While path() is empty: the folder tried last, and why it could not be had.
    QString refusedPath() const { return m_refusedPath; }
    Refusal refusal() const { return m_refusal; }
    // Runs the checks the folder passed when it was chosen again, on whatever is at its
    // path now, and keeps that open when it passes. The program's own folder is made anew
    // where its name has come free, as it was made at the start. False when the folder at
    // the path no longer passes: nothing may be made until a later call passes.
    bool checkAgain();
    // The file of this name in the folder that passed the last check, reached through the
    // folder kept open, never through the path, at which another folder may stand by now.
    // Short enough for a socket address whatever the folder's path. Empty when the last
    // check failed.
    QString entryPath(const QString& name) const;

private:
    // Which checks a folder passes: the session's runtime folder is used as it is; the
    // program's own folder is made, and closed to others, by the program.
    enum class Kind { Session, Own };

    bool fits(const QString& folder) const;
    bool take(const QString& folder);
    void hold(int folder);
    static int openPrivate(const QString& folder);
    static Refusal claim(const QString& folder, int* opened);

    QString m_socketName;
    QString m_path;
    Kind m_kind = Kind::Session;
    int m_fd = -1;
    QString m_refusedPath;
    Refusal m_refusal = Refusal::None;
};
