// The sqlite3 command-line tool, run as the installer runs it: "sqlite3 <database>" with a
// script as its standard input, started with an argument list and no shell.
#pragma once

#include <string>

namespace testsupport {

// The folder of the installer's SQL scripts in the source tree.
std::string sqlScriptFolder();

// Runs one script on the database; gives the tool's exit status (-1 when it could not be
// started) and, when output is given, what the tool wrote to its standard output and error.
int runSqliteScript(const std::string& database, const std::string& script,
                    std::string* output = nullptr);

// Builds a new database at path from "dbskripta.sql" then "ocistitabele.sql"; true when both
// ran without error.
bool buildInstallerDatabase(const std::string& path);

}  // namespace testsupport
