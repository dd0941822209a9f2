#include "link/ProcessScriptRunner.h"
#include "platform/AppPaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The script runner against small scripts of its own, and the creator table of the
// scripts the program ships.
class ScriptRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void result_data();
    void result();
    void timeOutEndsTheScriptAndItsChildren();
    void shippedScriptsAreInstalled();
    void creatorTable_data();
    void creatorTable();

private:
    void writeScript(const QString& name, const QByteArray& body, bool executable = true);

    QTemporaryDir m_appFolder;
};

void ScriptRunnerTest::init()
{
    QVERIFY(m_appFolder.isValid());
    QVERIFY(QDir(m_appFolder.path()).mkpath(QStringLiteral("Resources")));
    AppPaths::setApplicationFolder(m_appFolder.path());
}

void ScriptRunnerTest::cleanup()
{
    AppPaths::setApplicationFolder(QString());
}

void ScriptRunnerTest::writeScript(const QString& name, const QByteArray& body, bool executable)
{
    QFile file(AppPaths::resourceFile(name + QStringLiteral(".sh")));
    file.remove();
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/bash\n" + body + "\n");
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

void ScriptRunnerTest::result_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    // A transferred text must reach the script byte for byte, whatever shell syntax it holds.
    const QStringList tricky = {QStringLiteral("Jana's \"Zeugnis\""), QStringLiteral("$HOME `id` ; rm -rf x"),
                                QStringLiteral("Größe: Ä Ö Ü ß"), QStringLiteral("zwei\nZeilen"), QString()};
    QTest::newRow("arguments unchanged") << QByteArray("printf '[%s]' \"$@\"") << true << tricky << QByteArray()
                                         << QStringLiteral("[Jana's \"Zeugnis\"][$HOME `id` ; rm -rf x]"
                                                           "[Größe: Ä Ö Ü ß][zwei\nZeilen][]");
    QTest::newRow("one final line end removed") << QByteArray("printf 'QXMb\\n\\n'") << true << QStringList()
                                                << QByteArray() << QStringLiteral("QXMb\n");
    QTest::newRow("output without line end") << QByteArray("printf 'Mousepad'") << true << QStringList()
                                             << QByteArray() << QStringLiteral("Mousepad");
    QTest::newRow("failing script") << QByteArray("echo Mousepad; exit 3") << true << QStringList() << QByteArray()
                                    << QString();
    QTest::newRow("not executable") << QByteArray("echo Mousepad") << false << QStringList() << QByteArray()
                                    << QString();
    QTest::newRow("no input: at its end at once") << QByteArray("cat; echo ende") << true << QStringList()
                                                  << QByteArray() << QStringLiteral("ende");
    // Far beyond what one argument may hold (128 KiB on Linux).
    QString longText;
    while (longText.size() < 300 * 1024)
        longText += QStringLiteral("Größe: \"Ä\" $HOME `id`; zwei\nZeilen. ");
    QTest::newRow("long text on standard input")
        << QByteArray("cat") << true << QStringList() << longText.toUtf8() << longText;
    QTest::newRow("input left unread") << QByteArray("echo Mousepad") << true << QStringList() << longText.toUtf8()
                                       << QStringLiteral("Mousepad");
}

void ScriptRunnerTest::result()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, executable);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);

    writeScript(QStringLiteral("probe"), body, executable);
    ProcessScriptRunner runner;
    QCOMPARE(runner.run(QStringLiteral("probe"), arguments, input), expected);
    QCOMPARE(runner.run(QStringLiteral("missing"), arguments, input), QString());
    if (!input.isEmpty())
        return;

    // Started without waiting, the script answers the same, from the event loop.
    QStringList answers;
    const auto probe = runner.start(QStringLiteral("probe"), arguments, [&answers](const QString& result) {
        answers.append(result);
    });
    const auto missing = runner.start(QStringLiteral("missing"), arguments, [&answers](const QString& result) {
        answers.append(QStringLiteral("missing:") + result);
    });
    QVERIFY(answers.isEmpty());
    QTRY_COMPARE(answers.size(), 2);
    QVERIFY(answers.contains(expected));
    QVERIFY(answers.contains(QStringLiteral("missing:")));
}

void ScriptRunnerTest::timeOutEndsTheScriptAndItsChildren()
{
    const QString marker = m_appFolder.filePath(QStringLiteral("late"));
    // The child stands for a tool the script waits on; it must not outlive the time-out.
    writeScript(QStringLiteral("hang"), QByteArray("(sleep 1; touch \"$1\") & wait; echo done"));
    ProcessScriptRunner runner(200);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(runner.run(QStringLiteral("hang"), {marker}), QString());
    QVERIFY(timer.elapsed() < 900);
    QTest::qWait(1300);
    QVERIFY(!QFile::exists(marker));
}

void ScriptRunnerTest::shippedScriptsAreInstalled()
{
    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
    for (const char* name : {"getFrontprocess", "getFrontprocessname", "setSelectionMSWD", "setSelectionRT65",
                             "setSelectionWithPaste", "setSelectionWithPasteMSWD", "ChooseApp",
                             "getCreatorToProcName", "getWindowClass"}) {
        const QFileInfo script(AppPaths::resourceFile(QLatin1String(name) + QStringLiteral(".sh")));
        QVERIFY2(script.isFile() && script.isExecutable(), qPrintable(script.filePath()));
    }
}

void ScriptRunnerTest::creatorTable_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("creator");

    // Qt names the window class after the application name, in either spelling.
    QTest::newRow("this program") << QStringLiteral("zarazavur") << QStringLiteral("QXMb");
    QTest::newRow("this program, display name") << QStringLiteral("RA Zarazavur") << QStringLiteral("QXMb");
    QTest::newRow("this program, other case") << QStringLiteral("ZaraZavur") << QStringLiteral("QXMb");
    QTest::newRow("report program") << QStringLiteral("Kobalund 11") << QStringLiteral("QXMg");
    QTest::newRow("report program, lower case") << QStringLiteral("kobalund") << QStringLiteral("QXMg");
    QTest::newRow("any other program") << QStringLiteral("Mousepad") << QString();
    QTest::newRow("near miss") << QStringLiteral("zarazavur-alt") << QString();
    QTest::newRow("no name") << QString() << QString();
}

void ScriptRunnerTest::creatorTable()
{
    QFETCH(QString, program);
    QFETCH(QString, creator);

    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
    ProcessScriptRunner runner;
    QCOMPARE(runner.run(QStringLiteral("getCreatorToProcName"), {program}), creator);
}

QObject* makeScriptRunnerTest()
{
    return new ScriptRunnerTest;
}

#include "ScriptRunnerTest.moc"
