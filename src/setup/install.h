// The installation itself, without a window: what the installer's confirmation does with the
// values of its window, in order, and the one result it reports. The window (setupwindow.h) and
// the non-interactive installation (vimarel-install) both run it.
#pragma once

#include "common/settings.h"
#include "common/sqlitetool.h"

#include <string>
#include <string_view>

namespace setup {

// The names of the files the installer puts in place.
inline constexpr std::string_view kProgramFile = "Vimarel";
inline constexpr std::string_view kDatabaseFile = "Vimarel.db";

// What the user chose in the window.
struct InstallChoices {
    std::string folder;          // CFOLDERZAINSTALACIJA, as typed
    std::string databaseFolder;  // CFOLDERZAINSTALACIJABAZA, as typed
    std::string language;        // CJAZIK of the chosen language
    bool shortcut = true;        // LKREIRASHORTCUT
    std::string settingsFile = std::string(common::kSettingsFileName);
};

// Where the installer runs.
struct InstallPlace {
    // The installer's working folder: it holds the program file Vimarel and the two SQL scripts.
    // Typed folders that are not absolute are taken from here.
    std::string workingFolder;
    // The user's desktop folder, where the shortcut goes.
    std::string desktopFolder;
    // The sqlite3 tool that builds the database.
    std::string sqliteTool = std::string(common::kSqliteTool);
};

enum class Outcome {
    Installed,         // everything done
    AlreadyInstalled,  // the installation folder holds Vimarel or the settings file: nothing
                       // written
    NoProgram,         // the working folder holds no program file to copy: nothing written
    BadDatabase,       // the database folder's Vimarel.db is no SQLite database (an empty
                       // file, a folder, another file): nothing written
    CannotMakeFolder,  // a folder could not be made (one made before it stays)
    DatabaseFailed,    // the tool did not build the database
    CopyFailed,        // the program file could not be copied
    SettingsFailed,    // the settings file could not be written
    ShortcutFailed,    // the desktop entry could not be written
};

struct InstallResult {
    Outcome outcome = Outcome::Installed;
    // What went wrong, in the words of the step that failed (the file's path for NoProgram and
    // BadDatabase; empty for AlreadyInstalled and CannotMakeFolder).
    std::string detail;
    // The installation folder as the settings file and the shortcut name it.
    std::string folder;
    bool databaseBuilt = false;  // false also when an existing database was kept
    bool programCopied = false;
};

// The folder as the installed program must find it: as typed when absolute, else under the
// working folder (the typed text kept as its end). An empty text stays empty.
std::string placedFolder(const std::string& typed, const std::string& workingFolder);

// Installs, in this order: refuses an installation folder that holds Vimarel or the settings
// file; refuses a working folder without the program file Vimarel, since an installation
// without it cannot run; notes whether the database folder holds Vimarel.db and refuses one that
// is no SQLite database, which the installed program could not open; makes the installation
// folder and then the database folder when missing (one level each); builds the database with
// the tool when there was none; copies Vimarel from the working folder; writes the settings
// file; writes the desktop entry when the shortcut was chosen. A step that fails stops the
// installation and removes what the earlier steps of this run wrote (the database it built, the
// program's copy, the settings file); folders it made stay.
InstallResult install(const InstallChoices& choices, const InstallPlace& place);

// The message that reports a result: the installer's text for the outcome, and on the next
// lines the details of a failure, or the installation folder after a success.
std::string resultMessage(const InstallResult& result);

}  // namespace setup
