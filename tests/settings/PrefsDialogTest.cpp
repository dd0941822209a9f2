/*
 * Tests the preferences dialog against a TestApp fixture with platform doubles and a temporary
 * application folder that holds three one-record phrase databases. initTestCase writes a key file
 * and creates the databases once. init builds a fresh app, opens phrases.fhd, sets Mousepad as the
 * target and takes the phrase window. cleanup deletes the dialog, the window and the app, and
 * clears the folder setting. Each test drives the dialog from PrefsDialog::instance, then saves or
 * cancels. It then checks the in-memory preferences, the preferences file read back, the phrase
 * window, and the database's connection serial, which changes only when the database is reopened.
 */
#include "FileSizeLimit.h"
#include "TestApp.h"
#include "app/App.h"
#include "browser/ListBox.h"
#include "browser/SentenceWindow.h"
#include "controls/ExtendedEditField.h"
#include "controls/Menu.h"
#include "foundation/PreferencesClass.h"
#include "foundation/PreferencesFile.h"
#include "foundation/VersionInfo.h"
#include "phrases/PhraseLibrary.h"
#include "platform/AppPaths.h"
#include "settings/PrefsDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace {

// One phrase group per database file, each in a super category of its own, so that the
// phrase window's first phrase tells which file is open.
struct FixtureDatabase {
    const char* path; // relative to the application folder
    const char* superCategory;
    // phrase is the record's text in the default address form; duPhrase is the same sentence in
    // the Du form, which the lists show once the Du option is saved.
    const char* phrase;
    const char* duPhrase;
};

// Each entry becomes one database file in initTestCase; tests choose among them by path.
const FixtureDatabase kDatabases[] = {
    {"phrases.fhd", "Arbeitsverhalten", "_ zeigt Interesse.", "Du zeigst Interesse."},
    {"other.fhd", "Sozialverhalten", "_ hilft anderen.", "Du hilfst anderen."},
    // Same name as the first, outside the application's folder.
    {"elsewhere/phrases.fhd", "Lernverhalten", "_ arbeitet ausdauernd.", "Du arbeitest ausdauernd."},
};

// Reads the preferences from the file on disk, apart from the in-memory object, so a test can tell
// what was actually written. The first-launch flag that read sets is not used.
std::unique_ptr<PreferencesClass> prefsFile()
{
    bool firstLaunch = false;
    return PreferencesFile().read(&firstLaunch);
}

} // namespace

class PrefsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsAsLaidOut_data();
    void controlsAsLaidOut();
    void openingAndSavingRoundTrip_data();
    void openingAndSavingRoundTrip();
    void savingLocksTheLinkAndUpdatesThePhraseWindow();
    void cancelKeepsOnlyTheChosenTarget();
    void thisProgramIsNoTarget_data();
    void thisProgramIsNoTarget();
    void addressFormSwitchReloadsTheListsInDuForm();
    void unwritablePreferencesAreToldOnce();
    void databaseChoiceReopensTheChosenFile_data();
    void databaseChoiceReopensTheChosenFile();
    void unopenableDatabaseFallsBackToThePreviousOne();
    void menuItemShowsTheOneDialog();

private:
    App& app() { return m_fixture->app(); }
    PreferencesClass& prefs() { return *app().pPrefs; }
    // Resolves a path against the temporary application folder, which is where the fixture
    // databases live.
    QString appFile(const QString& relative) const { return QDir(m_appFolder.path()).filePath(relative); }
    // An empty list yields an empty string, so a check on an empty window fails on the value
    // instead of dereferencing a missing item.
    QString firstPhrase() const;
    // Clicks "Sichern" and waits until the dialog has deleted itself, which shows that saving also
    // closes it.
    void save(PrefsDialog* dialog);

    // The application's folder with the fixture databases, made once: keying a
    // database is slow on purpose.
    QTemporaryDir m_appFolder;
    // Built anew in init and reset in cleanup, so no test sees another's preferences or messages.
    std::unique_ptr<TestApp> m_fixture;
    // A QPointer, so it reads null once the window is deleted, and cleanup's delete then does
    // nothing.
    QPointer<SentenceWindow> m_window;
};

