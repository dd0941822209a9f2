/*
 * Builds the German messages a start shows when it cannot hand its documents to the program
 * already running. unanswered only picks its closing request by how many documents were given.
 * alone joins a fixed lead, a reason chosen by the SingleInstance obstacle (and, for a missing
 * folder, by that folder's refusal) and a closing warning that every start runs its own program
 * meanwhile.
 */
#include "app/StartMessages.h"

#include "platform/SingleInstance.h"

#include <QFileInfo>

namespace StartMessages {

QString unanswered(const QStringList& documents)
{
    // No documents asks to start the program again; one asks to open the document again; two or
    // more use the plural.
    const QString again = documents.isEmpty() ? QStringLiteral("starten Sie es dann noch einmal.")
        : documents.size() == 1               ? QStringLiteral("öffnen Sie das Dokument dann noch einmal.")
                                              : QStringLiteral("öffnen Sie die Dokumente dann noch einmal.");
    return QStringLiteral("Das Programm läuft bereits, antwortet aber nicht oder wird gerade beendet. Bitte warten "
                          "Sie einen Moment und ")
        + again;
}

QString alone(const SingleInstance& singleInstance)
{
    const QString lead = QStringLiteral("Das Programm kann nicht erkennen, ob es bereits läuft. ");
    const QString meanwhile =
        QStringLiteral(" Bis dahin öffnet jeder Start ein eigenes Programm, auch wenn Sie ein Dokument aus dem "
                       "Dateimanager öffnen. Läuft es schon, beenden Sie bitte eines der beiden, damit keine "
                       "Änderungen an Satzbausteinen oder Einstellungen verloren gehen.");
    const QString askToDelete =
        QStringLiteral(" Bitten Sie den Administrator des Computers, „%1“ zu löschen; danach findet jeder Start "
                       "das laufende Programm wieder.");
    // The refused path fills both the reason and the request to delete it, so each sentence names
    // the same place.
    const QString folder = singleInstance.folder().refusedPath();
    const QString through =
        QStringLiteral("Den Ordner „%1“, über den ein neuer Start das laufende Programm findet, ");
    QString why;
    // Only a missing folder has a refusal to tell apart; the other obstacles name the socket's
    // place instead.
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
        // Here the folder itself exists, so the sentence does not start with the shared "through"
        // text.
        case UserRuntimeFolder::Refusal::OtherUsersFiles:
            why = QStringLiteral("Im Ordner „%1“, über den ein neuer Start das laufende Programm findet, liegen "
                                 "Dateien eines anderen Benutzers.")
                      .arg(folder)
                + askToDelete.arg(folder);
            break;
        // QFileInfo::path gives the folder's parent, e.g. "/a/b" gives "/a", where the teacher
        // would need the right to create folders.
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
        // QString::arg fills every "%1", so both mentions show the same socket path.
        why = QStringLiteral("An der Stelle „%1“, an der das laufende Programm auf neue Starts wartet, steht "
                             "etwas anderes. Löschen Sie „%1“, oder bitten Sie den Administrator des Computers "
                             "darum; danach findet jeder Start das laufende Programm wieder.")
                  .arg(singleInstance.socketPath());
        break;
    case SingleInstance::Obstacle::NoSocket:
    case SingleInstance::Obstacle::None:
        // The message names the socket's folder, not the socket, since the program could not wait
        // for new starts there.
        why = QStringLiteral("Im Ordner „%1“ kann das Programm nicht auf neue Starts warten. Bitte wenden Sie "
                             "sich an den Administrator des Computers.")
                  .arg(QFileInfo(singleInstance.socketPath()).path());
        break;
    }
    // Each reason ends without a trailing space, and meanwhile and askToDelete begin with one, so
    // the sentences join with single spaces.
    return lead + why + meanwhile;
}

}
