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

std::optional<QString> transferFailure(const QString& outcome, const QString& targetName, bool wayland)
{
    if (outcome == QLatin1String("pasted"))
        return std::nullopt;
    const QString target = QStringLiteral("„%1“").arg(targetName);
    if (wayland)
        return QStringLiteral("In einer Wayland-Sitzung kann dieses Programm die Fenster anderer Programme weder "
                              "sehen noch erreichen; die automatische Übernahme braucht eine X11-Sitzung (etwa "
                              "„GNOME on Xorg“, bei der Anmeldung zu wählen). Der Text liegt in der "
                              "Zwischenablage; fügen Sie ihn in %1 mit Strg+V ein oder ziehen Sie ihn mit der "
                              "Maus hinüber.")
            .arg(target);
    QString what;
    if (outcome == QLatin1String("missing"))
        what = QStringLiteral("Die Zielanwendung %1 ist nicht geöffnet.");
    else if (outcome == QLatin1String("inactive"))
        what = QStringLiteral("Das Fenster der Zielanwendung %1 ließ sich nicht nach vorn holen.");
    else
        what = QStringLiteral("Der Text ließ sich nicht an die Zielanwendung %1 übergeben.");
    return what.arg(target)
        + QStringLiteral(" Der Text liegt in der Zwischenablage; fügen Sie ihn dort mit Strg+V ein.");
}

bool isChoosableTarget(const QString& creator)
{
    return !same(creator, kReportProgramCreator);
}

}
