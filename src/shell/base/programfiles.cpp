// The list of the program's own files, built from the values the start-up set.
#include "shell/base/programfiles.h"

#include "common/savetarget.h"
#include "data/db.h"
#include "shell/base/session.h"
#include "ui/toolkit.h"

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace shell {
namespace {

// The SQLite files of a database: the file itself and its companions, which SQLite names by
// appending these to the database's name.
constexpr const char* kDatabaseFiles[] = {"", "-journal", "-wal", "-shm"};

// A database file under its own name and under its resolved name, each with its companions.
void addDatabase(std::vector<std::string>& names, const std::string& database) {
    if (database.empty()) return;
    const std::optional<std::string> resolved = common::resolvedPath(database);
    for (const char* suffix : kDatabaseFiles) {
        names.push_back(database + suffix);
        if (resolved) names.push_back(*resolved + suffix);
    }
}

// The program's own files by name.
std::vector<std::string> programFileNames() {
    std::vector<std::string> names;
    if (!data::DB.empty()) {
        const char* open = sqlite3_db_filename(data::DB.handle(), "main");
        if (open != nullptr) addDatabase(names, open);
    }
    addDatabase(names, data::BAZA);
    for (const std::string& file :
         {CSETTINGSFILE, std::string(ui::kPrintSettingsFile), std::string("/proc/self/exe")})
        if (!file.empty()) names.push_back(file);
    return names;
}

}  // namespace

void registerProgramFiles() { common::setProgramFiles(programFileNames()); }

}  // namespace shell
