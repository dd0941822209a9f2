#pragma once

#include <QString>

// Where the file dialogs start, so that none opens in the working directory: a teacher
// who started the program from a menu has no idea what that would be.
namespace DialogFolders {
// The desktop's application entries: /usr/share/applications, else the first
// applications folder of the XDG data folders that exists, else home.
QString applications();
// The folder of the pupil document opened or saved last in this run, else the
// documents folder, else home.
QString pupils();
void rememberPupilDocument(const QString& path);
// The documents folder if it exists, else home.
QString documents();
}
