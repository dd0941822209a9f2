/*
 * Lets a one-line field enable and carry out "Alles auswählen" itself, selecting from 0 through
 * the text's length.
 */
#include "ExtendedEditField.h"

#include "controls/Menu.h"

#include <QAction>

ExtendedEditField::ExtendedEditField(QWidget* parent)
    : QLineEdit(parent)
{
}

void ExtendedEditField::enableMenuItems()
{
    if (QAction* selectAll = EditSelectAll())
        selectAll->setEnabled(true);
}

bool ExtendedEditField::menuAction(const QString& itemName)
{
    if (itemName == u"EditSelectAll")
        setSelection(0, static_cast<int>(text().size()));
    return false;
}
