// The desktop shortcut: a desktop entry file (the freedesktop.org format that desktops read
// their launchers from) in the user's desktop folder, which starts the installed program with
// the installation folder as its working folder.
#pragma once

#include <string>
#include <string_view>

namespace setup {

// The user's desktop folder, as the desktop's own user-dirs settings name it: XDG_DESKTOP_DIR in
// configHome/user-dirs.dirs, else home/Desktop.
std::string desktopFolder(const std::string& home, const std::string& configHome);

// The folder that XDG_DESKTOP_DIR names in the text of a user-dirs.dirs file ("$HOME/..." under
// home, or an absolute path; the last line that gives it wins); empty when no line gives it in
// one of the file's two forms.
std::string desktopDirFromUserDirs(std::string_view fileText, const std::string& home);

// One argument of an Exec key: enclosed in double quotes, with '"', '`', '$' and '\' escaped by
// a backslash and '%' written "%%", so that the launcher hands it to the program unchanged.
std::string execArgument(std::string_view argument);

// A value of a string key: '\', line breaks, tabs and a leading blank escaped.
std::string escapeValue(std::string_view value);

// The desktop entry that starts programFile in workingFolder, shown under name.
std::string desktopEntryText(std::string_view name, const std::string& programFile,
                             const std::string& workingFolder);

// The desktop entry's file in the desktop folder: "<name>.desktop".
std::string desktopEntryFile(const std::string& desktopFolder, std::string_view name);

// Writes "<name>.desktop" into the desktop folder (made when missing) for the program Vimarel
// of the installation folder: into a temporary file renamed into place when complete, with the
// run permission desktops ask of a launcher. Returns an empty text on success, else a message
// that names the file and what is wrong.
std::string writeDesktopEntry(const std::string& desktopFolder, std::string_view name,
                              const std::string& installationFolder);

}  // namespace setup
