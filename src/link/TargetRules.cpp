/*
 * Holds the rules of the target link that need no window. trackedTarget and isChoosableTarget
 * decide which programs may be the target, and transferScript picks the paste script by creator
 * and connection type. readScriptAnswer and waylandSession turn script output into a
 * TransferResult and a Session, and transferMessage and lateArrivalMessage build the German notice
 * from those. The functions keep no state of their own apart from a word table built once;
 * transferMessage builds its text from the helpers cause, whereTheTextsLie and putBackCaption.
 */
#include "link/TargetRules.h"

#include <QHash>
#include <QStringList>

namespace TargetRules {

namespace {
// Case-insensitive equality against a Latin-1 literal; every creator and name check in this file
// goes through it.
bool same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}
}

std::optional<Target> trackedTarget(const QString& frontCreator, const QString& frontName)
{
    // An empty creator with a non-empty name still passes; only an empty name, the report program,
    // this program or the Finder yields nothing.
    if (same(frontCreator, kReportProgramCreator) || same(frontCreator, kOwnCreator) || same(frontName, "Finder")
        || frontName.isEmpty())
        return std::nullopt;
    // The creator passes through unchanged, and only the name is replaced, so "SOFFICE.BIN" in any
    // case is stored as "OpenOffice.org".
    return Target{frontCreator, same(frontName, "soffice.bin") ? QStringLiteral("OpenOffice.org") : frontName};
}

QString transferScript(const QString& targetCreator, const QString& connectionType)
{
    // Example: "mswd" with "conectcustom" gives setSelectionMSWD, "MSWD" with any other connection
    // gives setSelectionWithPasteMSWD, and "C#+A" without the custom connection falls through to
    // the generic script.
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
    // Built on the first call and kept; unlike same(), this lookup is case-sensitive, so "Sent" is
    // not found.
    static const QHash<QString, TransferResult> kWords = {{QStringLiteral("sent"), TransferResult::Sent},
                                                          {QStringLiteral("missing"), TransferResult::Missing},
                                                          {QStringLiteral("inactive"), TransferResult::Inactive},
                                                          {QStringLiteral("covered"), TransferResult::Covered},
                                                          {QStringLiteral("elsewhere"), TransferResult::Elsewhere},
                                                          {QStringLiteral("held"), TransferResult::Held}};
    // Splits on single spaces, so "active  42" with two spaces gives three words and fails the
    // size check.
    const QStringList words = answer.split(QLatin1Char(' '));
    if (words.size() == 2 && words[0] == QLatin1String("active")) {
        bool isNumber = false;
        // Base 0 accepts a 0x or leading-zero prefix: "active 0x2a" gives window 42, "active 42"
        // the same.
        const quint32 window = words[1].toUInt(&isNumber, 0);
        // A zero or unreadable window falls to the table lookup below, which has no "active"
        // entry, so the answer becomes Failed.
        if (isNumber && window != 0)
            return {TransferResult::Active, window};
    }
    // Anything not exactly in the table, including an empty answer, gives Failed with window 0.
    return {kWords.value(answer, TransferResult::Failed)};
}

Session waylandSession(const QString& running)
{
    // Exact, case-sensitive matches; an empty or other answer counts as WaylandUnknown.
    if (running == QLatin1String("running"))
        return Session::WaylandTargetRunning;
    if (running == QLatin1String("closed"))
        return Session::WaylandTargetClosed;
    return Session::WaylandUnknown;
}

namespace {
// What happened, as the teacher saw it; nothing of the clipboard.
QString cause(TransferResult outcome, const QString& target, Session session, int texts)
{
    // The three outcomes caused by her own action get their own sentence, which already names the
    // number of texts; all others fall through to the target-side sentence below.
    QString why;
    switch (outcome) {
    case TransferResult::MovedOn:
        why = QStringLiteral("Sie haben während der Übergabe weitergearbeitet");
        break;
    case TransferResult::Elsewhere:
        why = QStringLiteral("Während der Übergabe stand ein anderes Fenster vorn, etwa weil Sie hineingeklickt "
                             "haben");
        break;
    case TransferResult::Held:
        why = QStringLiteral("Während der Übergabe hielten Sie eine Taste wie Umschalt, Strg oder Alt gedrückt");
        break;
    default:
        break;
    }
    // Example: Held with texts 3 gives "...; die 3 Texte wurden deshalb nicht in „Name“
    // eingefügt."
    if (!why.isEmpty())
        return texts <= 1 ? QStringLiteral("%1; der Text wurde deshalb nicht in %2 eingefügt.").arg(why, target)
                          : QStringLiteral("%1; die %2 Texte wurden deshalb nicht in %3 eingefügt.")
                                .arg(why, QString::number(texts), target);

    QString what = QStringLiteral("Der Text ließ sich nicht an die Zielanwendung %1 übergeben.");
    // transferMessage reaches this function only under X11 or with the target closed under
    // Wayland; in the latter case the answer is reported as Missing, whatever the scripts said.
    if (session == Session::WaylandTargetClosed)
        outcome = TransferResult::Missing;
    // Active, Sent and Failed keep the generic sentence set above.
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
    // The target may have pasted the text, or what the other program put on the clipboard.
    case TransferResult::Taken:
        what = QStringLiteral("Während der Übergabe hat ein anderes Programm die Zwischenablage übernommen. Bitte "
                              "prüfen Sie das Dokument in %1: Der Text kann dort angekommen sein, aber auch der "
                              "Inhalt des anderen Programms.");
        break;
    case TransferResult::Unplaced:
        what = QStringLiteral("Der Text ließ sich nicht in die Zwischenablage legen: Die Grafikoberfläche "
                              "(X-Server) antwortete nicht rechtzeitig, etwa weil ein anderes Programm sie "
                              "blockierte. An die Zielanwendung %1 wurde deshalb nichts übergeben.");
        break;
    default:
        break;
    }
    what = what.arg(target);
    // texts counts the failed transfer together with those joined to it, so 2 adds the one later
    // text and 4 adds "Auch die 3 Texte".
    if (texts == 2)
        what += QStringLiteral(" Auch der Text, den Sie danach übernommen haben, wurde nicht eingefügt.");
    else if (texts > 2)
        what += QStringLiteral(" Auch die %1 Texte, die Sie danach übernommen haben, wurden nicht eingefügt.")
                    .arg(texts - 1);
    return what;
}

