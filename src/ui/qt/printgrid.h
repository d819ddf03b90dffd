// Printing a grid: the page as an HTML table laid out by QTextDocument, on a printer or into a
// PDF file, and the choices kept per window and grid in the print settings file.
#pragma once

#include "ui/qt/qtui.h"

#include <QString>

class QPrinter;
class QTextDocument;

namespace ui::qt {

// The grid's headers and rows, in display order, of the chosen columns, under the window's
// title, as HTML.
QString gridHtml(const Control& grid, const std::vector<bool>& columns);
// Lays the grid out for the printer's page and prints it.
void printGridOn(const Control& grid, const PrintChoices& choices, QPrinter& printer);
// The choices with their column list fitted to the grid: the defaults' columns when the list
// does not have one entry per column.
PrintChoices fitted(const Control& grid, PrintChoices choices);
// The key of a grid in the settings file: "window/grid".
std::string printKey(const Control& grid);

}  // namespace ui::qt
