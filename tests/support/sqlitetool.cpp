/*
 * Locates the installer's SQL scripts and builds a database from them, reporting a build error as
 * a test failure.
 */
#include "sqlitetool.h"

#include "common/sqlitetool.h"

#include <gtest/gtest.h>

namespace testsupport {

std::string sqlScriptFolder() { return VIMAREL_SQL_DIR; }

bool buildInstallerDatabase(const std::string& path) {
    std::string error = common::buildDatabase(path, sqlScriptFolder());
    if (!error.empty()) ADD_FAILURE() << error;
    return error.empty();
}

}  // namespace testsupport
