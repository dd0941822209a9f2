#pragma once

#include <QString>

// The phrase database of a program installed for every user: its application folder
// belongs to the system, so each teacher edits phrases in a copy of their own in
// $XDG_DATA_HOME/zarazavur/, made from the installed file on first use.
namespace DatabaseCopy {
// The database name to open for the stored name. A name that is already a path, or
// whose file in the application folder can be written, stays as it is; otherwise the
// absolute path of the teacher's copy, which is made when it is missing. When the copy
// cannot be made, the stored name is kept (the phrases can then be read but not edited)
// and error says why, in German.
QString forTeacher(const QString& storedName, QString* error);
// The folder of the teacher's copies.
QString folder();
}
