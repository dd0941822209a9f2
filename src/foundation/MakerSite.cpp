/*
 * Builds each address from the build's MAKER_HOST at compile time by joining string literals.
 */
#include "MakerSite.h"

namespace MakerSite {

QString address()
{
    return QStringLiteral(MAKER_HOST);
}

QUrl productPage()
{
    return QUrl(QStringLiteral("http://" MAKER_HOST "/p/kobalund/"));
}

QUrl bookPage()
{
    return QUrl(QStringLiteral("http://" MAKER_HOST "/p/kobalund-buch/"));
}

}
