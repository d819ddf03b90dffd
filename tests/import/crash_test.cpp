// An import killed at random moments: a child process imports a table of thousands of workers
// into the database file and is killed (SIGKILL) at a random moment of its run, again and again.
// After each kill the file must pass SQLite's integrity check and hold either the old
// recipients, accounts and items or the imported ones, never a mix.
#include "importfixture.h"

#include "common/today.h"
#include "import/payrollimport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class ImportCrash : public importtest::ImportTest {
protected:
    // Starts a child that imports into the database at dbPath_ and ends; its pid.
    pid_t startImport() {
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        data::DB = data::OpenDatabase(dbPath_);
        data::MISCSQL1(data::DB, "PRAGMA foreign_keys = ON;");
        const bool ok = payroll::importWorkers({.tablePath = tablePath(),
                                                .indexPath = dir_.file("Matrab"),
                                                .payerAccountID = "2",
                                                .gross = 1000,
                                                .tax = 100,
                                                .net = 900});
        ::_exit(ok ? 0 : 1);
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
    common::FixedToday today("20240610");
    std::vector<importtest::Worker> workers;
    for (int i = 0; i < 2000; ++i) {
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
    ASSERT_NE(after.find("0101990101999"), std::string::npos);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Moments from the start of the child to a little past the end of a run.
    std::uniform_int_distribution<long> moment(0, run.count() * 5 / 4);
    int old = 0, imported = 0;
    for (int round = 0; round < 24; ++round) {
        restore(start);
        const pid_t child = startImport();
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
    EXPECT_EQ(old + imported, 24);
    std::printf("killed 24 times: %d old, %d imported (a run takes %ld us)\n", old, imported,
                static_cast<long>(run.count()));
    data::DB = data::OpenDatabase(dbPath_);
}

}  // namespace
