#pragma once

#include <QString>

#include <memory>

class PreferencesClass;
class VersionInfo;

// The preferences file "de.vqz.qx11.prf" in the user's preferences folder, with the
// previous version's "de.vqz.qx10.prf" as a fall-back that is only ever read.
class PreferencesFile {
public:
    // The XDG config folder; empty when the platform names none.
    static QString preferencesFolder();

    explicit PreferencesFile(const QString& folder = preferencesFolder());

    QString currentPath() const;
    QString previousPath() const;

    // The settings of the current file, else of the previous version's, else the
    // defaults. firstLaunch tells whether neither file was there; in that case an empty
    // current file is left behind, so the next start is no first launch. An unreadable
    // file gives the defaults.
    std::unique_ptr<PreferencesClass> read(bool* firstLaunch) const;
    // Replaces the current file as a whole; when writing fails the old file stays and
    // error holds a German message.
    bool save(const PreferencesClass& prefs, const VersionInfo& version, QString* error = nullptr) const;

private:
    QString m_folder;
};
