#include "link/TargetRules.h"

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

TransferRoute transferRoute(const QString& targetCreator, const QString& connectionType)
{
    const bool custom = same(connectionType, kCustomConnection);
    if (custom && same(targetCreator, "MSWD"))
        return {QStringLiteral("setSelectionMSWD"), false};
    if (custom && same(targetCreator, "C#+A"))
        return {QStringLiteral("setSelectionRT65"), false};
    if (!custom && same(targetCreator, "MSWD"))
        return {QStringLiteral("setSelectionWithPasteMSWD"), true};
    // 'BOBO' with the custom connection is pasted into like any other program.
    return {QStringLiteral("setSelectionWithPaste"), true};
}

bool isChoosableTarget(const QString& creator)
{
    return !same(creator, kReportProgramCreator);
}

}
