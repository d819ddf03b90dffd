#include "data/db.h"
#include "testsupport.h"

#include <chrono>
#include <filesystem>

using data::DB;
using data::MISCSQL1;
using data::SQL;
using ui::BoxKind;

namespace {

class DbOps : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        exec(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, Name NVARCHAR(50) "
            "NOT NULL UNIQUE, Amount INTEGER, Account CHAR(15))");
        clearBoxes();
    }
};

TEST_F(DbOps, EmptyResultIsNotAFailure) {
    auto r = SQL(DB, "SELECT * FROM T");
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->empty());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DbOps, ValuesComeBackAsText) {
    exec("INSERT INTO T (Name, Amount, Account) VALUES (?, ?, NULL)", {"Скопје", "10"});
    auto rows = query("SELECT ID, Name, Amount, Account FROM T");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (data::Row{"1", "Скопје", "10", ""}));
}

TEST_F(DbOps, MissingTableShowsOneStopBoxAndFails) {
    const std::string q = "SELECT * FROM Nema WHERE ID = ?";
    auto r = SQL(DB, q, {"secret-value"});
    EXPECT_FALSE(r.has_value());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
    EXPECT_EQ(boxes()[0].title, "");
    EXPECT_EQ(boxes()[0].text, "no such table: Nema Query is : " + q);
}

TEST_F(DbOps, RefusedInsertShowsTheStatementButNeverTheBoundValues) {
    exec("INSERT INTO T (Name) VALUES (?)", {"a"});
    const std::string stmt = "INSERT INTO T (Name) VALUES (?)";
    EXPECT_FALSE(MISCSQL1(DB, stmt, {"a"}));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
    EXPECT_EQ(boxes()[0].text, "UNIQUE constraint failed: T.Name Query is : " + stmt);
    EXPECT_EQ(query("SELECT COUNT(*) FROM T")[0][0], "1");
}

TEST_F(DbOps, ForeignKeyRefusal) {
    exec(
        "CREATE TABLE C (ID INTEGER PRIMARY KEY, TID INTEGER NOT NULL, FOREIGN KEY(TID) "
        "REFERENCES T(ID))");
    clearBoxes();
    EXPECT_FALSE(MISCSQL1(DB, "INSERT INTO C (TID) VALUES (?)", {"99"}));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("FOREIGN KEY constraint failed"), std::string::npos);
    EXPECT_TRUE(query("SELECT * FROM C").empty());
}

TEST_F(DbOps, ApostropheAndSemicolonAreStoredAndFoundAsTyped) {
    const std::string name = "O'Neil; DROP TABLE T; --";
    exec("INSERT INTO T (Name) VALUES (?)", {name});
    auto rows = query("SELECT Name FROM T WHERE Name = ?", {name});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], name);
}

TEST_F(DbOps, DigitTextsFollowTheColumnAffinity) {
    exec("INSERT INTO T (Name, Amount, Account) VALUES (?, ?, ?)",
         {"x", "     1000", "012345678901234"});
    auto rows = query("SELECT typeof(Amount), Amount, typeof(Account), Account FROM T");
    EXPECT_EQ(rows[0], (data::Row{"integer", "1000", "text", "012345678901234"}));
    // An ID bound as text compares as the number it holds.
    EXPECT_EQ(query("SELECT Name FROM T WHERE ID = ?", {"1"}).size(), 1u);
}

TEST_F(DbOps, TransactionCommitAndRollback) {
    ASSERT_TRUE(MISCSQL1(DB, "BEGIN TRANSACTION"));
    exec("INSERT INTO T (Name) VALUES (?)", {"kept"});
    ASSERT_TRUE(MISCSQL1(DB, "END TRANSACTION"));
    ASSERT_TRUE(MISCSQL1(DB, "BEGIN TRANSACTION"));
    exec("INSERT INTO T (Name) VALUES (?)", {"dropped"});
    ASSERT_TRUE(MISCSQL1(DB, "ROLLBACK;"));
    auto rows = query("SELECT Name FROM T");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "kept");

    // Durable: a second connection sees the committed row.
    auto other = data::OpenDatabase(dbPath_);
    auto seen = SQL(other, "SELECT Name FROM T");
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->size(), 1u);
}

