#pragma once

class QCoreApplication;

// Qt's own German texts (Debian's qt6-translations-l10n): the standard buttons, the
// file, print and page-setup dialogs and the context menus of text fields speak German
// whatever language the session has, like every text of the program.
namespace GermanQtTexts {
// False when the translation is not installed; Qt then falls back to English.
bool install(QCoreApplication& application);
}
