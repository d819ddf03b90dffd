/*
 * Exercises the database helpers against a real SQLite file: the query helper that returns rows of
 * texts, the statement helper that reports success, the changed-row counter, the table query with
 * its row-shaping callback, and the transaction guard. Each failure must surface as exactly one
 * stop box with an empty title. Its text is SQLite's message, then " Query is : ", then the
 * statement as passed, and bound values never appear in it. DbOps creates table T on top of the
 * base fixture and clears the boxes, so each test counts only its own. The connection tests build
 * their own files and reach the headless box list directly.
 */
#include "data/db.h"
#include "data/schema.h"
#include "smallfs.h"
#include "testsupport.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

using data::DB;
using data::MISCSQL1;
using data::SQL;
using ui::BoxKind;

namespace {

// T has an AUTOINCREMENT key, a UNIQUE Name, an INTEGER-affinity Amount and a text-affinity
// Account, so tests can provoke unique refusals and observe affinity conversions.
class DbOps : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        exec(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, Name NVARCHAR(50) "
            "NOT NULL UNIQUE, Amount INTEGER, Account CHAR(15))");
        // Clearing after the CREATE keeps any box raised during setup out of every test's box
        // count.
        clearBoxes();
    }
};

// An empty result must be an engaged optional holding no rows; only a failure gives nullopt.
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
    // NULL comes back as the empty string and numbers as their decimal text, so the first row of a
    // fresh table reads {"1", name, "10", ""}.
    EXPECT_EQ(rows[0], (data::Row{"1", "Скопје", "10", ""}));
}

TEST_F(DbOps, MissingTableShowsOneStopBoxAndFails) {
    const std::string q = "SELECT * FROM Nema WHERE ID = ?";
    auto r = SQL(DB, q, {"secret-value"});
    EXPECT_FALSE(r.has_value());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
    EXPECT_EQ(boxes()[0].title, "");
    // The bound value is absent from the box text; only the statement text is repeated after the
    // marker.
    EXPECT_EQ(boxes()[0].text, "no such table: Nema Query is : " + q);
}

TEST_F(DbOps, RefusedInsertShowsTheStatementButNeverTheBoundValues) {
    exec("INSERT INTO T (Name) VALUES (?)", {"a"});
    const std::string stmt = "INSERT INTO T (Name) VALUES (?)";
    // The second "a" hits Name's UNIQUE constraint, and the later COUNT of 1 shows the refused
    // statement left no row behind.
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
    // TID 99 names no row of T, so the refusal shows foreign keys are enforced on this connection,
    // which SQLite leaves off unless turned on.
    EXPECT_FALSE(MISCSQL1(DB, "INSERT INTO C (TID) VALUES (?)", {"99"}));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("FOREIGN KEY constraint failed"), std::string::npos);
    EXPECT_TRUE(query("SELECT * FROM C").empty());
}

TEST_F(DbOps, ApostropheAndSemicolonAreStoredAndFoundAsTyped) {
    const std::string name = "O'Neil; DROP TABLE T; --";
    // As a bound parameter the text is stored verbatim: its quote, semicolons and comment marker
    // never run as SQL, and T still exists to answer the lookup.
    exec("INSERT INTO T (Name) VALUES (?)", {name});
    auto rows = query("SELECT Name FROM T WHERE Name = ?", {name});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], name);
}

TEST_F(DbOps, DigitTextsFollowTheColumnAffinity) {
    // INTEGER affinity turns the blank-padded "     1000" into integer 1000, while CHAR(15) has
    // text affinity and keeps the account's leading zero.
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
    // END TRANSACTION is SQLite's synonym for COMMIT; the second block's ROLLBACK discards
    // "dropped", leaving only "kept".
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

// The guard rolls back when it leaves scope unless commit() succeeded. The first scope ends
// without a commit and loses its row; the second commits and keeps its row. Neither path raises a
// box.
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

TEST_F(DbOps, RollbackAfterTheDatabaseEndedTheTransactionShowsOnlyTheStatementsError) {
    // RAISE(ROLLBACK) ends the whole transaction: the guard's "ROLLBACK;" would fail with a
    // second stop box about no transaction being active.
    exec(
        "CREATE TRIGGER NoBad BEFORE INSERT ON T WHEN NEW.Name = 'bad' BEGIN SELECT "
        "RAISE(ROLLBACK, 'refused'); END");
    data::Transaction t(DB);
    ASSERT_TRUE(t.begun());
    exec("INSERT INTO T (Name) VALUES (?)", {"first"});
    EXPECT_FALSE(MISCSQL1(DB, "INSERT INTO T (Name) VALUES (?)", {"bad"}));
    // The database has already ended the transaction, so this call must raise no second box; the
    // one box is the trigger's.
    t.rollback();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("refused"), std::string::npos);
    // commit() after the rollback reports false, and "first" is gone because it was undone with
    // the transaction.
    EXPECT_FALSE(t.commit());
    EXPECT_TRUE(query("SELECT * FROM T").empty());
}

