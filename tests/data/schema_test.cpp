/*
 * Checks the application's table creation statements against a real SQLite file. They must give
 * the expected shape, change nothing when run again, and enforce the intended unique and
 * foreign-key refusals and column affinities. The Schema fixture creates every table and stops at
 * once if that raised a box. seedCodeLists adds one row to each code list and one parent row per
 * referencing table, all with ID 1, so insertItem can point at them. SchemaChecks builds its own
 * file to match each delete check against real columns.
 */
#include "data/schema.h"
#include "schemacheck.h"
#include "testsupport.h"

using data::DB;
using data::MISCSQL1;

namespace {

class Schema : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        testsupport::createAllTables(DB);
        // The streamed boxes()[0] is evaluated only when the assertion fails, so it is never read
        // from an empty list.
        ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    }
    // Every code-list row gets Sifra '1', so later inserts reusing that code must hit the unique
    // index. The hard-coded references to 1 rely on the first row of an empty table getting ID 1.
    void seedCodeLists() {
        for (auto t : data::schema::codeListTables())
            exec("INSERT INTO " + std::string(t) + " (Sifra, Opis, Status) VALUES ('1', 'x', 1)");
        exec("INSERT INTO Isplakjaci (Naziv, DanocenBroj) VALUES ('П', '4030000000001')");
        exec(
            "INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (1, "
            "'300000000000001')");
        exec(
            "INSERT INTO Primaci (Ime, Prezime, OpstiniID, EMBG, DDVObvrznik) VALUES ('И', "
            "'П', 1, '0101990450001', 0)");
        exec(
            "INSERT INTO PrimaciZiroSmetki (PrimaciID, ZiroSmetka) VALUES (1, "
            "'300000000000001')");
        exec("INSERT INTO Potprihodi (Sifra, Opis, TipoviPrihodiID) VALUES ('1', 'a', 1)");
    }
    // The amount is bound as blank-padded text to show the column's INTEGER affinity converts it;
    // the pay date is whatever the caller passes, the empty text included.
    void insertItem(const std::string& payDate) {
        exec(
            "INSERT INTO Transakcii (DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, "
            "IznosBruto, IsplakjaciZiroSmetkiID, PrimaciZiroSmetkiID, TipoviPrihodiID, "
            "PotprihodiID, TipoviKalkulaciiID, TipoviPlacanjaID) VALUES (?, '20260101', "
            "'20260131', ?, 1, 1, 1, 1, 1, 1)",
            {payDate, "     1000"});
    }
};

TEST_F(Schema, CreationStatementsGiveTheExpectedShape) {
    auto diffs = testsupport::schemaDifferences(DB);
    EXPECT_TRUE(diffs.empty()) << ::testing::PrintToString(diffs);
}

TEST_F(Schema, RunningTheStatementsAgainChangesNothing) {
    // Comparing every object's type, name and SQL before and after shows the second run neither
    // adds, drops nor alters anything.
    auto before = query("SELECT type, name, sql FROM sqlite_master ORDER BY name");
    testsupport::createAllTables(DB);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(query("SELECT type, name, sql FROM sqlite_master ORDER BY name"), before);
}

TEST_F(Schema, ParametriStartupFormFixesTheColumnOrder) {
    // table_info lists columns in declaration order with the name at index 1, so rows 1 and 2 pin
    // the order of the two percentage columns after the key.
    auto cols = query("PRAGMA table_info(Parametri)");
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_EQ(cols[1][1], "ProcentZaPD");
    EXPECT_EQ(cols[2][1], "ProcentZaDDV");
}

