/*
 * Tests the list of installed programs and the dialog that offers them. menuEntries writes desktop
 * entry files into a temporary folder with "user" and "system" subfolders, then compares what
 * InstalledPrograms::list returns from them, in order. dialogAnswers and iconsDrawn first arm
 * onNextModal with a callback, which inspects and answers the dialog while
 * ProgramChoiceDialog::choose runs. They then compare what choose returned or what the callback
 * recorded. All tests share m_folder, so files written by one remain for the next.
 */
#include "ModalDriver.h"
#include "link/InstalledPrograms.h"
#include "link/ProgramChoiceDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QIcon>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The target choice as the desktop's menu shows programs: the entries that are listed,
// by their German names and icons, this program's left out, and the dialog that offers
// them.
class ProgramListTest : public QObject {
    Q_OBJECT

private slots:
    void menuEntries();
    void dialogAnswers_data();
    void dialogAnswers();
    void iconsDrawn_data();
    void iconsDrawn();

private:
    void writeEntry(const QString& path, const QByteArray& keys);
    void writeFile(const QString& path, const QByteArray& content);

    // One temporary folder for the whole object, removed with it; menuEntries compares entry paths
    // relative to it.
    QTemporaryDir m_folder;
};

// Creates missing parent folders, so "kde/kwrite.desktop" works. Each entry also gets a "neu"
// action group whose Name and Exec belong to the action, not to the entry. A failed QVERIFY here
// marks the test failed but returns only from this helper.
void ProgramListTest::writeEntry(const QString& path, const QByteArray& keys)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\n" + keys + "\n[Desktop Action neu]\nName=Neues Fenster\nExec=neu\n");
}

