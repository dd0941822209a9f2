// A start of the program reduced to its hand-over: prints "handed-over", "alone",
// "unanswered" or "listening", and while listening one line "received" plus the documents
// for each hand-over. Alone, it runs on as the program does once it has said so. Options before the documents: --spare-files N leaves it N more open
// files than it has once listening; --patience MS waits that long for a busy program;
// --ending-after MS refuses documents as an ending program does, and ends after MS;
// --holding-for MS holds the starts for MS, as a program whose teacher is asked whether
// it ends, and prints "held" for each start held; it runs on then, unless it is ending.
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {
void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void limitOpenFiles(rlim_t spare)
{
    const auto open = rlim_t(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
    rlimit limit = {};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = open + spare;
    setrlimit(RLIMIT_NOFILE, &limit);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QStringList documents = QCoreApplication::arguments().mid(1);
    QHash<QString, int> options;
    while (documents.size() >= 2 && documents.first().startsWith(QLatin1String("--"))) {
        options.insert(documents.first().mid(2), documents.at(1).toInt());
        documents = documents.mid(2);
    }
    SingleInstance instance(QStringLiteral("start"));
    switch (instance.start(documents, options.value(QStringLiteral("patience"), 2000))) {
    case SingleInstance::Start::HandedOver:
        say(QStringLiteral("handed-over"));
        return 0;
    case SingleInstance::Start::Unanswered:
        say(QStringLiteral("unanswered"));
        return 0;
    case SingleInstance::Start::Alone:
        say(QStringLiteral("alone"));
        return QCoreApplication::exec();
    case SingleInstance::Start::Listening:
        break;
    }
    QObject::connect(&instance, &SingleInstance::documentsHandedOver, [](const QStringList& received) {
        say((QStringList{QStringLiteral("received")} + received).join(u' '));
    });
    if (const int spareFiles = options.value(QStringLiteral("spare-files")); spareFiles > 0)
        limitOpenFiles(rlim_t(spareFiles));
    if (const int endingMs = options.value(QStringLiteral("ending-after")); endingMs > 0) {
        instance.refuseDocumentsWhile(&application, [] { return true; });
        QTimer::singleShot(endingMs, &application, &QCoreApplication::quit);
    }
    if (const int holdingMs = options.value(QStringLiteral("holding-for")); holdingMs > 0) {
        // While its teacher is asked, a quit is under way: documents are refused.
        const auto asking = [asked = QDeadlineTimer(holdingMs)] { return !asked.hasExpired(); };
        if (options.value(QStringLiteral("ending-after")) <= 0)
            instance.refuseDocumentsWhile(&application, asking);
        instance.holdStartsWhile(&application, asking);
        QObject::connect(&instance, &SingleInstance::startHeld, [] { say(QStringLiteral("held")); });
    }
    say(QStringLiteral("listening"));
    return QCoreApplication::exec();
}
