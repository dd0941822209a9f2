#pragma once

#include <QString>

// Where the program's files lie: the application folder is the parent of the
// executable's folder (build/app), the resources folder its child "Resources".
namespace AppPaths {
QString applicationFolder();
QString resourcesFolder();
QString resourceFile(const QString& name);
// Tests point the program at another application folder.
void setApplicationFolder(const QString& folder);
}