void PrefsDialogTest::initTestCase()
{
    // The folder is set before any path is resolved through AppPaths, so the key file and the
    // databases land in the temporary folder.
    AppPaths::setApplicationFolder(m_appFolder.path());
    QVERIFY(QDir(m_appFolder.path()).mkpath(QStringLiteral("Resources")));
    QVERIFY(QDir(m_appFolder.path()).mkpath(QStringLiteral("elsewhere")));
    QFile key(AppPaths::resourceFile(QStringLiteral("phrasedb.key")));
    QVERIFY(key.open(QIODevice::WriteOnly));
    key.write("test key");
    key.close();

    // A TestApp used only to create the databases; it is destroyed when initTestCase returns,
    // before the first test's own fixture is built.
    TestApp maker;
    PhraseLibrary& library = maker.app().phrases();
    for (const FixtureDatabase& db : kDatabases) {
        QVERIFY(library.CreateDB(appFile(QString::fromUtf8(db.path)), true, true, false, false));
        QVERIFY(library.InsertDBRec(QString::fromUtf8(db.superCategory), QStringLiteral("Lernbereitschaft"),
                                    QStringLiteral("Interesse"), 0, 1, 10, 1, QString::fromUtf8(db.phrase),
                                    QString::fromUtf8(db.duPhrase)));
    }
}

void PrefsDialogTest::init()
{
    // Set again for every test because cleanup clears it afterwards.
    AppPaths::setApplicationFolder(m_appFolder.path());
    m_fixture = std::make_unique<TestApp>();
    PhraseLibrary& library = app().phrases();
    // Opened by bare name; the later checks on DatabaseFile show that this resolves to the copy in
    // the application folder.
    QVERIFY(library.OpenSentenceDBwithName(QStringLiteral("phrases.fhd")));
    // The preferences start out matching the open database and a target of Mousepad with creator
    // MSWD; several tests expect these to be kept.
    prefs().SetSentencesDBName(QStringLiteral("phrases.fhd"));
    prefs().SetTargetProcessname(QStringLiteral("Mousepad"));
    prefs().SetTargetProcessCreator(QStringLiteral("MSWD"));
    app().pVersionInfo = std::make_unique<VersionInfo>();
    m_window = SentenceWindow::instance();
    // Confirms that the window lists the first database's phrase before any test changes things.
    QCOMPARE(firstPhrase(), QStringLiteral("_ zeigt Interesse."));
}

void PrefsDialogTest::cleanup()
{
    // The dialog and the window are deleted before the app is reset; cleanup then clears the
    // folder, so nothing that runs later resolves into the temporary folder.
    delete PrefsDialog::instance();
    delete m_window;
    m_fixture.reset();
    AppPaths::setApplicationFolder(QString());
}

QString PrefsDialogTest::firstPhrase() const
{
    const ListBox* list = m_window->SentenceListBox();
    return list->count() == 0 ? QString() : list->item(0)->text();
}

void PrefsDialogTest::save(PrefsDialog* dialog)
{
    QPointer<PrefsDialog> guard(dialog);
    QTest::mouseClick(dialog->SaveButton(), Qt::LeftButton);
    // QTRY_VERIFY processes events and polls until the pointer is null, failing after its default
    // timeout.
    QTRY_VERIFY(guard.isNull());
}

void PrefsDialogTest::controlsAsLaidOut_data()
{
    QTest::addColumn<QString>("container"); // empty: the window itself
    QTest::addColumn<QRect>("geometry");    // in window coordinates
    QTest::addColumn<QString>("text");

    // Each row's tag is the object name of the control it checks.
    QTest::newRow("GroupBox1") << "" << QRect(13, 297, 438, 106) << "Textübernahme:";
    QTest::newRow("CustomTransferRadioButton") << "GroupBox1" << QRect(23, 318, 295, 20) << "Anwendungsspezifisch";
    QTest::newRow("GenericTransferRadioButton") << "GroupBox1" << QRect(22, 363, 243, 20) << "Allgemein";
    QTest::newRow("StaticText1") << "GroupBox1" << QRect(50, 336, 391, 24)
                                 << "Setzt die Texte wie „Allgemein“ über die Zwischenablage in das Fenster der "
                                    "Textverarbeitung ein.";
    QTest::newRow("StaticText2") << "GroupBox1" << QRect(50, 382, 390, 20)
                                 << "Setzt die Texte über die Zwischenablage in jedes Programm ein.";
    QTest::newRow("TargatAppGroupBox") << "" << QRect(13, 207, 439, 83) << "Übernehmen in Anwendung:";
    QTest::newRow("SelectTargetButton") << "TargatAppGroupBox" << QRect(355, 231, 80, 20) << "Auswahl";
    QTest::newRow("TargetProcessName") << "TargatAppGroupBox" << QRect(131, 230, 215, 21) << "Mousepad";
    QTest::newRow("SaveButton") << "" << QRect(357, 414, 88, 22) << "Sichern";
    QTest::newRow("CancelButton") << "" << QRect(238, 414, 107, 22) << "Abbrechen";
    QTest::newRow("StaticText3") << "" << QRect(25, 106, 134, 22) << "Schrift für Satzliste:";
    QTest::newRow("FontPopupMenu") << "GroupBox2" << QRect(163, 106, 190, 22) << "System";
    QTest::newRow("FSizePopupMenu") << "GroupBox2" << QRect(360, 106, 65, 20) << "11";
    QTest::newRow("UseDuCheckBox") << "GroupBox4" << QRect(25, 167, 100, 22) << "\"Du-Form\"";
    QTest::newRow("GroupBox5") << "" << QRect(13, 14, 439, 59) << "Formulierungshilfen-Datenbank:";
    QTest::newRow("SelectDBButton") << "GroupBox5" << QRect(355, 42, 80, 20) << "Auswahl";
    QTest::newRow("SentencesDBNameStaticText") << "GroupBox5" << QRect(156, 40, 192, 22) << "phrases.fhd";
}

