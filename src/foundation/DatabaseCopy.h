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

// The absolute path of the teacher's copy that stands for the stored name, whether it is
// there or not; empty where the stored name is opened as it is (a path outside the
// copies' folder, or a file in the application folder that can be written).
QString copyFor(const QString& storedName);
// The database name to open for the stored name: the teacher's copy where there is one
// to stand for it, made when it is missing; else the stored name. When the copy cannot be
// made, the name in the application folder is returned (the phrases can then be read but
// not edited) and the note says so, in German.
QString forTeacher(const QString& storedName, Note* note);
// For a teacher's copy that did not open: sets it aside under a name with the date, never
// deleting it, and makes it anew from the installed file. The name to open then, or empty
// when the path is no teacher's copy or the installed file is damaged as well. The note
// says what happened, in German.
QString renew(const QString& copy, const DamageCheck& isDamaged, Note* note);
// The folder of the teacher's copies.
QString folder();
}
