// What the program (and tests) call of the Qt front: installing it, the button pictures and
// printing a grid straight to a PDF file.
#pragma once

#include "ui/control.h"
#include "ui/toolkit.h"

#include <QIcon>
#include <string>
#include <vector>

class QApplication;

namespace ui::qt {

// Installs the Qt front and the Qt message boxes as the window model's fronts, sets the
// application font ("DejaVu Sans" when it is there, so that Cyrillic renders) and tells the
// model the screen's size. Call once, after the QApplication exists and before the first
// window is activated.
void install(QApplication& app);
// Restores the headless fronts (tests that install and uninstall).
void uninstall();

// A button picture by name ("img16OK", "img24Print", ...); a null icon for an unknown name.
QIcon picture(const std::string& name);
// 16 or 24 from the picture's name (16 for a name without a size).
int pictureSize(const std::string& name);

// The choices of the print-grid dialog for one grid.
struct PrintChoices {
    bool toPdf = false;  // false: the printer
    bool landscape = false;
    std::string pdfFile;        // the PDF file when toPdf
    std::vector<bool> columns;  // one per grid column: printed or not
    bool operator==(const PrintChoices&) const = default;
};

// The dialog's defaults for a grid: printer, portrait, every visible column (width above 0).
PrintChoices defaultPrintChoices(const Control& grid);

// Prints the grid's headers and rows, in display order, of the chosen columns to a PDF file.
// False (and nothing half-written left behind) when the file cannot be written.
bool printGridToPdf(const Control& grid, const PrintChoices& choices, const std::string& pdfFile);

// The choices kept in the print settings file (normally kPrintSettingsFile in the working folder)
// for a window's grid; the defaults when the file, or the entry, is missing or damaged, or was
// kept for a grid with another number of columns.
PrintChoices loadPrintChoices(const Control& grid, const std::string& file = kPrintSettingsFile);
// Keeps the choices for the window's grid, leaving the other entries of the file as they were.
// False when the file cannot be written.
bool savePrintChoices(const Control& grid, const PrintChoices& choices,
                      const std::string& file = kPrintSettingsFile);

}  // namespace ui::qt
