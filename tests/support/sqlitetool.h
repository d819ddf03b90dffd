// The installer's SQL scripts of the source tree, and a database built from them with the
// program's own runner of the sqlite3 tool (common/sqlitetool.h), as the installer builds it.
#pragma once

#include <string>

namespace testsupport {

// The folder of the installer's SQL scripts in the source tree.
std::string sqlScriptFolder();

// Builds a new database at path from "dbskripta.sql" then "ocistitabele.sql"; true when both
// ran without error.
bool buildInstallerDatabase(const std::string& path);

}  // namespace testsupport
