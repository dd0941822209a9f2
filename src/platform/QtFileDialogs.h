#pragma once

#include "platform/Platform.h"

// The file dialogs on screen, over the active window. The open dialog is Qt's own, so
// that it can show the prompt above its folder view and speaks German like every other
// dialog of the program.
class QtFileDialogs : public FileDialogSeam {
public:
    QString getOpenFileName(const OpenFileRequest& request) override;
    QString getSaveFileName(const QString& caption, const QString& proposedPath, const QString& filter) override;
};
