/*
 * Builds a version from the build's version string or from given texts, deriving each number with
 * leadingInteger so that malformed parts become 0.
 */
#include "VersionInfo.h"

#include "foundation/TextNumber.h"

#include <QStringList>

VersionInfo::VersionInfo()
{
    const QString version = QStringLiteral(APP_VERSION_STRING);
    const QStringList parts = version.split(u'.');
    pShortVersion = version;
    pLongVersion = QStringLiteral("RA Zarazavur ") + version;
    // A missing part reads as 0: "2.10" gives major 2, minor 10 and bug fix 0.
    pMajorVersion = leadingInteger(parts.value(0));
    pMinorVersion = leadingInteger(parts.value(1));
    pBugFixVersion = leadingInteger(parts.value(2));
    // The build carries no separate build number.
    pNonReleaseVersion = 0;
}

// pNonReleaseVersion is not set here and keeps its default 0.
VersionInfo::VersionInfo(const QString& longVersion, const QString& major, const QString& minor,
                         const QString& bugFix, const QString& shortVersion)
    : pShortVersion(shortVersion)
    , pLongVersion(longVersion)
    , pMajorVersion(leadingInteger(major))
    , pMinorVersion(leadingInteger(minor))
    , pBugFixVersion(leadingInteger(bugFix))
{
}
