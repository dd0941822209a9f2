#pragma once

#include <QString>

#include <optional>

class Schueler;

// The pupil document: an XML file with the root "KobalundKopfnoten" holding the
// pupil's names, gender and Kopfnoten string. The criteria themselves come from the
// phrase database each time, so the document keeps only what belongs to the pupil.

inline constexpr char kPupilDocumentExtension[] = ".qxkopfnoten";
// Larger files are no pupil document; reading one would only cost memory.
inline constexpr qint64 kPupilDocumentMaxSize = 16 * 1024 * 1024;

// What a document sets. An element that is missing or empty leaves its value unset;
// one that occurs twice gives its last value.
struct PupilDocumentData {
    std::optional<QString> vorname;
    std::optional<QString> name;
    std::optional<int> klasse;
    std::optional<int> geschlecht; // always 0 or 1
    std::optional<QString> kopfnoten;
};

enum class PupilDocumentStatus {
    Ok,
    // Not a pupil document (another root, not XML, empty, damaged, too large):
    // "Ungültiges Format" / "Dies ist kein gültiges Schülerdokument!".
    InvalidFormat,
    // The file could not be opened at all; error holds the German reason.
    ReadFailed,
};

struct PupilDocumentReadResult {
    PupilDocumentStatus status = PupilDocumentStatus::Ok;
    PupilDocumentData data; // filled only when status is Ok
    QString error;
};

// "Name, Vorname.qxkopfnoten"; a "/" in a name would make it a path, so it becomes "-".
QString proposedPupilFileName(const Schueler& s);

// Writes the document atomically: the old file stays untouched unless the new one was
// written completely. On failure returns false with a German message in error.
bool writePupilDocument(const QString& path, const Schueler& s, QString* error);

// Reads a document, also the older ".qxk" form with its "Klasse" element. Names of
// elements and root compare without case.
PupilDocumentReadResult readPupilDocument(const QString& path);

// Applies what a document set to a freshly built record: names, class level, gender,
// then the ratings, which recompute every result.
void applyPupilDocument(const PupilDocumentData& data, Schueler& s);
