/*
 * Pins down the program's shared menu with Qt Test. A data table fixes each item's menu, position,
 * caption, shortcut and auto-enable flag. The other slots check the menu order and that every
 * built menu bar shows the same actions. They also check enabling through aboutToShowMenu,
 * shortcuts typed into text fields, and the edit items acting on whichever text field has focus.
 * Menu::instance() is one object kept across all test functions, so a slot that connects a handler
 * disconnects it again before its checks end. MenuWindow supplies the focused window that the
 * keyboard tests need.
 */
#include "TestApp.h"
#include "browser/SentenceWindow.h"
#include "controls/ExtendedEditField.h"
#include "controls/Menu.h"
#include "headgrades/HeadRatingWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {
// A window with the shared menu bar and two text fields, the first one focused.
struct MenuWindow {
    // Owns the layout, the bar and both fields through Qt parenting, so they all go when the
    // struct leaves scope.
    QWidget window;
    QMenuBar* bar;
    QLineEdit* field;
    ExtendedEditField* extended;

    MenuWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        // The bar is parented to this window only; its menus hold the actions shared with every
        // other bar built from the same Menu.
        bar = Menu::instance()->buildMenuBar(&window);
        // As the layout's menu bar it sits above the fields and is not counted among the layout's
        // widgets.
        layout->setMenuBar(bar);
        field = new QLineEdit(&window);
        extended = new ExtendedEditField(&window);
        layout->addWidget(field);
        layout->addWidget(extended);
        window.show();
        window.activateWindow();
        // activateWindow only requests activation, so tests that send key events still wait with
        // qWaitForWindowActive before typing.
        field->setFocus();
    }
};
}

class MenuTest : public QObject {
    Q_OBJECT

private slots:
    void itemsAsInTable_data();
    void itemsAsInTable();
    void menusInOrder();
    void windowsShareOneSetOfItems();
    void enablingBeforeShowing();
    void shortcutsReachTheMenuThroughTextFields_data();
    void shortcutsReachTheMenuThroughTextFields();
    void handlerDisablingStopsShortcut();
    void standardEditItemsWorkOnFocusedField_data();
    void standardEditItemsWorkOnFocusedField();
    void editItemsFollowEveryKindOfField_data();
    void editItemsFollowEveryKindOfField();
    void editItemsServeBothWindowsFields_data();
    void editItemsServeBothWindowsFields();
    void extendedFieldSelectsAll_data();
    void extendedFieldSelectsAll();
    void extendedFieldEnablesOnlySelectAll();
};

void MenuTest::itemsAsInTable_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption"); // "-": a separator
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("autoEnable");

    struct Row {
        const char* menu;
        const char* name;
        const char* caption;
        const char* shortcut;
        bool autoEnable;
    };
    // Rows of one menu must stay together and in menu order, because the loop below derives each
    // position from the row before. Each name becomes the data tag, which itemsAsInTable uses to
    // look the action up.
    const Row rows[] = {
        {"FileMenu", "kFileMenuSNew", "Neuer Schüler (Kopfnoten)", "Ctrl+N", true},
        {"FileMenu", "kFileMenuSchueleroeffnen", "Schüler (Kopfnoten) öffnen...", "Ctrl+O", true},
        {"FileMenu", "kFileMenuFormulierungshilfenoeffnen", "Satzbausteine öffnen", "Ctrl+Shift+O", true},
        {"FileMenu", "kFileMenuClose", "Schließen", "Ctrl+W", true},
        {"FileMenu", "UntitledItem01", "-", "", true},
        {"FileMenu", "kFileMenuSchuelersichern", "Schüler (Kopfnoten) sichern", "Ctrl+S", true},
        {"FileMenu", "kFileMenuSchuelersichernunter", "Schüler (Kopfnoten) sichern unter...", "", true},
        {"FileMenu", "UntitledSeparator", "-", "", true},
        {"FileMenu", "FileImportTabText", "Formulierungshilfen importieren...", "", true},
        {"FileMenu", "kFileMenuDrucken", "Drucken...", "Ctrl+P", true},
        {"FileMenu", "kFileMenuLeerformulardrucken", "Leerformular drucken...", "Ctrl+Shift+P", true},
        {"FileMenu", "PrintSentenceListItem", "Satzliste drucken...", "", true},
        {"FileMenu", "FileQuit", "Beenden", "Ctrl+Q", true},
        {"EditMenu", "EditUndo", "Widerrufen", "Ctrl+Z", false},
        {"EditMenu", "UntitledMenu1", "-", "", false},
        {"EditMenu", "EditCut", "Ausschneiden", "Ctrl+X", false},
        {"EditMenu", "EditCopy", "Kopieren", "Ctrl+C", false},
        {"EditMenu", "EditPaste", "Einsetzen", "Ctrl+V", false},
        {"EditMenu", "EditClear", "Löschen", "", false},
        {"EditMenu", "EditSelectAll", "Alles auswählen", "Ctrl+A", false},
        {"EditMenu", "UntitledMenu0", "-", "", false},
        {"EditMenu", "EditPrefsMenuItem", "Voreinstellungen...", "", false},
        {"SpezialMenu", "TransferMenuItem", "Übernehmen", "Ctrl+U", true},
        {"SpezialMenu", "AboutMenuItem", "Über den Kobalund ...", "", false},
        {"HilfeMenu", "AppleWWWSupport", "Internet-Support...", "", false},
        {"HilfeMenu", "Search4UpdatesItem", "Nach Aktualisierungen suchen...", "", true},
    };
    QString menu;
    int position = 0;
    for (const Row& row : rows) {
        // Counts up within a menu and restarts at 0 when the menu name changes. The first row gets
        // 0 because menu starts empty. Example: kFileMenuSNew is 0, kFileMenuClose 3, EditUndo
        // back to 0, EditCut 2.
        position = menu == QLatin1String(row.menu) ? position + 1 : 0;
        menu = QString::fromLatin1(row.menu);
        // An empty shortcut string yields an empty QKeySequence, which must match an item with no
        // shortcut.
        QTest::newRow(row.name) << menu << position << QString::fromUtf8(row.caption)
                                << QKeySequence(QString::fromLatin1(row.shortcut)) << row.autoEnable;
    }
}

