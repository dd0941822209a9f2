#pragma once

#include <QString>

// One program version: the running program's, or one named by the update check's answer.
class VersionInfo {
public:
    // The running program, as the build declares it (APP_VERSION_STRING).
    VersionInfo();
    // A version from texts; each number is the leading number of its text ("x" gives 0).
    VersionInfo(const QString& longVersion, const QString& major, const QString& minor, const QString& bugFix,
                const QString& shortVersion);

    QString pShortVersion;
    QString pLongVersion;
    int pMajorVersion = 0;
    int pMinorVersion = 0;
    int pNonReleaseVersion = 0;
    int pBugFixVersion = 0;
};