TEST_F(DbOps, AutoincrementNeverReusesAnId) {
    exec("INSERT INTO T (Name) VALUES ('a')");
    exec("INSERT INTO T (Name) VALUES ('b')");
    exec("DELETE FROM T WHERE ID = ?", {"2"});
    exec("INSERT INTO T (Name) VALUES ('c')");
    // Deleting ID 2 and inserting again gives 3, not 2. AUTOINCREMENT remembers the highest ID
    // ever used in sqlite_sequence, whereas a plain INTEGER PRIMARY KEY would hand out max+1 = 2.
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
    // A text holding more than its first statement runs nothing at all and fails with one stop
    // box; the bound values are not shown.
    exec("INSERT INTO T (Name) VALUES ('kept')");
    // The explicit length 50 keeps the NUL and the DELETE behind it inside the string; the
    // C-string constructor would stop at the NUL, at length 36.
    const std::string withNul("INSERT INTO T (Name) VALUES ('one');\0DELETE FROM T", 50);
    struct Case {
        const char* what;
        std::string text;
        bool query;  // through SQL, else through MISCSQL1
    } cases[] = {
        {"a second statement", "INSERT INTO T (Name) VALUES ('one'); DELETE FROM T;", false},
        {"a second statement after a comment",
         "INSERT INTO T (Name) VALUES (?) -- the name\n; DELETE FROM T", false},
        {"an empty second statement", "INSERT INTO T (Name) VALUES ('one');;", false},
        {"text behind a NUL", withNul, false},
        {"a statement after a query", "SELECT Name FROM T WHERE Name = ?; DELETE FROM T", true},
        {"a word after the query", "SELECT Name FROM T; x", true},
    };
    // Each case checks that "kept" stays the only row, so no part of the text ran, not even its
    // first statement.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBoxes();
        if (c.query)
            EXPECT_FALSE(SQL(DB, c.text, {"secret"}).has_value());
        else
            EXPECT_FALSE(MISCSQL1(DB, c.text, {"secret"}));
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
        EXPECT_EQ(boxes()[0].title, "");
        // The box repeats the whole text, including everything after the first statement, but
        // never the bound "secret".
        EXPECT_EQ(boxes()[0].text, "more than one statement Query is : " + c.text);
        EXPECT_EQ(query("SELECT Name FROM T"), (data::Rows{{"kept"}}));
    }
    clearBoxes();
}

TEST_F(DbOps, BlanksAndCommentsAfterTheStatementAreAccepted) {
    struct Case {
        const char* what;
        std::string text;
        // Cases run in order against one table, so rowsAfter is cumulative: a, b, c and d make 4.
        // The comment-only text succeeds while running nothing, and the schema creation text adds
        // no row to T.
        std::size_t rowsAfter;
    } cases[] = {
        {"a trailing semicolon and blanks", "INSERT INTO T (Name) VALUES ('a');  \t\r\n", 1},
        {"comments of both kinds",
         "INSERT INTO T (Name) VALUES ('b'); -- note\n /* block */ -- last", 2},
        {"a comment left open to the end", "INSERT INTO T (Name) VALUES ('c') /* open", 3},
        {"leading semicolons", " ; INSERT INTO T (Name) VALUES ('d')", 4},
        {"nothing to run", "  -- only a comment", 4},
        {"a creation text ending in a blank", std::string(data::schema::kPrimaciZiroSmetki), 4},
    };
    for (const Case& c : cases) {
        // Trailing blanks, comments of both kinds, an unterminated block comment and leading empty
        // statements must not count as a second statement.
        EXPECT_TRUE(MISCSQL1(DB, c.text)) << c.what;
        EXPECT_EQ(query("SELECT * FROM T").size(), c.rowsAfter) << c.what;
    }
    // The query helper accepts the same trailing material, and the bound "a" finds the first
    // case's row.
    auto rows = SQL(DB, "SELECT Name FROM T WHERE Name = ? ; -- the first\n", {"a"});
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(*rows, (data::Rows{{"a"}}));
    // gtest evaluates the streamed text only when the expectation fails, that is, only when a box
    // exists, so boxes()[0] is never read from an empty list.
    EXPECT_TRUE(boxes().empty()) << boxes()[0].text;
}

