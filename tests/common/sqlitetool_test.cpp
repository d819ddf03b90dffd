// The runner of the sqlite3 tool: a script on its standard input, the tool's words and exit
// status handed back, names that are never read as options, and a database that is in place
// only when both scripts succeeded.
#include "common/sqlitetool.h"
#include "sqlitetool.h"
#include "testsupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class SqliteTool : public ::testing::Test {
protected:
    std::string script(const std::string& text) {
        const std::string file = dir_.file("script" + std::to_string(++scripts_) + ".sql");
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            if (e.path().extension() != ".sql") all.push_back(e.path().filename());
        std::sort(all.begin(), all.end());
        return all;
    }
    testsupport::TempDir dir_;
    int scripts_ = 0;
};

TEST_F(SqliteTool, RunsTheScriptOnTheDatabaseAndHandsBackWhatTheToolSaid) {
    const std::string db = dir_.file("a.db");
    std::string output;
    EXPECT_EQ(common::runSqliteScript(db, script("CREATE TABLE t (x); INSERT INTO t VALUES (41);"),
                                      &output),
              0);
    EXPECT_EQ(output, "");
    EXPECT_EQ(common::runSqliteScript(db, script("SELECT x + 1 FROM t;"), &output), 0);
    EXPECT_EQ(output, "42\n");
    EXPECT_EQ(common::runSqliteScript(db, script(".bail on\nSELECT * FROM nema;\n"), &output), 1);
    EXPECT_NE(output.find("no such table: nema"), std::string::npos) << output;
}

TEST_F(SqliteTool, NameBeginningWithADashIsADatabaseNotAnOption) {
    struct Cwd {
        fs::path old = fs::current_path();
        ~Cwd() { fs::current_path(old); }
    } cwd;
    fs::current_path(dir_.path());
    std::string output;
    EXPECT_EQ(common::runSqliteScript("-version", script("CREATE TABLE t (x);"), &output), 0);
    EXPECT_EQ(output, "");
    EXPECT_EQ(
        common::runSqliteScript("-version", script("SELECT name FROM sqlite_master;"), &output), 0);
    EXPECT_EQ(output, "t\n");
    EXPECT_TRUE(fs::is_regular_file(dir_.file("-version")));
}

TEST_F(SqliteTool, ToolThatDoesNotRunSaysWhy) {
    std::string output;
    const std::string missing = dir_.file("nema.sql");
    EXPECT_EQ(common::runSqliteScript(dir_.file("a.db"), missing, &output), common::kToolDidNotRun);
    EXPECT_EQ(output, missing + " cannot be read: No such file or directory");
    EXPECT_EQ(common::runSqliteScript(dir_.file("a.db"), script("SELECT 1;"), &output,
                                      "vimarel-no-such-tool"),
              common::kToolDidNotRun);
    EXPECT_EQ(output, "The vimarel-no-such-tool tool cannot be started: No such file or directory");
    EXPECT_EQ(names(), std::vector<std::string>{});
}

// The read of an existing database: whatever the folder's name holds, and without a file made
// or written, a missing one included.
TEST_F(SqliteTool, ReadOnlyQueryReadsTheFileAndWritesNothing) {
    const std::string folder = dir_.file("База 100% ?a=b#c -x");
    fs::create_directory(folder);
    const std::string db = folder + "/a.db";
    ASSERT_EQ(common::runSqliteScript(
                  db, script("PRAGMA journal_mode = WAL; CREATE TABLE t (x); INSERT INTO t "
                             "VALUES (1), (2);")),
              0);
    std::string output;
    EXPECT_EQ(common::querySqliteReadOnly(db, "SELECT x, x * 10 FROM t ORDER BY x;", &output), 0);
    EXPECT_EQ(output, "1|10\n2|20\n");
    std::vector<std::string> inFolder;
    for (const auto& e : fs::directory_iterator(folder)) inFolder.push_back(e.path().filename());
    EXPECT_EQ(inFolder, std::vector<std::string>{"a.db"});

    EXPECT_NE(common::querySqliteReadOnly(folder + "/nema.db", "SELECT 1;", &output), 0);
    EXPECT_FALSE(fs::exists(folder + "/nema.db"));
    EXPECT_NE(common::querySqliteReadOnly(db, "INSERT INTO t VALUES (3);", &output), 0);
    EXPECT_EQ(common::querySqliteReadOnly(db, "SELECT count(*) FROM t;", &output), 0);
    EXPECT_EQ(output, "2\n");
}

TEST_F(SqliteTool, DatabaseIsInPlaceOnlyWhenBothScriptsSucceeded) {
    const std::string folder = dir_.file("kit");
    fs::create_directory(folder);
    for (const char* name : {"dbskripta.sql", "ocistitabele.sql"})
        fs::copy_file(testsupport::sqlScriptFolder() + "/" + name, folder + "/" + name);
    const std::string db = dir_.file("Vimarel.db");

    // A left-over of a build that was cut off does not disturb the next one.
    std::ofstream(db + ".new") << "half a database";
    EXPECT_EQ(common::buildDatabase(db, folder), "");
    EXPECT_EQ(names(), (std::vector<std::string>{"Vimarel.db", "kit"}));

    // A failing second script: the first one's work goes, and so does the journal.
    fs::remove(db);
    std::ofstream(folder + "/ocistitabele.sql", std::ios::app)
        << "\nINSERT INTO Nema VALUES (1);\n";
    std::string error = common::buildDatabase(db, folder);
    EXPECT_TRUE(error.starts_with("ocistitabele.sql: the sqlite3 tool ended with status 1: "))
        << error;
    EXPECT_NE(error.find("no such table: Nema"), std::string::npos) << error;
    EXPECT_EQ(names(), (std::vector<std::string>{"kit"}));

    // A file already at the path stays as it is when the build fails.
    std::ofstream(db) << "keep";
    EXPECT_NE(common::buildDatabase(db, folder), "");
    std::ifstream in(db);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "keep");
    EXPECT_EQ(names(), (std::vector<std::string>{"Vimarel.db", "kit"}));
}

}  // namespace
