// The installer's two SQL scripts, run with the sqlite3 command-line tool as the installer runs
// them: the database they build has the program's schema, no payers, recipients, items or users,
// and the code-list rows the program relies on.
#include "common/sqlitetool.h"
#include "data/db.h"
#include "data/schema.h"
#include "schemacheck.h"
#include "sqlitetool.h"
#include "testsupport.h"

#include <fstream>
#include <iterator>
#include <set>

namespace {

const std::string kSqlDir = testsupport::sqlScriptFolder();

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class InstalledDatabase : public ::testing::Test {
protected:
    // Clears the recorded boxes before anything runs, so that the check in TearDown only sees
    // boxes shown during this test. The file is built by the external tool before the program's
    // own connection opens it.
    void SetUp() override {
        ui::headless::boxes().clear();
        testsupport::installUnexpectedBoxHook();
        build(path_);
        data::DB = data::OpenDatabase(path_);
        ASSERT_FALSE(data::DB.empty());
        // Foreign keys are enforced per connection, so they are switched on here to match the
        // program's start-up. With them on, each insert below fails when a row it refers to is
        // missing.
        ASSERT_TRUE(data::MISCSQL1(data::DB, "PRAGMA foreign_keys = ON;"));
    }
    void TearDown() override {
        // The data layer reports a failing statement with a box, so any box shown during the test
        // counts as a failed statement.
        data::DB.close();
        EXPECT_TRUE(ui::headless::boxes().shown().empty()) << "a statement failed";
        ui::headless::boxes().clear();
    }

    // Builds a database from the two scripts, in the installer's order.
    void build(const std::string& path) {
        // The build script runs first and the cleaning script second, on the same file. Running
        // them in the other order would clean tables that do not exist yet.
        for (const char* script : {"dbskripta.sql", "ocistitabele.sql"}) run(path, script);
    }
    // A non-zero exit fails the build and shows the tool's output. Any output at all, even when
    // the exit code is 0, also counts as a failure, so messages the script prints are not missed.
    void run(const std::string& path, const std::string& script) {
        std::string output;
        ASSERT_EQ(common::runSqliteScript(path, kSqlDir + "/" + script, &output), 0)
            << script << ": " << output;
        EXPECT_EQ(output, "") << script;
    }

    // On a failed query this records the failure and returns no rows, so the calling test goes on
    // and reports its own mismatch as well.
    data::Rows rows(const std::string& q, const data::Binds& binds = {}) {
        auto r = data::SQL(data::DB, q, binds);
        EXPECT_TRUE(r.has_value()) << q;
        return r ? *r : data::Rows{};
    }
    // Returns the single cell of a one-row, one-column result. Any other shape gives "<n>" with
    // the row count, for example "<0>" for no rows, which can never equal an expected count such
    // as "0".
    std::string one(const std::string& q, const data::Binds& binds = {}) {
        auto r = rows(q, binds);
        return r.size() == 1 && r[0].size() == 1 ? r[0][0] : "<" + std::to_string(r.size()) + ">";
    }
    bool exec(const std::string& s, const data::Binds& binds = {}) {
        return data::MISCSQL1(data::DB, s, binds);
    }

    testsupport::TempDir dir_;
    // Initialised from dir_, which works only because dir_ is declared first and members are built
    // in declaration order.
    std::string path_ = dir_.file("Vimarel.db");
};

TEST_F(InstalledDatabase, HasTheProgramsSchema) {
    // Each difference is reported as its own failure, so one run lists them all. foreign_key_check
    // returns one row for each reference that has no parent, so zero rows means the seeded rows
    // point only at rows that exist.
    for (const std::string& d : testsupport::schemaDifferences(data::DB, true)) ADD_FAILURE() << d;
    EXPECT_EQ(rows("PRAGMA foreign_key_check").size(), 0u);
}

// Runs the program's own table-creation statements on an installed database. Neither the schema
// text in sqlite_master nor the seeded row counts may change.
TEST_F(InstalledDatabase, ProgramsCreationStatementsChangeNothing) {
    const std::string master = "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name";
    const auto before = rows(master);
    const std::string counts =
        "SELECT (SELECT COUNT(*) FROM Opstini), (SELECT COUNT(*) FROM TipoviPrihodi), "
        "(SELECT COUNT(*) FROM Potprihodi), (SELECT COUNT(*) FROM Parametri)";
    const auto countsBefore = rows(counts);
    testsupport::createAllTables(data::DB);
    EXPECT_EQ(rows(master), before);
    EXPECT_EQ(rows(counts), countsBefore);
}

TEST_F(InstalledDatabase, HoldsNoPayersRecipientsItemsOrUsers) {
    for (const char* table : {"Isplakjaci", "IsplakjaciZiroSmetki", "Primaci", "PrimaciZiroSmetki",
                              "Transakcii", "Korisnici"})
        EXPECT_EQ(one(std::string("SELECT COUNT(*) FROM ") + table), "0") << table;
}

TEST_F(InstalledDatabase, HoldsTheRowsTheProgramReliesOn) {
    // These are the same code-list IDs the payment-item inserts below use (28, 49, 1, 1). Sub-type
    // 49 must also belong to an existing income type, which the join checks.
    EXPECT_EQ(one("SELECT COUNT(*) FROM TipoviPrihodi WHERE ID = 28"), "1");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Potprihodi AS pp JOIN TipoviPrihodi AS tp ON "
                  "pp.TipoviPrihodiID = tp.ID WHERE pp.ID = 49"),
              "1");
    EXPECT_EQ(one("SELECT COUNT(*) FROM TipoviKalkulacii WHERE ID = 1"), "1");
    EXPECT_EQ(one("SELECT COUNT(*) FROM TipoviPlacanja WHERE ID = 1"), "1");
    // Exactly one parameters row holding 10 and 18, the same values the parameters load stores
    // when the table is empty.
    EXPECT_EQ(rows("SELECT ProcentZaPD, ProcentZaDDV FROM Parametri"), (data::Rows{{"10", "18"}}));
    // The 80 municipalities and the City of Skopje.
    EXPECT_EQ(one("SELECT COUNT(*) FROM Opstini"), "81");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Opstini WHERE Opis = 'Град Скопје'"), "1");
}

