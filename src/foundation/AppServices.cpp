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
    if (g_services == this)
        g_services = nullptr;
}

AppServices* AppServices::instance()
{
    return g_services;
}
