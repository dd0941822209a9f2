/*
 * Fetches the version page through an HttpClient with a time-out and a byte cap, decodes it as
 * UTF-8, and pulls the latest version, the oldest updatable version and the download address out
 * of its body by tag. compareVersions and webAddress then let the caller judge and open what was
 * read.
 */
#include "INetSupport.h"

#include "platform/Platform.h"

#include <tuple>

namespace INetSupport {

QUrl versionPageAddress()
{
    // MAKER_HOST is joined to the neighbouring literals at compile time, so it has to expand to a
    // string literal.
    return QUrl(QStringLiteral("http://" MAKER_HOST "/products/kobalund/versioninfo_11_mac.php"));
}

QString taggedText(QStringView text, QStringView tagName)
{
    const QString opening = QLatin1Char('<') + tagName.toString() + QLatin1Char('>');
    const QString closing = QStringLiteral("</") + tagName.toString() + QLatin1Char('>');
    // With "<url>a</url>" the value starts after "<url>" and ends at "</url>", giving "a"; with
    // "<b>x<b>y</b>" the second opening tag ends it at "x".
    const qsizetype open = text.indexOf(opening, 0, Qt::CaseInsensitive);
    if (open < 0)
        return QString();
    const qsizetype start = open + opening.size();
    const qsizetype nextOpen = text.indexOf(opening, start, Qt::CaseInsensitive);
    QStringView value = nextOpen < 0 ? text.mid(start) : text.mid(start, nextOpen - start);
    // The closing tag is only searched within the slice cut at the next opening tag.
    const qsizetype close = value.indexOf(closing, 0, Qt::CaseInsensitive);
    if (close >= 0)
        value = value.left(close);
    return value.toString();
}

VersionInfo versionFromText(const QString& text)
{
    // Blanks around a component do not hide its number: " 11.2" is version 11.2.
    auto component = [&text](int index) { return text.section(QLatin1Char('.'), index, index).trimmed(); };
    return VersionInfo(text, component(0), component(1), component(2), text);
}

VersionReply readVersionPage(const QByteArray& page)
{
    // The cap is applied to the raw bytes before decoding; a UTF-8 sequence cut at the limit
    // decodes as a replacement character at the end.
    const QString text = QString::fromUtf8(page.left(kMaxPageBytes));
    // The tags are looked up only inside the body, so a page without a body tag yields an empty
    // reply.
    const QString body = taggedText(text, u"body");
    VersionReply reply;
    if (const QString latest = taggedText(body, u"vqzlatest"); !latest.isEmpty())
        reply.latest = versionFromText(latest);
    if (const QString updateFrom = taggedText(body, u"vqzupdatefrom"); !updateFrom.isEmpty())
        reply.updateFrom = versionFromText(updateFrom);
    reply.downloadURL = taggedText(body, u"url");
    return reply;
}

VersionReply getLatestVersion(HttpClient& http, const QUrl& url)
{
    // The seconds are turned into milliseconds: 15 seconds become 15000.
    return readVersionPage(http.get(url, kTimeoutSeconds * 1000, kMaxPageBytes));
}

int compareVersions(const VersionInfo& a, const VersionInfo& b)
{
    // By the numbers, not by a text key: a component above 99 still ranks correctly.
    const auto key = [](const VersionInfo& v) {
        // Tuples compare member by member, so the minor number counts only when the major numbers
        // are equal.
        return std::tuple(v.pMajorVersion, v.pMinorVersion, v.pBugFixVersion);
    };
    if (key(a) < key(b))
        return -1;
    return key(b) < key(a) ? 1 : 0;
}

QUrl webAddress(const QString& text)
{
    // Surrounding blanks are removed first; StrictMode rejects text that would otherwise be
    // repaired while parsing.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QUrl();
    return url;
}

} // namespace INetSupport