void PrefsDialogTest::controlsAsLaidOut()
{
    QFETCH(QString, container);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    // Returns the single dialog; menuItemShowsTheOneDialog shows that a repeated call gives the
    // same object.
    PrefsDialog* dialog = PrefsDialog::instance();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Voreinstellungen"));
    QCOMPARE(dialog->size(), QSize(464, 456));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(dialog->isModal());

    // The control is looked up by the row's tag, so a renamed control fails here, not at the
    // geometry check.
    auto* control = dialog->findChild<QWidget*>(QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), container.isEmpty() ? dialog->objectName() : container);
    // mapTo gives the control's position relative to the dialog whatever group box holds it, so
    // nested and top-level controls compare alike.
    QCOMPARE(QRect(control->mapTo(dialog, QPoint(0, 0)), control->size()), geometry);
    QString shown;
    // The QLabel branch comes first. QAbstractButton covers the radio, check and push buttons. A
    // widget of any other type leaves shown empty, so its row fails unless its expected text is
    // empty.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        shown = label->text();
        // The explanations are small print in a fixed box: a longer text is cut off.
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(shown));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control))
        shown = button->text();
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        shown = box->title();
    else if (auto* popup = qobject_cast<QComboBox*>(control))
        shown = popup->currentText();
    QCOMPARE(shown, text);
}

void PrefsDialogTest::openingAndSavingRoundTrip_data()
{
    // The connection type as stored before the dialog opens; it need not be a known value.
    QTest::addColumn<QString>("storedConnection");
    // "<first>", "<last>": the first or last installed font as listed; "<FIRST>", "<LAST>": in capitals.
    QTest::addColumn<QString>("storedFont");
    QTest::addColumn<int>("storedSize");
    QTest::addColumn<bool>("customOn");
    QTest::addColumn<bool>("genericOn");
    QTest::addColumn<QString>("shownFont");
    QTest::addColumn<QString>("shownSize");
    QTest::addColumn<QString>("savedConnection");
    QTest::addColumn<int>("savedSize");

    // When the font is found, the popup shows it and save stores its listed spelling.
    QTest::newRow("custom, first font") << "ConectCustom" << "<first>" << 11 << true << false << "<first>" << "11"
                                        << "ConectCustom" << 11;
    // A stored connection type and font in other letter case still match: both radio and font are
    // found, and save writes the listed spelling back.
    QTest::newRow("other letter case") << "conectcustom" << "<FIRST>" << 24 << true << false << "<first>" << "24"
                                       << "ConectCustom" << 24;
    QTest::newRow("last font") << "ConectCustom" << "<last>" << 11 << true << false << "<last>" << "11"
                               << "ConectCustom" << 11;
    QTest::newRow("last font, other letter case") << "ConectCustom" << "<LAST>" << 11 << true << false << "<last>"
                                                  << "11" << "ConectCustom" << 11;
    // A size of 15 is not in the size popup, so the popup shows 8 and save stores 8 in place of
    // 15.
    QTest::newRow("generic, System, size not offered") << "ConnectGeneric" << "System" << 15 << false << true
                                                       << "System" << "8" << "ConnectGeneric" << 8;
    // Neither radio button is checked and the font falls back to System, yet the unknown
    // connection string and size 16 come through save unchanged.
    QTest::newRow("unknown connection and font") << "Seriell" << "Keine solche Schrift" << 16 << false << false
                                                 << "System" << "16" << "Seriell" << 16;
}

