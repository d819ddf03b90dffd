// The files of the running program that no export may overwrite: the database file and the
// settings file. Every save of a file the user names (the filing's XML file, the CSV export,
// the workbook) goes through ReplacementFile, which refuses such a target.
#pragma once

#include <string>

namespace gridtoolbar {

// True when path names the program's open database file or its settings file, under whatever
// name: a link, another path or a second hard link to the same file counts, as the files are
// compared by device and inode. A path that names nothing existing is no such file.
bool isProgramFile(const std::string& path);

}  // namespace gridtoolbar
