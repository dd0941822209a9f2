#pragma once

#include "foundation/VersionInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

class HttpClient;

// The update check's side of the maker's web host: fetching the version page and
// reading the newest version, the oldest version allowed to download it, and the
// download address out of it. Everything but getLatestVersion is a pure function.
namespace INetSupport {

// How long the version page may keep silent before the check gives up.
constexpr int kTimeoutSeconds = 15;
// A version page is a few hundred bytes; anything past this is not read, so a server
// gone wrong cannot make the program take in or search megabytes of text.
constexpr qsizetype kMaxPageBytes = 64 * 1024;

struct VersionReply {
    std::optional<VersionInfo> latest;
    std::optional<VersionInfo> updateFrom;
    QString downloadURL;
};

// "http://<maker's host>/products/kobalund/versioninfo_11_mac.php".
QUrl versionPageAddress();

// The text after the first opening tag, up to a second opening tag or the first closing
// tag, whichever comes first; empty when the tag is missing. tagName is written without
// brackets ("body"); letter case does not matter.
QString taggedText(QStringView text, QStringView tagName);

// A version from its text "major.minor.bugfix": the text itself as short and long
// version, missing components 0, anything after a third "." ignored.
VersionInfo versionFromText(const QString& text);

// The three values of a version page, searched in its body only. Empty values count
// as missing; values are passed on as they stand, blanks and line ends included.
VersionReply readVersionPage(const QByteArray& page);

// Fetches the version page at url through http and reads it, whatever the HTTP status.
// A failed request or a time-out reads as what arrived until then, normally nothing.
VersionReply getLatestVersion(HttpClient& http, const QUrl& url);

// Orders two versions by major, minor and bugfix number: negative, 0 or positive.
int compareVersions(const VersionInfo& a, const VersionInfo& b);

// The download address as the browser may open it: only http and https addresses with
// a host; anything else (a local file, a script) gives an empty QUrl.
QUrl webAddress(const QString& text);

} // namespace INetSupport
