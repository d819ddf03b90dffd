// The expected shape of the program's database, checked through PRAGMA table_info, index_list
// and foreign_key_list on a real database file.
#pragma once

#include "data/db.h"

#include <string>
#include <vector>

namespace testsupport {

// Runs every creation statement of the program on the connection, in the order the windows do.
void createAllTables(const data::Connection& db);

// Failures (one text each) where the database differs from the expected shape. With
// allowExtraColumns, further columns after the expected ones are accepted (an installer-built
// database may carry some).
std::vector<std::string> schemaDifferences(const data::Connection& db,
                                           bool allowExtraColumns = false);

}  // namespace testsupport
