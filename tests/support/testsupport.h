// What the tests share: a fresh temporary folder, a fresh database file in it, and the headless
// boxes, which fail the test on a Yes/No question it did not script.
#pragma once

#include "data/db.h"
#include "ui/headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A temporary folder removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The current folder set for a test; the one before comes back when the object goes (the
// print settings file and relative names are taken from the current folder).
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentFolder() { std::filesystem::current_path(before_); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::filesystem::path before_;
};

// The whole content of a file, its bytes as they are; empty when it cannot be read.
std::string readFile(const std::string& path);
// Writes the bytes as the whole content of the file.
void writeFile(const std::string& path, const std::string& bytes);
// The names in a folder, sorted.
std::vector<std::string> folderEntries(const std::filesystem::path& folder);
// Runs the work as a user to whom permissions apply: the tests run as root, whom no folder
// refuses, so then the work runs in a child process that has given up root (uid and gid 65534);
// otherwise in this process. The result is the work's, 0 to 99.
int asUnprivilegedUser(const std::function<int()>& work);

// Creates an empty database file (tests only: the program itself never creates one).
void createDatabaseFile(const std::string& path);

// The text of every statement run on data::DB while the work runs, in order, as it was prepared
// (its values bound, not written into it).
std::vector<std::string> statementsDuring(const std::function<void()>& work);

// Fixture: a temporary folder with an empty database "Vimarel.db" opened as data::DB with
// foreign keys on, and the headless boxes cleared. On teardown the boxes must hold no unused
// scripted answers.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The boxes shown since the test started (or since the last clearBoxes()).
    const std::vector<ui::headless::BoxRecord>& boxes() const;
    void clearBoxes();
    void answerNext(bool yes);
    // Runs a statement that must succeed, failing the test otherwise.
    void exec(const std::string& statement, const data::Binds& binds = {});
    // The rows of a query that must succeed.
    data::Rows query(const std::string& statement, const data::Binds& binds = {});

    TempDir dir_;
    std::string dbPath_;
};

// A second connection to a database file, as a second copy of the program or another program
// has it: what it runs changes the file under the program's own connection.
class OtherConnection {
public:
    explicit OtherConnection(const std::string& path);
    ~OtherConnection();
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    // Runs statements that must succeed, failing the test otherwise.
    void exec(const std::string& sql);
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Installs the failure hook on the headless boxes; called by the fixture, and usable alone.
void installUnexpectedBoxHook();

// The preamble of every window test: no window defined, nothing on the headless screen or in its
// boxes, and a modal window, dialog or box that the test did not script fails the test.
void startHeadlessWindows();
// The end of every window test: no scripted modal handler left unused, and no window left over
// for the next test.
void endHeadlessWindows();

// Fixture of the window tests that need no database.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadlessWindows(); }
    void TearDown() override { endHeadlessWindows(); }
};

}  // namespace testsupport
