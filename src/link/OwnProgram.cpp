#include "link/OwnProgram.h"

#include "link/DesktopEntry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The application name is the class of this program's windows.
bool hasOwnWindowClass(const QString& programName)
{
    return programName.compare(QCoreApplication::applicationName(), Qt::CaseInsensitive) == 0;
}

bool isOwnExecutable(const QString& program)
{
    if (program.isEmpty())
        return false;
    const QString found = QStandardPaths::findExecutable(program);
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return !found.isEmpty() && QFileInfo(found).canonicalFilePath() == own;
}

} // namespace

namespace OwnProgram {

bool startedBy(const DesktopEntry& entry)
{
    return hasOwnWindowClass(entry.programName()) || isOwnExecutable(entry.execProgram());
}

bool isFile(const QString& path)
{
    const QFileInfo file(path);
    if (file.suffix() == QLatin1String("desktop"))
        return startedBy(DesktopEntry::read(path));
    return hasOwnWindowClass(file.fileName()) || isOwnExecutable(file.absoluteFilePath());
}

}
