/*
 * Controls the editing of the sentence list and the menu of the actions button. Whether the list
 * can be edited is held in the list's edit triggers. setCellsEditable sets both those triggers and
 * each row's editable flag, and IsSentenceListEditable reads the triggers back. The cell
 * delegate's signals keep a dirty flag on the window, cleared when a cell gets focus and set on
 * each text change. A cell action stores the whole list in the library only while that flag is
 * set. A menu choice is held as an index in m_menuValue and carried out by its caption in
 * ActionsButton_Action.
 */
#include "browser/PhraseEditor.h"

#include "browser/CellEditDelegate.h"
#include "browser/ListBox.h"
#include "browser/SentenceWindow.h"
#include "browser/SentenceWindowControls.h"
#include "foundation/AppServices.h"
#include "phrases/PhraseLibrary.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString kEditableEntry = QStringLiteral("Liste änderbar");
const QString kNotEditableEntry = QStringLiteral("Liste nicht änderbar");
const QString kPrefsEntry = QStringLiteral("Voreinstellungen...");

constexpr QAbstractItemView::EditTriggers kCellEditTriggers =
    QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed;

} // namespace

PhraseEditor::PhraseEditor(SentenceWindow& window, const SentenceWindowControls& ui)
    : m_window(window), m_ui(ui), m_cells(new CellEditDelegate(ui.SentenceListBox))
{
    ListBox* list = m_ui.SentenceListBox;
    list->setItemDelegate(m_cells);
    // The list starts read-only until SetSentenceListEditable(true) succeeds.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_cells, &CellEditDelegate::cellGotFocus, this, &PhraseEditor::SentenceListBox_CellGotFocus);
    connect(m_cells, &CellEditDelegate::cellTextChange, this, &PhraseEditor::SentenceListBox_CellTextChange);
    connect(m_cells, &CellEditDelegate::cellAction, this, &PhraseEditor::SentenceListBox_CellAction);

    QToolButton* button = m_ui.ActionsButton;
    connect(button->menu(), &QMenu::triggered, this, [this, button](QAction* entry) {
        // The index counts the separator too: the two mode entries are 0 and 1, the separator is 2
        // and the preferences entry is 3.
        m_menuValue = int(button->menu()->actions().indexOf(entry));
        ActionsButton_Action();
    });
    // A click on the button's face, not on its menu arrow: the marked entry again.
    connect(button, &QToolButton::clicked, this, &PhraseEditor::ActionsButton_Action);
    ActionsButton_Open();
}

bool PhraseEditor::IsSentenceListEditable() const
{
    return m_ui.SentenceListBox->editTriggers() != QAbstractItemView::NoEditTriggers;
}

void PhraseEditor::setCellsEditable(bool editable)
{
    ListBox* list = m_ui.SentenceListBox;
    // What was typed into an open cell is stored before the list stops being editable
    // (and before a fill replaces the rows).
    if (!editable)
        m_cells->finishEditing();
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        // An editor opens only on items that carry ItemIsEditable, so both the flag of each row
        // and the triggers are switched.
        item->setFlags(item->flags().setFlag(Qt::ItemIsEditable, editable));
    }
    list->setEditTriggers(editable ? kCellEditTriggers : QAbstractItemView::NoEditTriggers);
}

void PhraseEditor::SetSentenceListEditable(bool on)
{
    AppServices* app = AppServices::instance();
    // Switching off always succeeds. Switching on needs a writable phrase database, and while
    // editing the class menu is disabled and the first tab is shown.
    if (!on) {
        setCellsEditable(false);
        m_ui.ClassesPopupMenu->setEnabled(true);
    } else if (app->phrases().SentenceDBisEditable()) {
        setCellsEditable(true);
        m_ui.ClassesPopupMenu->setEnabled(false);
        m_ui.TabPanel1->setCurrentIndex(0);
    } else {
        QApplication::beep();
        const int answer = app->ShowMessageDialog(
            QStringLiteral("Formulierungshilfen-Datenbank schreibgeschützt!"),
            QStringLiteral("Formulierungshilfen-Datenbank ist schreibgeschützt! Änderungen in den Formulierungshilfen "
                           "und Kopfnotenkriterien (Gewichtungen) können nicht gesichert werden! \nSoll das Programm "
                           "jetzt beendet werden, damit Sie der Formulierungshilfen-Datenbank die notwendigen "
                           "Schreib-/Leserechte geben können?"),
            QStringLiteral("Beenden"), QStringLiteral("Weiter"), QString(), nullptr);
        // The orderly quit: every window with unsaved changes is asked first.
        if (answer == 1)
            app->requestQuit();
    }
    // This runs after every branch, so after a refused switch the mark stays on the entry of the
    // mode the list really has.
    InitActionsMenuItems();
}