// Like writeEntry, but writes the content as given, for icons and theme files.
void ProgramListTest::writeFile(const QString& path, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void ProgramListTest::menuEntries()
{
    const QString user = m_folder.filePath(QStringLiteral("user"));
    const QString system = m_folder.filePath(QStringLiteral("system"));
    // Every program entry needs Type=Application; web.desktop is written without this helper's
    // prefix, as Type=Link, and is expected to be left out.
    const auto app = [](const char* keys) { return QByteArray("Type=Application\n") + keys; };
    writeEntry(system + QStringLiteral("/org.xfce.mousepad.desktop"),
               app("Name=Mousepad\nName[de]=Texteditor Mousepad\nIcon=org.xfce.mousepad\nExec=mousepad %F"));
    writeEntry(system + QStringLiteral("/libreoffice-writer.desktop"),
               app("Name=Writer\nExec=lowriter %U\nStartupWMClass=libreoffice-writer"));
    // Same file name as the system entry: the expected list shows the user's copy,
    // "Textverarbeitung" from user/, and no system Writer.
    writeEntry(user + QStringLiteral("/libreoffice-writer.desktop"),
               app("Name=Writer\nName[de]=Textverarbeitung\nExec=lowriter %U\nStartupWMClass=libreoffice-writer"));
    writeEntry(system + QStringLiteral("/aepfel.desktop"), app("Name=Äpfel zählen\nExec=aepfel"));
    writeEntry(system + QStringLiteral("/abiword.desktop"), app("Name=AbiWord\nExec=abiword"));
    writeEntry(system + QStringLiteral("/gedit.desktop"), app("Name=gedit\nExec=gedit"));
    // Only a Name[de_DE] key here, yet the expected list names it "KWrite-Editor".
    writeEntry(system + QStringLiteral("/kde/kwrite.desktop"), app("Name=KWrite\nName[de_DE]=KWrite-Editor\nExec=kwrite"));
    writeEntry(system + QStringLiteral("/zebra.desktop"), app("Name=Zebra\nExec=zebra"));
    // Left out: kept out of menus, deleted by the user, not a program, nothing to start.
    writeEntry(system + QStringLiteral("/helper.desktop"), app("Name=Helfer\nExec=helfer\nNoDisplay=true"));
    writeEntry(system + QStringLiteral("/gone.desktop"), app("Name=Gelöscht\nExec=gone"));
    // Hidden=true in the user's copy removes the system entry of the same file name from the list
    // too.
    writeEntry(user + QStringLiteral("/gone.desktop"), app("Name=Gelöscht\nExec=gone\nHidden=true"));
    writeEntry(system + QStringLiteral("/web.desktop"), "Type=Link\nName=Webseite\nURL=https://example.org");
    writeEntry(system + QStringLiteral("/empty.desktop"), app("Name=Leer"));
    // This program however its entry names it: by its windows' class, by its file's name,
    // by a link under another name found on the PATH. Its handbook is another program's.
    const QString bin = m_folder.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    // A link named "zeugnisse" to this test executable; with bin put first on PATH, the Exec of
    // zeugnisse.desktop resolves to this program even behind "env LANG=...".
    QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), bin + QStringLiteral("/zeugnisse")));
    const QByteArray path = qgetenv("PATH");
    const QString applicationName = QCoreApplication::applicationName();
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    // The application name must match the StartupWMClass and Exec of zarazavur.desktop. The guard
    // restores PATH and the name when the test returns, also after a failed QCOMPARE.
    QCoreApplication::setApplicationName(QStringLiteral("zarazavur"));
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", path);
        QCoreApplication::setApplicationName(applicationName);
    });
    writeEntry(system + QStringLiteral("/zarazavur.desktop"),
               app("Name=RA Zarazavur\nExec=zarazavur %F\nStartupWMClass=zarazavur"));
    writeEntry(user + QStringLiteral("/eigene.desktop"), app("Name=Zeugnisse\nExec=/opt/zarazavur/bin/zarazavur"));
    writeEntry(system + QStringLiteral("/zeugnisse.desktop"),
               app("Name=Zeugnisse\nExec=env LANG=de_DE.UTF-8 zeugnisse"));
    // Its arguments name this program, but it stays in the expected list.
    writeEntry(system + QStringLiteral("/handbuch.desktop"),
               app("Name=Zarazavur-Handbuch\nExec=xdg-open /usr/share/doc/zarazavur/handbuch.pdf"));

    QStringList shown;
    // Each entry is flattened to "name|icon|relative path"; an empty middle field means the entry
    // had no Icon key.
    for (const ProgramEntry& program : InstalledPrograms::list({user, system}))
        shown.append(program.name + QLatin1Char('|') + program.icon + QLatin1Char('|')
                     + QDir(m_folder.path()).relativeFilePath(program.path));
    // Sorted as a German reader sorts: umlauts with their letters, case ignored.
    QCOMPARE(shown, (QStringList{QStringLiteral("AbiWord||system/abiword.desktop"),
                                 QStringLiteral("Äpfel zählen||system/aepfel.desktop"),
                                 QStringLiteral("gedit||system/gedit.desktop"),
                                 QStringLiteral("KWrite-Editor||system/kde/kwrite.desktop"),
                                 QStringLiteral("Texteditor Mousepad|org.xfce.mousepad|system/org.xfce.mousepad.desktop"),
                                 QStringLiteral("Textverarbeitung||user/libreoffice-writer.desktop"),
                                 QStringLiteral("Zarazavur-Handbuch||system/handbuch.desktop"),
                                 QStringLiteral("Zebra||system/zebra.desktop")}));
}

void ProgramListTest::dialogAnswers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");

    // The answer is what choose returns: the index of the chosen row (1 for a double click on the
    // second row, 0 for row 0 and OK), kOtherFile, or -1 when rejected.
    QTest::newRow("double click on a program") << QStringLiteral("double click") << 1;
    QTest::newRow("selected and OK") << QStringLiteral("ok") << 0;
    QTest::newRow("any other file") << QStringLiteral("other") << int(ProgramChoiceSeam::kOtherFile);
    QTest::newRow("cancelled") << QStringLiteral("cancel") << -1;
}

