#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class QModelIndex;
class QTreeWidgetItem;
class SentenceWindow;
struct SentenceWindowControls;

// The tab "Orientierungsentwurf": every category line of the class level as a row, in
// which the teacher types the level ("Stufe") that fits the pupil; the transfer draws
// one phrase at random for each row with a level.
class OrientationOutline : public QObject {
    Q_OBJECT

public:
    // A row carries the names it stands for as item data: the super category on
    // column 0, the main category on column 1 and the sub category on column 1 under
    // kOutlineKeyRole + 1. The category line alone cannot tell them apart when a name
    // holds " : " itself.
    static constexpr int kOutlineKeyRole = Qt::UserRole;
    // The columns: super category, category line, level, lowest and highest level.
    enum Column { kSuperColumn, kLineColumn, kLevelColumn, kFromColumn, kToColumn };

    OrientationOutline(SentenceWindow& window, const SentenceWindowControls& ui);

    // Rebuilds the list from the category lines of the class level last loaded, behind
    // the please-wait panel; typed levels are lost. Pending events are handled while it
    // runs; a build started meanwhile takes over and the older one stops.
    void InitOrientingListBox();
    // The outline's transfer text as phrase templates: for each row with a level, in the
    // shown order, a blank and one phrase of that level drawn at random. "Die Liste ist
    // leer!" when the list has no rows.
    QString doOrientingListSentences();

    bool OrientingListBox_KeyDown(const QKeyEvent& key);
    void OrientingListBox_CellTextChange(const QModelIndex& cell);
    void OrientingListBox_CellLostFocus(const QModelIndex& cell);

private:
    // A level fits a row when it lies between the row's "von" and "bis" (text order, case
    // ignored) and is at most one character long.
    static bool fitsRow(const QString& level, const QTreeWidgetItem& row);

    SentenceWindow& m_window;
    const SentenceWindowControls& m_ui;
    quint64 m_builds = 0;
};
