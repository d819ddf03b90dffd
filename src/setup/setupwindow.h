// The installer's window frmMain: the installation folder, the database folder, the language of
// the application and the shortcut check box, confirmed with "&Потврди" (POTVRDI, which installs
// and ends the installer) or left with "&Откажи" or the close box (nothing done).
#pragma once

#include "common/sqlitetool.h"

#include <string>
#include <string_view>
#include <vector>

namespace setup {

// Where the installer runs, as the process finds it (currentPlace) or a test gives it.
struct SetupPlace {
    std::string workingFolder;  // holds Vimarel and the two SQL scripts
    std::string home;           // the user's home folder
    std::string configHome;     // the folder of the desktop's user-dirs settings
    // Folders tried in order for the default folder, each ending in the separator; the last is
    // taken when none of the others holds anything.
    std::vector<std::string> defaultRoots;
    std::string sqliteTool = std::string(common::kSqliteTool);
};

// Folders of data disks tried for the default folder before the user's home.
inline constexpr std::string_view kDataRoots[] = {"/data/", "/mnt/data/"};

// The process's place: the current folder, $HOME (else the user's entry in the system's user
// list), $XDG_CONFIG_HOME (else the home's ".config"), and kDataRoots followed by the home.
SetupPlace currentPlace();

// STRFOLDER: the first of the roots before the last for which IMAFOLDER holds (a folder that
// exists and holds something), else the last, followed by CVALUETXBFOLDER.
std::string defaultFolder(const std::vector<std::string>& roots);

// Exit codes of MAIN.
inline constexpr int kExitNormal = 0;  // installed, or left without doing anything
inline constexpr int kExitFailed = 1;  // an installation was refused or failed

// The installer's entry: defines and shows frmMain and runs its loop until it is released.
int MAIN(const SetupPlace& place);

// The browse buttons: a browse-for-folder dialog whose choice, trimmed, goes into the named
// box ("txtFolder" or "txtFolderBaza"); a cancelled dialog empties the box.
void FOLDERZACOPY(const std::string& boxName);

// cmdConfirm: installs with the window's values (install.h), shows the result in a box and ends
// the installer, whatever the result.
void POTVRDI(const std::string& settingsFile);

}  // namespace setup
