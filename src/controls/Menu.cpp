/*
 * Builds the program's named actions once, grouped into menu definitions that each window's menu
 * bar shows, and routes them. Before a menu opens or a matching shortcut fires,
 * updateEnabledStates resets every non-separator item to its auto-enable flag, lets the focused
 * text widget decide the six standard edit items, and then emits aboutToShowMenu. A triggered item
 * first runs its standard edit operation on the focused text widget, if it is one, and then emits
 * itemTriggered with its name. An application-wide event filter catches shortcuts before widgets
 * do, and a focus watch remembers the widget that was focused before the menu bar took the focus.
 */
#include "Menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {
// The items the platform carries out for the focused text widget.
const QStringList kStandardEditItems = {
    QStringLiteral("EditUndo"),  QStringLiteral("EditCut"),   QStringLiteral("EditCopy"),
    QStringLiteral("EditPaste"), QStringLiteral("EditClear"), QStringLiteral("EditSelectAll"),
};

// QLineEdit offers no canPaste, so Paste on a line edit depends on whether the clipboard holds any
// text.
bool clipboardHasText()
{
    return !QGuiApplication::clipboard()->text().isEmpty();
}

// What an edit item may do on one kind of text widget, and doing it.
template <typename Edit>
bool editItemApplies(const QString& item, Edit* edit)
{
    // Serves QTextEdit and QPlainTextEdit, which share these members; Clear needs a selection like
    // Cut, because it removes only the selected text.
    const bool writable = !edit->isReadOnly();
    const bool selection = edit->textCursor().hasSelection();
    if (item == u"EditUndo")
        return writable && edit->document()->isUndoAvailable();
    if (item == u"EditCut" || item == u"EditClear")
        return writable && selection;
    if (item == u"EditCopy")
        return selection;
    if (item == u"EditPaste")
        return writable && edit->canPaste();
    // Select All is allowed even on read-only or empty text.
    return true;
}

template <typename Edit>
void performEditItem(const QString& item, Edit* edit)
{
    // For Clear, textCursor() returns a copy, but removing its selection still edits the widget's
    // document.
    if (item == u"EditUndo")
        edit->undo();
    else if (item == u"EditCut")
        edit->cut();
    else if (item == u"EditCopy")
        edit->copy();
    else if (item == u"EditPaste")
        edit->paste();
    else if (item == u"EditClear")
        edit->textCursor().removeSelectedText();
    else if (item == u"EditSelectAll")
        edit->selectAll();
}

// A plain overload, preferred over the template for QLineEdit; Undo asks the field itself, because
// a line edit has no document.
bool editItemApplies(const QString& item, QLineEdit* edit)
{
    const bool writable = !edit->isReadOnly();
    const bool selection = edit->hasSelectedText();
    // A password field gives nothing away.
    const bool readable = edit->echoMode() == QLineEdit::Normal;
    if (item == u"EditUndo")
        return writable && edit->isUndoAvailable();
    // Cut and Copy need Normal echo mode, while Clear does not, because it only deletes.
    if (item == u"EditCut")
        return writable && selection && readable;
    if (item == u"EditClear")
        return writable && selection;
    if (item == u"EditCopy")
        return selection && readable;
    if (item == u"EditPaste")
        return writable && clipboardHasText();
    return true;
}

// del() removes the selection; Clear is enabled only when there is one, so it never falls back to
// deleting a single character.
void performEditItem(const QString& item, QLineEdit* edit)
{
    if (item == u"EditUndo")
        edit->undo();
    else if (item == u"EditCut")
        edit->cut();
    else if (item == u"EditCopy")
        edit->copy();
    else if (item == u"EditPaste")
        edit->paste();
    else if (item == u"EditClear")
        edit->del();
    else if (item == u"EditSelectAll")
        edit->selectAll();
}

// Calls f with the text widget as its own type; false when it is none.
template <typename F>
bool withText(QWidget* focus, F&& f)
{
    // The lambdas are generic, so each branch instantiates f for its own widget type; a null
    // focus, or one that is none of the three, leaves f uncalled.
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        return f(line), true;
    if (auto* text = qobject_cast<QTextEdit*>(focus))
        return f(text), true;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return f(plain), true;
    return false;
}
}

Menu* Menu::instance()
{
    // Owned by the application, so the actions go before the shortcut machinery does.
    static QPointer<Menu> menu;
    // The QPointer becomes null if the menu is ever deleted, so a later call builds a new one.
    if (!menu)
        menu = new Menu(QCoreApplication::instance());
    return menu;
}