void MenuTest::itemsAsInTable()
{
    QFETCH(QString, menu);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, autoEnable);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    QAction* item = Menu::instance()->item(name);
    QVERIFY(item);
    QWidget window;
    // A fresh bar per row is enough because the actions come from the shared Menu, not from the
    // bar.
    QMenuBar* bar = Menu::instance()->buildMenuBar(&window);
    auto* shownMenu = bar->findChild<QMenu*>(menu);
    QVERIFY(shownMenu);
    // value() returns null for a position past the end, so a too-short menu fails the compare
    // instead of crashing.
    QCOMPARE(shownMenu->actions().value(position), item);
    // For separators only isSeparator is checked, so their shortcut and autoEnable columns go
    // unread.
    if (caption == u"-") {
        QVERIFY(item->isSeparator());
    } else {
        QVERIFY(!item->isSeparator());
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut(), shortcut);
        // No focused text field and no handler: only the auto-enable flag counts.
        Menu::instance()->updateEnabledStates();
        QCOMPARE(item->isEnabled(), autoEnable);
    }
}

void MenuTest::menusInOrder()
{
    QWidget window;
    QMenuBar* bar = Menu::instance()->buildMenuBar(&window);
    QStringList captions;
    QStringList itemCounts;
    for (QAction* menuAction : bar->actions()) {
        captions.append(menuAction->text());
        // Assumes every top-level action of the bar carries a menu.
        itemCounts.append(QString::number(menuAction->menu()->actions().size()));
    }
    QCOMPARE(captions, (QStringList{"Ablage", "Bearbeiten", "Spezial", "Hilfe"}));
    // These counts equal the table's rows per menu (13, 9, 2, 2), so no menu can hold an action
    // the table leaves out.
    QCOMPARE(itemCounts, (QStringList{"13", "9", "2", "2"}));
}

