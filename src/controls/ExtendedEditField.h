#pragma once

#include "controls/MenuCommandTarget.h"

#include <QLineEdit>

// A one-line text field that serves "Alles auswählen" (EditSelectAll) itself while it
// has the focus.
class ExtendedEditField : public QLineEdit, public MenuCommandTarget {
    Q_OBJECT

public:
    explicit ExtendedEditField(QWidget* parent = nullptr);

    // Enables "Alles auswählen" and nothing else.
    void enableMenuItems() override;
    // Selects the whole text for "EditSelectAll" and still answers false: the command
    // counts as not handled, as nothing else in the program handles it either.
    bool menuAction(const QString& itemName) override;
};