void PhraseEditor::InitActionsMenuItems()
{
    QMenu* menu = m_ui.ActionsButton->menu();
    // The entries never change, only their mark: they are made once and marked anew.
    if (menu->isEmpty()) {
        for (const QString& caption : {kEditableEntry, kNotEditableEntry})
            menu->addAction(caption)->setCheckable(true);
        menu->addSeparator();
        menu->addAction(kPrefsEntry);
    }
    // The mark comes from the list's actual state, not from the entry chosen.
    m_menuValue = IsSentenceListEditable() ? 0 : 1;
    const QList<QAction*> entries = menu->actions();
    entries[0]->setChecked(m_menuValue == 0);
    entries[1]->setChecked(m_menuValue == 1);
}

void PhraseEditor::ActionsButton_Open()
{
    InitActionsMenuItems();
}

void PhraseEditor::ActionsButton_Action()
{
    const QList<QAction*> entries = m_ui.ActionsButton->menu()->actions();
    // A click on the button's face repeats the last value. After InitActionsMenuItems that value
    // is the entry of the current mode, so the click applies that mode again.
    if (m_menuValue < 0 || m_menuValue >= entries.size())
        return;
    const QString caption = entries[m_menuValue]->text();
    // Entries are told apart by caption with case ignored, not by position.
    if (caption.compare(kEditableEntry, Qt::CaseInsensitive) == 0) {
        SetSentenceListEditable(true);
    } else if (caption.compare(kNotEditableEntry, Qt::CaseInsensitive) == 0) {
        SetSentenceListEditable(false);
        if (QWidget* focused = m_window.focusWidget())
            focused->clearFocus();
    } else if (caption.compare(kPrefsEntry, Qt::CaseInsensitive) == 0) {
        AppServices::instance()->showPreferencesDialog();
        // The mark goes back to the entry of the edit mode as it is.
        InitActionsMenuItems();
    }
}

void PhraseEditor::SentenceListBox_CellGotFocus()
{
    m_window.pHasDirtyCell = false;
}

void PhraseEditor::SentenceListBox_CellTextChange()
{
    m_window.pHasDirtyCell = true;
}

void PhraseEditor::SentenceListBox_CellAction()
{
    // A cell that got focus but was not typed into is not stored.
    if (!m_window.pHasDirtyCell)
        return;
    SaveSentences();
    m_window.pHasDirtyCell = false;
}

QString PhraseEditor::GetSentenceListBoxText() const
{
    const ListBox* list = m_ui.SentenceListBox;
    QString text;
    for (int row = 0; row < list->count(); ++row)
        text += list->item(row)->text() + u'\n';
    // Trailing newlines are removed, which also drops empty rows at the end: rows "a", "b" and ""
    // give "a\nb\n\n" and then "a\nb".
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

void PhraseEditor::SaveSentences()
{
    AppServices* app = AppServices::instance();
    PhraseLibrary& library = app->phrases();
    // The list is stored under the category keys held in m_keys and under the window's current
    // class and address form.
    const PutSentencesResult result =
        library.PutSentences2Category(m_keys.superCategory, m_keys.mainCategory, m_keys.subCategory, m_keys.section,
                                      m_window.pCurrClass, m_window.pCurrUseDu, GetSentenceListBoxText());
    QString explanation;
    switch (result) {
    case PutSentencesResult::Stored:
        return;
    case PutSentencesResult::NoSuchGroup:
        explanation = QStringLiteral("In der Formulierungshilfen-Datenbank gibt es zu diesem Kriterium, dieser Stufe "
                                     "und dieser Klassenstufe keine Satzgruppe mehr.");
        break;
    case PutSentencesResult::SeveralGroups:
        explanation = QStringLiteral("In der Formulierungshilfen-Datenbank gibt es zu diesem Kriterium, dieser Stufe "
                                     "und dieser Klassenstufe mehrere Satzgruppen; es ist nicht eindeutig, welche "
                                     "geändert werden soll.");
        break;
    case PutSentencesResult::DatabaseError:
        explanation = QStringLiteral("Die Formulierungshilfen-Datenbank hat die Änderung nicht angenommen.");
        if (!library.pSentenceDB.ErrorMessage().isEmpty())
            explanation += QStringLiteral(" (Meldung der Datenbank: %1)").arg(library.pSentenceDB.ErrorMessage());
        break;
    }
    // Only the failure cases reach this line, because Stored returns before it. Each explanation
    // ends with the same notice that the list was not saved.
    app->ShowOKDialog(QStringLiteral("Änderung nicht gesichert!"),
                      explanation + QStringLiteral(" Die geänderte Satzliste wurde nicht gespeichert."), QString());
}
