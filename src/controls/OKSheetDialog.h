#pragma once

#include "controls/OneButtonDialog.h"

// The one-button message in a sheet: fixed size (taller for a long text), modal for
// the window it covers.
class OKSheetDialog : public OneButtonDialog {
    Q_OBJECT

public:
    // Ready to be shown with exec(): header, text and caption as InitOKDialog takes them.
    OKSheetDialog(const QString& header, const QString& text, const QString& caption, WebOpener* web,
                  QWidget* parent = nullptr);
};
