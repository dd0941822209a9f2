#pragma once

#include <QString>

class QSaveFile;

// Ends the writing of a QSaveFile: on success the new file has replaced the old one.
// Qt 6.4 writes the buffered rest only inside commit() and does not report when that
// write fails, so the file would be replaced by a short one; the rest is written and
// checked here first; a write that failed before cancels as well. On failure the old
// file stays byte for byte and reason holds the German reason.
bool commitSaveFile(QSaveFile& file, QString* reason);
