#pragma once

#include <QHash>
#include <QString>

// The main group of a desktop entry file ("[Desktop Entry]", as the desktop's menus
// read it): its keys, localised ones ("Name[de]") as they are written, with their
// values unescaped. The other groups ("[Desktop Action ...]") are left out.
class DesktopEntry {
public:
    // An unreadable file gives an entry without keys.
    static DesktopEntry read(const QString& path);
    static DesktopEntry parse(const QByteArray& text);

    QString value(const QString& key) const { return m_values.value(key); }
    // The name the desktop's menu shows in German: Name[de_DE], else Name[de], else Name.
    QString germanName() const;
    // Whether the desktop's menu lists the entry: a program that is neither hidden
    // (Hidden, an entry deleted by the user) nor kept out of menus (NoDisplay).
    bool isListedProgram() const;
    // The program whose windows the entry starts, named as their window class names it
    // (what target tracking sees): StartupWMClass, else the file name of the Exec
    // program with its first letter in upper case, the X convention for a class that
    // the program did not name itself. Empty when the entry names neither.
    QString programName() const;
    // The program file that Exec starts, as written there: a path, or a name to find on
    // the PATH. Empty when Exec names none.
    QString execProgram() const;

private:
    QHash<QString, QString> m_values;
};