void PrefsDialogTest::openingAndSavingRoundTrip()
{
    QFETCH(QString, storedConnection);
    QFETCH(QString, storedFont);
    QFETCH(int, storedSize);
    QFETCH(bool, customOn);
    QFETCH(bool, genericOn);
    QFETCH(QString, shownFont);
    QFETCH(QString, shownSize);
    QFETCH(QString, savedConnection);
    QFETCH(int, savedSize);

    // The tokens in the rows are replaced by real family names, so the rows hold on any machine
    // with at least two fonts.
    const QStringList families = QFontDatabase::families();
    QVERIFY2(families.size() >= 2, "the font rows need two installed fonts");
    // The name is taken by value, so replace works on a copy.
    const auto font = [&families](QString name) {
        return name.replace(QLatin1String("<first>"), families.first())
            .replace(QLatin1String("<FIRST>"), families.first().toUpper())
            .replace(QLatin1String("<last>"), families.last())
            .replace(QLatin1String("<LAST>"), families.last().toUpper());
    };
    prefs().SetConnectionType(storedConnection);
    prefs().SetListFontName(font(storedFont));
    prefs().SetListFontSize(storedSize);

    PrefsDialog* dialog = PrefsDialog::instance();
    QCOMPARE(dialog->CustomTransferRadioButton()->isChecked(), customOn);
    QCOMPARE(dialog->GenericTransferRadioButton()->isChecked(), genericOn);
    // Every installed font, then "System".
    QCOMPARE(dialog->FontPopupMenu()->count(), families.size() + 1);
    QCOMPARE(dialog->FontPopupMenu()->itemText(families.size()), QStringLiteral("System"));
    // The shown font is always the listed spelling; font() turns the row's token into that name.
    QCOMPARE(dialog->FontPopupMenu()->currentText(), font(shownFont));
    QCOMPARE(dialog->FSizePopupMenu()->currentText(), shownSize);

    // After saving, the in-memory preferences hold what the dialog showed, not what was stored
    // before.
    save(dialog);
    QCOMPARE(prefs().GetConnectionType(), savedConnection);
    QCOMPARE(prefs().GetListFontName(), font(shownFont));
    QCOMPARE(prefs().GetListFontSize(), savedSize);
}

void PrefsDialogTest::savingLocksTheLinkAndUpdatesThePhraseWindow()
{
    // The lock starts off, so that the check after saving shows that saving switches it on.
    prefs().SetLinkLocked(false);
    PrefsDialog* dialog = PrefsDialog::instance();
    dialog->Show();
    dialog->FSizePopupMenu()->setCurrentText(QStringLiteral("16"));
    dialog->GenericTransferRadioButton()->click();
    // Target tracking stores another program while the dialog is open; the dialog
    // writes back the one it showed.
    prefs().SetTargetProcessname(QStringLiteral("Firefox"));
    // The window now shows Firefox, so the later check proves that saving put Mousepad back on it.
    m_window->ShowTargetProcessName();
    // Taken before saving, to show that this save does not reopen the database.
    const quint64 connection = app().phrases().pSentenceDB.connectionSerial();

    save(dialog);
    QVERIFY(prefs().GetLinkLocked());
    QVERIFY(m_window->LockBevelButton()->isChecked());
    QCOMPARE(m_window->TargetProcNameField()->text(), QStringLiteral("Mousepad"));
    QCOMPARE(m_window->SentenceListBox()->font().pixelSize(), 16);
    // Neither the database nor the address form changed: the connection stays.
    QCOMPARE(app().phrases().pSentenceDB.connectionSerial(), connection);

    // Read from disk, to check what the save wrote apart from the in-memory state.
    const auto written = prefsFile();
    QCOMPARE(written->GetListFontSize(), 16);
    QCOMPARE(written->GetConnectionType(), QStringLiteral("ConnectGeneric"));
    QCOMPARE(written->GetTargetProcessName(), QStringLiteral("Mousepad"));
    QCOMPARE(written->GetTargetProcessCreator(), QStringLiteral("MSWD"));
    // Written before the lock was switched on; the lock reaches the file with its next write.
    QVERIFY(!written->GetLinkLocked());
}