void MenuTest::windowsShareOneSetOfItems()
{
    QCOMPARE(Menu::instance(), Menu::instance());
    QWidget first;
    QWidget second;
    const auto firstMenus = Menu::instance()->buildMenuBar(&first)->findChildren<QMenu*>();
    const auto secondMenus = Menu::instance()->buildMenuBar(&second)->findChildren<QMenu*>();
    QCOMPARE(firstMenus.size(), 4);
    // Compares by index, relying on both bars returning their menus in the same order. Equal lists
    // mean the very same QAction pointers.
    for (int i = 0; i < firstMenus.size(); ++i)
        QCOMPARE(firstMenus[i]->actions(), secondMenus[i]->actions());

    // Looking up an unknown name yields nullptr rather than a new action.
    QCOMPARE(Menu::instance()->item(QStringLiteral("NoSuchItem")), nullptr);
    QCOMPARE(Search4UpdatesItem(), Menu::instance()->item(QStringLiteral("Search4UpdatesItem")));
    QCOMPARE(AppleWWWSupport(), Menu::instance()->item(QStringLiteral("AppleWWWSupport")));
    // These roles let Qt move the two items into the platform's application menu where one exists.
    QCOMPARE(AboutMenuItem()->menuRole(), QAction::AboutRole);
    QCOMPARE(EditPrefsMenuItem()->menuRole(), QAction::PreferencesRole);
    QCOMPARE(EditSelectAll(), Menu::instance()->item(QStringLiteral("EditSelectAll")));
    QCOMPARE(FileImportTabText(), Menu::instance()->item(QStringLiteral("FileImportTabText")));
}

void MenuTest::enablingBeforeShowing()
{
    MenuWindow w;
    // The spy is made before the popup so the single emission on opening is caught.
    QSignalSpy enabling(Menu::instance(), &Menu::aboutToShowMenu);
    auto* file = w.bar->findChild<QMenu*>(QStringLiteral("FileMenu"));
    // A handler of the program has the last word over the auto-enable flag.
    const auto connection = connect(Menu::instance(), &Menu::aboutToShowMenu, this,
                                    [] { FileImportTabText()->setEnabled(false); });
    // Opening the menu is what triggers the enabling pass; the handler then runs after the
    // auto-enable flags have been applied.
    file->popup(w.window.mapToGlobal(QPoint(0, 0)));
    QVERIFY(file->isVisible());
    file->hide();
    // Disconnected before the checks so the handler cannot reach later tests through the shared
    // Menu.
    disconnect(connection);
    QCOMPARE(enabling.count(), 1);
    QVERIFY(!FileImportTabText()->isEnabled());
    // kFileMenuSNew stays on: its auto-enable flag is set and the handler leaves it alone.
    QVERIFY(Menu::instance()->item(QStringLiteral("kFileMenuSNew"))->isEnabled());
}

void MenuTest::shortcutsReachTheMenuThroughTextFields_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("item");
    // The field's text must survive, so the key reaches the menu item instead of any binding of
    // the line edit itself.
    QTest::newRow("Ctrl+U is the transfer, not delete-line") << int(Qt::Key_U) << int(Qt::ControlModifier)
                                                             << QStringLiteral("TransferMenuItem");
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << QStringLiteral("kFileMenuClose");
    QTest::newRow("Ctrl+Shift+O") << int(Qt::Key_O) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << QStringLiteral("kFileMenuFormulierungshilfenoeffnen");
    QTest::newRow("Ctrl+Shift+P") << int(Qt::Key_P) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << QStringLiteral("kFileMenuLeerformulardrucken");
}

void MenuTest::shortcutsReachTheMenuThroughTextFields()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, item);
    MenuWindow w;
    // Key events only reach shortcuts in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // Set beforehand so the final compare shows the field did not act on the key as well.
    w.field->setText(QStringLiteral("Jürgen"));
    QSignalSpy triggered(Menu::instance(), &Menu::itemTriggered);
    QTest::keyClick(w.field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(triggered.count(), 1);
    // The first signal argument is the triggered item's name.
    QCOMPARE(triggered.first().first().toString(), item);
    QCOMPARE(w.field->text(), QStringLiteral("Jürgen"));
}

void MenuTest::handlerDisablingStopsShortcut()
{
    MenuWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // Enabling runs before the shortcut is matched, so a handler's "no" holds for keys too.
    const auto connection = connect(Menu::instance(), &Menu::aboutToShowMenu, this, [] {
        Menu::instance()->item(QStringLiteral("TransferMenuItem"))->setEnabled(false);
    });
    QSignalSpy triggered(Menu::instance(), &Menu::itemTriggered);
    QTest::keyClick(w.field, Qt::Key_U, Qt::ControlModifier);
    disconnect(connection);
    // No trigger means the handler's disabling ran before the shortcut was matched.
    QCOMPARE(triggered.count(), 0);
}

