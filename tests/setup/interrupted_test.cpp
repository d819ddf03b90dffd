// An installation that is killed part way: the installation runs in a child process that is
// ended by SIGKILL right after a chosen step (or while the sqlite3 tool builds the database),
// so that nothing of it runs on; then the installer is run again on the same folders, as the
// user does, and must take them and leave a working installation.
#include "setupfixture.h"

#include "common/settings.h"
#include "setup/install.h"
#include "setup/texts.h"

#include <filesystem>
#include <optional>
#include <set>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace {

namespace fs = std::filesystem;
using setup::Step;
using setuptest::SetupTest;
using ui::BoxKind;
using ui::headless::BoxRecord;

const std::string kInstalled = "Програмата Vimarel е инсталирана во фолдерот: ";
const std::string kAlreadyThere = "Постои веќе инсталација во овој фолдер!!";

class Interrupted : public SetupTest {
protected:
    // Runs the installation of folder with its database in databaseFolder (and the desktop
    // entry) in a child process, which kills itself with SIGKILL right after the step killAt;
    // the child's sqlite3 tool is tool. True when the child died of SIGKILL.
    bool installKilled(const std::string& folder, const std::string& databaseFolder,
                       std::optional<Step> killAt, const std::string& tool) {
        setup::InstallChoices choices{
            .folder = folder, .databaseFolder = databaseFolder, .language = "MK", .shortcut = true};
        setup::InstallPlace place{.workingFolder = kit(),
                                  .desktopFolder = home() + "/Desktop",
                                  .sqliteTool = tool,
                                  .afterStep = [killAt](Step step) {
                                      if (step == killAt) ::kill(::getpid(), SIGKILL);
                                  }};
        pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            setup::install(choices, place);
            ::_exit(0);  // not killed
        }
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return false;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // A sqlite3 tool that runs the real one and then kills the installer that started it: the
    // installer ends while it waits for the first script.
    std::string toolThatKillsTheInstaller() {
        const std::string tool = path("sqlite3-killing");
        put(tool, "#!/bin/sh\nsqlite3 \"$@\"\nstatus=$?\nkill -KILL $PPID\nexit $status\n");
        fs::permissions(tool, fs::perms(0755));
        return tool;
    }

    // The names of the entries in a folder, none when it is not there.
    static std::set<std::string> namesIn(const std::string& folder) {
        std::set<std::string> names;
        if (!fs::is_directory(folder)) return names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename());
        return names;
    }

    // A complete installation in folder, with its database in databaseFolder: the program, the
    // settings file pointing at the database folder, the database with the program's tables,
    // the desktop entry, and no file of the installation's own besides.
    void expectWorkingInstallation(const std::string& folder, const std::string& databaseFolder) {
        EXPECT_EQ(namesIn(folder), (std::set<std::string>{"Vimarel", "Vimarel.mem"}));
        EXPECT_EQ(namesIn(databaseFolder), std::set<std::string>{"Vimarel.db"});
        EXPECT_EQ(contents(folder + "/Vimarel"), setuptest::kProgramBytes);
        EXPECT_EQ(fs::status(folder + "/Vimarel").permissions(), fs::perms(0755));
        common::SettingsRead read = common::readSettings(folder + "/Vimarel.mem");
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.settings.CJAZIK, "MK");
        EXPECT_EQ(read.settings.CFOLDERNAINSTALACIJABAZA, databaseFolder);
        for (const std::string& f : setuptest::schemaFailures(databaseFolder + "/Vimarel.db"))
            ADD_FAILURE() << f;
        EXPECT_NE(contents(desktopEntry()).find("\nPath=" + folder + "\n"), std::string::npos);
    }
};

