// Folder helpers shared by the main program and the installer.
#pragma once

#include <string>

namespace common {

// The platform's folder separator.
inline constexpr char kSeparator = '/';

// The folder text with the separator appended, unless its last character already is one.
// An empty text becomes the separator alone.
std::string FOLDERSOSLASH(const std::string& folder);

// True when a listing of path yields at least one entry: a path ending in the separator lists
// that folder's contents (true when it exists and holds something); any other path names one
// file or folder (true when it exists).
bool IMAFOLDER(const std::string& path);

}  // namespace common
