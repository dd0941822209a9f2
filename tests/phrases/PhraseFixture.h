#pragma once

#include "PhraseGroups.h"
#include "TestPlatform.h"
#include "foundation/PreferencesClass.h"
#include "phrases/PhraseLibrary.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A temporary application folder with its key file, and a phrase library working
// on it through the test doubles of the platform.
class PhraseFixture {
public:
    static inline const QByteArray kKey = "test*Schluessel";

    PhraseFixture()
    {
        AppPaths::setApplicationFolder(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("Resources"));
        writeFile(dir.filePath(QStringLiteral("Resources/phrasedb.key")), kKey);
        library = std::make_unique<PhraseLibrary>(test.platform(), prefs);
    }
    PhraseFixture(const PhraseFixture&) = delete;
    PhraseFixture& operator=(const PhraseFixture&) = delete;

    QString path(const QString& name) const { return dir.filePath(name); }
    QString databasePath() const { return path(PhraseLibrary::kDefaultDatabaseName); }

    // The default database, new and empty, open in the library.
    void createDatabase()
    {
        QVERIFY(library->CreateDB(PhraseLibrary::kDefaultDatabaseName, true, true, true, true));
    }

    void addGroups(const QList<PhraseGroup>& groups) { QVERIFY(insertPhraseGroups(*library, groups)); }

    // The first column of every row of a statement, joined by "|".
    QString select(const QByteArray& sql)
    {
        SqlQuery query = library->pSentenceDB.query(sql);
        QStringList values;
        while (query.next())
            values.append(query.text(0));
        return values.join(u'|');
    }

    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The bytes of a file; empty for a folder or a file that is not there.
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    TestPlatform test;
    PreferencesClass prefs;
    std::unique_ptr<PhraseLibrary> library;
};