QString putBackCaption(int texts)
{
    // The notice text names the same caption as the button transferMessage offers, so both stay in
    // step.
    return texts <= 1 ? QStringLiteral("Text in die Zwischenablage") : QStringLiteral("Texte in die Zwischenablage");
}

// Where the texts lie now. Never on the clipboard is a text the display did not let on.
QString whereTheTextsLie(TransferResult outcome, int texts, bool onClipboard)
{
    if (onClipboard)
        return texts <= 1 ? QStringLiteral("Der Text liegt in der Zwischenablage; fügen Sie ihn im Dokument mit "
                                           "Strg+V ein.")
                          : QStringLiteral("Sie liegen in der Reihenfolge ihrer Übernahme in der Zwischenablage; "
                                           "fügen Sie sie im Dokument mit Strg+V ein.");
    // With Unplaced the text never reached the clipboard, so the sentence that it is "no longer"
    // there is left out.
    const QString gone = outcome == TransferResult::Unplaced
        ? QString()
        : (texts <= 1 ? QStringLiteral("Der Text liegt nicht mehr in der Zwischenablage; seither wurde etwas "
                                       "anderes kopiert. ")
                      : QStringLiteral("Die Texte liegen nicht mehr in der Zwischenablage; seither wurde etwas "
                                       "anderes kopiert. "));
    return gone
        + (texts <= 1 ? QStringLiteral("Mit „%1“ legen Sie ihn hinein und fügen ihn dann im Dokument mit Strg+V ein.")
                      : QStringLiteral("Mit „%1“ legen Sie sie in der Reihenfolge ihrer Übernahme hinein und fügen "
                                       "sie dann im Dokument mit Strg+V ein."))
              .arg(putBackCaption(texts));
}
}

std::optional<TransferMessage> transferMessage(TransferResult outcome, const QString& targetName, Session session,
                                               int texts, bool onClipboard)
{
    // Pasted is the only outcome without a message; every other outcome, Active and Sent included,
    // gets one.
    if (outcome == TransferResult::Pasted)
        return std::nullopt;
    const QString header = outcome == TransferResult::Taken ? QStringLiteral("Text vielleicht nicht übernommen")
                                                            : QStringLiteral("Text nicht übernommen");
    const QString target = QStringLiteral("„%1“").arg(targetName);
    const QString wayland =
        QStringLiteral("In einer Wayland-Sitzung kann dieses Programm die Fenster anderer Programme weder sehen "
                       "noch erreichen; die automatische Übernahme braucht eine X11-Sitzung (etwa „GNOME on "
                       "Xorg“, bei der Anmeldung zu wählen). Der Text liegt in der Zwischenablage; fügen Sie ihn "
                       "in %1 mit Strg+V ein oder ziehen Sie ihn mit der Maus hinüber.")
            .arg(target);
    // Both Wayland cases other than a closed target return before cause() and offer no put-back
    // button whatever onClipboard says, since their text states that the text lies on the
    // clipboard.
    if (session == Session::WaylandTargetRunning)
        return TransferMessage{header, wayland, {}};
    if (session == Session::WaylandUnknown)
        return TransferMessage{header,
                               QStringLiteral("Die Zielanwendung %1 ist nicht geöffnet, oder dieses Programm kann "
                                              "sie nicht erreichen. ")
                                       .arg(target)
                                   + wayland,
                               {}};
    // Reached under X11 and for a closed target under Wayland; the button caption is empty exactly
    // when the texts still lie on the clipboard.
    return TransferMessage{header,
                           cause(outcome, target, session, texts) + QLatin1Char(' ')
                               + whereTheTextsLie(outcome, texts, onClipboard),
                           onClipboard ? QString() : putBackCaption(texts)};
}

TransferMessage lateArrivalMessage(const QString& targetName, int texts)
{
    const QString target = QStringLiteral("„%1“").arg(targetName);
    // An empty putBack here means the notice offers no button.
    return {QStringLiteral("Text doch übernommen"),
            texts <= 1 ? QStringLiteral("Der Text ist doch noch in %1 angekommen.").arg(target)
                       : QStringLiteral("Die %1 Texte sind doch noch in %2 angekommen.")
                             .arg(QString::number(texts), target),
            {}};
}

bool isChoosableTarget(const QString& creator)
{
    // Only the report program is refused; this program's own creator and the Finder, which
    // trackedTarget refuses, pass here.
    return !same(creator, kReportProgramCreator);
}

}