Menu::Menu(QObject* parent)
    : QObject(parent)
{
    // Each addMenu opens a definition that the following addItem and addSeparator calls append to,
    // so the order of calls here is the order in the menus.
    addMenu(QStringLiteral("FileMenu"), QStringLiteral("Ablage"));
    // The last argument marks items that every update enables; items marked false stay disabled
    // unless an aboutToShowMenu handler enables them.
    addItem(QStringLiteral("kFileMenuSNew"), QStringLiteral("Neuer Schüler (Kopfnoten)"), QStringLiteral("Ctrl+N"), true);
    addItem(QStringLiteral("kFileMenuSchueleroeffnen"), QStringLiteral("Schüler (Kopfnoten) öffnen..."),
            QStringLiteral("Ctrl+O"), true);
    addItem(QStringLiteral("kFileMenuFormulierungshilfenoeffnen"), QStringLiteral("Satzbausteine öffnen"),
            QStringLiteral("Ctrl+Shift+O"), true);
    addItem(QStringLiteral("kFileMenuClose"), QStringLiteral("Schließen"), QStringLiteral("Ctrl+W"), true);
    // Separator names are also keys in m_items, so each separator needs a name of its own.
    addSeparator(QStringLiteral("UntitledItem01"));
    addItem(QStringLiteral("kFileMenuSchuelersichern"), QStringLiteral("Schüler (Kopfnoten) sichern"),
            QStringLiteral("Ctrl+S"), true);
    addItem(QStringLiteral("kFileMenuSchuelersichernunter"), QStringLiteral("Schüler (Kopfnoten) sichern unter..."),
            QString(), true);
    addSeparator(QStringLiteral("UntitledSeparator"));
    addItem(QStringLiteral("FileImportTabText"), QStringLiteral("Formulierungshilfen importieren..."), QString(), true);
    addItem(QStringLiteral("kFileMenuDrucken"), QStringLiteral("Drucken..."), QStringLiteral("Ctrl+P"), true);
    addItem(QStringLiteral("kFileMenuLeerformulardrucken"), QStringLiteral("Leerformular drucken..."),
            QStringLiteral("Ctrl+Shift+P"), true);
    addItem(QStringLiteral("PrintSentenceListItem"), QStringLiteral("Satzliste drucken..."), QString(), true);
    addItem(QStringLiteral("FileQuit"), QStringLiteral("Beenden"), QStringLiteral("Ctrl+Q"), true);

    addMenu(QStringLiteral("EditMenu"), QStringLiteral("Bearbeiten"));
    // Edit items start disabled; updateEnabledStates enables them according to the focused text
    // widget.
    addItem(QStringLiteral("EditUndo"), QStringLiteral("Widerrufen"), QStringLiteral("Ctrl+Z"), false);
    addSeparator(QStringLiteral("UntitledMenu1"));
    addItem(QStringLiteral("EditCut"), QStringLiteral("Ausschneiden"), QStringLiteral("Ctrl+X"), false);
    addItem(QStringLiteral("EditCopy"), QStringLiteral("Kopieren"), QStringLiteral("Ctrl+C"), false);
    addItem(QStringLiteral("EditPaste"), QStringLiteral("Einsetzen"), QStringLiteral("Ctrl+V"), false);
    addItem(QStringLiteral("EditClear"), QStringLiteral("Löschen"), QString(), false);
    addItem(QStringLiteral("EditSelectAll"), QStringLiteral("Alles auswählen"), QStringLiteral("Ctrl+A"), false);
    addSeparator(QStringLiteral("UntitledMenu0"));
    addItem(QStringLiteral("EditPrefsMenuItem"), QStringLiteral("Voreinstellungen..."), QString(), false);

    addMenu(QStringLiteral("SpezialMenu"), QStringLiteral("Spezial"));
    addItem(QStringLiteral("TransferMenuItem"), QStringLiteral("Übernehmen"), QStringLiteral("Ctrl+U"), true);
    addItem(QStringLiteral("AboutMenuItem"), QStringLiteral("Über den Kobalund ..."), QString(), false);

    addMenu(QStringLiteral("HilfeMenu"), QStringLiteral("Hilfe"));
    addItem(QStringLiteral("AppleWWWSupport"), QStringLiteral("Internet-Support..."), QString(), false);
    addItem(QStringLiteral("Search4UpdatesItem"), QStringLiteral("Nach Aktualisierungen suchen..."), QString(), true);

    // These three roles replace the NoRole that addItem set, so the platform may move these items
    // to its application menu.
    item(QStringLiteral("FileQuit"))->setMenuRole(QAction::QuitRole);
    item(QStringLiteral("EditPrefsMenuItem"))->setMenuRole(QAction::PreferencesRole);
    item(QStringLiteral("AboutMenuItem"))->setMenuRole(QAction::AboutRole);

    // Filtering the events of every object lets a shortcut be checked before any widget handles
    // it.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        connect(app, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // Only the first step into the menu bar is recorded, so moving from menu to menu keeps
            // the widget that was focused before.
            if (qobject_cast<QMenuBar*>(now) && !qobject_cast<QMenuBar*>(old))
                m_focusBeforeMenuBar = old;
        });
    }
}

void Menu::addMenu(const QString& name, const QString& caption)
{
    // Items added after this call go into this last definition.
    m_menus.append({name, caption, {}});
}

