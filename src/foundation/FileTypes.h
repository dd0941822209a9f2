#pragma once

#include <QString>

// The declared file types, named as the file dialogs ask for them:
// "RORiz/SentenceDB" (*.fhd), "RORiz/schueler" (*.qxk), "RORiz/schueler2" (*.qxkopfnoten),
// "application/text" (*.txt), "application/binary" (*.desktop: the desktop's application
// entries) and "text" (any file).
namespace FileTypes {
// A Qt name filter offering the files of every type named in typeNames, several names
// joined by ";" ("RORiz/schueler;RORiz/schueler2"). Unknown names are left out; when
// none is known the filter offers every file.
QString nameFilter(const QString& typeNames);
}
