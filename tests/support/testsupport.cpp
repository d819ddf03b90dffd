/*
 * Implements the shared test helpers: temporary folders, file access, a privilege drop, statement
 * tracing, a second connection, and the fixtures' setup and teardown. The fixtures and the
 * headless-window helpers work on global state: data::DB and the headless screen and boxes. Each
 * setup therefore clears and hooks that state before a test, and each teardown checks for unused
 * scripted answers or handlers before clearing them.
 */
#include "testsupport.h"

#include "ui/toolkit.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        // A random suffix is used for the folder name. When that name already exists,
        // create_directory returns false and another number is drawn.
        auto candidate = base / ("vimarel-test-" + std::to_string(rd()));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // Streaming rdbuf copies the bytes unchanged; a file that failed to open yields an empty
    // string.
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int asUnprivilegedUser(const std::function<int()>& work) {
    // Without root, permissions already apply, so the work runs in this process.
    if (::geteuid() != 0) return work();
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is dropped before the user, since setgid is refused once the uid is no longer
        // root. Exit code 100 marks a failed drop, outside the work's 0 to 99.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        ::_exit(work());
    }
    int status = 0;
    // 101 stands for a failed fork, a failed wait, or a child that did not exit normally, such as
    // one killed by a signal.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 101;
    return WEXITSTATUS(status);
}

std::vector<std::string> statementsDuring(const std::function<void()>& work) {
    std::vector<std::string> statements;
    // For SQLITE_TRACE_STMT the statement arrives as the third argument. sqlite3_sql gives its
    // prepared text, so bound values never appear in it.
    sqlite3_trace_v2(
        data::DB.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* seen, void* statement, void*) {
            if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
                static_cast<std::vector<std::string>*>(seen)->push_back(sql);
            return 0;
        },
        &statements);
    work();
    // Mask 0 and no callback remove the trace, so later statements are not pushed into the local
    // vector after it is gone.
    sqlite3_trace_v2(data::DB.handle(), 0, nullptr, nullptr);
    return statements;
}

void createDatabaseFile(const std::string& path) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // An open alone writes nothing: make the file a real, non-empty database.
        sqlite3_exec(db, "PRAGMA user_version = 0; VACUUM;", nullptr, nullptr, nullptr);
    }
    // The handle is closed even when the open failed, since sqlite3_open_v2 can hand back a handle
    // on error.
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) ADD_FAILURE() << "cannot create test database " << path;
}

OtherConnection::OtherConnection(const std::string& path) {
    // No SQLITE_OPEN_CREATE is passed, so a path without a database file fails instead of creating
    // one.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        ADD_FAILURE() << "cannot open " << path << " a second time";
}

OtherConnection::~OtherConnection() { sqlite3_close_v2(db_); }

void OtherConnection::exec(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    // SQLite's message is printed with the statement; sqlite3_free also accepts the null left on
    // success.
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (message ? message : "");
    sqlite3_free(message);
}

void installUnexpectedBoxHook() {
    ui::headless::boxes().onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
}

void startHeadlessWindows() {
    ui::resetToolkit();
    ui::headless::screen().clear();
    ui::headless::boxes().clear();
    ui::headless::screen().onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
    installUnexpectedBoxHook();
}

void endHeadlessWindows() {
    EXPECT_EQ(ui::headless::screen().pendingHandlers(), 0u)
        << "scripted modal handlers left unused";
    ui::resetToolkit();
}

// The file is created before OpenDatabase, which the program never does itself. Foreign keys are a
// per-connection setting, so they are switched on after the open.
void DbTest::SetUp() {
    ui::headless::boxes().clear();
    installUnexpectedBoxHook();
    dbPath_ = dir_.file("Vimarel.db");
    createDatabaseFile(dbPath_);
    data::DB = data::OpenDatabase(dbPath_);
    ASSERT_FALSE(data::DB.empty());
    ASSERT_TRUE(data::MISCSQL1(data::DB, "PRAGMA foreign_keys = ON;"));
}

void DbTest::TearDown() {
    // The count is taken before clear(), which would discard the unused answers.
    EXPECT_EQ(ui::headless::boxes().pendingAnswers(), 0u) << "scripted answers left unused";
    data::DB.close();
    ui::headless::boxes().clear();
}

const std::vector<ui::headless::BoxRecord>& DbTest::boxes() const {
    return ui::headless::boxes().shown();
}

void DbTest::clearBoxes() { ui::headless::boxes().clear(); }

void DbTest::answerNext(bool yes) { ui::headless::boxes().answerNext(yes); }

// An ASSERT in a void helper returns only from this helper; the calling test body goes on after
// the failure is recorded.
void DbTest::exec(const std::string& statement, const data::Binds& binds) {
    ASSERT_TRUE(data::MISCSQL1(data::DB, statement, binds)) << statement;
}

data::Rows DbTest::query(const std::string& statement, const data::Binds& binds) {
    auto r = data::SQL(data::DB, statement, binds);
    EXPECT_TRUE(r.has_value()) << statement;
    // A failed query records a failure and gives no rows, so the test still reaches its later
    // checks.
    return r ? *r : data::Rows{};
}

}  // namespace testsupport
