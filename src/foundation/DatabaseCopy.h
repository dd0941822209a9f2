#pragma once

#include <QString>

#include <functional>

// The phrase database of a program installed for every user: its application folder
// belongs to the system, so each teacher edits phrases in a copy of their own in
// $XDG_DATA_HOME/zarazavur/, made from the installed file on first use.
namespace DatabaseCopy {
// What the teacher is told about the copy; both empty when there is nothing to say.
struct Note {
    QString header;
    QString text;
};

// Whether a file is there but holds no phrase database (one that another program holds
// is not damaged).
using DamageCheck = std::function<bool(const QString& path)>;

// The database name to open for the stored name. A name that is a path outside the
// copies' folder, or whose file in the application folder can be written, stays as it
// is; otherwise the absolute path of the teacher's copy, which is made when it is missing.
// A damaged copy is set aside under a name with the date, never deleted, and made anew
// (unless the installed file is damaged as well). When the copy cannot be made, the
// stored name is kept (the phrases can then be read but not edited). The note says what
// happened, in German.
QString forTeacher(const QString& storedName, const DamageCheck& isDamaged, Note* note);
// The folder of the teacher's copies.
QString folder();
}
