/*
 * Builds a Qt name filter from type names by looking each one up in a fixed table. Descriptions
 * and patterns are collected separately, without duplicates, then joined into one entry.
 */
#include "FileTypes.h"

#include <QStringList>

namespace {
struct FileType {
    QLatin1StringView name;
    QLatin1StringView extension; // with its dot; empty: any file
    // Stored as UTF-8 bytes and decoded with fromUtf8, so non-ASCII text such as "Schüler" comes
    // through.
    const char* description;
};

// The two pupil-document types share one description: the open dialog offers them together.
constexpr FileType kTypes[] = {
    {QLatin1StringView("text"), QLatin1StringView(), "Text"},
    {QLatin1StringView("RORiz/SentenceDB"), QLatin1StringView(".fhd"), "Formulierungshilfen-Datenbank"},
    {QLatin1StringView("application/binary"), QLatin1StringView(".desktop"), "Programme"},
    {QLatin1StringView("RORiz/schueler"), QLatin1StringView(".qxk"), "Schüler (Kopfnoten)"},
    {QLatin1StringView("application/text"), QLatin1StringView(".txt"), "Textdateien"},
    {QLatin1StringView("RORiz/schueler2"), QLatin1StringView(".qxkopfnoten"), "Schüler (Kopfnoten)"},
};
}

namespace FileTypes {

QString nameFilter(const QString& typeNames)
{
    QStringList descriptions;
    QStringList patterns;
    for (const QString& typeName : typeNames.split(u';', Qt::SkipEmptyParts)) {
        for (const FileType& type : kTypes) {
            // Names match case-insensitively; a name that matches nothing adds nothing.
            if (type.name.compare(typeName, Qt::CaseInsensitive) != 0)
                continue;
            const QString description = QString::fromUtf8(type.description);
            const QString pattern = type.extension.isEmpty() ? QStringLiteral("*") : u'*' + type.extension;
            // Example: "RORiz/schueler;RORiz/schueler2" gives one description and two patterns:
            // "Schüler (Kopfnoten) (*.qxk *.qxkopfnoten)".
            if (!descriptions.contains(description))
                descriptions.append(description);
            if (!patterns.contains(pattern))
                patterns.append(pattern);
        }
    }
    // Also reached with an empty typeNames, since split skips empty parts.
    if (patterns.isEmpty())
        return QStringLiteral("Alle Dateien (*)");
    return descriptions.join(QStringLiteral(", ")) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

}
