// Read-back check of a written .xlsx workbook. libxlsxwriter does not notice when a write of
// its temporary files fails (a full disk): it then packs a cut-off sheet and reports success.
// The check reads the packed sheet back and counts its cells, so that such a workbook is
// reported as the failure it is.
#pragma once

#include <cstddef>
#include <string>

namespace gridtoolbar {

// True when the workbook's first sheet is complete (its XML is closed, passes its checksum and
// holds exactly cells cells) and its shared strings are complete.
bool workbookComplete(const std::string& path, std::size_t cells);

}  // namespace gridtoolbar
