/*
 * Runs ProcessScriptRunner against small bash scripts written into a temporary application folder,
 * and against the scripts installed in the folder named by ZARAZAVUR_APP_DIR. init points AppPaths
 * at that temporary folder's Resources before each test and cleanup resets it, so writeScript's
 * files land where the runner looks a name up with ".sh" added. The tests of installed scripts
 * point AppPaths at ZARAZAVUR_APP_DIR themselves, so they need that variable set to a built
 * application. Each data function feeds its rows through QFETCH into the test of the same name.
 * The window tests either pipe prepared listing lines into chooseWindow or run listWindows.sh with
 * scripts named xprop and xwininfo placed first on PATH.
 */
#include "link/ProcessScriptRunner.h"
#include "platform/AppPaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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
    void windowChoice_data();
    void windowChoice();
    void windowNames_data();
    void windowNames();
    void processRuns_data();
    void processRuns();

private:
    void writeScript(const QString& name, const QByteArray& body, bool executable = true);

    // One folder for the whole test object: it is created with the object and outlives each test
    // function, so a script written by an earlier row stays until writeScript replaces it by name.
    QTemporaryDir m_appFolder;
};

void ScriptRunnerTest::init()
{
    QVERIFY(m_appFolder.isValid());
    // mkpath also succeeds when Resources is already there, which it is from the second test on,
    // because the folder lives as long as the test object.
    QVERIFY(QDir(m_appFolder.path()).mkpath(QStringLiteral("Resources")));
    AppPaths::setApplicationFolder(m_appFolder.path());
}

void ScriptRunnerTest::cleanup()
{
    // Resets AppPaths after every test, so each test must set the folder it needs, either through
    // init or by itself.
    AppPaths::setApplicationFolder(QString());
}

void ScriptRunnerTest::writeScript(const QString& name, const QByteArray& body, bool executable)
{
    QFile file(AppPaths::resourceFile(name + QStringLiteral(".sh")));
    // Removing the file first matters: opening an existing file for writing truncates it but keeps
    // its permissions, so a "not executable" row after an executable one would otherwise inherit
    // the execute bit.
    file.remove();
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The shebang names bash, so the bodies may use bash syntax such as [[ ]]. The added line end
    // closes the last command.
    file.write("#!/bin/bash\n" + body + "\n");
    file.close();
    // Only the owner's execute bit is added. The "not executable" row leaves it off and expects an
    // empty result from a script that cannot be started.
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
    // printf repeats its format once per argument, so each argument comes back in brackets. The
    // empty last one shows as [] and the embedded newline stays inside its brackets, which shows
    // that no argument was split, quoted, expanded or dropped.
    QTest::newRow("arguments unchanged") << QByteArray("printf '[%s]' \"$@\"") << true << tricky << QByteArray()
                                         << QStringLiteral("[Jana's \"Zeugnis\"][$HOME `id` ; rm -rf x]"
                                                           "[Größe: Ä Ö Ü ß][zwei\nZeilen][]");
    // The script prints two line ends and the expected text keeps one, so the runner removes
    // exactly one trailing newline rather than trimming all white space.
    QTest::newRow("one final line end removed") << QByteArray("printf 'QXMb\\n\\n'") << true << QStringList()
                                                << QByteArray() << QStringLiteral("QXMb\n");
    QTest::newRow("output without line end") << QByteArray("printf 'Mousepad'") << true << QStringList()
                                             << QByteArray() << QStringLiteral("Mousepad");
    // Exit status 3 makes the output count for nothing, even though the script printed a whole
    // line.
    QTest::newRow("failing script") << QByteArray("echo Mousepad; exit 3") << true << QStringList() << QByteArray()
                                    << QString();
    QTest::newRow("not executable") << QByteArray("echo Mousepad") << false << QStringList() << QByteArray()
                                    << QString();
    // cat must see end of file at once. If standard input stayed open, cat would block until the
    // time-out and the row would get an empty result instead of "ende".
    QTest::newRow("no input: at its end at once") << QByteArray("cat; echo ende") << true << QStringList()
                                                  << QByteArray() << QStringLiteral("ende");
    // Far beyond what one argument may hold (128 KiB on Linux).
    QString longText;
    // Grows in whole repeats until the text holds at least 300 * 1024 = 307200 characters. As
    // UTF-8 it is longer still, since each umlaut and ß takes two bytes.
    while (longText.size() < 300 * 1024)
        longText += QStringLiteral("Größe: \"Ä\" $HOME `id`; zwei\nZeilen. ");
    // cat echoes its input, so the result equals the text only if every byte written to standard
    // input comes back unchanged.
    QTest::newRow("long text on standard input")
        << QByteArray("cat") << true << QStringList() << longText.toUtf8() << longText;
    // The script exits without reading any of the long input. Its output must still come back, not
    // fail on the bytes left unwritten.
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
    // The same arguments given to a name with no script in Resources yield an empty string, the
    // same as a failing script.
    QCOMPARE(runner.run(QStringLiteral("probe"), arguments, input), expected);
    QCOMPARE(runner.run(QStringLiteral("missing"), arguments, input), QString());
    // start takes no input argument, so the asynchronous half runs only for rows without input.
    if (!input.isEmpty())
        return;

    // Started without waiting, the script answers the same, from the event loop.
    QStringList answers;
    // The handles are kept in named variables, so both scripts stay started until the function
    // returns.
    const auto probe = runner.start(QStringLiteral("probe"), arguments, [&answers](const QString& result) {
        answers.append(result);
    });
    const auto missing = runner.start(QStringLiteral("missing"), arguments, [&answers](const QString& result) {
        answers.append(QStringLiteral("missing:") + result);
    });
    // start returns before either callback has run; the answers come only from the event loop.
    QVERIFY(answers.isEmpty());
    // QTRY_COMPARE spins the event loop until both callbacks have run, up to its default of five
    // seconds.
    QTRY_COMPARE(answers.size(), 2);
    // The two scripts may finish in either order, so the answers are looked up with contains
    // rather than by index.
    QVERIFY(answers.contains(expected));
    QVERIFY(answers.contains(QStringLiteral("missing:")));
}

