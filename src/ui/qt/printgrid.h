// Printing a grid: pages painted with the grid's headers and rows, on a printer or into a PDF
// file, and the choices kept per window and grid in the print settings file.
#pragma once

#include "ui/qt/qtui.h"

#include <QImage>
#include <QString>

#include <functional>

class QPainter;
class QPaintDevice;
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
// The pages of printGridOn painted with a painter that is active on `device` (whose resolution
// the type is measured at), in the page rectangle `page`; newPage moves on to a new page, or
// ends the printing when it gives false. Returns the number of pages painted.
int paintGridPages(const Control& grid, const PrintColumns& columns, QPainter& painter,
                   QPaintDevice& device, const QRect& page, const std::function<bool()>& newPage);
// The first printed page on A4 as an image of `dpi` dots an inch, white paper, for a look at
// the page without a printer.
QImage firstPrintPage(const Control& grid, const PrintChoices& choices, int dpi);
// The choices with their column list fitted to the grid: the defaults' columns when the list
// does not have one entry per column.
PrintChoices fitted(const Control& grid, PrintChoices choices);
// The key of a grid in the settings file: "window/grid".
std::string printKey(const Control& grid);

}  // namespace ui::qt
