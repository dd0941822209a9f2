/*
 * Reads the database key from the resources folder, strips one trailing line end, and turns any
 * failure into a German message naming the file.
 */
#include "DatabaseKey.h"

#include "foundation/FailureReason.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>

DatabaseKey DatabaseKey::read()
{
    DatabaseKey result;
    QFile file(AppPaths::resourceFile(QStringLiteral("phrasedb.key")));
    QString reason;
    if (file.open(QIODevice::ReadOnly)) {
        result.m_key = file.readAll();
        if (file.error() != QFileDevice::NoError)
            reason = failureReason(file);
        // A line end added by an editor is not part of the key.
        if (result.m_key.endsWith('\n'))
            result.m_key.chop(1);
        // Checked after the \n, so a CRLF ending such as "key\r\n" loses both characters; a lone
        // \r goes as well.
        if (result.m_key.endsWith('\r'))
            result.m_key.chop(1);
        if (reason.isEmpty() && result.m_key.isEmpty())
            reason = QStringLiteral("Die Datei ist leer.");
    } else {
        reason = failureReason(file);
    }
    // On any failure the key is cleared, so a partial read never counts as a key.
    if (!reason.isEmpty()) {
        result.m_key.clear();
        result.m_problem = QStringLiteral("Der Schlüssel der Datenbank mit den Formulierungshilfen konnte nicht aus "
                                          "„%1“ gelesen werden: %2 Bitte installieren Sie das Programm neu.")
                               .arg(QDir::toNativeSeparators(file.fileName()), reason);
    }
    return result;
}