void ScriptRunnerTest::timeOutEndsTheScriptAndItsChildren()
{
    // The marker lies in the application folder, outside Resources. The script's background child
    // creates it only if it lives longer than three seconds.
    const QString marker = m_appFolder.filePath(QStringLiteral("late"));
    // The child stands for a tool the script waits on; it must not outlive the time-out.
    writeScript(QStringLiteral("hang"), QByteArray("(sleep 3; touch \"$1\") & wait; echo done"));
    // The argument gives this runner a short time-out, well below the 2500 ms allowed below.
    ProcessScriptRunner runner(200);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(runner.run(QStringLiteral("hang"), {marker}), QString());
    // Waiting for the child would take its 3 s; the rest is room for a busy machine.
    QVERIFY(timer.elapsed() < 2500);
    // 3300 ms is longer than the child's three-second sleep, so if any part of it had survived,
    // the marker would exist by now.
    QTest::qWait(3300);
    QVERIFY(!QFile::exists(marker));
}

void ScriptRunnerTest::shippedScriptsAreInstalled()
{
    // Points at the built application's folder. cleanup resets it after the test.
    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
    for (const char* name : {"getFrontprocess", "getFrontprocessname", "setSelectionMSWD", "setSelectionRT65",
                             "setSelectionWithPaste", "setSelectionWithPasteMSWD", "ChooseApp",
                             "getCreatorToProcName", "getWindowClass", "listWindows", "chooseWindow",
                             "sendPasteKeys"}) {
        const QFileInfo script(AppPaths::resourceFile(QLatin1String(name) + QStringLiteral(".sh")));
        // QVERIFY2 names the path of the first script that is missing or not executable.
        QVERIFY2(script.isFile() && script.isExecutable(), qPrintable(script.filePath()));
    }
    // The paste keys' tool of their own.
    const QFileInfo tool(AppPaths::resourceFile(QStringLiteral("heldModifiers")));
    QVERIFY2(tool.isFile() && tool.isExecutable(), qPrintable(tool.filePath()));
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
    // A name that is not in the table gives an empty creator.
    QTest::newRow("any other program") << QStringLiteral("Mousepad") << QString();
    // A suffix joined by a hyphen is no match, so the table does not compare by prefix.
    QTest::newRow("near miss") << QStringLiteral("zarazavur-alt") << QString();
    QTest::newRow("no name") << QString() << QString();
}

