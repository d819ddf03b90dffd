// The query that counts the program's tables, in both of its forms, run on real database files:
// the names as texts (as the installer hands it to the sqlite3 tool) and as bound values (as the
// start-up runs it).
#include "common/programtables.h"

#include "testsupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <iterator>
#include <string>
#include <string_view>

using common::TableNames;

namespace {

// The one count the query gives on the database, with kProgramTables bound to its "?"s; -1
// when it cannot be run.
int countWith(sqlite3* db, const std::string& query) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) return -1;
    int index = 1;
    for (std::string_view table : common::kProgramTables)
        if (index <= sqlite3_bind_parameter_count(statement))
            sqlite3_bind_text(statement, index++, table.data(), static_cast<int>(table.size()),
                              SQLITE_TRANSIENT);
    const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    return count;
}

TEST(ProgramTables, BothFormsCountTheProgramsTablesWhateverTheCaseOfTheirNames) {
    std::string all;
    for (std::string_view table : common::kProgramTables)
        all += "CREATE TABLE " + std::string(table) + " (ID INTEGER);";
    const struct Case {
        const char* what;
        std::string schema;
        int count;
    } cases[] = {
        {"no table", "", 0},
        {"another program's table", "CREATE TABLE Other (x);", 0},
        {"one, in other letters", "CREATE TABLE tipoviplacanja (x); CREATE TABLE Other (x);", 1},
        {"a view under a table's name",
         "CREATE VIEW Opstini AS SELECT 1; CREATE TABLE Primaci (x);", 1},
        {"an index under a table's name", "CREATE TABLE t (x); CREATE INDEX Korisnici ON t (x);",
         0},
        {"all of them and another", all + "CREATE TABLE Other (x);",
         static_cast<int>(std::size(common::kProgramTables))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        testsupport::createDatabaseFile(dir.file("Vimarel.db"));
        testsupport::OtherConnection db(dir.file("Vimarel.db"));
        if (!c.schema.empty()) db.exec(c.schema);
        EXPECT_EQ(countWith(db.handle(), common::programTablesCountQuery(TableNames::Literals)),
                  c.count);
        EXPECT_EQ(
            countWith(db.handle(), common::programTablesCountQuery(TableNames::Literals) + ";"),
            c.count);
        EXPECT_EQ(countWith(db.handle(), common::programTablesCountQuery(TableNames::Parameters)),
                  c.count);
    }
}

// The statement's text is what a failed read shows after " Query is : ", and what the tool is
// given: the names in the order of kProgramTables, one "?" for each in the bound form.
TEST(ProgramTables, TheQueryNamesTheTablesInTheirOrder) {
    const std::string start =
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name COLLATE NOCASE IN (";
    EXPECT_EQ(common::programTablesCountQuery(TableNames::Literals),
              start +
                  "'Isplakjaci', 'IsplakjaciZiroSmetki', 'Primaci', 'PrimaciZiroSmetki', "
                  "'Opstini', 'TipoviPrihodi', 'TipoviKalkulacii', 'TipoviPlacanja', "
                  "'Potprihodi', 'Parametri', 'Korisnici', 'Transakcii')");
    EXPECT_EQ(common::programTablesCountQuery(TableNames::Parameters),
              start + "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

}  // namespace