void PrefsDialogTest::cancelKeepsOnlyTheChosenTarget()
{
    TestPlatform& doubles = m_fixture->doubles;
    // The doubled script call answers ABCD, which the dialog keeps as the chosen program's
    // creator.
    doubles.scripts.results.insert(QStringLiteral("getCreatorToProcName"), QStringLiteral("ABCD"));
    prefs().SetLinkLocked(false);
    PrefsDialog* dialog = PrefsDialog::instance();
    dialog->Show();
    dialog->FSizePopupMenu()->setCurrentText(QStringLiteral("24"));

    // Ticking warns about the Du form at once; clearing the box says nothing.
    dialog->UseDuCheckBox()->click();
    // Only the ticking click has shown a message, and it is a sheet headed "ACHTUNG!".
    QCOMPARE(doubles.messages.shown.size(), 1);
    QCOMPARE(doubles.messages.shown.first().kind, QStringLiteral("sheet"));
    QCOMPARE(doubles.messages.shown.first().header, QStringLiteral("ACHTUNG!"));
    dialog->UseDuCheckBox()->click();
    QCOMPARE(doubles.messages.shown.size(), 1);
    // A third click clears the box again, so the Du form is off when the dialog is cancelled.
    dialog->UseDuCheckBox()->click();

    // A cancelled choice changes nothing; a made one is stored and shown at once.
    dialog->SelectTargetButton()->click();
    QCOMPARE(dialog->TargetProcessName()->text(), QStringLiteral("Mousepad"));
    doubles.files.openAnswers.enqueue(QStringLiteral("/usr/bin/abiword"));
    dialog->SelectTargetButton()->click();
    // The target name shown is the chosen file's name without its folder.
    QCOMPARE(dialog->TargetProcessName()->text(), QStringLiteral("abiword"));
    QCOMPARE(dialog->pProcCreator, QStringLiteral("ABCD"));

    QPointer<PrefsDialog> guard(dialog);
    dialog->CancelButton()->click();
    QTRY_VERIFY(guard.isNull());
    // After cancelling, the chosen target and the lock still apply. The font size and the Du form
    // stay as they were, and no preferences file exists, so cancelling wrote nothing.
    QCOMPARE(prefs().GetTargetProcessName(), QStringLiteral("abiword"));
    QVERIFY(prefs().GetLinkLocked());
    QCOMPARE(m_window->TargetProcNameField()->text(), QStringLiteral("abiword"));
    QCOMPARE(prefs().GetListFontSize(), 11);
    QVERIFY(!prefs().GetUseDu());
    QVERIFY(!QFile::exists(PreferencesFile().currentPath()));
}

void PrefsDialogTest::thisProgramIsNoTarget_data()
{
    // The file chosen under "Andere Datei...", and the target shown afterwards.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("shown");
    // The first four rows each lead to this program by its path, a link, its desktop entry or a
    // file of the same name elsewhere, so the target stays Mousepad. Only the last row changes it.
    QTest::newRow("this program's file") << "program" << "Mousepad";
    QTest::newRow("a link to it under another name") << "link" << "Mousepad";
    QTest::newRow("its desktop entry") << "entry" << "Mousepad";
    QTest::newRow("its file in another installation") << "/usr/lib/zarazavur/bin/zarazavur" << "Mousepad";
    QTest::newRow("another program") << "/usr/bin/abiword" << "abiword";
}

