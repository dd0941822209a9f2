#pragma once

#include <QString>

#include <optional>

// The rules of the target link that need no window: which frontmost program becomes
// the target, and how a text reaches the target. All comparisons ignore case.
namespace TargetRules {

inline constexpr char kOwnCreator[] = "QXMb";
inline constexpr char kReportProgramCreator[] = "QXMg";
// Spelled with one n, as the preferences files store it.
inline constexpr char kCustomConnection[] = "ConectCustom";

struct Target {
    QString creator;
    QString name;
};

// The program to take as the new target when it comes to the front; nothing for the
// report program, this program, the Finder and a program without a name. An office
// suite that names its process "soffice.bin" is stored under its product name.
std::optional<Target> trackedTarget(const QString& frontCreator, const QString& frontName);

// The script that hands a text on the clipboard to the target: it gets the target's
// name, brings the target's window to the front and pastes. A word processor's own
// insertion is reached that way too on this system.
QString transferScript(const QString& targetCreator, const QString& connectionType);

// Where a text on its way stands, as the scripts answered and the clipboard saw.
enum class TransferResult {
    Active,    // the target's window is in front, ready for the paste keys
    Sent,      // the paste keys went to it
    Pasted,    // the target fetched the text after the keys
    Missing,   // the target has no window open
    Inactive,  // its window did not come to the front
    Covered,   // another window of the target stands in front of its document
    Unfetched, // nothing fetched the text after the keys
    Taken,     // another program took the clipboard after the keys, before the target fetched
    Unplaced,  // the display did not let the text onto the clipboard in time; no keys went
    Failed,    // a script failed, timed out or gave an unknown answer
    // No keys went, so that nothing the teacher types reaches the document:
    MovedOn,   // she pressed a key, in any program, while the keys waited
    Elsewhere, // another window, one of this program's too, stood in front when the keys were due
    Held,      // she held a modifier key, which would have gone along with the keys
};

// A script's answer read once: "active WINDOW", "sent", "missing", "inactive",
// "covered", "elsewhere", "held"; anything else is a failure. window: with Active, the
// window in front.
struct ScriptAnswer {
    TransferResult result = TransferResult::Failed;
    quint32 window = 0;
};
ScriptAnswer readScriptAnswer(const QString& answer);

// Where a transfer ran. Under Wayland no other program's window can be seen or reached;
// whether the target's program runs at all is asked of the system (isRunning.sh).
enum class Session { X11, WaylandTargetRunning, WaylandTargetClosed, WaylandUnknown };

// The Wayland session as isRunning.sh answered for the target ("running", "closed",
// anything else when it could not tell).
Session waylandSession(const QString& running);

// The message of a transfer that ended otherwise than pasted, as the teacher reads it:
// the cause as she saw it, and where the texts lie. texts: how many transfers' texts
// lie joined on the clipboard, those handed over after it included. onClipboard: whether
// they still lie there; where not, the message offers the button that puts them back.
struct TransferMessage {
    QString header;
    QString text;
    QString putBack; // the button's caption; empty where it offers none
};
std::optional<TransferMessage> transferMessage(TransferResult outcome, const QString& targetName, Session session,
                                               int texts, bool onClipboard);

// The message of a transfer whose target fetched its texts after all, once its message
// had said otherwise.
TransferMessage lateArrivalMessage(const QString& targetName, int texts);

// Whether a program named by the user may serve as the target: the report program may not.
bool isChoosableTarget(const QString& creator);

}
