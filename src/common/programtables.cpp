// The query over sqlite_master that counts the program's tables.
#include "common/programtables.h"

namespace common {

// Lists kProgramTables in their order, each as a placeholder or a quoted name, so bound parameters
// must follow that same order.
std::string programTablesCountQuery(TableNames names) {
    std::string query =
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name COLLATE NOCASE IN (";
    bool first = true;
    for (std::string_view table : kProgramTables) {
        // A comma goes before every name except the first.
        if (!first) query += ", ";
        if (names == TableNames::Parameters)
            query += "?";
        else
            query.append("'").append(table).append("'");
        first = false;
    }
    return query + ")";
}

}  // namespace common