TEST_F(Interrupted, InstallationKilledAtAnyPointLeavesFoldersTheNextRunCompletes) {
    const std::string killingTool = toolThatKillsTheInstaller();
    struct Case {
        const char* what;
        std::optional<Step> killAt;  // none: the tool kills the installer
        std::set<std::string> leftInFolder, leftInDatabaseFolder;
        bool leftDesktopEntry;
    };
    const Case cases[] = {
        {"before the folders are made", Step::Checked, {}, {}, false},
        {"after the folders are made", Step::FoldersMade, {}, {}, false},
        {"while the tool builds the database", std::nullopt, {}, {"Vimarel.db.new"}, false},
        {"after the database is built", Step::DatabaseReady, {}, {"Vimarel.db"}, false},
        {"after the program's copy is written",
         Step::ProgramWritten,
         {"Vimarel.new"},
         {"Vimarel.db"},
         false},
        {"after the settings file is written",
         Step::SettingsWritten,
         {"Vimarel.new", "Vimarel.mem.tmp"},
         {"Vimarel.db"},
         false},
        {"after the desktop entry is written",
         Step::ShortcutWritten,
         {"Vimarel.new", "Vimarel.mem.tmp"},
         {"Vimarel.db"},
         true},
        {"between the program's rename and the settings file's",
         Step::ProgramPlaced,
         {"Vimarel", "Vimarel.mem.tmp"},
         {"Vimarel.db"},
         true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::headless::boxes().clear();
        fs::remove(desktopEntry());
        const std::string folder = path("inst" + std::to_string(++n));
        const std::string databaseFolder = path("baza" + std::to_string(n));

        ASSERT_TRUE(installKilled(folder, databaseFolder, c.killAt,
                                  c.killAt ? std::string("sqlite3") : killingTool));
        EXPECT_EQ(namesIn(folder), c.leftInFolder);
        EXPECT_EQ(namesIn(databaseFolder), c.leftInDatabaseFolder);
        EXPECT_EQ(fs::exists(desktopEntry()), c.leftDesktopEntry);
        EXPECT_EQ(fs::exists(folder), c.killAt != Step::Checked);

        EXPECT_EQ(install(folder, databaseFolder), setup::kExitNormal);
        EXPECT_EQ(
            boxes(),
            (std::vector<BoxRecord>{{BoxKind::Info, "Успешна инсталација!", kInstalled + folder}}));
        expectWorkingInstallation(folder, databaseFolder);
    }
}

TEST_F(Interrupted, InstallationKilledAfterItsLastStepIsAnInstallation) {
    const std::string folder = path("inst"), databaseFolder = path("baza");
    ASSERT_TRUE(installKilled(folder, databaseFolder, Step::SettingsPlaced, "sqlite3"));
    expectWorkingInstallation(folder, databaseFolder);
    const auto before = tree();
    EXPECT_EQ(install(folder, databaseFolder), setup::kExitFailed);
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Plain, "", kAlreadyThere}}));
    EXPECT_EQ(tree(), before);
}

// What a cut-off installation may leave, with other contents than this run writes: a copy of
// the program cut off half way, half a settings file, half a database, and the program itself
// put in place just before the settings file was.
TEST_F(Interrupted, LeftoverTemporaryFilesAreReplaced) {
    const std::string folder = path("inst"), databaseFolder = path("baza");
    put(folder + "/Vimarel", setuptest::kProgramBytes);
    put(folder + "/Vimarel.new", "#!/bin/sh\necho Vim");
    put(folder + "/Vimarel.mem.tmp", "CJAZIK=MK\nCVERZIJA=1.0\n");
    put(databaseFolder + "/Vimarel.db.new", "SQLite format 3");
    fs::permissions(folder + "/Vimarel", fs::perms(0700));

    EXPECT_EQ(install(folder, databaseFolder), setup::kExitNormal);
    EXPECT_EQ(
        boxes(),
        (std::vector<BoxRecord>{{BoxKind::Info, "Успешна инсталација!", kInstalled + folder}}));
    expectWorkingInstallation(folder, databaseFolder);
}

}  // namespace
