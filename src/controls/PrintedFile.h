#pragma once

#include <QString>

class QPrinter;

// Qt's PDF writer ignores failed writes: a print into a file on a full disk ends short
// while QPainter::end() still reports success. A complete PDF closes with its end
// marker, so a printed file is checked for it. Printing to a printer always passes.
bool printedFileIsComplete(const QPrinter& printer, QString* reason);
