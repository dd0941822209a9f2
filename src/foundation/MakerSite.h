#pragma once

#include <QString>
#include <QUrl>

// The maker's web host (the build's MAKER_HOST) and the pages on it.
namespace MakerSite {
// The web address the link buttons show.
QString address();
// The product page, opened by the link buttons and "Internet-Support...".
QUrl productPage();
// The page about the printed phrase book, opened from the phrase-list print.
QUrl bookPage();
}
