// A start of the program reduced to its hand-over: prints "handed-over", "alone" or
// "listening", and while listening one line "received" plus the documents for each
// hand-over. --spare-files N leaves it N more open files than it has once listening.
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>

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
    rlim_t spareFiles = 0;
    if (documents.size() >= 2 && documents.first() == QLatin1String("--spare-files")) {
        spareFiles = documents.at(1).toULong();
        documents = documents.mid(2);
    }
    SingleInstance instance(QStringLiteral("start.socket"));
    switch (instance.start(documents)) {
    case SingleInstance::Start::HandedOver:
        say(QStringLiteral("handed-over"));
        return 0;
    case SingleInstance::Start::Alone:
        say(QStringLiteral("alone"));
        return 0;
    case SingleInstance::Start::Listening:
        break;
    }
    QObject::connect(&instance, &SingleInstance::documentsHandedOver, [](const QStringList& received) {
        say((QStringList{QStringLiteral("received")} + received).join(u' '));
    });
    if (spareFiles > 0)
        limitOpenFiles(spareFiles);
    say(QStringLiteral("listening"));
    return QCoreApplication::exec();
}
