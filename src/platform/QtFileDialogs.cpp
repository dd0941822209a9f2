/*
 * Shows Qt's own open dialog with an optional prompt placed above its grid, and Qt's save dialog,
 * both over the active window. The prompt is added by taking every item out of the dialog's grid
 * and putting it back one row lower. The label then spans the top row.
 */
#include "QtFileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace {

// Keeps a taken item together with its old place and spans, so it can be put back in the same
// shape.
struct GridCell {
    QLayoutItem* item;
    int row;
    int column;
    int rowSpan;
    int columnSpan;
};

// Qt's dialog lays itself out in one grid; its rows move down by one to make room for
// the prompt on top, where a teacher reads it before choosing.
void addPrompt(QFileDialog& dialog, const QString& prompt)
{
    auto* label = new QLabel(prompt, &dialog);
    label->setObjectName(QStringLiteral("prompt"));
    label->setWordWrap(true);
    // A layout that is not a grid gets the label added at its end, without moving anything.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) {
        dialog.layout()->addWidget(label);
        return;
    }
    const int columns = grid->columnCount();
    QList<GridCell> cells;
    // Each time the position of item 0 is read before taking it, since taking shifts the rest down
    // to index 0.
    while (grid->count() > 0) {
        GridCell cell{};
        grid->getItemPosition(0, &cell.row, &cell.column, &cell.rowSpan, &cell.columnSpan);
        cell.item = grid->takeAt(0);
        cells.append(cell);
    }
    // Uses the column count read before the grid was emptied, so the prompt spans the full width.
    grid->addWidget(label, 0, 0, 1, columns);
    for (const GridCell& cell : std::as_const(cells))
        grid->addItem(cell.item, cell.row + 1, cell.column, cell.rowSpan, cell.columnSpan);
}

}

QString QtFileDialogs::getOpenFileName(const OpenFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.startFolder, request.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!request.prompt.isEmpty())
        addPrompt(dialog, request.prompt);
    // A cancelled or closed dialog gives an empty string, which the seam reads as cancelled.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string should nothing be selected.
    return dialog.selectedFiles().value(0);
}

QString QtFileDialogs::getSaveFileName(const QString& caption, const QString& proposedPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, proposedPath, filter);
}
