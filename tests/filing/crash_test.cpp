// The filing process killed (SIGKILL) at random moments while it writes the file and marks many
// items: afterwards the database is sound and holds all the items marked or none, and the file
// is complete, absent, or the file that was there before; items are never marked without a
// complete file.
#include "filingfixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

// environ is handed to posix_spawn so the child inherits this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kItems = 500;
// Even-numbered kills start with an old file at the target, odd ones with none.
constexpr int kKills = 24;

class FilingCrash : public filingtest::FilingTest {
protected:
    void SetUp() override {
        FilingTest::SetUp();
        // One transaction around the inserts makes setup a single commit instead of one per item.
        exec("BEGIN");
        for (int i = 0; i < kItems; ++i)
            addItem({.gross = std::to_string(1000 + i), .note = "ставка " + std::to_string(i)});
        exec("COMMIT");
        fs::create_directory(xmlDir());
        target_ = xmlPath("filing.xml");
    }

    // The child gets the database, the working directory and the target file. argv points into
    // args, which stays alive through the spawn.
    pid_t spawn() {
        std::vector<std::string> args = {VIMAREL_CRASH_CHILD, dbPath_, dir_.path().string(),
                                         target_};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        return pid;
    }

    int marked() {
        // An item counts as marked once its pay date is not empty.
        return std::stoi(
            query("SELECT count(*) FROM Transakcii WHERE DatumNaPlacanje <> ''").at(0).at(0));
    }

    std::string target_;
};

TEST_F(FilingCrash, AKilledFilingLeavesAllOrNothing) {
    // One filing that runs to its end: how long it takes, and the complete file.
    const auto start = Clock::now();
    const pid_t full = spawn();
    int status = 0;
    ASSERT_EQ(waitpid(full, &status, 0), full);
    const auto took = Clock::now() - start;
    RecordProperty(
        "full-run-us",
        static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_EQ(marked(), kItems);
    const auto complete = filingtest::readFile(target_);
    // The full run's file is the reference a surviving file must equal, and it must end with the
    // closing tag.
    ASSERT_TRUE(complete && complete->ends_with("</ujp_ppf_acc_calc>\r\n"));
    const std::string before = "<?xml version=\"1.0\"?>\r\n<stari/>\r\n";

    // A fixed seed makes the kill moments the same on every run.
    std::mt19937 random(20240315);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    // Kill moments range over the full run time plus 10%, so some kills land after the child has
    // finished.
    std::uniform_int_distribution<long long> when(0, span + span / 10);
    int none = 0, all = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Every round starts with no item marked, so each child has all 500 to mark.
        exec("UPDATE Transakcii SET DatumNaPlacanje = '', DatumPeriodOd = '', DatumPeriodDo = ''");
        const bool hadFile = kill % 2 == 0;
        if (hadFile)
            filingtest::writeFile(target_, before);
        else
            fs::remove(target_);
        const pid_t pid = spawn();
        std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        EXPECT_EQ(query("PRAGMA integrity_check"), (data::Rows{{"ok"}}));
        const int n = marked();
        // A partial count would mean the marking was not one transaction.
        EXPECT_TRUE(n == 0 || n == kItems) << n << " items marked";
        (n == 0 ? none : all) += 1;
        const auto file = filingtest::readFile(target_);
        if (!file) {
            EXPECT_FALSE(hadFile) << "the file that was there is gone";
        } else {
            EXPECT_TRUE(*file == *complete || (hadFile && *file == before))
                << "a damaged file of " << file->size() << " bytes";
        }
        if (n == kItems) {
            // Marked items must come with the complete file, never with the old or missing one.
            EXPECT_EQ(file, complete) << "items marked without the complete file";
        }
    }
    RecordProperty("none", none);
    RecordProperty("all", all);
}

}  // namespace
