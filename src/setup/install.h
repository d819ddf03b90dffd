// The installation itself, without a window: what the installer's confirmation does with the
// values of its window, in order, and the one result it reports. The window (setupwindow.h) and
// the non-interactive installation (vimarel-install) both run it.
#pragma once

#include "common/settings.h"
#include "common/sqlitetool.h"

#include <functional>
#include <string>
#include <string_view>

namespace setup {

// The names of the files the installer puts in place.
inline constexpr std::string_view kProgramFile = "Vimarel";
inline constexpr std::string_view kDatabaseFile = "Vimarel.db";
// The program's copy while it is written, in the installation folder. The settings file's is
// the one of common::settingsTemporaryFile ("Vimarel.mem.tmp"), the database's the one of
// common::buildDatabase ("Vimarel.db.new"). The names are fixed, so that a file left by an
// interrupted installation is replaced by the next one instead of piling up.
inline constexpr std::string_view kProgramTemporaryFile = "Vimarel.new";

// The points of an installation, in their order, at which one step has just been done.
enum class Step {
    Checked,          // the refusals are passed; nothing is written yet
    FoldersMade,      // both folders are there
    DatabaseReady,    // the database is built, or the existing one kept
    ProgramWritten,   // the program's copy is complete under its temporary name
    SettingsWritten,  // the settings file is complete under its temporary name
    ShortcutWritten,  // the desktop entry is written, when it was chosen
    ProgramPlaced,    // the program has its name
    SettingsPlaced,   // the settings file has its name: the installation is complete
};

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
    // The sqlite3 tool that builds the database and reads an existing one.
    std::string sqliteTool = std::string(common::kSqliteTool);
    // Called after each step when set. The installer's programs never set it; a test ends the
    // process there, to see what an installation cut off at that point leaves behind.
    std::function<void(Step)> afterStep = {};
};

enum class Outcome {
    Installed,          // everything done
    AlreadyInstalled,   // the installation folder holds the settings file, or a Vimarel other
                        // than the working folder's: nothing written
    NoProgram,          // the working folder holds no program file to copy: nothing written
    BadDatabase,        // the database folder's Vimarel.db is no SQLite database (an empty
                        // file, a folder, another file, a damaged database): nothing written
    ForeignDatabase,    // the database folder's Vimarel.db is an SQLite database without the
                        // program's tables: nothing written
    UncheckedDatabase,  // the tool could not read the database folder's Vimarel.db: nothing
                        // written
    CannotMakeFolder,   // a folder could not be made (one made before it stays)
    DatabaseFailed,     // the tool did not build the database
    CopyFailed,         // the program file could not be copied
    SettingsFailed,     // the settings file could not be written
    ShortcutFailed,     // the desktop entry could not be written
};

struct InstallResult {
    Outcome outcome = Outcome::Installed;
    // What went wrong, in the words of the step that failed (the file's path for NoProgram and
    // the three refusals of a database file, followed by the tool's words when it refused the
    // file or did not run; empty for AlreadyInstalled and CannotMakeFolder).
    std::string detail;
    // The installation folder as the settings file and the shortcut name it.
    std::string folder;
    bool databaseBuilt = false;  // false also when an existing database was kept
    bool programCopied = false;
};

// The folder as the installed program must find it: as typed when absolute, else under the
// working folder (the typed text kept as its end). An empty text stays empty.
std::string placedFolder(const std::string& typed, const std::string& workingFolder);

// Installs, in this order: refuses an installation folder that holds the settings file, or a
// program file Vimarel other than the one it copies (a program file with the bytes of the
// working folder's, without a settings file beside it, is left by an installation cut off just
// before its end, and this run finishes it); refuses a working folder without the program file
// Vimarel, since an installation without it cannot run; notes whether the database folder holds
// Vimarel.db and refuses one that is no database of the program (no SQLite file, or one without
// all of the program's tables), on which the installed program could not run; makes the
// installation folder and then the database folder when missing (one level each); builds the
// database with the tool when there was none; writes the program's copy and the settings file
// under their temporary names; writes the desktop entry when the shortcut was chosen; and only
// then gives the program its name, and the settings file last. Until that last rename the
// folder holds nothing that the first refusal finds, so that an installation cut off at any
// point leaves a folder that the next run takes and completes. A step that fails stops the
// installation and removes what the earlier steps of this run wrote (the database it built, the
// temporary files, the desktop entry, the program once it has its name); folders it made stay.
InstallResult install(const InstallChoices& choices, const InstallPlace& place);

// The message that reports a result: the installer's text for the outcome, and on the next
// lines the details of a failure, or the installation folder after a success.
std::string resultMessage(const InstallResult& result);

}  // namespace setup
