#include "PreferencesClass.h"

#include "foundation/TextNumber.h"
#include "foundation/VersionInfo.h"

#include <QTextStream>

namespace {
// A value may not start a new line, or it would add lines and keys to the file
// (or an empty line, which ends reading early).
QString withoutLineEnds(QString value)
{
    value.remove(u'\n');
    value.remove(u'\r');
    return value;
}

bool sameKey(const QString& key, QLatin1StringView name)
{
    return key.compare(name, Qt::CaseInsensitive) == 0;
}
}

QString PreferencesClass::BoolAsString(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void PreferencesClass::Write(QTextStream& stream, const VersionInfo& version) const
{
    auto line = [&stream](QLatin1StringView key, const QString& value) {
        stream << key << u'=' << withoutLineEnds(value) << u'\n';
    };
    line(QLatin1StringView("Version"),
         QString::number(version.pMajorVersion) + u'.' + QString::number(version.pMinorVersion));
    line(QLatin1StringView("Connection"), GetConnectionType());
    line(QLatin1StringView("LastClass"), QString::number(GetLastClass()));
    line(QLatin1StringView("TargetProcessname"), GetTargetProcessName());
    line(QLatin1StringView("TargetProcessCreator"), GetTargetProcessCreator());
    line(QLatin1StringView("LinkLocked"), BoolAsString(GetLinkLocked()));
    line(QLatin1StringView("ListFontName"), GetListFontName());
    line(QLatin1StringView("ListFontSize"), QString::number(GetListFontSize()));
    line(QLatin1StringView("SentencesDBName"), GetSentencesDBName());
    line(QLatin1StringView("UseDuForm"), BoolAsString(GetUseDu()));
}

void PreferencesClass::Read(QTextStream& stream)
{
    for (;;) {
        // The end of the file reads as an empty line, and an empty line ends the settings.
        const QString line = stream.readLine();
        if (line.isEmpty())
            return;
        // The key is everything before the first "=", the value what lies between the
        // first and a second "="; nothing is trimmed.
        const QString key = line.section(u'=', 0, 0);
        const QString value = line.section(u'=', 1, 1);
        const auto isTrue = [&value] { return value.compare(u"true", Qt::CaseInsensitive) == 0; };

        if (sameKey(key, QLatin1StringView("Connection")))
            SetConnectionType(value.compare(u"ConectCustom", Qt::CaseInsensitive) == 0
                                  ? QStringLiteral("ConectCustom")
                                  : QStringLiteral("ConnectGeneric"));
        else if (sameKey(key, QLatin1StringView("LastClass")))
            SetLastClass(leadingInteger(value));
        else if (sameKey(key, QLatin1StringView("ListFontSize")))
            SetListFontSize(leadingInteger(value));
        else if (sameKey(key, QLatin1StringView("TargetProcessname")))
            SetTargetProcessname(value);
        else if (sameKey(key, QLatin1StringView("TargetProcessCreator")))
            SetTargetProcessCreator(value);
        else if (sameKey(key, QLatin1StringView("ListFontName")))
            SetListFontName(value);
        else if (sameKey(key, QLatin1StringView("SentencesDBName")))
            SetSentencesDBName(value);
        else if (sameKey(key, QLatin1StringView("LinkLocked")))
            SetLinkLocked(isTrue());
        else if (sameKey(key, QLatin1StringView("UseDuForm")))
            SetUseDu(isTrue());
    }
}
