#include "link/TargetRules.h"

#include <QHash>
#include <QStringList>

namespace TargetRules {

namespace {
bool same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}
}

std::optional<Target> trackedTarget(const QString& frontCreator, const QString& frontName)
{
    if (same(frontCreator, kReportProgramCreator) || same(frontCreator, kOwnCreator) || same(frontName, "Finder")
        || frontName.isEmpty())
        return std::nullopt;
    return Target{frontCreator, same(frontName, "soffice.bin") ? QStringLiteral("OpenOffice.org") : frontName};
}

QString transferScript(const QString& targetCreator, const QString& connectionType)
{
    const bool custom = same(connectionType, kCustomConnection);
    if (custom && same(targetCreator, "MSWD"))
        return QStringLiteral("setSelectionMSWD");
    if (custom && same(targetCreator, "C#+A"))
        return QStringLiteral("setSelectionRT65");
    if (!custom && same(targetCreator, "MSWD"))
        return QStringLiteral("setSelectionWithPasteMSWD");
    // 'BOBO' with the custom connection is pasted into like any other program.
    return QStringLiteral("setSelectionWithPaste");
}

ScriptAnswer readScriptAnswer(const QString& answer)
{
    static const QHash<QString, TransferResult> kWords = {{QStringLiteral("sent"), TransferResult::Sent},
                                                          {QStringLiteral("missing"), TransferResult::Missing},
                                                          {QStringLiteral("inactive"), TransferResult::Inactive},
                                                          {QStringLiteral("covered"), TransferResult::Covered},
                                                          {QStringLiteral("elsewhere"), TransferResult::Elsewhere},
                                                          {QStringLiteral("held"), TransferResult::Held}};
    const QStringList words = answer.split(QLatin1Char(' '));
    if (words.size() == 2 && words[0] == QLatin1String("active")) {
        bool isNumber = false;
        const quint32 window = words[1].toUInt(&isNumber, 0);
        if (isNumber && window != 0)
            return {TransferResult::Active, window};
    }
    return {kWords.value(answer, TransferResult::Failed)};
}

Session waylandSession(const QString& running)
{
    if (running == QLatin1String("running"))
        return Session::WaylandTargetRunning;
    if (running == QLatin1String("closed"))
        return Session::WaylandTargetClosed;
    return Session::WaylandUnknown;
}

std::optional<QString> transferFailure(TransferResult outcome, const QString& targetName, Session session)
{
    if (outcome == TransferResult::Pasted)
        return std::nullopt;
    const QString target = QStringLiteral("„%1“").arg(targetName);
    const QString wayland =
        QStringLiteral("In einer Wayland-Sitzung kann dieses Programm die Fenster anderer Programme weder sehen "
                       "noch erreichen; die automatische Übernahme braucht eine X11-Sitzung (etwa „GNOME on "
                       "Xorg“, bei der Anmeldung zu wählen). Der Text liegt in der Zwischenablage; fügen Sie ihn "
                       "in %1 mit Strg+V ein oder ziehen Sie ihn mit der Maus hinüber.")
            .arg(target);
    if (session == Session::WaylandTargetRunning)
        return wayland;
    if (session == Session::WaylandUnknown)
        return QStringLiteral("Die Zielanwendung %1 ist nicht geöffnet, oder dieses Programm kann sie nicht "
                              "erreichen. ")
                   .arg(target)
            + wayland;

    if (outcome == TransferResult::MovedOn || outcome == TransferResult::Elsewhere || outcome == TransferResult::Held)
        return notInsertedMessage(outcome, targetName, 1);
    // The target may have pasted the text, or what the other program put on the clipboard.
    if (outcome == TransferResult::Taken)
        return QStringLiteral("Während der Übergabe hat ein anderes Programm die Zwischenablage übernommen. Bitte "
                              "prüfen Sie das Dokument in %1: Der Text kann dort angekommen sein, aber auch der "
                              "Inhalt des anderen Programms. Fehlt der Text, übernehmen Sie ihn noch einmal.")
            .arg(target);
    // Nothing is on the clipboard that the teacher could paste by hand.
    if (outcome == TransferResult::Unplaced)
        return QStringLiteral("Der Text ließ sich nicht in die Zwischenablage legen: Die Bildschirmanzeige antwortete "
                              "nicht rechtzeitig, etwa weil ein anderes Programm sie blockierte. An die "
                              "Zielanwendung %1 wurde deshalb nichts übergeben; übernehmen Sie den Text bitte noch "
                              "einmal.")
            .arg(target);
    QString what = QStringLiteral("Der Text ließ sich nicht an die Zielanwendung %1 übergeben.");
    if (session == Session::WaylandTargetClosed)
        outcome = TransferResult::Missing;
    switch (outcome) {
    case TransferResult::Missing:
        what = QStringLiteral("Die Zielanwendung %1 ist nicht geöffnet.");
        break;
    case TransferResult::Inactive:
        what = QStringLiteral("Das Fenster der Zielanwendung %1 ließ sich nicht nach vorn holen.");
        break;
    case TransferResult::Covered:
        what = QStringLiteral("Vor dem Dokument der Zielanwendung %1 ist ein anderes Fenster von ihr geöffnet, "
                              "etwa ein Dialog; der Text wurde deshalb nicht eingefügt.");
        break;
    case TransferResult::Unfetched:
        what = QStringLiteral("Die Zielanwendung %1 hat den Text nicht übernommen; sie nimmt an dieser Stelle "
                              "offenbar keinen Text an.");
        break;
    case TransferResult::Active:
    case TransferResult::Sent:
    case TransferResult::Pasted:
    case TransferResult::Taken:
    case TransferResult::Unplaced:
    case TransferResult::Failed:
    case TransferResult::MovedOn:
    case TransferResult::Elsewhere:
    case TransferResult::Held:
        break;
    }
    return what.arg(target)
        + QStringLiteral(" Der Text liegt in der Zwischenablage; fügen Sie ihn dort mit Strg+V ein.");
}

QString notInsertedMessage(TransferResult outcome, const QString& targetName, int texts)
{
    QString why = QStringLiteral("Sie haben während der Übergabe weitergearbeitet");
    if (outcome == TransferResult::Elsewhere)
        why = QStringLiteral("Während der Übergabe kam ein anderes Programm nach vorn");
    else if (outcome == TransferResult::Held)
        why = QStringLiteral("Während der Übergabe hielten Sie eine Taste wie Umschalt, Strg oder Alt gedrückt");
    const QString target = QStringLiteral("„%1“").arg(targetName);
    if (texts <= 1)
        return QStringLiteral("%1; der Text wurde deshalb nicht in %2 eingefügt. Der Text liegt in der "
                              "Zwischenablage; fügen Sie ihn dort mit Strg+V ein.")
            .arg(why, target);
    return QStringLiteral("%1; die %2 Texte wurden deshalb nicht in %3 eingefügt. Sie liegen in der Reihenfolge "
                          "ihrer Übernahme in der Zwischenablage; fügen Sie sie dort mit Strg+V ein.")
        .arg(why, QString::number(texts), target);
}

bool isChoosableTarget(const QString& creator)
{
    return !same(creator, kReportProgramCreator);
}

}
