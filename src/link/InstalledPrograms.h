#pragma once

#include "platform/Platform.h"

#include <QList>
#include <QStringList>

// The programs the desktop's menu offers, this one left out: the listed programs among the
// desktop entries of the applications folders, sorted by their German names as a German
// reader sorts.
// An entry's file name is its id; the first folder that holds an id decides about it,
// so a user's own entry (hidden, say) stands in for the system's.
namespace InstalledPrograms {

// folders: the applications folders, the user's first (QStandardPaths' order).
QList<ProgramEntry> list(const QStringList& folders);
// The XDG applications folders.
QList<ProgramEntry> list();

}
