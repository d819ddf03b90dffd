// The print choices of a grid: their defaults, their fit to the grid's columns, and the print
// settings file that keeps them per window and grid. PrintChoices, defaultPrintChoices,
// loadPrintChoices and savePrintChoices stand in qtui.h, where the program and the tests find
// them; here is what the printing shares with the settings file.
#pragma once

#include "ui/qt/qtui.h"

#include <string>

namespace ui::qt {

// The choices with their column list fitted to the grid: the defaults' columns when the list
// does not have one entry per column.
PrintChoices fitted(const Control& grid, PrintChoices choices);
// The key of a grid in the settings file: "window/grid".
std::string printKey(const Control& grid);

}  // namespace ui::qt
