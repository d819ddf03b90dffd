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

// Sets the C library's allocator for the whole run: blocks up to 32 MB come from the heap and up
// to 64 MB of freed memory stay with the process. Qt's PDF engine takes buffers of tens of
// megabytes for each page it packs and frees them when the page is done; with the allocator's
// own thresholds that memory goes back to the system after every page and is faulted in anew
// for the next, which makes the print of a long list to PDF about twice as long (100,000
// items: 15 s instead of 7). A list's large sort buffers are kept for the next click the same
// way. A list's own blocks of texts do not depend on it: they are mapped from the system
// and grow in place (common::PlainBuffer), so a large list loads as fast and in as little
// memory as with the allocator's defaults. Call once, first thing in main: setting a threshold
// switches off the allocator's own adjustment of them for the rest of the process, so it is a
// choice for the whole run, not for one print.
void keepFreedMemoryForReuse();

// The program's entry. workingFolder is the folder the program runs in (the real program passes
// the current folder); the settings file Vimarel.mem is read from there. Returns when the
// program ends: kExitNormal once the main window ran, kExitStartupFailed when a message box
// ended the start-up before any window was shown. A database file that holds none of the
// program's tables (a file of zero bytes among them) is refused like one that cannot be opened,
// and left as it was. The database connection stays open as the
// process's connection (data::DB).
int MAIN(const std::string& workingFolder);

}  // namespace shell