// ---- Changed-row counts ----------------------------------------------------------------------

class ChangeCounts : public DbOps {
protected:
    // Three rows with Amount 1, plus an AFTER UPDATE trigger that writes two Log rows per updated
    // row, so the cases can show that the trigger's inserts are not counted.
    void SetUp() override {
        DbOps::SetUp();
        for (const char* name : {"a", "b", "c"})
            exec("INSERT INTO T (Name, Amount) VALUES (?, 1)", {name});
        exec("CREATE TABLE Log (What TEXT)");
        exec(
            "CREATE TRIGGER Logged AFTER UPDATE ON T BEGIN INSERT INTO Log VALUES (new.Name); "
            "INSERT INTO Log VALUES (old.Name); END");
        clearBoxes();
    }
};

TEST_F(ChangeCounts, EachStatementCountsTheRowsItChangedItself) {
    struct Case {
        const char* what;
        std::string statement;
        data::Binds binds;
        long long changed;
    } cases[] = {
        {"an update of one row", "UPDATE T SET Amount = 2 WHERE ID = ?", {"1"}, 1},
        {"an update of every row (the trigger's rows do not count)",
         "UPDATE T SET Amount = 3",
         {},
         3},
        {"a table creation after it is no leftover", "CREATE TABLE X (A)", {}, 0},
        {"an update of a row another window deleted",
         "UPDATE T SET Amount = 4 WHERE ID = ?",
         {"99"},
         0},
        {"an insert", "INSERT INTO T (Name) VALUES (?)", {"d"}, 1},
        {"a transaction statement", "BEGIN TRANSACTION", {}, 0},
        {"a delete of two rows", "DELETE FROM T WHERE Name IN (?, ?)", {"a", "b"}, 2},
        {"a pragma", "PRAGMA foreign_keys = ON;", {}, 0},
        {"a delete of a row that is gone", "DELETE FROM T WHERE Name = ?", {"a"}, 0},
        {"the commit", "END TRANSACTION", {}, 0},
        {"nothing to run", "-- nothing", {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data::MISCSQL1COUNT(DB, c.statement, c.binds), data::ChangeCount(c.changed))
            << c.what;
    }
    EXPECT_EQ(query("SELECT Name, Amount FROM T ORDER BY ID"), (data::Rows{{"c", "3"}, {"d", ""}}));
    // As above, boxes()[0] is read only when the list is not empty.
    EXPECT_TRUE(boxes().empty()) << boxes()[0].text;
}

TEST_F(ChangeCounts, AFailedStatementGivesNoCountAfterOneStopBox) {
    // Sets every Amount to 5 before the refusing trigger exists; that value is what the final
    // check expects to survive.
    ASSERT_EQ(data::MISCSQL1COUNT(DB, "UPDATE T SET Amount = 5"), data::ChangeCount(3));
    exec(
        "CREATE TRIGGER Refuse BEFORE UPDATE ON T WHEN old.Name = 'b' BEGIN "
        "SELECT RAISE(ABORT, 'refused for b'); END");
    struct Case {
        const char* what;
        std::string statement;
        std::string says;
    } cases[] = {
        {"a trigger refuses one of the rows", "UPDATE T SET Amount = 6", "refused for b"},
        {"a unique index refuses the row", "UPDATE T SET Name = 'a' WHERE Name = 'c'",
         "UNIQUE constraint failed: T.Name"},
        {"two statements", "UPDATE T SET Amount = 7; UPDATE T SET Amount = 8",
         "more than one statement"},
        {"a missing table", "UPDATE Nema SET A = 1", "no such table: Nema"},
    };
    for (const Case& c : cases) {
        clearBoxes();
        // A failure gives nullopt, never a count of 0, so callers can tell "changed nothing" from
        // "failed".
        EXPECT_EQ(data::MISCSQL1COUNT(DB, c.statement), std::nullopt) << c.what;
        ASSERT_EQ(boxes().size(), 1u) << c.what;
        EXPECT_EQ(boxes()[0].kind, BoxKind::Stop) << c.what;
        EXPECT_EQ(boxes()[0].text, c.says + " Query is : " + c.statement) << c.what;
    }
    // The refused update changed none of its rows, not even those before the refused one.
    EXPECT_EQ(query("SELECT Name, Amount FROM T ORDER BY ID"),
              (data::Rows{{"a", "5"}, {"b", "5"}, {"c", "5"}}));
    clearBoxes();
    // A default-constructed Connection is empty; the counter then gives nullopt and the fixed
    // connection box, which has no " Query is : " suffix.
    data::Connection none;
    EXPECT_EQ(data::MISCSQL1COUNT(none, "UPDATE T SET Amount = 1"), std::nullopt);
    EXPECT_EQ(
        boxes(),
        (std::vector<ui::headless::BoxRecord>{{BoxKind::Stop, "", "Database Connection Error!"}}));
    clearBoxes();
}

TEST_F(DbOps, ALockedDatabaseFailsAtOnceWithSqlitesMessage) {
    // Another process holds the file locked: every call fails at once with one stop box, with
    // no waiting and no retry, and the caller's statement changes nothing.
    data::Connection other = data::OpenDatabase(dbPath_);
    ASSERT_FALSE(other.empty());
    // The exclusive transaction on the second connection locks the file, so the next two calls
    // meet SQLite's busy result.
    ASSERT_TRUE(MISCSQL1(other, "BEGIN EXCLUSIVE TRANSACTION"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(SQL(DB, "SELECT * FROM T").has_value());
    EXPECT_FALSE(MISCSQL1(DB, "INSERT INTO T (Name) VALUES (?)", {"locked"}));
    // The two-second bound shows no busy timeout waits on the lock; with one, both calls would
    // block before failing.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    ASSERT_EQ(boxes().size(), 2u);
    for (const auto& b : boxes()) {
        EXPECT_EQ(b.kind, BoxKind::Stop);
        EXPECT_NE(b.text.find("database is locked Query is : "), std::string::npos) << b.text;
    }
    clearBoxes();
    // Ending the lock-holder's transaction releases the file, after which T is seen to be empty:
    // the refused insert changed nothing.
    ASSERT_TRUE(MISCSQL1(other, "ROLLBACK;"));
    EXPECT_TRUE(query("SELECT * FROM T").empty());
}

TEST(DbConnection, EmptyConnectionFailsWithTheConnectionBox) {
    ui::headless::boxes().clear();
    data::Connection none;
    // Both helpers refuse an empty connection with the same fixed text, so the two boxes are
    // identical.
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
    // Opening a path with no file gives the empty connection and leaves no file there.
    EXPECT_TRUE(data::OpenDatabase(path).empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

namespace {

// SQLite's own allocator with one allocation made to fail, as when memory runs out: after
// failAt(n) the n-th allocation gives nothing, every other one is made. SQLite takes an
// allocator only while it is shut down, so no connection may be open while one is installed
// or removed.
class OneFailingAllocation {
public:
    OneFailingAllocation() {
        sqlite3_shutdown();
        // The current allocator is saved first, so the failing methods can forward to it and the
        // destructor can reinstall it.
        sqlite3_config(SQLITE_CONFIG_GETMALLOC, &own_);
        sqlite3_mem_methods failing = own_;
        // Captureless lambdas convert to the plain function pointers that sqlite3_mem_methods
        // holds; that is why the saved methods and the counter are static.
        failing.xMalloc = [](int n) { return fails() ? nullptr : own_.xMalloc(n); };
        failing.xRealloc = [](void* p, int n) { return fails() ? nullptr : own_.xRealloc(p, n); };
        sqlite3_config(SQLITE_CONFIG_MALLOC, &failing);
        sqlite3_initialize();
    }
    ~OneFailingAllocation() {
        sqlite3_shutdown();
        sqlite3_config(SQLITE_CONFIG_MALLOC, &own_);
        sqlite3_initialize();
    }
    OneFailingAllocation(const OneFailingAllocation&) = delete;
    OneFailingAllocation& operator=(const OneFailingAllocation&) = delete;

    // A positive n arms the n-th following allocation to fail; -1 disarms.
    void failAt(int n) { countdown_ = n; }
    // True when the allocation given to failAt was reached (and failed); none fails after it.
    bool reached() {
        // Zero can only be reached by fails() counting down to it, so zero means the armed
        // allocation happened; a positive value means the work finished with fewer allocations.
        const bool was = countdown_ == 0;
        countdown_ = -1;
        return was;
    }

private:
    // With failAt(3) the calls count 3→2 and 2→1 and succeed, then 1→0 fails; at zero or -1 the
    // decrement is skipped, so no later allocation fails. Frees are never counted.
    static bool fails() { return countdown_ > 0 && --countdown_ == 0; }
    static inline sqlite3_mem_methods own_{};
    static inline int countdown_ = -1;
};

}  // namespace

// An allocation that fails anywhere in the open, the registration of the collation "MK"
// included, gives the empty connection with its file closed, never a connection on which
// every list sorted in Macedonian order would fail with "no such collation sequence".
TEST(DbConnection, AnOpenThatRunsOutOfMemoryGivesNoConnectionRatherThanOneWithoutItsCollation) {
    testsupport::TempDir dir;
    const std::string path = dir.file("Vimarel.db");
    testsupport::createDatabaseFile(path);
    // Closing first keeps the rule above: no connection may be open across sqlite3_shutdown.
    DB.close();
    int refused = 0;
    {
        OneFailingAllocation memory;
        // n walks through every allocation of the open. Each pass fails the n-th one, and the loop
        // ends at the first n the open never reaches.
        for (int n = 1;; ++n) {
            memory.failAt(n);
            data::Connection db = data::OpenDatabase(path);
            const bool reached = memory.reached();
            if (db.empty()) ++refused;
            ui::headless::boxes().clear();
            if (!db.empty()) {
                // Any connection that did open must have a working collation, under which 'А'
                // compares less than 'Ѓ' and the query gives 1.
                EXPECT_EQ(SQL(db, "SELECT 'А' < 'Ѓ' COLLATE MK"), (data::Rows{{"1"}})) << n;
            }
            // No pass may show a box, whether the open failed or succeeded.
            EXPECT_TRUE(ui::headless::boxes().shown().empty()) << n;
            ui::headless::boxes().clear();
            db.close();
            // After each pass no file under the directory remains open, so a failed open must also
            // close the file it opened.
            EXPECT_EQ(openFilesUnder(dir.path().string()), std::vector<std::string>{}) << n;
            if (!reached) break;  // the whole open ran without coming to the n-th allocation
        }
    }
    // At least one injected failure must give the empty connection; otherwise the loop never
    // exercised the refusal path.
    EXPECT_GT(refused, 0);
    EXPECT_FALSE(data::OpenDatabase(path).empty());  // SQLite's own allocator back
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
    // A box must be shown, whether it came from the open or from the first statement.
    EXPECT_FALSE(ui::headless::boxes().shown().empty());
    ui::headless::boxes().clear();
}

}  // namespace

TEST_F(DbOps, TableQueryGivesTheTextsOfTheQueryShapedAsTheyAreRead) {
    exec("INSERT INTO T (Name, Amount, Account) VALUES (?, ?, NULL)", {"Скопје", "10"});
    exec("INSERT INTO T (Name, Amount, Account) VALUES (?, ?, ?)", {"Охрид", "250", "300"});
    const std::string q = "SELECT ID, Name, Amount, Account FROM T ORDER BY ID";
    auto table = data::SQLTABLE(DB, q);
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->size(), 2u);
    const data::Rows rows = query(q);
    // rowCopy of each table row must equal the plain query's row at the same index.
    for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(table->rowCopy(r), rows[r]);

    // The shape sees every row's texts and keeps what it makes of them.
    auto shaped = data::SQLTABLE(DB, q, {}, [](data::Row& row) {
        row[2] = "[" + row[2] + "]";
        row.push_back("extra");
    });
    ASSERT_TRUE(shaped.has_value());
    EXPECT_EQ(shaped->rowCopy(0), (data::Row{"1", "Скопје", "[10]", "", "extra"}));
    EXPECT_EQ(shaped->rowCopy(1), (data::Row{"2", "Охрид", "[250]", "300", "extra"}));

    // No matching row gives an engaged, empty table, not a failure.
    auto none = data::SQLTABLE(DB, "SELECT * FROM T WHERE ID = ?", {"99"});
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DbOps, TableQueryThatFailsShowsOneStopBoxAndIsNoEmptyResult) {
    const std::string q = "SELECT * FROM Nema WHERE ID = ?";
    // Failure is nullopt plus the usual single box, again without the bound value.
    auto r = data::SQLTABLE(DB, q, {"secret-value"});
    EXPECT_FALSE(r.has_value());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
    EXPECT_EQ(boxes()[0].text, "no such table: Nema Query is : " + q);
}
