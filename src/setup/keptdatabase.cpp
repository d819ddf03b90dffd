// The check of an existing database file before an installation keeps it. Every database of
// the program holds all of its tables from the start (the installer's script builds them in one
// transaction), and the program's windows rely on them: a file that lacks any of them belongs to
// something else, and an installation pointed at it would not run, or would write the program's
// tables into another program's file.
#include "setup/keptdatabase.h"

#include "common/programtables.h"
#include "common/sqlitetool.h"
#include "common/text.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace setup {

namespace {

// True for a regular file (a link followed) that starts as every SQLite database file does.
bool startsAsSqliteFile(const std::string& path) {
    static constexpr std::string_view kHeader{"SQLite format 3\0", 16};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    std::string start(kHeader.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    return in.gcount() == static_cast<std::streamsize>(kHeader.size()) && start == kHeader;
}

}  // namespace

KeptDatabaseCheck checkKeptDatabase(const std::string& path, const std::string& tool) {
    if (!startsAsSqliteFile(path)) return {KeptDatabase::NoDatabase, {}};
    std::string output;
    // The tool takes no bound values: the names stand in the query as texts.
    const std::string query = common::programTablesCountQuery(common::TableNames::Literals) + ";";
    const int status = common::querySqliteReadOnly(path, query, &output, tool);
    std::string words(common::trimmedView(output));
    if (status == common::kToolDidNotRun) return {KeptDatabase::Unread, words};
    if (status != 0) return {KeptDatabase::NoDatabase, words};
    const std::string all = std::to_string(std::size(common::kProgramTables));
    return {words == all ? KeptDatabase::Program : KeptDatabase::Foreign, {}};
}

}  // namespace setup
