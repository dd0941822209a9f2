#pragma once

#include "platform/Platform.h"

// The Qt side of the program choice: the programs by name and icon in a list, and a
// button to choose any other file instead.
class ProgramChoiceDialog : public ProgramChoiceSeam {
public:
    int choose(const QString& title, const QString& prompt, const QList<ProgramEntry>& programs) override;
};