TEST_F(DbOps, TransactionGuardRollsBackUnlessCommitted) {
    {
        data::Transaction t(DB);
        ASSERT_TRUE(t.begun());
        exec("INSERT INTO T (Name) VALUES (?)", {"lost"});
    }
    EXPECT_TRUE(query("SELECT * FROM T").empty());
    {
        data::Transaction t(DB);
        exec("INSERT INTO T (Name) VALUES (?)", {"saved"});
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(query("SELECT * FROM T").size(), 1u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DbOps, AutoincrementNeverReusesAnId) {
    exec("INSERT INTO T (Name) VALUES ('a')");
    exec("INSERT INTO T (Name) VALUES ('b')");
    exec("DELETE FROM T WHERE ID = ?", {"2"});
    exec("INSERT INTO T (Name) VALUES ('c')");
    EXPECT_EQ(query("SELECT ID FROM T WHERE Name = 'c'")[0][0], "3");
}

TEST_F(DbOps, SuccessIsTakenFromTheStepNotFromAnEarlierError) {
    // A failed statement leaves an error code on the connection; the next good one succeeds.
    EXPECT_FALSE(MISCSQL1(DB, "INSERT INTO Nema VALUES (1)"));
    clearBoxes();
    EXPECT_TRUE(MISCSQL1(DB, "INSERT INTO T (Name) VALUES ('ok')"));
    auto r = SQL(DB, "SELECT Name FROM T");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->size(), 1u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DbOps, OnlyOneStatementPerCall) {
    // The text after the first statement is never run.
    EXPECT_TRUE(MISCSQL1(DB, "INSERT INTO T (Name) VALUES ('one'); DELETE FROM T;"));
    EXPECT_EQ(query("SELECT * FROM T").size(), 1u);
}

TEST_F(DbOps, ALockedDatabaseFailsAtOnceWithSqlitesMessage) {
    // Another process holds the file locked: every call fails at once with one stop box, with
    // no waiting and no retry, and the caller's statement changes nothing.
    data::Connection other = data::OpenDatabase(dbPath_);
    ASSERT_FALSE(other.empty());
    ASSERT_TRUE(MISCSQL1(other, "BEGIN EXCLUSIVE TRANSACTION"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(SQL(DB, "SELECT * FROM T").has_value());
    EXPECT_FALSE(MISCSQL1(DB, "INSERT INTO T (Name) VALUES (?)", {"locked"}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    ASSERT_EQ(boxes().size(), 2u);
    for (const auto& b : boxes()) {
        EXPECT_EQ(b.kind, BoxKind::Stop);
        EXPECT_NE(b.text.find("database is locked Query is : "), std::string::npos) << b.text;
    }
    clearBoxes();
    ASSERT_TRUE(MISCSQL1(other, "ROLLBACK;"));
    EXPECT_TRUE(query("SELECT * FROM T").empty());
}

TEST(DbConnection, EmptyConnectionFailsWithTheConnectionBox) {
    ui::headless::boxes().clear();
    data::Connection none;
    EXPECT_FALSE(MISCSQL1(none, "PRAGMA foreign_keys = ON;"));
    EXPECT_FALSE(SQL(none, "SELECT 1").has_value());
    const auto& shown = ui::headless::boxes().shown();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& b : shown) {
        EXPECT_EQ(b.kind, BoxKind::Stop);
        EXPECT_EQ(b.text, "Database Connection Error!");
    }
    ui::headless::boxes().clear();
}

TEST(DbConnection, OpeningAMissingFileCreatesNothing) {
    testsupport::TempDir dir;
    const std::string path = dir.file("Vimarel.db");
    EXPECT_TRUE(data::OpenDatabase(path).empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(DbConnection, AFileThatIsNoDatabaseFailsOnFirstUse) {
    testsupport::TempDir dir;
    const std::string path = dir.file("Vimarel.db");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("this is not a database file at all, just some text........", f);
        std::fclose(f);
    }
    ui::headless::boxes().clear();
    auto db = data::OpenDatabase(path);
    // SQLite opens lazily; the first statement reports the damage.
    if (!db.empty()) {
        EXPECT_FALSE(MISCSQL1(db, "PRAGMA foreign_keys = ON;") &&
                     SQL(db, "SELECT * FROM sqlite_master").has_value());
    }
    EXPECT_FALSE(ui::headless::boxes().shown().empty());
    ui::headless::boxes().clear();
}

}  // namespace
