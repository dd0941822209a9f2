#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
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
    QDir dir(QCoreApplication::applicationDirPath());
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
