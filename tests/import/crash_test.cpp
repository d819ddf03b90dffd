// An import killed at random moments: a child process (import_crash_child) imports a table of
// thousands of workers into the database file and is killed (SIGKILL) at a random moment of its
// run, again and again. After each kill the file must pass SQLite's integrity check and hold either
// the old recipients, accounts and items or the imported ones, never a mix.
#include "importfixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Under the address sanitizer every statement's preparation in the child costs some ten times as
// much; half the workers keep the test short there too.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kWorkers = 1000;
#else
constexpr int kWorkers = 2000;
#endif
constexpr int kKills = 24;

class ImportCrash : public importtest::ImportTest {
protected:
    // Starts the child that imports into the database at dbPath_ and ends; its pid.
    pid_t startImport() {
        const std::string index = dir_.file("Matrab"), table = tablePath();
        const char* argv[] = {VIMAREL_CRASH_CHILD, dbPath_.c_str(), table.c_str(),
                              index.c_str(),       "20240610",      nullptr};
        pid_t pid = 0;
        if (::posix_spawn(&pid, VIMAREL_CRASH_CHILD, nullptr, nullptr,
                          const_cast<char* const*>(argv), environ) != 0)
            return -1;
        return pid;
    }
    // The database file as the start of every run: the file alone, without a journal.
    void restore(const std::string& from) {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(dbPath_ + suffix);
        fs::copy_file(from, dbPath_);
    }
    // The integrity check's answer and the three tables, on a connection of their own.
    std::pair<std::string, std::string> look() {
        data::DB = data::OpenDatabase(dbPath_);
        auto check = query("PRAGMA integrity_check");
        std::string tables = replacedTables();
        data::DB.close();
        return {check.empty() ? "" : check[0][0], tables};
    }
};

TEST_F(ImportCrash, AKilledImportLeavesTheOldOrTheImportedTablesNeverAMix) {
    std::vector<importtest::Worker> workers;
    for (int i = 0; i < kWorkers; ++i) {
        const std::string n = std::to_string(100000 + i);
        workers.push_back({.matrab = "0101990" + n, .kart = "210000000" + n, .poc = "20200101"});
        workers.push_back({.matrab = "0101990" + n, .kart = "210000000" + n, .poc = "20230101"});
    }
    writeWorkers(workers);
    const std::string before = replacedTables();
    data::DB.close();
    const std::string start = dir_.file("start.db");
    fs::copy_file(dbPath_, start);

    // One run to its end: the imported tables, and how long a run takes.
    const auto t0 = Clock::now();
    int status = 0;
    ASSERT_EQ(
        ::waitpid(startImport(), &status, 0) > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0,
        true);
    const auto run = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0);
    const auto [okAfter, after] = look();
    ASSERT_EQ(okAfter, "ok");
    ASSERT_NE(after, before);
    ASSERT_NE(after.find("0101990" + std::to_string(100000 + kWorkers - 1)), std::string::npos);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Moments from the start of the child to a little past the end of a run.
    std::uniform_int_distribution<long> moment(0, run.count() * 5 / 4);
    int old = 0, imported = 0;
    for (int round = 0; round < kKills; ++round) {
        restore(start);
        const pid_t child = startImport();
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const auto [ok, tables] = look();
        EXPECT_EQ(ok, "ok") << "round " << round;
        if (tables == before)
            ++old;
        else if (tables == after)
            ++imported;
        else
            ADD_FAILURE() << "round " << round << ": a mix of old and imported rows";
    }
    EXPECT_EQ(old + imported, kKills);
    std::printf("killed %d times: %d old, %d imported (a run takes %ld us)\n", kKills, old,
                imported, static_cast<long>(run.count()));
    data::DB = data::OpenDatabase(dbPath_);
}

}  // namespace
