// The spreadsheet of the grid export: an .xlsx workbook whose first sheet holds the window's
// title in A1 (bold), an empty row 2, the header row in row 3 (bold) and the grid's rows from
// row 4; every cell formatted as text ("@") so that leading zeros and long digit strings stay as
// typed, Arial 12 on the whole sheet, row 1 frozen, columns as wide as their longest text and
// A1 selected.
#pragma once

#include "gridtoolbar/gridstate.h"
#include "gridtoolbar/reading.h"

#include <string>
#include <string_view>

namespace gridtoolbar {

struct SpreadsheetOutcome {
    bool written = false;
    // Why the workbook could not be written, when it was not.
    std::string error;
    // The grid row (1 for the first row under the headers) holding a text that no workbook
    // can hold: bytes that are not UTF-8, a NUL, or the non-characters U+FFFE and U+FFFF. 0
    // when there is none. Nothing is written when there is one.
    std::size_t unwritableRow = 0;
    explicit operator bool() const { return written; }
};

// True when a workbook can hold the text exactly (see unwritableRow).
bool spreadsheetCanHold(std::string_view text);

// Writes the workbook to path: title in A1, then the grid reading (header row first) from
// row 3. Every text comes out exactly as it stands, also one that looks like Excel's own
// escape "_xHHHH_". The file is read back and compared with the reading before it appears
// under path, and only when it is complete; on failure a file that was there stays as it was.
// The sheet is written row by row as it goes (the library's constant-memory mode, texts inline
// in their cells), with the library's temporary files in the folder of path, which the export
// has proved writable by creating its own file there first.
SpreadsheetOutcome writeSpreadsheet(const std::string& path, const std::string& title,
                                    const Reading& reading);

struct TemporaryWorkbook {
    bool created = false;
    // The new file, or, when none could be made, the name it was to have.
    std::string path;
    // Why no file could be made.
    std::string error;
};

// A new empty file for a workbook that the user is to save or discard, named "Vimarel-",
// six random characters and ".xlsx", in the temporary folder (TMPDIR, TMP, TEMP or TEMPDIR,
// else /tmp). It is made by this call alone, so that no other file or link of that name is
// taken over. Not created when the folder is missing, is no folder or is not writable.
TemporaryWorkbook newTemporaryWorkbook();

// The width given to a column whose longest text has the given number of characters.
double spreadsheetColumnWidth(std::size_t characters);

}  // namespace gridtoolbar
