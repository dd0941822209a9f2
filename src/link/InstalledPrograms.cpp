#include "link/InstalledPrograms.h"

#include "link/DesktopEntry.h"
#include "link/OwnProgram.h"

#include <QCollator>
#include <QDirIterator>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace InstalledPrograms {

QList<ProgramEntry> list(const QStringList& folders)
{
    QList<ProgramEntry> programs;
    QSet<QString> seenIds;
    for (const QString& folder : folders) {
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // Entries in subfolders have ids with dashes: kde/kwrite.desktop is kde-kwrite.desktop.
            const QString id = QDir(folder).relativeFilePath(path).replace(u'/', u'-');
            if (seenIds.contains(id))
                continue;
            seenIds.insert(id);
            const DesktopEntry entry = DesktopEntry::read(path);
            if (entry.isListedProgram() && !entry.programName().isEmpty() && !entry.germanName().isEmpty()
                && !OwnProgram::startedBy(entry))
                programs.append({entry.germanName(), entry.value(QStringLiteral("Icon")), path});
        }
    }
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(programs.begin(), programs.end(), [&collator](const ProgramEntry& a, const ProgramEntry& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return programs;
}

QList<ProgramEntry> list()
{
    return list(QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
}

}