void MenuTest::standardEditItemsWorkOnFocusedField_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("clipboardAfter");

    // The field holds "Anna Jürgens" with "Jürgens" selected; the clipboard holds "Berta".
    QTest::newRow("copy") << false << "EditCopy" << true << "Anna Jürgens" << "Jürgens";
    QTest::newRow("cut") << false << "EditCut" << true << "Anna " << "Jürgens";
    QTest::newRow("paste") << false << "EditPaste" << true << "Anna Berta" << "Berta";
    QTest::newRow("clear") << false << "EditClear" << true << "Anna " << "Berta";
    QTest::newRow("select all") << false << "EditSelectAll" << true << "Anna Jürgens" << "Berta";
    // A read-only field loses cut and paste but keeps copy.
    QTest::newRow("read-only: no cut") << true << "EditCut" << false << "Anna Jürgens" << "Berta";
    QTest::newRow("read-only: no paste") << true << "EditPaste" << false << "Anna Jürgens" << "Berta";
    QTest::newRow("read-only: copy") << true << "EditCopy" << true << "Anna Jürgens" << "Jürgens";
}

void MenuTest::standardEditItemsWorkOnFocusedField()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, item);
    QFETCH(bool, enabled);
    QFETCH(QString, textAfter);
    QFETCH(QString, clipboardAfter);
    MenuWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QApplication::clipboard()->setText(QStringLiteral("Berta"));
    w.field->setText(QStringLiteral("Anna Jürgens"));
    w.field->setSelection(5, 7);
    w.field->setReadOnly(readOnly);

    // Must run after setReadOnly and the selection, since enabled states are computed from the
    // focused field at this moment.
    Menu::instance()->updateEnabledStates();
    QAction* action = Menu::instance()->item(item);
    QCOMPARE(action->isEnabled(), enabled);
    action->trigger();
    QCOMPARE(w.field->text(), textAfter);
    QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
    // Select all changes neither text nor clipboard, so only the selection shows its effect.
    if (item == u"EditSelectAll")
        QCOMPARE(w.field->selectedText(), QStringLiteral("Anna Jürgens"));
}

void MenuTest::editItemsFollowEveryKindOfField_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("throughMenuBar");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("pasteEnabled");

    // The field holds "Anna", nothing selected, nothing to undo.
    for (const char* kind : {"QLineEdit", "QTextEdit", "QPlainTextEdit"}) {
        QTest::addRow("%s", kind) << kind << false << "Berta" << true;
        // With an empty clipboard, paste must be disabled.
        QTest::addRow("%s, empty clipboard", kind) << kind << false << "" << false;
        // Alt hands the keyboard focus to the menu bar; the items still serve the field.
        QTest::addRow("%s, menu bar opened by key", kind) << kind << true << "Berta" << true;
    }
}

