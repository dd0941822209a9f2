#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class QLineEdit;

// The cell editing of a list, as events of the list: a cell's editor opened (it got
// the focus), its text changed, it closed (lost the focus), and its edit was finished
// with the text taken over. Editors are one-line text fields.
class CellEditDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CellEditDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

    // The editor of that cell while it is open, else nullptr.
    QLineEdit* editorOf(const QModelIndex& index) const;
    // Ends every open edit and keeps what was typed, as a click elsewhere would.
    void finishEditing();

signals:
    void cellGotFocus(const QModelIndex& index);
    void cellTextChange(const QModelIndex& index);
    void cellLostFocus(const QModelIndex& index);
    // After cellLostFocus, unless the edit was cancelled: the typed text is in the cell.
    void cellAction(const QModelIndex& index);

private:
    void editorClosed(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);

    // Filled while an editor is open; createEditor is const in Qt's interface.
    mutable QHash<QWidget*, QPersistentModelIndex> m_open;
};