void PrefsDialogTest::thisProgramIsNoTarget()
{
    QFETCH(QString, chosen);
    QFETCH(QString, shown);
    QTemporaryDir folder;
    // The link's name differs from the program's, so it can only be recognised through the file it
    // points to.
    const QString link = QDir(folder.path()).filePath(QStringLiteral("zeugnisse"));
    QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), link));
    QFile entry(QDir(folder.path()).filePath(QStringLiteral("zarazavur.desktop")));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    // Exec and StartupWMClass name the application name set below, not the real binary.
    entry.write("[Desktop Entry]\nType=Application\nName=RA Zarazavur\nExec=zarazavur %F\n"
                "StartupWMClass=zarazavur\n");
    entry.close();
    const QHash<QString, QString> files{{QStringLiteral("program"), QCoreApplication::applicationFilePath()},
                                        {QStringLiteral("link"), link},
                                        {QStringLiteral("entry"), entry.fileName()}};
    const QString applicationName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("zarazavur"));
    // The application name is restored even when a check fails and the test returns early.
    const auto restore = qScopeGuard([&] { QCoreApplication::setApplicationName(applicationName); });
    TestPlatform& doubles = m_fixture->doubles;
    // For the first three rows the tag maps to a file made above; otherwise the row's text is
    // itself the path queued as the file dialog's answer.
    doubles.files.openAnswers.enqueue(files.value(chosen, chosen));
    PrefsDialog* dialog = PrefsDialog::instance();
    dialog->Show();

    dialog->SelectTargetButton()->click();

    QCOMPARE(dialog->TargetProcessName()->text(), shown);
    // The preferences take the target at once, before any save.
    QCOMPARE(prefs().GetTargetProcessName(), shown);
    QStringList headers;
    for (const ShownMessage& message : std::as_const(doubles.messages.shown))
        headers.append(message.header);
    // A refused choice shows exactly one message with this header; an accepted one shows none.
    QCOMPARE(headers, shown == QLatin1String("Mousepad") ? QStringList{QStringLiteral("Zielanwendung nicht möglich")}
                                                          : QStringList());
}

void PrefsDialogTest::addressFormSwitchReloadsTheListsInDuForm()
{
    // Category and subcategory 1 select the one record, so the edit field shows its text in the
    // current address form.
    m_window->CatNoEditField()->setText(QStringLiteral("1"));
    m_window->SubNoEditField()->setText(QStringLiteral("1"));
    QCOMPARE(m_window->SentenceEditField()->toPlainText(), QStringLiteral("_ zeigt Interesse."));
    const quint64 connection = app().phrases().pSentenceDB.connectionSerial();
    PrefsDialog* dialog = PrefsDialog::instance();
    dialog->Show();
    // Ticking the box is the only change, so any reopening of the database comes from switching
    // the address form.
    dialog->UseDuCheckBox()->click();
    save(dialog);

    // The same file, opened anew, and the lists in the Du form.
    QVERIFY(app().phrases().pSentenceDB.connectionSerial() != connection);
    QCOMPARE(app().phrases().pSentenceDB.DatabaseFile(), appFile(QStringLiteral("phrases.fhd")));
    QCOMPARE(firstPhrase(), QStringLiteral("Du zeigst Interesse."));
    QCOMPARE(m_window->SentenceEditField()->toPlainText(), QStringLiteral("Du zeigst Interesse."));
    const auto written = prefsFile();
    // The file also carries the lock, which saving switched on.
    QVERIFY(written->GetUseDu());
    QVERIFY(written->GetLinkLocked());
}

void PrefsDialogTest::unwritablePreferencesAreToldOnce()
{
    TestPlatform& doubles = m_fixture->doubles;
    PrefsDialog* dialog = PrefsDialog::instance();
    dialog->Show();
    // Ticking the box gives the save something to write.
    dialog->UseDuCheckBox()->click();
    {
        // As on a full disk: the preferences file cannot grow.
        const FileSizeLimit limit(16);
        // The limit ends with this block, before the messages are counted.
        save(dialog);
    }
    qsizetype told = 0;
    for (const auto& message : std::as_const(doubles.messages.shown))
        told += message.header == QLatin1String("Einstellungen nicht gesichert");
    QCOMPARE(told, 1);
}

void PrefsDialogTest::databaseChoiceReopensTheChosenFile_data()
{
    QTest::addColumn<QString>("chosen"); // relative to the application folder
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<bool>("storedAsPath");
    QTest::addColumn<QString>("expectedPhrase");

    // Even choosing the already open file reopens it, as the changed serial checked below shows.
    QTest::newRow("another file beside the program") << "other.fhd" << "other.fhd" << false << "_ hilft anderen.";
    QTest::newRow("the same file again") << "phrases.fhd" << "phrases.fhd" << false << "_ zeigt Interesse.";
    // The name alone would open the program's own "phrases.fhd" instead.
    QTest::newRow("a file elsewhere") << "elsewhere/phrases.fhd" << "phrases.fhd" << true << "_ arbeitet ausdauernd.";
}

