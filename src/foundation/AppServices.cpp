/*
 * Keeps the most recently constructed implementation reachable through instance() until it is
 * destroyed.
 */
#include "AppServices.h"

namespace {
AppServices* g_services = nullptr;
}

AppServices::AppServices()
{
    g_services = this;
}

AppServices::~AppServices()
{
    // An older instance dying leaves the current one in place.
    if (g_services == this)
        g_services = nullptr;
}

AppServices* AppServices::instance()
{
    return g_services;
}

bool AppServices::SavePrefs(const PreferencesClass& prefs)
{
    QString error;
    if (WritePrefs(prefs, &error))
        return true;
    ShowOKDialog(QStringLiteral("Einstellungen nicht gesichert"), error, QString());
    return false;
}
