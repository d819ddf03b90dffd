// Start-up of the main program, step by step in the order the values depend on each other: the
// catalogue is filled before the database is looked at, because the start-up's messages are
// catalogue texts.
#include "shell/startup.h"

#include "common/folders.h"
#include "common/programtables.h"
#include "common/settings.h"
#include "data/db.h"
#include "registers/parameters.h"
#include "shell/base/catalogue.h"
#include "shell/base/programfiles.h"
#include "shell/login.h"
#include "shell/mainwindow.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

#include <malloc.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

namespace shell {

std::string databasePath(const std::string& databaseFolder) {
    return common::FOLDERSOSLASH(databaseFolder) + "Vimarel.db";
}

namespace {

// The database cannot be used: the plain message, and the connection is dropped.
int cannotOpenDatabase() {
    ui::MSGBOX(TXT("CPORNEMOZEOTVORIBAZA"));
    data::DB.close();
    return kExitStartupFailed;
}

// Counts the program's tables in the open database: one query, so that it is also the first
// read of the file. The names are bound, as every value a statement takes.
data::QueryResult countProgramTables() {
    const data::Binds names(std::begin(common::kProgramTables), std::end(common::kProgramTables));
    return data::SQL(data::DB, common::programTablesCountQuery(common::TableNames::Parameters),
                     names);
}

}  // namespace

void keepFreedMemoryForReuse() {
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

int MAIN(const std::string& workingFolder) {
    CJAZIK = "MK";
    CVERZIJA = "0.0";
    CUSER.clear();
    CUSEROPIS.clear();

    // Settings. A missing or unreadable file, or one that lacks a value, ends the program before
    // any database is touched; the message names the file and what is wrong with it.
    const std::string settingsPath =
        common::FOLDERSOSLASH(workingFolder) + std::string(common::kSettingsFileName);
    CSETTINGSFILE = settingsPath;
    common::SettingsRead read = common::readSettings(settingsPath);
    if (!read.ok) {
        ui::MSGBOX(read.error);
        return kExitStartupFailed;
    }
    CJAZIK = read.settings.CJAZIK;
    CVERZIJA = read.settings.CVERZIJA;
    CFOLDERNAINSTALACIJABAZA = read.settings.CFOLDERNAINSTALACIJABAZA;

    // Texts: the Macedonian ones are the only ones there are, so every language code gets them.
    // The payment grid layouts and the payments query are constants of the catalogue library.
    FILLCATALOGUE(CJAZIK, CVERZIJA);

    // The database file must exist: the program never creates it (the installer does).
    data::DB = data::Connection();
    data::BAZA = databasePath(CFOLDERNAINSTALACIJABAZA);
    std::error_code ec;
    if (!std::filesystem::exists(data::BAZA, ec)) {
        ui::MSGBOX(TXT("CPORNEMOZEOTVORIBAZA"));
        return kExitStartupFailed;
    }
    data::DB = data::OpenDatabase(data::BAZA);
    data::MISCSQL1(data::DB, "PRAGMA foreign_keys = ON;");  // shows the connection error itself
    if (data::DB.empty()) return cannotOpenDatabase();
    // SQLite opens any file lazily: a file that is no database only fails at its first read.
    // Read the schema once now, so that such a file ends the start-up with the same messages
    // as one that cannot be opened, instead of failing in every later window.
    auto programTables = countProgramTables();
    if (!programTables) return cannotOpenDatabase();
    // Every database of the program is built whole by the installer; the windows create a
    // missing table only inside one. A file of zero bytes, or an SQLite file without any of the
    // program's tables, is some other file under the database's name: taking it would write the
    // program's tables into it and let anyone in without a login. It is refused as a file that
    // cannot be opened, and nothing is written to it.
    if (programTables->empty() || programTables->front().at(0) == "0") return cannotOpenDatabase();
    // From here on no save replaces the database, its companions, the settings files or the
    // program itself.
    registerProgramFiles();

    // Interface settings (Enter moves to the next control, dates as dd.mm.yyyy, balloon
    // tooltips) are the behaviour of the window toolkit and its fronts for every window.

    registers::PARAMETRIGETDATA();

    ui::Window& main = MAINWINDOW();
    ui::activate(main);
    // The main window's loop returns when everything was released: the program ends.
    return kExitNormal;
}

}  // namespace shell
