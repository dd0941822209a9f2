#pragma once

#include "platform/Platform.h"

// The desktop's file dialogs, over the active window.
class QtFileDialogs : public FileDialogSeam {
public:
    QString getOpenFileName(const QString& caption, const QString& filter) override;
    QString getSaveFileName(const QString& caption, const QString& proposedPath, const QString& filter) override;
};