void ScriptRunnerTest::creatorTable()
{
    QFETCH(QString, program);
    QFETCH(QString, creator);

    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
    ProcessScriptRunner runner;
    // The name goes in as the only argument, and the script's whole output, less one line end, is
    // the creator.
    QCOMPARE(runner.run(QStringLiteral("getCreatorToProcName"), {program}), creator);
}

void ScriptRunnerTest::windowChoice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<QString>("chosen");

    // The lines listWindows.sh prints, topmost first: id, override-redirect, map state,
    // hidden by the window manager, width, height, type, the window it belongs to or own,
    // instance, class.
    const auto window = [](const char* id, const char* instance, const char* cls, const char* map = "IsViewable",
                           const char* shown = "shown", const char* size = "640\t480",
                           const char* type = "_NET_WM_WINDOW_TYPE_NORMAL", const char* override = "no",
                           const char* transient = "own") {
        // The fields are joined with tabs in the listing's order, which differs from the parameter
        // order: override comes before map, and size already carries two tab-separated fields. The
        // defaults describe an ordinary, visible, normal window of its own, so each row changes
        // only what it tests.
        return QString::asprintf("%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s", id, override, map, shown, size, type,
                                 transient, instance, cls);
    };
    // front and behind share instance and class, so only their place in the list decides which one
    // is chosen.
    const QString other = window("0x100", "gedit", "Gedit");
    const QString front = window("0x201", "mousepad", "Mousepad");
    const QString behind = window("0x202", "mousepad", "Mousepad");

    // front precedes behind in the list, and the list is topmost first, so 0x201 is expected.
    QTest::newRow("the one worked in last, not the first opened")
        << "Mousepad" << QStringList{other, front, behind} << "0x201";
    // Uppercase name against a lowercase instance: the match ignores case.
    QTest::newRow("by instance name, ignoring case") << "MOUSEPAD" << QStringList{behind} << "0x202";
    // The instance is empty and the name holds a quote, a backslash, a blank and non-ASCII
    // letters, so the match goes by the class field and compares the text literally.
    QTest::newRow("by class name, name with blanks and quotes")
        << "Zeugnis \"Ä\\ö\" ßé" << QStringList{other, window("0x300", "", "Zeugnis \"Ä\\ö\" ßé")} << "0x300";
    // A prefix of the class is no match.
    QTest::newRow("matched whole") << "Mouse" << QStringList{front} << "";
    QTest::newRow("not open") << "Kwrite" << QStringList{other, front} << "";
    // An empty list reaches the script as no input at all, and the answer is empty.
    QTest::newRow("none open") << "Mousepad" << QStringList() << "";
    // An empty name matches nothing, even with a window present.
    QTest::newRow("no name") << "" << QStringList{front} << "";
    // Unmapped and hidden by the window manager, the topmost window is still chosen: a minimised
    // window counts.
    QTest::newRow("minimised") << "Mousepad"
                               << QStringList{other, window("0x203", "mousepad", "Mousepad", "IsUnMapped", "hidden"),
                                              behind}
                               << "0x203";
    // IsUnviewable together with hidden is chosen in the same way.
    QTest::newRow("on another desktop")
        << "Mousepad" << QStringList{window("0x204", "mousepad", "Mousepad", "IsUnviewable", "hidden"), behind}
        << "0x204";
    // Override-redirect "yes" marks 0x205 as a helper, so the next window down is chosen.
    QTest::newRow("helper: override-redirect")
        << "Mousepad"
        << QStringList{window("0x205", "mousepad", "Mousepad", "IsViewable", "shown", "640\t480",
                              "_NET_WM_WINDOW_TYPE_NORMAL", "yes"),
                       behind}
        << "0x202";
    // Unmapped but not hidden is passed over, unlike the minimised row.
    QTest::newRow("helper: unmapped, not hidden")
        << "Mousepad" << QStringList{window("0x206", "mousepad", "Mousepad", "IsUnMapped"), behind} << "0x202";
    // A 1x1 window is passed over; the default 640x480 passes.
    QTest::newRow("helper: 1x1 drag window")
        << "Mousepad" << QStringList{window("0x207", "mousepad", "Mousepad", "IsViewable", "shown", "1\t1"), behind}
        << "0x202";
    // A window only three pixels high is passed over, however wide it is.
    QTest::newRow("helper: a strip") << "Mousepad"
                                     << QStringList{window("0x208", "mousepad", "Mousepad", "IsViewable", "shown",
                                                           "1280\t3"),
                                                    behind}
                                     << "0x202";
    // A utility type is passed over, while the dialog row below is taken.
    QTest::newRow("helper: utility window")
        << "Mousepad"
        << QStringList{window("0x209", "mousepad", "Mousepad", "IsViewable", "shown", "640\t480",
                              "_NET_WM_WINDOW_TYPE_UTILITY"),
                       behind}
        << "0x202";
    // A dialog that is its own window counts; the next row gives the dialog an owner, and then it
    // is passed over.
    QTest::newRow("dialog counts")
        << "Mousepad"
        << QStringList{window("0x20a", "mousepad", "Mousepad", "IsViewable", "shown", "400\t300",
                              "_NET_WM_WINDOW_TYPE_DIALOG"),
                       behind}
        << "0x20a";
    // The paste keys would go to its search field rather than into the document.
    QTest::newRow("a dialog of a document is passed over")
        << "Mousepad"
        << QStringList{window("0x20c", "mousepad", "Mousepad", "IsViewable", "shown", "400\t300",
                              "_NET_WM_WINDOW_TYPE_DIALOG", "no", "0x202"),
                       behind}
        << "0x202";
    // "-" stands for a window with no type and counts like a normal one.
    QTest::newRow("no type counts") << "Mousepad"
                                    << QStringList{window("0x20b", "mousepad", "Mousepad", "IsViewable", "shown",
                                                          "640\t480", "-"),
                                                   behind}
                                    << "0x20b";
    // The stored office name matches a window whose instance and class are different names.
    QTest::newRow("office suite by its stored name")
        << "OpenOffice.org" << QStringList{other, window("0x400", "libreoffice", "libreoffice-writer")} << "0x400";
    QTest::newRow("office suite, binary's name")
        << "OpenOffice.org" << QStringList{window("0x401", "soffice.bin", "Soffice.bin")} << "0x401";
    // The asterisk is compared as a plain character, so it matches nothing.
    QTest::newRow("a name with pattern characters is no pattern")
        << "Mouse*" << QStringList{front} << "";
}

