// The status hint of the list windows.
#include "registers/statusbar.h"

#include "shell/base/catalogue.h"

namespace registers {

bool STATUSBARB(ui::Window& window) {
    window.hasStatusBar = true;
    window.statusText = shell::TXT("CSTATUSITEM");
    return true;
}

}  // namespace registers
