/*
 * Works out the program's folders from where the executable lies, unless a folder set beforehand
 * takes its place. The application folder is the parent of the executable's folder. The resources
 * folder and any resource file are built on it, so setting the folder moves all three.
 */
#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// A function-local static holds the set folder; while it is empty, the executable's location
// decides.
QString& overriddenFolder()
{
    static QString folder;
    return folder;
}
}

namespace AppPaths {

QString applicationFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    // The start-up asks before the application object exists; Qt reads the same link.
    QDir dir(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                          : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    // Steps up one folder, e.g. an executable in /opt/prog/app gives /opt/prog.
    dir.cdUp();
    return dir.absolutePath();
}

QString resourcesFolder()
{
    return QDir(applicationFolder()).filePath(QStringLiteral("Resources"));
}

QString resourceFile(const QString& name)
{
    return QDir(resourcesFolder()).filePath(name);
}

void setApplicationFolder(const QString& folder)
{
    overriddenFolder() = folder;
}

}