void ScriptRunnerTest::windowChoice()
{
    QFETCH(QString, name);
    QFETCH(QStringList, windows);
    QFETCH(QString, chosen);

    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
    ProcessScriptRunner runner;
    // Every line ends with a newline, the last one too. An empty list sends no input rather than a
    // lone newline.
    const QByteArray list = windows.isEmpty() ? QByteArray() : (windows.join(QLatin1Char('\n')) + u'\n').toUtf8();
    QCOMPARE(runner.run(QStringLiteral("chooseWindow"), {name}, list), chosen);
}

void ScriptRunnerTest::windowNames_data()
{
    // The WM_CLASS bytes as xprop prints them, and the names listWindows.sh gives.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("names");
    // Each row pairs the hex text xprop would print with the instance and class, tab-separated,
    // that listWindows.sh is expected to give.
    QTest::newRow("instance and class") << QByteArray("0x6d, 0x6f, 0x0, 0x4d, 0x6f, 0x0") << "mo\tMo";
    QTest::newRow("letters beyond ASCII, quote and backslash")
        << QByteArray("0x7a, 0x0, 0xc3, 0xa4, 0x22, 0x5c, 0x6e, 0x0") << "z\tä\"\\n";
    // In these four rows a control character in either name leaves both names empty, only the tab
    // between them.
    QTest::newRow("a newline in the class") << QByteArray("0x6d, 0x0, 0x4d, 0xa, 0x30, 0x0") << "\t";
    QTest::newRow("a tab in the instance") << QByteArray("0x6d, 0x9, 0x6f, 0x0, 0x4d, 0x0") << "\t";
    QTest::newRow("an escape character") << QByteArray("0x6d, 0x0, 0x1b, 0x5b, 0x0") << "\t";
    QTest::newRow("delete") << QByteArray("0x6d, 0x0, 0x7f, 0x0") << "\t";
    // Without a zero byte at the end, the instance is still taken and the class is empty.
    QTest::newRow("no zero byte at the end") << QByteArray("0x6d, 0x6f") << "mo\t";

    // Only the first 512 bytes are read.
    const auto hex = [](const QByteArray& property) {
        QByteArrayList bytes;
        for (const char byte : property)
            bytes += "0x" + QByteArray::number(uchar(byte), 16);
        return bytes.join(", ");
    };
    // 255 + 1 + 255 + 1 = 512 bytes, exactly the limit, so both names come through whole.
    const QByteArray a255(255, 'a');
    const QByteArray b255(255, 'b');
    QTest::newRow("names filling the bytes read")
        << hex(a255 + '\0' + b255 + '\0') << QString::fromLatin1(a255 + '\t' + b255);
    // 2 + 1 + 600 + 1 bytes: the class runs past the limit before its zero, and it is dropped
    // rather than shortened.
    QTest::newRow("a class going on beyond the bytes read")
        << hex("mo" + QByteArray(1, '\0') + QByteArray(600, 'M') + '\0') << "mo\t";
    // The instance alone is longer than 512 bytes, so neither name survives.
    QTest::newRow("an instance going on beyond them") << hex(QByteArray(600, 'm') + '\0' + "Mo" + '\0') << "\t";
}

