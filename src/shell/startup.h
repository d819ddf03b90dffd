// Start-up of the main program: settings, text catalogue, database connection, parameters, then
// the main window with the login over it, whose loop runs the program until it ends.
#pragma once

#include "shell/base/session.h"

#include <string>

namespace shell {

// Exit codes of MAIN.
inline constexpr int kExitNormal = 0;         // the main window ran and was released
inline constexpr int kExitStartupFailed = 1;  // settings or database unusable: no window shown

// The database path for a database folder: the folder with its separator, then "Vimarel.db".
std::string databasePath(const std::string& databaseFolder);

// The program's entry. workingFolder is the folder the program runs in (the real program passes
// the current folder); the settings file Vimarel.mem is read from there. Returns when the
// program ends: kExitNormal once the main window ran, kExitStartupFailed when a message box
// ended the start-up before any window was shown. The database connection stays open as the
// process's connection (data::DB).
int MAIN(const std::string& workingFolder);

}  // namespace shell
