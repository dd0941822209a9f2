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

// What to tell the teacher when the transfer script answered otherwise than "pasted"
// (its outcomes: setSelectionWithPaste.sh; empty when it failed or timed out): the
// text of the message, which also says that the text waits on the clipboard. Nothing
// after a paste. Under Wayland no other program's window can be reached, which the
// message then says instead.
std::optional<QString> transferFailure(const QString& outcome, const QString& targetName, bool wayland);

// Whether a program named by the user may serve as the target: the report program may not.
bool isChoosableTarget(const QString& creator);

}
