// The CSV file of the grid export: one line per row of the grid reading (header row first),
// UTF-8 without byte-order mark, every field in double quotes with quotes doubled, fields
// separated by commas, every line ended by one carriage return and no line feed.
#pragma once

#include "gridtoolbar/gridstate.h"
#include "gridtoolbar/reading.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace gridtoolbar {

// The text with every double quote doubled.
std::string _PARSEQUOTE(std::string_view text);
// The same appended to out: what the CSV lines are written with, field by field, without a
// text of their own for each field.
void _PARSEQUOTE(std::string_view text, std::string& out);

// The file name to write for the name chosen in the save dialog: nothing when it is empty or
// only blanks; otherwise the name with ".csv" appended, unless it already ends in ".csv"
// compared in small letters (report.CSV stays, report.txt becomes report.txt.csv).
std::optional<std::string> csvFileName(std::string_view chosen);

// Writes the rows as CSV lines to an open stream and flushes it. True when every write and
// the flush succeeded; the stream stays open.
bool writeCsv(std::FILE* out, const Reading& rows);

enum class CsvResult {
    Written,       // the file holds every line
    CannotCreate,  // the file could not be created; nothing was written
    SaveError,     // a write or the closing failed; see writeCsvFile for what is left
};

// Writes the rows (the grid reading: header row first) to the file at path. The lines go to
// a temporary file in the same folder, which replaces the file at path only after every
// write and the close succeeded, so a failure never leaves a half-written file under the
// chosen name and never harms a file that was there. Where the folder refuses the temporary
// file (it takes no new file, or the temporary name would be too long) the file at path is
// written in place instead: a new file that fails is removed again, while an existing file
// that fails is left incomplete.
CsvResult writeCsvFile(const std::string& path, const Reading& rows);

// The message for a result, as the export shows it: "Exported Successfully!" (information
// box), "The file " + name + " can't be created!" or "Error in saving!" (stop boxes).
std::string csvResultText(CsvResult result, const std::string& name);

}  // namespace gridtoolbar
