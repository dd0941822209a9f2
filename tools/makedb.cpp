// Builds the default phrase database from the three sample tables with the program's
// own import: makedb <application folder> <phrases> <standard sentences> <head grades>.
// The database is written as "Rurudevazodudazirir2010.fhd" in the application folder,
// encrypted with the key in its Resources/phrasedb.key.
#include "foundation/PreferencesClass.h"
#include "phrases/PhraseLibrary.h"
#include "platform/AppPaths.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQueue>

#include <cstdio>

namespace {

// Answers the import's questions as a person building a new database would, and
// prints what it reports. A "FEHLER" report makes the build fail.
class BuildMessages : public MessageSeam {
public:
    void showOK(const QString& header, const QString& text, const QString&, bool) override
    {
        print(header + u' ' + text);
    }
    int showMessage(const QString&, const QString&, const QString&, const QString&, const QString&, QWidget*) override
    {
        return 1; // "Löschen und neue"
    }
    void showPlain(const QString& text) override
    {
        print(text);
        if (text.startsWith(QLatin1String("FEHLER")) || text == QLatin1String("Database not created"))
            failed = true;
    }
    // Building the database hands no text to another program.
    std::unique_ptr<OpenTransferNotice> showTransferNotice(const TransferNoticeContent& content,
                                                           std::function<void()>, std::function<void()>) override
    {
        print(content.header + u' ' + content.text);
        return nullptr;
    }
    bool failed = false;

private:
    static void print(const QString& text)
    {
        std::fprintf(stderr, "makedb: %s\n", qPrintable(QString(text).replace(u'\n', u' ')));
    }
};

class GivenFiles : public FileDialogSeam {
public:
    QString getOpenFileName(const OpenFileRequest&) override
    {
        return files.isEmpty() ? QString() : files.dequeue();
    }
    QString getSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QQueue<QString> files;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: makedb <application folder> <phrases.txt> <standard.txt> <headgrades.txt>\n");
        return 2;
    }
    AppPaths::setApplicationFolder(args[1]);
    BuildMessages messages;
    GivenFiles files;
    for (int i = 2; i < 5; ++i)
        files.files.enqueue(QDir(args[i]).absolutePath());

    Platform platform;
    platform.messages = &messages;
    platform.files = &files;
    PreferencesClass prefs;
    PhraseLibrary library(platform, prefs);
    const bool completed = library.ImportSentencesFromTabDelimFile() == ImportEnd::Completed;
    if (completed && !messages.failed)
        return 0;
    // No half-built database may pass for a finished one at the next build.
    QFile::remove(QDir(args[1]).filePath(PhraseLibrary::kDefaultDatabaseName));
    return 1;
}
