#pragma once

#include "phrases/SentenceDatabase.h"

#include <QByteArray>
#include <QString>

#include <future>

// What an attempt to open a phrase database left: the connection, open when the file
// holds phrases, and whether another program held the file.
struct PhraseDatabaseConnection {
    SentenceDatabase db;
    bool inUse = false;
};

// Opens a phrase database file with the key, then without it. Keying costs a key
// derivation of some tens of milliseconds before the first read; an opening started on a
// thread of its own lets the start-up build its window meanwhile.
class PhraseDatabaseOpening {
public:
    // Opens on the calling thread. A file without the phrase table is no phrase
    // database and stays closed.
    static PhraseDatabaseConnection open(const QString& path, const QByteArray& key);

    // Starts open(path, key) on a thread of its own. Destroying an opening nobody took
    // waits for its end.
    PhraseDatabaseOpening(const QString& path, const QByteArray& key);
    PhraseDatabaseOpening(const PhraseDatabaseOpening&) = delete;
    PhraseDatabaseOpening& operator=(const PhraseDatabaseOpening&) = delete;

    const QString& path() const { return m_path; }
    // Waits for the end of the opening and hands its connection over to the calling
    // thread, which from then on is the only one to use it. Once only.
    PhraseDatabaseConnection take();

private:
    QString m_path;
    std::future<PhraseDatabaseConnection> m_result;
};
