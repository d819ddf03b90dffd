// Printing a grid: pages painted with the grid's headers and rows, on a printer, into a PDF file
// (printGridToPdf, qtui.h) or as an image of the first page.
#pragma once

#include "ui/qt/printlayout.h"
#include "ui/qt/qtui.h"

#include <QImage>
#include <QString>

#include <functional>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;

namespace ui::qt {

// Prints the window's title, then the grid's headers (again on every page) and rows in
// display order, with the page number under each page, on A4 with 10 mm margins in the
// choices' orientation; returns the number of pages, 0 when nothing was printed.
int printGridOn(const Control& grid, const PrintChoices& choices, QPagedPaintDevice& device);
// The pages of printGridOn painted with a painter that is active on `device` (whose resolution
// the type is measured at), in the page rectangle `page`; newPage moves on to a new page, or
// ends the printing when it gives false. Returns the number of pages painted. Columns too
// wide for the page at the smallest type continue on the following pages, the rows of a page
// repeated there with their first column.
int paintGridPages(const Control& grid, const PrintColumns& columns, QPainter& painter,
                   QPaintDevice& device, const QRect& page, const std::function<bool()>& newPage);
// The first printed page on A4 as an image of `dpi` dots an inch, white paper, for a look at
// the page without a printer.
QImage firstPrintPage(const Control& grid, const PrintChoices& choices, int dpi);

}  // namespace ui::qt
