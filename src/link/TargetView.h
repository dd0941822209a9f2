#pragma once

class QAbstractButton;

// What the target link needs of a window that shows the target application's name and
// the link lock: the phrase window and every head-grade window implement it.
class TargetView {
public:
    virtual ~TargetView() = default;
    virtual void ShowTargetProcessName() = 0;
    // Only the phrase window shows the busy text while the target is looked up.
    virtual void ShowBusyGettingTargetName() {}
    // The window's toggle button for the link lock.
    virtual QAbstractButton* LockBevelButton() = 0;
};
