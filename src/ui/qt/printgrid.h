// Printing a grid: pages painted with the grid's headers and rows, on a printer or into a PDF
// file, and the choices kept per window and grid in the print settings file.
#pragma once

#include "ui/qt/qtui.h"

#include <QString>

class QPrinter;

namespace ui::qt {

// The printed form of a grid: the chosen columns with their share of the page width, in the
// grid's column order.
struct PrintColumns {
    std::vector<int> columns;   // 0-based grid columns
    std::vector<double> share;  // of the page width, adding up to 1
};
PrintColumns printColumns(const Control& grid, const std::vector<bool>& chosen);
// Prints the window's title, then the grid's headers (again on every page) and rows in
// display order, with the page number under each page; returns the number of pages.
int printGridOn(const Control& grid, const PrintChoices& choices, QPrinter& printer);
// The choices with their column list fitted to the grid: the defaults' columns when the list
// does not have one entry per column.
PrintChoices fitted(const Control& grid, PrintChoices choices);
// The key of a grid in the settings file: "window/grid".
std::string printKey(const Control& grid);

}  // namespace ui::qt