void PrefsDialogTest::databaseChoiceReopensTheChosenFile()
{
    QFETCH(QString, chosen);
    QFETCH(QString, shownName);
    QFETCH(bool, storedAsPath);
    QFETCH(QString, expectedPhrase);

    const quint64 connection = app().phrases().pSentenceDB.connectionSerial();
    PrefsDialog* dialog = PrefsDialog::instance();
    dialog->Show();
    dialog->SelectDBButton()->click(); // cancelled
    // The cancelled choice left the stored name unchanged.
    QCOMPARE(dialog->pSentencesDBName, QStringLiteral("phrases.fhd"));
    // The dialog's file answer is always an absolute path; the test then checks how it is stored.
    m_fixture->doubles.files.openAnswers.enqueue(appFile(chosen));
    dialog->SelectDBButton()->click();
    QCOMPARE(dialog->SentencesDBNameStaticText()->text(), shownName);
    save(dialog);

    // A file in the application folder is stored by name alone. Any other file is stored by full
    // path, e.g. "elsewhere/phrases.fhd" shows as "phrases.fhd" but is stored in full.
    const QString expectedName = storedAsPath ? appFile(chosen) : chosen;
    QCOMPARE(prefs().GetSentencesDBName(), expectedName);
    QCOMPARE(prefsFile()->GetSentencesDBName(), expectedName);
    // Every save after a database choice opens a new connection, including a choice of the same
    // file.
    QVERIFY(app().phrases().pSentenceDB.connectionSerial() != connection);
    QCOMPARE(app().phrases().pSentenceDB.DatabaseFile(), appFile(chosen));
    QCOMPARE(firstPhrase(), expectedPhrase);
}

void PrefsDialogTest::unopenableDatabaseFallsBackToThePreviousOne()
{
    QFile broken(appFile(QStringLiteral("broken.fhd")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Plain text, so the file exists but cannot be opened as a database.
    broken.write("Dies ist keine Datenbank.\n");
    broken.close();

    PrefsDialog* dialog = PrefsDialog::instance();
    dialog->Show();
    m_fixture->doubles.files.openAnswers.enqueue(broken.fileName());
    dialog->SelectDBButton()->click();
    // The Du form is chosen alongside, to check that it still applies after the failed switch.
    dialog->UseDuCheckBox()->click();
    save(dialog);

    const QList<ShownMessage>& shown = m_fixture->doubles.messages.shown;
    QCOMPARE(shown.size(), 2); // the Du-form warning, then this
    QCOMPARE(shown.last().header, QStringLiteral("Formulierungshilfen nicht geöffnet!"));
    QCOMPARE(shown.last().text, QStringLiteral("Die Datenbank „broken.fhd“ konnte nicht geöffnet werden. Die bisherige "
                                               "Datenbank wird weiter verwendet."));
    // The previous database stays open, and neither the in-memory preferences nor the file name
    // the broken one.
    QVERIFY(app().phrases().pSentenceDB.isOpen());
    QCOMPARE(app().phrases().pSentenceDB.DatabaseFile(), appFile(QStringLiteral("phrases.fhd")));
    QCOMPARE(prefs().GetSentencesDBName(), QStringLiteral("phrases.fhd"));
    QCOMPARE(prefsFile()->GetSentencesDBName(), QStringLiteral("phrases.fhd"));
    // The address form the teacher chose holds for the old file.
    QCOMPARE(firstPhrase(), QStringLiteral("Du zeigst Interesse."));
}

void PrefsDialogTest::menuItemShowsTheOneDialog()
{
    // The menu's enabled states are refreshed first, so the check below reads their current value.
    Menu::instance()->updateEnabledStates();
    QVERIFY(Menu::instance()->item(QStringLiteral("EditPrefsMenuItem"))->isEnabled());

    app().menuAction(QStringLiteral("EditPrefsMenuItem"));
    PrefsDialog* dialog = PrefsDialog::instance();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // A second menu action while the dialog is open returns the same dialog and opens no second
    // one.
    app().menuAction(QStringLiteral("EditPrefsMenuItem"));
    QCOMPARE(PrefsDialog::instance(), dialog);

    // Closing ends the dialog; the next one starts from the preferences as they are then.
    QPointer<PrefsDialog> guard(dialog);
    dialog->close();
    QTRY_VERIFY(guard.isNull());
    prefs().SetListFontSize(13);
    // The new dialog shows the size set after the first one closed.
    QCOMPARE(PrefsDialog::instance()->FSizePopupMenu()->currentText(), QStringLiteral("13"));
}

// Returns a new test object; the caller owns it and deletes it.
QObject* makePrefsDialogTest()
{
    return new PrefsDialogTest;
}

#include "PrefsDialogTest.moc"