void ProgramListTest::dialogAnswers()
{
    QFETCH(QString, action);
    QFETCH(int, answer);

    // A real picture file, so that the first row's icon is not null; the second program has no
    // icon at all.
    const QString picture = m_folder.filePath(QStringLiteral("icon.png"));
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(picture));
    const QList<ProgramEntry> programs = {{QStringLiteral("Textverarbeitung"), picture, QStringLiteral("/a.desktop")},
                                          {QStringLiteral("Texteditor"), QString(), QStringLiteral("/b.desktop")}};

    QStringList rows;
    bool iconShown = false;
    // Runs once the dialog is shown inside choose. It records the rows and the first icon before
    // acting, since any action ends the dialog. A failed QVERIFY returns from this callback only.
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        auto* list = modal->findChild<QListWidget*>(QStringLiteral("programs"));
        QVERIFY(dialog && list);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Zielanwendung wählen..."));
        for (int row = 0; row < list->count(); ++row)
            rows.append(list->item(row)->text());
        iconShown = !list->item(0)->icon().isNull();
        if (action == QLatin1String("double click")) {
            const QRect row = list->visualItemRect(list->item(1));
            // The single click selects row 1 first; the double click on the same point then
            // answers with it.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        } else if (action == QLatin1String("ok")) {
            list->setCurrentRow(0);
            modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        } else if (action == QLatin1String("other")) {
            modal->findChild<QPushButton*>(QStringLiteral("otherFile"))->click();
        } else {
            dialog->reject();
        }
    });

    ProgramChoiceDialog choice;
    QCOMPARE(choice.choose(QStringLiteral("Zielanwendung wählen..."), QStringLiteral("Bitte wählen Sie:"), programs),
             answer);
    QCOMPARE(rows, (QStringList{QStringLiteral("Textverarbeitung"), QStringLiteral("Texteditor")}));
    QVERIFY(iconShown);
}

void ProgramListTest::iconsDrawn_data()
{
    QTest::addColumn<QString>("icon"); // a file of the test folder, or an icon of the desktop's theme
    QTest::newRow("picture file") << "blue.png";
    QTest::newRow("SVG file") << "blue.svg";
    // As many programs' icons are in the desktop's theme.
    QTest::newRow("theme icon only as SVG") << "blue-editor";
}

void ProgramListTest::iconsDrawn()
{
    QFETCH(QString, icon);
    // A plain blue 16×16 square, written both as a file of the folder and as the only icon of a
    // theme.
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                           "<rect width='16' height='16' fill='#0000ff'/></svg>";
    writeFile(m_folder.filePath(QStringLiteral("blue.svg")), svg);
    // The theme has a single scalable directory covering sizes 8 to 512, so "blue-editor" can only
    // be found there as an SVG.
    writeFile(m_folder.filePath(QStringLiteral("icons/svg-only/scalable/apps/blue-editor.svg")), svg);
    writeFile(m_folder.filePath(QStringLiteral("icons/svg-only/index.theme")),
              "[Icon Theme]\nName=svg-only\nDirectories=scalable/apps\n\n"
              "[scalable/apps]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(m_folder.filePath(QStringLiteral("blue.png"))));
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    // Search path and theme are replaced for this test. They are set back right after choose and
    // before the QCOMPARE, so a failing comparison leaves them restored.
    QIcon::setThemeSearchPaths({m_folder.filePath(QStringLiteral("icons"))});
    QIcon::setThemeName(QStringLiteral("svg-only"));
    // A name with a dot is a file of the test folder ("blue.png" becomes its full path); without
    // one it stays a theme name ("blue-editor").
    const QString name = icon.contains(QLatin1Char('.')) ? m_folder.filePath(icon) : icon;

    QColor centre;
    onNextModal([&](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>(QStringLiteral("programs"));
        QVERIFY(list);
        const QSize size = list->iconSize();
        // Draws the first icon at the list's icon size and reads its centre pixel; for a 32×32
        // size that is pixel (16, 16). Blue there shows that the icon was actually drawn.
        centre = list->item(0)->icon().pixmap(size).toImage().pixelColor(size.width() / 2, size.height() / 2);
        qobject_cast<QDialog*>(modal)->reject();
    });
    ProgramChoiceDialog choice;
    choice.choose(QStringLiteral("Zielanwendung wählen..."), QStringLiteral("Bitte wählen Sie:"),
                  {{QStringLiteral("Editor"), name, QStringLiteral("/editor.desktop")}});
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(searchPaths);
    QCOMPARE(centre, QColor(Qt::blue));
}

// Returns a new test object, which the caller owns and runs.
QObject* makeProgramListTest()
{
    return new ProgramListTest;
}

#include "ProgramListTest.moc"