void MenuTest::editItemsFollowEveryKindOfField()
{
    QFETCH(QString, kind);
    QFETCH(bool, throughMenuBar);
    QFETCH(QString, clipboard);
    QFETCH(bool, pasteEnabled);
    MenuWindow w;
    // The new field gets the focus instead of w.field, so the items must follow whichever kind of
    // field is focused.
    QWidget* field = kind == u"QTextEdit"        ? static_cast<QWidget*>(new QTextEdit(&w.window))
                     : kind == u"QPlainTextEdit" ? static_cast<QWidget*>(new QPlainTextEdit(&w.window))
                                                 : new QLineEdit(&w.window);
    w.window.layout()->addWidget(field);
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    field->setFocus();
    // Typed rather than set with setText, which would clear a QLineEdit's undo history; typing
    // leaves something to undo.
    QTest::keyClicks(field, QStringLiteral("Anna"));
    QApplication::clipboard()->setText(clipboard);
    if (throughMenuBar) {
        // Pressing Alt moves the focus to the bar, and the test verifies it.
        QTest::keyClick(field, Qt::Key_Alt, Qt::AltModifier);
        QVERIFY(w.bar->hasFocus());
    }

    Menu::instance()->updateEnabledStates();
    // Undo is on after typing; copy is off because nothing is selected yet.
    QCOMPARE(Menu::instance()->item(QStringLiteral("EditUndo"))->isEnabled(), true);
    QCOMPARE(Menu::instance()->item(QStringLiteral("EditCopy"))->isEnabled(), false);
    QCOMPARE(Menu::instance()->item(QStringLiteral("EditPaste"))->isEnabled(), pasteEnabled);
    QCOMPARE(EditSelectAll()->isEnabled(), true);
    EditSelectAll()->trigger();
    // Recomputed after selecting all, which is what turns copy on.
    Menu::instance()->updateEnabledStates();
    QCOMPARE(Menu::instance()->item(QStringLiteral("EditCopy"))->isEnabled(), true);
    // Cut of the whole "Anna" leaves the field empty and "Anna" on the clipboard.
    Menu::instance()->item(QStringLiteral("EditCut"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Anna"));
    // QLineEdit exposes its content as "text", the two text edits as "plainText".
    QCOMPARE(field->property(kind == u"QLineEdit" ? "text" : "plainText").toString(), QString());
}

void MenuTest::editItemsServeBothWindowsFields_data()
{
    QTest::addColumn<bool>("phraseWindow");
    QTest::addColumn<QString>("field");
    QTest::newRow("phrase window, first name") << true << "PrenameEditField";
    QTest::newRow("phrase window, transfer text") << true << "SentenceFromListField";
    QTest::newRow("head-grade window, first name") << false << "PrenameEditField";
    QTest::newRow("head-grade window, last name") << false << "NameEditField";
}

void MenuTest::editItemsServeBothWindowsFields()
{
    QFETCH(bool, phraseWindow);
    QFETCH(QString, field);
    // The windows' own handlers and the application's run too and must leave the items be.
    TestApp app;
    // The windows built below need the database that TestApp creates.
    QVERIFY(app.createDatabase());
    const std::unique_ptr<QWidget> window(phraseWindow ? static_cast<QWidget*>(SentenceWindow::instance())
                                                       : new HeadRatingWindow);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* text = window->findChild<QWidget*>(field);
    QVERIFY(text);
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("Lena"));
    QApplication::clipboard()->setText(QStringLiteral("Muster"));
    // Alt takes the focus into the menu bar; the items must still serve the field typed into.
    QTest::keyClick(text, Qt::Key_Alt, Qt::AltModifier);

    Menu::instance()->updateEnabledStates();
    for (const char* item : {"EditUndo", "EditPaste", "EditSelectAll"})
        QVERIFY2(Menu::instance()->item(QLatin1String(item))->isEnabled(), item);
    Menu::instance()->item(QStringLiteral("EditPaste"))->trigger();
    // Chooses the property by whether the widget has plainText, so one check covers line and text
    // fields alike.
    const char* property = text->property("plainText").isValid() ? "plainText" : "text";
    // Paste goes in at the cursor after the typed "Lena".
    QCOMPARE(text->property(property).toString(), QStringLiteral("LenaMuster"));
}

void MenuTest::extendedFieldSelectsAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("four letters") << QStringLiteral("Anna") << 4;
    // "Jürgen" counts 6, as ü is one UTF-16 unit in QString.
    QTest::newRow("umlaut counts once") << QStringLiteral("Jürgen") << 6;
}

void MenuTest::extendedFieldSelectsAll()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    ExtendedEditField field;
    field.setText(text);
    // Places a bare cursor, so any selection afterwards comes from the select-all handling.
    field.setCursorPosition(1);
    // menuAction reports false for EditSelectAll, and the whole text must still end up selected.
    QCOMPARE(field.menuAction(QStringLiteral("EditSelectAll")), false);
    QCOMPARE(field.selectedText().size(), length);
    QCOMPARE(field.selectedText(), text);
    QCOMPARE(field.selectionLength(), length);
    // Only checked when there is text: with nothing selected, selectionStart is -1.
    if (length > 0)
        QCOMPARE(field.selectionStart(), 0);
}

void MenuTest::extendedFieldEnablesOnlySelectAll()
{
    ExtendedEditField field;
    // The field is neither shown nor focused, so this pass leaves EditSelectAll off, which the
    // check below confirms.
    Menu::instance()->updateEnabledStates();
    QList<bool> before;
    const QStringList names = {"EditUndo", "EditCut", "EditCopy", "EditPaste", "TransferMenuItem", "AboutMenuItem"};
    for (const QString& name : names)
        before.append(Menu::instance()->item(name)->isEnabled());
    QVERIFY(!EditSelectAll()->isEnabled());

    // Must turn on select all without touching the other six recorded items.
    field.enableMenuItems();
    QVERIFY(EditSelectAll()->isEnabled());
    QList<bool> after;
    for (const QString& name : names)
        after.append(Menu::instance()->item(name)->isEnabled());
    QCOMPARE(after, before);
}

int runMenuTests(int argc, char** argv)
{
    MenuTest test;
    // Runs every private slot in declaration order; the result is nonzero when any check fails.
    return QTest::qExec(&test, argc, argv);
}

#include "MenuTest.moc"
