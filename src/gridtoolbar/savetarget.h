// The files of the running program that no save may overwrite, and the name a save lands on.
// Every save of a file the user names (the filing's XML file, the CSV export, the workbook, the
// PDF of a print) goes through ReplacementFile, which writes the file resolvedPath gives and
// refuses a target that isProgramFile names.
#pragma once

#include <optional>
#include <string>

namespace gridtoolbar {

// The most symbolic links one path may run through, as the system's own limit: a path that
// needs more holds a loop of links.
inline constexpr int kMaxLinks = 40;

// The absolute name of the file that writing to path creates or replaces: a relative path
// taken from the current folder, every symbolic link on the way followed (a chain of links
// too, and a last link whose file does not exist yet, which gives that file's name), and the
// components "." and ".." taken away as the system takes them (".." after a link leads to the
// parent of the folder the link names). Only the last component may be missing. Nothing when
// path is empty, runs through more than kMaxLinks links, passes a folder that is missing, is
// no folder or cannot be searched, or a link cannot be read.
std::optional<std::string> resolvedPath(const std::string& path);

// True when path names one of the program's own files, which a save must never replace:
// - the database file the connection has open and data::BAZA, each with SQLite's companions
//   beside it, the rollback journal "-journal", the write-ahead log "-wal" and its index
//   "-shm";
// - the settings file (shell::CSETTINGSFILE), the print settings file (ui::kPrintSettingsFile
//   in the current folder) and the running program's own executable file.
// The names are compared as resolvedPath gives them, so that a companion that does not exist
// yet is refused, also through a link or a path with "..". Files that exist are also compared
// by device and inode, so that a second hard link counts.
bool isProgramFile(const std::string& path);

}  // namespace gridtoolbar
