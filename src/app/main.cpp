#include "app/App.h"
#include "app/StartMessages.h"
#include "controls/AboutDialog.h"
#include "controls/QtMessages.h"
#include "link/ProcessScriptRunner.h"
#include "link/ProgramChoiceDialog.h"
#include "phrases/PhraseDatabaseOpening.h"
#include "phrases/PhraseLibrary.h"
#include "platform/GermanQtTexts.h"
#include "platform/QtClipboard.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtHttpClient.h"
#include "platform/QtPrinter.h"
#include "platform/QtWebOpener.h"
#include "platform/QuitSignalWatcher.h"
#include "platform/QuitWatchdog.h"
#include "platform/SelectionRequestFilter.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <csignal>

int main(int argc, char* argv[])
{
    // A write past the session's file size limit ("ulimit -f") then fails as on a full
    // disk, and the teacher is told, rather than the system ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::unique_ptr<PhraseDatabaseOpening> phraseDatabase = PhraseLibrary::beginStartUpOpening();
    // Outlives the application, whose teardown it watches.
    QuitWatchdog quitWatchdog;
    QApplication application(argc, argv);
    // The name is the window class that target tracking knows as this program's. No
    // display name: Qt would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("zarazavur"));
    QApplication::setDesktopFileName(QStringLiteral("zarazavur"));
    GermanQtTexts::install(application);
    SelectionRequestFilter::install(application);

    // Pupil documents named on the command line are opened as ones opened from the
    // desktop, by the program that already runs if there is one.
    QStringList documents;
    for (const QString& argument : QApplication::arguments().mid(1))
        documents.append(QFileInfo(argument).absoluteFilePath());
    SingleInstance singleInstance(QStringLiteral("zarazavur"));
    switch (singleInstance.start(documents)) {
    case SingleInstance::Start::HandedOver:
        return 0;
    case SingleInstance::Start::Unanswered: {
        QtWebOpener web;
        QtMessages(&web).showOK(QStringLiteral("Programm antwortet nicht"), StartMessages::unanswered(documents), QString(),
                                false);
        return 1;
    }
    case SingleInstance::Start::Alone: {
        // Runs on after the message: ending would leave the teacher without the program
        // at every start until the cause is removed, and without the documents just
        // opened, while the message lets them close a second program before anything
        // in it is changed.
        QtWebOpener web;
        QtMessages(&web).showOK(QStringLiteral("Doppelter Start nicht erkennbar"), StartMessages::alone(singleInstance),
                                QString(), false);
        break;
    }
    case SingleInstance::Start::Listening:
        break;
    }

    // The phrase window only minimises when closed; the program ends by its own quit.
    QApplication::setQuitOnLastWindowClosed(false);

    QtWebOpener web;
    QtMessages messages(&web);
    QtFileDialogs files;
    QtClipboard clipboard;
    ProcessScriptRunner scripts;
    QtHttpClient http;
    QtPrinter printer;
    ProgramChoiceDialog programs;
    const Platform platform{&messages, &files, &clipboard, &scripts, &web, &http, &printer, &programs};

    App app(platform);
    app.phrases().keepOpening(std::move(phraseDatabase));
    QuitSignalWatcher quitSignals;
    QObject::connect(&quitSignals, &QuitSignalWatcher::quitRequested, &app, [&app, &quitWatchdog] {
        if (!app.requestQuit())
            quitWatchdog.quitRefused();
    });
    QObject::connect(&app, &App::quitGivenUp, &app, [&quitWatchdog] { quitWatchdog.quitRefused(); });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &app, [&app] { app.requestQuit(); });
    app.takeHandOvers(singleInstance);

    app.Event_Open();
    AboutDialog::instance(app.pVersionInfo.get(), app.platform().web); // the hidden default window

    if (!documents.isEmpty())
        QTimer::singleShot(0, &app, [&app, documents] { app.openDocumentsFromDesktop(documents); });
    const int exitCode = QApplication::exec();
    quitWatchdog.eventLoopEnded(exitCode);
    return exitCode;
}
