#include "app/App.h"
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
#include "platform/SelectionRequestFilter.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace {
// A program runs already (or is being started or ended) but did not take the documents.
QString unansweredText(const QStringList& documents)
{
    const QString again = documents.isEmpty() ? QStringLiteral("starten Sie es dann noch einmal.")
        : documents.size() == 1               ? QStringLiteral("öffnen Sie das Dokument dann noch einmal.")
                                              : QStringLiteral("öffnen Sie die Dokumente dann noch einmal.");
    return QStringLiteral("Das Programm läuft bereits, antwortet aber nicht oder wird gerade beendet. Bitte warten "
                          "Sie einen Moment und ")
        + again;
}

// Why a start cannot find a running program, and what the teacher can do about it.
QString aloneText(const SingleInstance& singleInstance)
{
    const QString lead = QStringLiteral("Das Programm kann nicht erkennen, ob es bereits läuft. ");
    const QString meanwhile =
        QStringLiteral(" Bis dahin öffnet jeder Start ein eigenes Programm, auch wenn Sie ein Dokument aus dem "
                       "Dateimanager öffnen. Läuft es schon, beenden Sie bitte eines der beiden, damit keine "
                       "Änderungen an Satzbausteinen oder Einstellungen verloren gehen.");
    const QString askToDelete =
        QStringLiteral(" Bitten Sie den Administrator des Computers, „%1“ zu löschen; danach findet jeder Start "
                       "das laufende Programm wieder.");
    const QString folder = singleInstance.folder().refusedPath();
    const QString through =
        QStringLiteral("Den Ordner „%1“, über den ein neuer Start das laufende Programm findet, ");
    QString why;
    switch (singleInstance.obstacle()) {
    case SingleInstance::Obstacle::NoFolder:
        switch (singleInstance.folder().refusal()) {
        case UserRuntimeFolder::Refusal::OtherUser:
            why = through.arg(folder) + QStringLiteral("hat ein anderer Benutzer angelegt.") + askToDelete.arg(folder);
            break;
        case UserRuntimeFolder::Refusal::Link:
            why = through.arg(folder) + QStringLiteral("gibt es nicht: An seiner Stelle steht eine Verknüpfung.")
                + askToDelete.arg(folder);
            break;
        case UserRuntimeFolder::Refusal::NotAFolder:
            why = through.arg(folder) + QStringLiteral("gibt es nicht: An seiner Stelle steht eine Datei.")
                + askToDelete.arg(folder);
            break;
        case UserRuntimeFolder::Refusal::OtherUsersFiles:
            why = QStringLiteral("Im Ordner „%1“, über den ein neuer Start das laufende Programm findet, liegen "
                                 "Dateien eines anderen Benutzers.")
                      .arg(folder)
                + askToDelete.arg(folder);
            break;
        case UserRuntimeFolder::Refusal::CannotBeMade:
        case UserRuntimeFolder::Refusal::None:
            why = through.arg(folder)
                + QStringLiteral("kann das Programm nicht anlegen. Bitten Sie den Administrator des Computers, "
                                 "dafür zu sorgen, dass Sie im Ordner „%1“ Ordner anlegen dürfen.")
                      .arg(QFileInfo(folder).path());
            break;
        }
        break;
    case SingleInstance::Obstacle::SocketPlaceTaken:
        why = QStringLiteral("An der Stelle „%1“, an der das laufende Programm auf neue Starts wartet, steht "
                             "etwas anderes. Löschen Sie „%1“, oder bitten Sie den Administrator des Computers "
                             "darum; danach findet jeder Start das laufende Programm wieder.")
                  .arg(singleInstance.socketPath());
        break;
    case SingleInstance::Obstacle::NoSocket:
    case SingleInstance::Obstacle::None:
        why = QStringLiteral("Im Ordner „%1“ kann das Programm nicht auf neue Starts warten. Bitte wenden Sie "
                             "sich an den Administrator des Computers.")
                  .arg(QFileInfo(singleInstance.socketPath()).path());
        break;
    }
    return lead + why + meanwhile;
}
} // namespace

int main(int argc, char* argv[])
{
    std::unique_ptr<PhraseDatabaseOpening> phraseDatabase = PhraseLibrary::beginStartUpOpening();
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
        QtMessages(&web).showOK(QStringLiteral("Programm antwortet nicht"), unansweredText(documents), QString(),
                                false);
        return 1;
    }
    case SingleInstance::Start::Alone: {
        // Runs on after the message: ending would leave the teacher without the program
        // at every start until the cause is removed, and without the documents just
        // opened, while the message lets them close a second program before anything
        // in it is changed.
        QtWebOpener web;
        QtMessages(&web).showOK(QStringLiteral("Doppelter Start nicht erkennbar"), aloneText(singleInstance),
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
    QObject::connect(&quitSignals, &QuitSignalWatcher::quitRequested, &app, &App::requestQuit);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &app, [&app] { app.requestQuit(); });
    app.takeHandOvers(singleInstance);

    app.Event_Open();
    AboutDialog::instance(app.pVersionInfo.get(), app.platform().web); // the hidden default window

    if (!documents.isEmpty())
        QTimer::singleShot(0, &app, [&app, documents] { app.openDocumentsFromDesktop(documents); });
    return QApplication::exec();
}
