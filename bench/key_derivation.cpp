// The second yardstick of the start-up benchmark: one keyed open of the phrase database
// up to its first read, in a process of its own as the program does it at its start. In
// a process that has run Qt and the benchmark library first, the same derivation takes
// about twice as long on some CPUs (vector registers left in a slower state).
//   key_derivation <application folder>
// Reads the key from the folder's resources, opens the default database there and
// prints the milliseconds of the open alone; exit status 1 when it did not open.
#include "foundation/DatabaseKey.h"
#include "phrases/PhraseLibrary.h"
#include "phrases/SentenceDatabase.h"
#include "platform/AppPaths.h"

#include <QDir>

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const QDir applicationFolder(QString::fromLocal8Bit(argv[1]));
    AppPaths::setApplicationFolder(applicationFolder.path());
    const QByteArray key = DatabaseKey::read().key();
    if (key.isEmpty())
        return 1;

    SentenceDatabase database;
    const auto start = std::chrono::steady_clock::now();
    const bool opened = database.Connect(applicationFolder.filePath(PhraseLibrary::kDefaultDatabaseName), key);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    if (!opened)
        return 1;
    std::printf("%.3f\n", elapsed.count());
    return 0;
}
