#include "browser/CellEditDelegate.h"

#include <QLineEdit>

CellEditDelegate::CellEditDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
    // Connected before the view's own connection, so the cell events run while the
    // editor still exists and the typed text has already been taken into the cell.
    connect(this, &QAbstractItemDelegate::closeEditor, this, &CellEditDelegate::editorClosed);
}

QWidget* CellEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (!field)
        return editor;
    auto* self = const_cast<CellEditDelegate*>(this);
    m_open.insert(editor, QPersistentModelIndex(index));
    connect(field, &QObject::destroyed, self, [self, editor] { self->m_open.remove(editor); });
    // Typing, pasting and undoing; the view's own setting of the cell's text is no change.
    connect(field, &QLineEdit::textEdited, self, [self, editor] {
        if (self->m_open.contains(editor))
            emit self->cellTextChange(self->m_open.value(editor));
    });
    emit self->cellGotFocus(index);
    return editor;
}

QLineEdit* CellEditDelegate::editorOf(const QModelIndex& index) const
{
    for (auto it = m_open.cbegin(); it != m_open.cend(); ++it) {
        if (it.value() == index)
            return qobject_cast<QLineEdit*>(it.key());
    }
    return nullptr;
}

void CellEditDelegate::finishEditing()
{
    const QList<QWidget*> editors = m_open.keys();
    for (QWidget* editor : editors) {
        if (!m_open.contains(editor))
            continue;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CellEditDelegate::editorClosed(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Take the editor out first: the handlers below may end further edits.
    const auto it = m_open.constFind(editor);
    if (it == m_open.cend())
        return;
    const QPersistentModelIndex index = it.value();
    m_open.remove(editor);
    emit cellLostFocus(index);
    if (hint != QAbstractItemDelegate::RevertModelCache && index.isValid())
        emit cellAction(index);
}
