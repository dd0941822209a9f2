#pragma once

class DesktopEntry;
class QString;

// This program among the programs a teacher may choose as the target. A text handed to
// it would never arrive: its own windows do not take the paste.
namespace OwnProgram {

// Whether the entry starts this program: the windows it starts are named as this
// program's are (the name target tracking sees), or its Exec program, found on the PATH
// where it names no folder, is this very executable, whatever links lead there.
bool startedBy(const DesktopEntry& entry);
// The same for a file chosen as the target's program: a desktop entry, or a program file
// that stands for itself.
bool isFile(const QString& path);

}
