// The sqlite3 command-line tool, which builds a new database from the installer's two SQL
// scripts and reads an existing one that the installer is to keep. The tool is started directly
// with an argument list (never through a shell, so no folder or file name can change the
// command), the database as an absolute path (so no name beginning with "-" reads as one of its
// options), and the script as its standard input.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The tool's program name, found on the search path.
inline constexpr std::string_view kSqliteTool = "sqlite3";

// The scripts that build a new database, in the order they run on it.
inline constexpr std::string_view kSchemaScript = "dbskripta.sql";
inline constexpr std::string_view kCleanScript = "ocistitabele.sql";

// The exit status given when the tool could not be started or did not end normally.
inline constexpr int kToolDidNotRun = -1;

// Runs "sqlite3 <database>" with the script file as its standard input and waits for it.
// Gives the tool's exit status (0: every statement ran), or kToolDidNotRun when the script
// cannot be opened, the tool cannot be started or it was ended by a signal. When output is
// given it receives what the tool wrote to its standard output and error, or the reason why
// it did not run. tool is the program to start (the search path is used for a bare name).
int runSqliteScript(const std::string& database, const std::string& script,
                    std::string* output = nullptr,
                    const std::string& tool = std::string(kSqliteTool));

// Runs one query with the tool on an existing database file, which it only reads: nothing is
// written to the file or beside it, and a missing file is not made. Gives the tool's exit status
// (0: the query ran) or kToolDidNotRun, as runSqliteScript does; output receives the result
// rows, one a line, the values separated by "|", no header, or the tool's words on a failure.
int querySqliteReadOnly(const std::string& database, const std::string& query,
                        std::string* output = nullptr,
                        const std::string& tool = std::string(kSqliteTool));

// Builds the database file at path from the two scripts of scriptFolder, in their order. The
// tool builds a file beside it ("<path>.new"), which is renamed to path only when both scripts
// ran without error; otherwise it is removed, so that a failure leaves no database file that
// looks finished. Returns an empty text on success, else a message that names the script and
// gives the tool's own words.
std::string buildDatabase(const std::string& path, const std::string& scriptFolder,
                          const std::string& tool = std::string(kSqliteTool));

}  // namespace common
