#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QAction;
class QSize;
class QMenuBar;
class QWidget;

// The program's one menu bar: a shared set of named actions ("kFileMenuSNew",
// "EditSelectAll", ...) that every top-level window shows in a QMenuBar of its own, so
// an item's enabled state belongs to the set, not to a window. Code never keeps an
// item; it asks for it by name each time.
class Menu : public QObject {
    Q_OBJECT

public:
    // The single instance, built on first use and kept until the application ends.
    static Menu* instance();

    // The item of that name in any menu, separators included; nullptr for unknown names.
    QAction* item(const QString& name) const;
    // A menu bar for window with the four menus "Ablage", "Bearbeiten", "Spezial" and
    // "Hilfe", showing the shared items. The caller puts it into the window.
    QMenuBar* buildMenuBar(QWidget* window);
    // The frame of a top-level window: its menu bar above a content area that keeps at
    // least minimumContentSize, the window sized to show the content at contentSize.
    // Returns the content area for the window's controls.
    QWidget* buildWindowFrame(QWidget* window, const QSize& contentSize, const QSize& minimumContentSize);

    // Brings the enabled states up to date: auto-enabled items on, the others off, the
    // standard edit items as the focused text widget allows; then aboutToShowMenu lets
    // the program's handlers enable or disable items by name (their word is the last).
    // Runs before a menu opens and before a shortcut fires.
    void updateEnabledStates();

    // The widget the menu's commands are meant for: the focus widget, or, while the menu
    // bar holds the keyboard focus (opened with Alt or F10), the widget that had it before.
    QWidget* focusedWidget() const;

signals:
    // An item was chosen, from a menu or by its shortcut. The standard edit items have
    // already been carried out on the focused text widget when this is emitted.
    void itemTriggered(const QString& itemName);
    // The moment for every EnableMenuItems handler (application, window, control).
    void aboutToShowMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct MenuDefinition {
        QString name;
        QString caption;
        QList<QAction*> items;
    };

    explicit Menu(QObject* parent);
    void addMenu(const QString& name, const QString& caption);
    void addItem(const QString& name, const QString& caption, const QString& shortcut, bool autoEnable);
    void addSeparator(const QString& name);
    void onTriggered(QAction* action);

    QList<MenuDefinition> m_menus;
    QHash<QString, QAction*> m_items;
    QSet<QAction*> m_autoEnabled;
    QPointer<QWidget> m_focusBeforeMenuBar;
};

// The items the application and the extended text field enable by name.
QAction* Search4UpdatesItem();
QAction* AppleWWWSupport();
QAction* AboutMenuItem();
QAction* EditPrefsMenuItem();
QAction* EditSelectAll();
QAction* FileImportTabText();
