#pragma once

class QAbstractButton;

// What the target link needs of a window that shows the target application's name and
// the link lock: the phrase window and every head-grade window implement it.
//
// The link finds these windows among QApplication::topLevelWidgets() by a cast to
// TargetView, each time it needs them. The phrase window is the one whose objectName is
// "SentenceWindow"; every other one counts as a head-grade window.
class TargetView {
public:
    virtual ~TargetView() = default;
    // Shows the stored target name (TargetLink reads it from the preferences).
    virtual void ShowTargetProcessName() = 0;
    // Only the phrase window shows the busy text while the target is looked up.
    virtual void ShowBusyGettingTargetName() {}
    // The window's toggle button for the link lock. Connect its clicked() signal to
    // TargetLink::ToggleLinkLock; the link sets its icon and, without emitting signals,
    // its checked state, in every window at once.
    virtual QAbstractButton* LockBevelButton() = 0;
};
