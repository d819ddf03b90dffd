// Read-back check of a written .xlsx workbook. libxlsxwriter does not notice when a write of
// its temporary files fails (a full disk): it then packs a cut-off sheet and reports success.
// The check reads the first sheet back the way a spreadsheet program reads it, parsing its XML
// with the texts inline in its cells or in the shared strings they refer to, and compares every
// cell with what was to be written, so that a cut-off or unreadable workbook, or one whose texts
// came out different, is reported as the failure it is.
#pragma once

#include "gridtoolbar/gridstate.h"
#include "gridtoolbar/reading.h"

#include <optional>
#include <string>

namespace gridtoolbar {

// Nothing when the workbook's first sheet holds exactly, as texts, the title in A1 and the
// reading (header row first) from sheet row 3, row r of the reading in sheet row r + 3, and no
// other text; a text that is empty may be a blank cell or no cell. Otherwise what is wrong:
// a part that is missing, cut off or not well-formed XML, or the first cell that differs.
std::optional<std::string> workbookMismatch(const std::string& path, const std::string& title,
                                            const Reading& reading);

// Excel's escape of a character in a text as "_xHHHH_" (UTF-16 code unit in hexadecimal),
// decoded: the text a spreadsheet program shows for what stands in the file.
std::string decodeSpreadsheetEscapes(std::string_view text);

}  // namespace gridtoolbar
