#include "link/DesktopEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// The string escapes of a value: \s, \n, \t, \r and \\.
QString unescaped(QStringView value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case 's': result += u' '; break;
        case 'n': result += u'\n'; break;
        case 't': result += u'\t'; break;
        case 'r': result += u'\r'; break;
        default: result += value[i]; break;
        }
    }
    return result;
}

// The words of an Exec line: blanks divide them except inside double quotes, where a
// backslash takes the next character as it is.
QStringList execWords(const QString& exec)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted && c == u'\\' && i + 1 < exec.size()) {
            word += exec[++i];
        } else if (c == u'"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && c.isSpace()) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

}

DesktopEntry DesktopEntry::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

DesktopEntry DesktopEntry::parse(const QByteArray& text)
{
    DesktopEntry entry;
    bool inMainGroup = false;
    for (const QString& rawLine : QString::fromUtf8(text).split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (entry.m_values.contains(key))
            continue;
        entry.m_values.insert(key, unescaped(QStringView(line).mid(equals + 1).trimmed()));
    }
    return entry;
}

QString DesktopEntry::germanName() const
{
    for (const char* key : {"Name[de_DE]", "Name[de]"}) {
        const QString name = value(QLatin1String(key));
        if (!name.isEmpty())
            return name;
    }
    return value(QStringLiteral("Name"));
}

bool DesktopEntry::isListedProgram() const
{
    const auto isTrue = [this](const char* key) { return value(QLatin1String(key)) == QLatin1String("true"); };
    return value(QStringLiteral("Type")) == QLatin1String("Application") && !isTrue("NoDisplay")
        && !isTrue("Hidden");
}

QString DesktopEntry::programName() const
{
    const QString windowClass = value(QStringLiteral("StartupWMClass")).trimmed();
    if (!windowClass.isEmpty())
        return windowClass;
    QString program = QFileInfo(execProgram()).fileName();
    if (!program.isEmpty())
        program[0] = program[0].toUpper();
    return program;
}

QString DesktopEntry::execProgram() const
{
    const QStringList words = execWords(value(QStringLiteral("Exec")));
    qsizetype i = 0;
    // "env NAME=value program": the program comes after the settings.
    if (i < words.size() && QFileInfo(words[i]).fileName() == QLatin1String("env")) {
        ++i;
        while (i < words.size() && words[i].contains(u'='))
            ++i;
    }
    return words.value(i);
}
