#pragma once

#include <QObject>
#include <QString>

class CellEditDelegate;
class SentenceWindow;
struct SentenceWindowControls;

// Where a phrase list was fetched from: the place in the category tree and the section.
struct SentenceListKeys {
    QString superCategory;
    QString mainCategory;
    QString subCategory;
    QString section;
};

// The edit mode of the phrase list on the tab "Satzliste": its rows become editable
// cells, and every finished change of a cell stores the whole list as the variants of
// the phrase group it was fetched from, in the address form it was fetched in. Also the
// actions menu that switches the mode and opens the preferences.
class PhraseEditor : public QObject {
    Q_OBJECT

public:
    PhraseEditor(SentenceWindow& window, const SentenceWindowControls& ui);

    // The phrase list's rows are editable cells.
    bool IsSentenceListEditable() const;
    // On: only with a writable phrase database (else the offer to quit); the class level
    // is locked and the tab "Satzliste" shown. Off: an open cell edit is finished and
    // stored first. Either way the actions menu follows.
    void SetSentenceListEditable(bool on);
    void InitActionsMenuItems();
    // All rows in order, joined by line ends, without the empty rows at the end.
    QString GetSentenceListBoxText() const;
    // Stores the list under the keys it was fetched with; tells the teacher when the
    // database took nothing.
    void SaveSentences();

    // A fill of the phrase list names the keys that a later save stores under.
    void listFetched(const SentenceListKeys& keys) { m_keys = keys; }

    void ActionsButton_Action();

private:
    void SentenceListBox_CellGotFocus();
    void SentenceListBox_CellTextChange();
    void SentenceListBox_CellAction();
    void ActionsButton_Open();
    void setCellsEditable(bool editable);

    SentenceWindow& m_window;
    const SentenceWindowControls& m_ui;
    CellEditDelegate* m_cells;
    SentenceListKeys m_keys;
    // The entry of the actions menu that the button acts on: the one chosen, or the
    // marked one for a click on the button's face.
    int m_menuValue = -1;
};
