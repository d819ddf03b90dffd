// The spreadsheet of the grid export: an .xlsx workbook whose first sheet holds the window's
// title in A1 (bold), an empty row 2, the header row in row 3 (bold) and the grid's rows from
// row 4; every cell formatted as text ("@") so that leading zeros and long digit strings stay as
// typed, Arial 12 on the whole sheet, row 1 frozen, columns as wide as their longest text and
// A1 selected.
#pragma once

#include "gridtoolbar/gridstate.h"

#include <string>

namespace gridtoolbar {

struct SpreadsheetOutcome {
    bool written = false;
    // Why the workbook could not be written, when it was not.
    std::string error;
    explicit operator bool() const { return written; }
};

// Writes the workbook to path: title in A1, then the grid reading (header row first) from
// row 3. The file appears under path only when it is complete; on failure a file that was
// there stays as it was.
SpreadsheetOutcome writeSpreadsheet(const std::string& path, const std::string& title,
                                    const Rows& reading);

// The width given to a column whose longest text has the given number of characters.
double spreadsheetColumnWidth(std::size_t characters);

}  // namespace gridtoolbar
