#pragma once

#include "platform/Platform.h"

// The system clipboard, plain text only.
class QtClipboard : public ClipboardSeam {
public:
    void setText(const QString& text) override;
    QString text() const override;
};
