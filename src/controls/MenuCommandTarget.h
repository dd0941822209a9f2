#pragma once

#include <QString>

// Implemented by windows and controls that answer menu commands. A command goes to
// the focused control, then to the active window, then to the application; each
// returns true when it dealt with the command. enableMenuItems() runs before a menu
// opens and before a shortcut fires, focused control and active window alike.
class MenuCommandTarget {
public:
    virtual ~MenuCommandTarget() = default;
    virtual bool menuAction(const QString& itemName) = 0;
    virtual void enableMenuItems() {}
};