TEST_F(InstalledDatabase, CodeListRowsAreUsable) {
    // Codes present and not blank, status active or inactive, on every code list.
    for (const char* table : {"Opstini", "TipoviPrihodi", "TipoviKalkulacii", "TipoviPlacanja"}) {
        const std::string t = table;
        // A code list with no rows would pass the blank-code check below, so the list must first
        // be shown to be non-empty.
        EXPECT_NE(one("SELECT COUNT(*) FROM " + t), "0") << t;
        // The typeof test also requires Status to be stored as an integer, not only to compare
        // equal to 1 or 2.
        EXPECT_EQ(one("SELECT COUNT(*) FROM " + t +
                      " WHERE TRIM(Sifra) = '' OR TRIM(Opis) = '' "
                      "OR Status NOT IN (1, 2) OR typeof(Status) <> 'integer'"),
                  "0")
            << t;
    }
    // Sub-types: a code of up to three characters, a whole percentage 0 to 100, a 0/1 flag.
    EXPECT_EQ(one("SELECT COUNT(*) FROM Potprihodi WHERE TRIM(Sifra) = '' OR LENGTH(Sifra) > 3 "
                  "OR typeof(ProcentOdbitoci) <> 'integer' OR ProcentOdbitoci NOT BETWEEN 0 AND "
                  "100 OR SePlakjaPD NOT IN (0, 1) OR Status NOT IN (1, 2)"),
              "0");
    // A new payment item starts with the first active income type and its first sub-type: the
    // entry form does not open for an income type without sub-types.
    EXPECT_EQ(one("SELECT COUNT(*) FROM TipoviPrihodi AS tp WHERE Status = 1 AND NOT EXISTS "
                  "(SELECT 1 FROM Potprihodi AS pp WHERE pp.TipoviPrihodiID = tp.ID)"),
              "0");
    // Tax-authority codes are compared as text: no two municipalities may share one after
    // trimming either.
    EXPECT_EQ(one("SELECT COUNT(*) - COUNT(DISTINCT TRIM(Sifra)) FROM Opstini"), "0");
}