void Menu::addItem(const QString& name, const QString& caption, const QString& shortcut, bool autoEnable)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    // An empty shortcut string gives an empty key sequence, which the shortcut filter skips.
    action->setShortcut(QKeySequence(shortcut));
    // Only the three special items move to an application menu, where a platform has one.
    action->setMenuRole(QAction::NoRole);
    action->setEnabled(autoEnable);
    if (autoEnable)
        m_autoEnabled.insert(action);
    // The lambda captures the action so that onTriggered knows which item fired.
    connect(action, &QAction::triggered, this, [this, action] { onTriggered(action); });
    // Requires an earlier addMenu, because m_menus.last() needs a definition to exist.
    m_menus.last().items.append(action);
    // A repeated name replaces only the earlier hash entry; both actions stay in the menu.
    m_items.insert(name, action);
}

void Menu::addSeparator(const QString& name)
{
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setSeparator(true);
    m_menus.last().items.append(action);
    m_items.insert(name, action);
}

QAction* Menu::item(const QString& name) const
{
    return m_items.value(name);
}

QMenuBar* Menu::buildMenuBar(QWidget* window)
{
    // Every bar shows the same QAction objects, so enabling an item in one window enables it in
    // all of them.
    auto* bar = new QMenuBar(window);
    for (const MenuDefinition& definition : std::as_const(m_menus)) {
        QMenu* menu = bar->addMenu(definition.caption);
        menu->setObjectName(definition.name);
        menu->addActions(definition.items);
        // Each menu's aboutToShow refreshes all items, not just the ones in that menu.
        connect(menu, &QMenu::aboutToShow, this, &Menu::updateEnabledStates);
    }
    return bar;
}

QWidget* Menu::buildWindowFrame(QWidget* window, const QSize& contentSize, const QSize& minimumContentSize)
{
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QMenuBar* bar = buildMenuBar(window);
    layout->setMenuBar(bar);
    auto* content = new QWidget(window);
    content->setMinimumSize(minimumContentSize);
    layout->addWidget(content);
    // The bar's hint height is added so that the content area gets contentSize; for example,
    // 393×138 content with a 22-pixel bar gives a 393×160 window.
    window->resize(contentSize.width(), contentSize.height() + bar->sizeHint().height());
    return content;
}

void Menu::updateEnabledStates()
{
    // First every item falls back to its auto-enable flag, so a state that a handler set last time
    // does not carry over.
    for (QAction* action : std::as_const(m_items)) {
        if (!action->isSeparator())
            action->setEnabled(m_autoEnabled.contains(action));
    }
    // With no text widget focused, the edit items stay as the first loop left them, which is
    // disabled.
    for (const QString& name : kStandardEditItems) {
        QAction* action = item(name);
        withText(focusedWidget(), [&](auto* edit) { action->setEnabled(editItemApplies(name, edit)); });
    }
    // Emitted last, so the handlers can override both loops.
    emit aboutToShowMenu();
}

QWidget* Menu::focusedWidget() const
{
    QWidget* focus = QApplication::focusWidget();
    // The remembered widget is a QPointer, so it is null if that widget has since been deleted.
    if (qobject_cast<QMenuBar*>(focus))
        return m_focusBeforeMenuBar;
    return focus;
}

void Menu::onTriggered(QAction* action)
{
    const QString name = action->objectName();
    // Names outside the six standard items only reach the signal.
    if (kStandardEditItems.contains(name))
        withText(focusedWidget(), [&](auto* edit) { performEditItem(name, edit); });
    emit itemTriggered(name);
}

bool Menu::eventFilter(QObject* watched, QEvent* event)
{
    // All other events pass through unchanged.
    if (event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);

    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad modifier is dropped so that a key from the keypad matches the same shortcut as
    // its main-keyboard twin.
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    for (QAction* action : std::as_const(m_items)) {
        // Only the first item with exactly this sequence counts.
        if (action->shortcut().isEmpty() || action->shortcut() != pressed)
            continue;
        // The states are refreshed here because no menu opens before a shortcut.
        updateEnabledStates();
        // Text fields claim some of the menu's shortcuts for themselves (Ctrl+U deletes
        // the line in X11 fields); only the editing shortcuts are theirs to take.
        if (kStandardEditItems.contains(action->objectName()))
            return false;
        // Ignoring the override and returning true keeps the focused widget from claiming the key,
        // so the shortcut machinery fires the action instead.
        event->ignore();
        return true;
    }
    // A key that matches no item passes on.
    return false;
}

// Each accessor goes through instance(), so the menu is built on first use.
QAction* Search4UpdatesItem()
{
    return Menu::instance()->item(QStringLiteral("Search4UpdatesItem"));
}

QAction* AppleWWWSupport()
{
    return Menu::instance()->item(QStringLiteral("AppleWWWSupport"));
}

QAction* AboutMenuItem()
{
    return Menu::instance()->item(QStringLiteral("AboutMenuItem"));
}

QAction* EditPrefsMenuItem()
{
    return Menu::instance()->item(QStringLiteral("EditPrefsMenuItem"));
}

QAction* EditSelectAll()
{
    return Menu::instance()->item(QStringLiteral("EditSelectAll"));
}

QAction* FileImportTabText()
{
    return Menu::instance()->item(QStringLiteral("FileImportTabText"));
}
