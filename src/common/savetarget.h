// The files of the running program that no save may overwrite, and the name a save lands on.
// Every save of a file the user names (the filing's XML file, the CSV export, the workbook, the
// PDF of a print) goes through ReplacementFile, which writes the file resolvedPath gives and
// refuses a target that isProgramFile names.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace common {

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

// Sets the program's own files, which a save must never replace, in place of those set before;
// the program gives them once its database is open (shell::registerProgramFiles). Names may be
// relative (taken from the current folder when a save is checked), may name files that do not
// exist yet and links; before the first call there are none.
void setProgramFiles(std::vector<std::string> names);

// True when path names one of the program's own files (setProgramFiles). The names are compared
// as resolvedPath gives them, so that a file that does not exist yet (a database's companion) is
// refused, also through a link or a path with "..". Files that exist are also compared by
// device and inode, so that a second hard link counts.
bool isProgramFile(const std::string& path);

}  // namespace common