void ScriptRunnerTest::windowNames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, names);
    // xprop and xwininfo stand-ins describe one window, whose class is the row's bytes.
    QTemporaryDir tools;
    // Writes an executable script of the given name into the folder that goes first on PATH.
    const auto tool = [&tools](const QString& name, const QByteArray& output) {
        QFile file(QDir(tools.path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The script fails for any call that has -root among its arguments and otherwise prints
        // the fixed text. That text sits inside single quotes, and none of the rows' hex strings
        // contains one.
        file.write("#!/bin/bash\n[[ \" $* \" == *\" -root \"* ]] && exit 1\nprintf '%s\\n' '" + output + "'\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    };
    tool(QStringLiteral("xprop"), "WM_CLASS:" + bytes);
    // This output gives the size, map state and override values that the expected line below
    // carries.
    tool(QStringLiteral("xwininfo"), "  Width: 640\n  Height: 480\n  Map State: IsViewable\n  Override Redirect State: no");
    QProcess list;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Putting the folder first on PATH makes listWindows.sh find these scripts before any
    // installed tools of the same names.
    environment.insert(QStringLiteral("PATH"), tools.path() + u':' + environment.value(QStringLiteral("PATH")));
    list.setProcessEnvironment(environment);
    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
    // Lists the single window 0x1 given as the argument.
    list.start(AppPaths::resourceFile(QStringLiteral("listWindows.sh")), {QStringLiteral("0x1")});
    // Five seconds is the bound for the script; a timed-out run fails here rather than at the
    // comparison.
    QVERIFY(list.waitForFinished(5000));

    // The type is "-" and the owner "own" because the xprop script prints only WM_CLASS, with no
    // type or transient property.
    QCOMPARE(QString::fromUtf8(list.readAllStandardOutput()),
             QStringLiteral("0x1\tno\tIsViewable\tshown\t640\t480\t-\town\t") + names + u'\n');
}

void ScriptRunnerTest::processRuns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("answer");

    // This test runs as a process of this name.
    QTest::newRow("running") << "link_test" << "running";
    // The process name is matched regardless of case.
    QTest::newRow("ignoring case") << "LINK_Test" << "running";
    // A prefix of the process name gives "closed", so the name must match whole.
    QTest::newRow("matched whole") << "link" << "closed";
    // The dot is taken literally, not as "any character".
    QTest::newRow("a name with pattern characters is no pattern") << "l.nk_test" << "closed";
    // An unbalanced bracket gives "closed", just like a name that does not match.
    QTest::newRow("a bracket") << "link_test(" << "closed";
}

void ScriptRunnerTest::processRuns()
{
    QFETCH(QString, name);
    QFETCH(QString, answer);

    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
    ProcessScriptRunner runner;
    // The script answers with the word "running" or "closed", which the runner passes on less its
    // line end.
    QCOMPARE(runner.run(QStringLiteral("isRunning"), {name}), answer);
}

// Returns a new test object that the caller owns and runs.
QObject* makeScriptRunnerTest()
{
    return new ScriptRunnerTest;
}

#include "ScriptRunnerTest.moc"