TEST_F(Schema, UniqueRefusals) {
    seedCodeLists();
    clearBoxes();
    struct Case {
        const char* what;
        std::string statement;
    } cases[] = {
        {"payer tax number",
         "INSERT INTO Isplakjaci (Naziv, DanocenBroj) VALUES ('Друг', '4030000000001')"},
        {"recipient personal number",
         "INSERT INTO Primaci (Ime, Prezime, OpstiniID, EMBG, DDVObvrznik) VALUES ('a', 'b', 1, "
         "'0101990450001', 0)"},
        {"payer account",
         "INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (1, "
         "'300000000000001')"},
        {"recipient account",
         "INSERT INTO PrimaciZiroSmetki (PrimaciID, ZiroSmetka) VALUES (1, '300000000000001')"},
        {"municipality code", "INSERT INTO Opstini (Sifra, Opis, Status) VALUES ('1', 'y', 1)"},
        {"payment type code",
         "INSERT INTO TipoviPlacanja (Sifra, Opis, Status) VALUES ('1', 'y', 1)"},
    };
    for (const auto& c : cases) {
        clearBoxes();
        EXPECT_FALSE(MISCSQL1(DB, c.statement)) << c.what;
        // Each duplicate must fail with exactly one box of its own.
        ASSERT_EQ(boxes().size(), 1u) << c.what;
        EXPECT_NE(boxes()[0].text.find("UNIQUE constraint failed"), std::string::npos) << c.what;
    }
    clearBoxes();
    // Sub-types may share a code.
    exec("INSERT INTO Potprihodi (Sifra, Opis, TipoviPrihodiID) VALUES ('1', 'b', 1)");
}

TEST_F(Schema, ForeignKeysRefuseMissingParentsAndReferencedDeletes) {
    seedCodeLists();
    clearBoxes();
    EXPECT_FALSE(MISCSQL1(DB,
                          "INSERT INTO Potprihodi (Sifra, Opis, TipoviPrihodiID) VALUES "
                          "('2', 'x', 99)"));
    // Both deletes are refused because a child row still references the parent with ID 1.
    EXPECT_FALSE(MISCSQL1(DB, "DELETE FROM Isplakjaci"));
    EXPECT_FALSE(MISCSQL1(DB, "DELETE FROM Primaci"));
    // One box per refused statement.
    EXPECT_EQ(boxes().size(), 3u);
    clearBoxes();
    // No foreign key on the municipality of a recipient.
    exec("DELETE FROM Opstini");
}

TEST_F(Schema, PaymentItemsStoreAmountsAsIntegersAndEmptyDatesAsText) {
    seedCodeLists();
    insertItem("");
    insertItem("20260215");
    auto rows = query(
        "SELECT typeof(IznosBruto), IznosBruto, DatumNaPlacanje = '' FROM "
        "Transakcii ORDER BY ID");
    // The empty pay date is stored as text equal to '', giving 1; the filled one gives 0.
    EXPECT_EQ(rows[0], (data::Row{"integer", "1000", "1"}));
    EXPECT_EQ(rows[1][2], "0");
    // The import's emptying order passes the foreign keys.
    exec("DELETE FROM Transakcii");
    // Children go before their parents: items before the accounts they reference, accounts before
    // recipients.
    exec("DELETE FROM PrimaciZiroSmetki");
    exec("DELETE FROM Primaci");
}

TEST(SchemaChecks, EveryCheckNamesAKnownTableAndColumn) {
    testsupport::TempDir dir;
    testsupport::createDatabaseFile(dir.file("x.db"));
    auto db = data::OpenDatabase(dir.file("x.db"));
    testsupport::createAllTables(db);
    // Each delete check must name a column of its child table, and findDeleteCheck must return the
    // address of that very entry.
    for (const auto& c : data::schema::deleteChecks()) {
        auto cols = data::SQL(db, "PRAGMA table_info(" + std::string(c.childTable) + ")");
        ASSERT_TRUE(cols.has_value());
        bool found = false;
        for (const auto& col : *cols) found = found || col[1] == c.childColumn;
        EXPECT_TRUE(found) << c.childTable << "." << c.childColumn;
        EXPECT_EQ(data::schema::findDeleteCheck(c.childTable, c.childColumn), &c);
    }
    // No check covers Transakcii.ID, so the lookup gives nullptr.
    EXPECT_EQ(data::schema::findDeleteCheck("Transakcii", "ID"), nullptr);
    // A table name carrying extra SQL is no known code list, so no statement is built.
    EXPECT_EQ(data::schema::codeListStatement("Opstini; DROP TABLE x"), "");
    ui::headless::boxes().clear();
}

}  // namespace
