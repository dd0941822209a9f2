#pragma once

#include "controls/OneButtonDialog.h"

// The movable modal one-button message; resizable, its text growing with the window.
class OKDialog : public OneButtonDialog {
    Q_OBJECT

public:
    explicit OKDialog(WebOpener* web, QWidget* parent = nullptr);
};
