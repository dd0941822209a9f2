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

// How a text goes to the target: the script to run and whether the text travels on
// the clipboard (the script then gets the target's name) or on the script's standard
// input (an argument could not hold a long text).
struct TransferRoute {
    QString script;
    bool viaClipboard = true;

    bool operator==(const TransferRoute&) const = default;
};

TransferRoute transferRoute(const QString& targetCreator, const QString& connectionType);

// Whether a program named by the user may serve as the target: the report program may not.
bool isChoosableTarget(const QString& creator);

}