// Builds one full chain: payer, payer account, recipient, recipient account, then an item. Both
// accounts get ID 1 because their tables start empty. With foreign keys on, a missing parent makes
// an insert fail.
TEST_F(InstalledDatabase, PayrollImportItemsCanBeStored) {
    ASSERT_TRUE(exec("INSERT INTO Isplakjaci (Naziv, Sediste, DanocenBroj) VALUES (?, ?, ?)",
                     {"Фирма", "Скопје", "4030000000001"}));
    ASSERT_TRUE(exec("INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (1, ?)",
                     {"300000000000001"}));
    // The recipient refers to municipality 1, so the seed must contain that row.
    ASSERT_TRUE(
        exec("INSERT INTO Primaci (Ime, Prezime, Adresa, Mesto, OpstiniID, EMBG, "
             "DDVObvrznik) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {"Ана", "Петровска", "", "", "1", "0101990455001", "0"}));
    ASSERT_TRUE(exec("INSERT INTO PrimaciZiroSmetki (PrimaciID, ZiroSmetka) VALUES (1, ?)",
                     {"010000000000001"}));
    EXPECT_TRUE(
        exec("INSERT INTO Transakcii (DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, "
             "IznosAvans, IznosBruto, IznosOdbitoci, IznosDanok, IznosNeto, IznosDDV, "
             "BrojResenieDo, DatumResenieDo, Komentar, IsplakjaciZiroSmetkiID, "
             "PrimaciZiroSmetkiID, TipoviPrihodiID, PotprihodiID, TipoviKalkulaciiID, "
             "TipoviPlacanjaID) VALUES ('', '', '', 0, ?, 0, ?, ?, 0, '', '', '', 1, 1, "
             "28, 49, 1, 1)",
             {"10000", "1000", "9000"}));
    EXPECT_EQ(one("SELECT COUNT(*) FROM Transakcii"), "1");
}

TEST_F(InstalledDatabase, CleaningAUsedDatabaseStartsItAfresh) {
    const std::string seeds =
        "SELECT (SELECT COUNT(*) FROM Opstini), (SELECT COUNT(*) FROM TipoviPrihodi), "
        "(SELECT COUNT(*) FROM Potprihodi), (SELECT COUNT(*) FROM TipoviKalkulacii), "
        "(SELECT COUNT(*) FROM TipoviPlacanja), (SELECT COUNT(*) FROM Parametri)";
    // Takes a snapshot of the seeded row counts before the database is filled with user data. It
    // is compared after the cleaning below.
    const auto seeded = rows(seeds);
    ASSERT_TRUE(
        exec("INSERT INTO Isplakjaci (Naziv, Sediste, DanocenBroj) VALUES ('A', 'B', "
             "'4030000000001')"));
    ASSERT_TRUE(
        exec("INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (1, "
             "'300000000000001')"));
    ASSERT_TRUE(
        exec("INSERT INTO Primaci (Ime, Prezime, OpstiniID, EMBG, DDVObvrznik) VALUES "
             "('A', 'B', 1, '0101990455001', 0)"));
    ASSERT_TRUE(
        exec("INSERT INTO PrimaciZiroSmetki (PrimaciID, ZiroSmetka) VALUES (1, "
             "'010000000000001')"));
    ASSERT_TRUE(
        exec("INSERT INTO Transakcii (IznosBruto, IsplakjaciZiroSmetkiID, "
             "PrimaciZiroSmetkiID, TipoviPrihodiID, PotprihodiID, TipoviKalkulaciiID, "
             "TipoviPlacanjaID) VALUES (100, 1, 1, 28, 49, 1, 1)"));
    ASSERT_TRUE(exec("INSERT INTO Korisnici (UserName, Password) VALUES ('a', 'b')"));
    ASSERT_TRUE(exec("UPDATE Parametri SET ProcentZaPD = 12"));
    // The program's connection is closed so the tool's process works on the file without it. A new
    // connection is opened after the script has run.
    data::DB.close();

    run(path_, "ocistitabele.sql");
    data::DB = data::OpenDatabase(path_);
    ASSERT_TRUE(exec("PRAGMA foreign_keys = ON;"));
    for (const char* table : {"Isplakjaci", "IsplakjaciZiroSmetki", "Primaci", "PrimaciZiroSmetki",
                              "Transakcii", "Korisnici"})
        EXPECT_EQ(one(std::string("SELECT COUNT(*) FROM ") + table), "0") << table;
    // The seeded tables keep their counts, and Parametri goes back to 10 and 18 even though it was
    // changed to 12 before the cleaning.
    EXPECT_EQ(rows(seeds), seeded);
    EXPECT_EQ(rows("SELECT ProcentZaPD, ProcentZaDDV FROM Parametri"), (data::Rows{{"10", "18"}}));
    // Numbering starts again: the next payer is number 1.
    ASSERT_TRUE(
        exec("INSERT INTO Isplakjaci (Naziv, Sediste, DanocenBroj) VALUES ('A', 'B', "
             "'4030000000001')"));
    // ID 1 shows that the numbering restarted, not only that the rows were deleted.
    EXPECT_EQ(one("SELECT ID FROM Isplakjaci"), "1");
}

TEST_F(InstalledDatabase, AFailingScriptLeavesNothingHalfDone) {
    // A script stops at its first error, and its transaction is not committed: here an error
    // just before the end of the cleaning.
    testsupport::TempDir other;
    // The broken copy is written in a separate temporary folder, so the installed script itself
    // stays untouched.
    const std::string broken = other.file("broken.sql");
    std::string text = contents(kSqlDir + "/ocistitabele.sql");
    // rfind finds the last COMMIT. An insert into a table that does not exist is placed just
    // before it, so the script fails after all of its deletions have run.
    auto commit = text.rfind("COMMIT;");
    ASSERT_NE(commit, std::string::npos);
    text.insert(commit, "INSERT INTO Nema VALUES (1);\n");
    std::ofstream(broken) << text;

    // Adds a user row that the cleaning would delete. Finding it still there afterwards shows the
    // deletions were rolled back, and 81 municipalities shows the seed was not touched.
    ASSERT_TRUE(exec("INSERT INTO Korisnici (UserName, Password) VALUES ('a', 'b')"));
    data::DB.close();
    std::string output;
    EXPECT_NE(common::runSqliteScript(path_, broken, &output), 0);
    EXPECT_NE(output.find("no such table: Nema"), std::string::npos) << output;
    data::DB = data::OpenDatabase(path_);
    EXPECT_EQ(one("SELECT COUNT(*) FROM Korisnici"), "1");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Opstini"), "81");
}

}  // namespace
