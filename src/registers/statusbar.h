// The status hint of the list windows: a one-item status bar with the keys a list answers to.
#pragma once

#include "ui/window.h"

namespace registers {

// Gives the window that is being defined (before its first control) a status bar of one item
// showing CSTATUSITEM. Always true.
bool STATUSBARB(ui::Window& window);

}  // namespace registers
