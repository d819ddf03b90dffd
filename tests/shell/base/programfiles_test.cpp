// The program's own files that no save may replace: the database with its journal, write-ahead
// log and its index, the settings files and the executable.
#include "shell/base/programfiles.h"

#include "common/replacefile.h"
#include "common/savetarget.h"
#include "data/db.h"
#include "shell/base/session.h"
#include "testsupport.h"
#include "ui/toolkit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using namespace common;
using testsupport::ScopedCurrentFolder;
namespace fs = std::filesystem;
using testsupport::readFile;

namespace {

// The open database "Vimarel.db" in the test's folder, the settings file beside it, and the
// current folder "work" under it, which holds the print settings file when a test makes it.
class ProgramFiles : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        dir = fs::canonical(dir_.path()).string();
        fs::create_directory(dir + "/work");
        fs::create_directory(dir + "/Kvelxml");
        cwd_.emplace(dir + "/work");
        std::ofstream(dir + "/Vimarel.mem") << "CJAZIK=MK\r\n";
        shell::CSETTINGSFILE = dir + "/Vimarel.mem";
        data::BAZA = dbPath_;
        shell::registerProgramFiles();
    }
    void TearDown() override {
        shell::CSETTINGSFILE.clear();
        data::BAZA.clear();
        setProgramFiles({});
        cwd_.reset();
        DbTest::TearDown();
    }
    // The names under which a user may reach file: itself, relative from the current folder,
    // with "." and "..", and through links made for the case in "forms" (a
    // link, a chain, a relative link, a linked folder; dangling while file does not exist;
    // a second hard link when it does).
    std::vector<std::pair<std::string, std::string>> forms(const std::string& file) {
        const std::string name = fs::path(file).filename().string();
        const std::string folder = dir + "/forms";
        fs::remove_all(folder);
        fs::create_directory(folder);
        fs::create_symlink(file, folder + "/link.xml");
        fs::create_symlink("link.xml", folder + "/chain.xml");
        fs::create_symlink(fs::relative(file, folder), folder + "/relative.xml");
        fs::create_symlink(fs::path(file).parent_path(), folder + "/folder");
        const fs::path parent = fs::path(file).parent_path();
        std::vector<std::pair<std::string, std::string>> out = {
            {"itself", file},
            {"relative", fs::relative(file, dir + "/work").string()},
            {"up and back", (parent / ".." / parent.filename() / name).string()},
            {"dots", parent.string() + "/./" + "/" + name},
            {"a link", folder + "/link.xml"},
            {"a chain of links", folder + "/chain.xml"},
            {"a relative link", folder + "/relative.xml"},
            {"a linked folder", folder + "/folder/" + name},
        };
        if (parent == fs::path(dir))
            out.emplace_back("up from a folder beside it", dir + "/Kvelxml/../" + name);
        if (fs::exists(file)) {
            fs::create_hard_link(file, folder + "/hard.xml");
            out.emplace_back("a second hard link", folder + "/hard.xml");
        }
        return out;
    }
    // Refused under every form: isProgramFile says so, and a save writes nothing.
    void expectRefused(const std::string& file) {
        const bool existed = fs::exists(file);
        const std::string before = existed ? readFile(file) : "";
        for (const auto& [what, path] : forms(file)) {
            EXPECT_TRUE(isProgramFile(path)) << file << ", " << what;
            EXPECT_FALSE(writeReplacing(path, "<?xml?>")) << file << ", " << what;
        }
        EXPECT_EQ(fs::exists(file), existed) << file;
        if (existed) {
            EXPECT_EQ(readFile(file), before) << file;
        }
        EXPECT_TRUE(fs::is_symlink(dir + "/forms/link.xml")) << file;
    }
    std::string dir;

private:
    std::optional<ScopedCurrentFolder> cwd_;
};

// The database and its three companions, by every name, both before SQLite has made them (a
// companion made later is then the file the save replaced) and while they are there.
TEST_F(ProgramFiles, TheDatabaseAndItsCompanionsAreRefusedWhetherThereOrNot) {
    exec("CREATE TABLE Kept (x)");
    struct Mode {
        const char* pragma;
        std::vector<std::string> present;  // the companions the mode keeps beside the file
    } modes[] = {
        {"PRAGMA journal_mode = DELETE", {}},
        {"PRAGMA journal_mode = PERSIST", {"-journal"}},
        {"PRAGMA journal_mode = WAL", {"-wal", "-shm"}},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.pragma);
        query(m.pragma);
        exec("INSERT INTO Kept VALUES ('stays')");
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            const std::string file = dbPath_ + suffix;
            const bool present =
                std::string(suffix).empty() ||
                std::find(m.present.begin(), m.present.end(), suffix) != m.present.end();
            ASSERT_EQ(fs::exists(file), present) << file;
            expectRefused(file);
        }
    }
    EXPECT_EQ(query("SELECT count(*) FROM Kept"), (data::Rows{{"3"}}));
    EXPECT_EQ(query("PRAGMA integrity_check"), (data::Rows{{"ok"}}));
}

// The settings file, the print settings file of the current folder (there or not yet), the
// program's executable, and the companions of the database path when it is not the name the
// connection was opened under.
TEST_F(ProgramFiles, TheSettingsFilesTheExecutableAndTheDatabasePathAreRefused) {
    expectRefused(shell::CSETTINGSFILE);
    expectRefused(dir + "/work/reports.cfg");
    EXPECT_TRUE(isProgramFile(ui::kPrintSettingsFile));
    EXPECT_TRUE(isProgramFile("./reports.cfg"));
    std::ofstream(dir + "/work/reports.cfg") << "[frmList/grd]\n";
    expectRefused(dir + "/work/reports.cfg");
    EXPECT_EQ(readFile(dir + "/work/reports.cfg"), "[frmList/grd]\n");
    const std::string executable = fs::read_symlink("/proc/self/exe").string();
    for (const auto& [what, path] : forms(executable)) {
        if (what == "a second hard link") continue;  // another file system may hold the folder
        EXPECT_TRUE(isProgramFile(path)) << what;
    }
    // The database path through a link of its own, and one whose file is not there.
    fs::create_symlink(dbPath_, dir + "/alias.db");
    for (const std::string& database : {dir + "/alias.db", dir + "/Kvelxml/Vimarel.db"}) {
        data::BAZA = database;
        shell::registerProgramFiles();
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            EXPECT_TRUE(isProgramFile(database + suffix)) << database << suffix;
            EXPECT_FALSE(writeReplacing(database + suffix, "x")) << database << suffix;
        }
    }
    EXPECT_FALSE(fs::exists(dir + "/Kvelxml/Vimarel.db"));
}

// Names beside the program's files are other files; so is a path that leads nowhere.
TEST_F(ProgramFiles, OtherNamesAreNoProgramFiles) {
    std::ofstream(dir + "/work/reports.cfg") << "[frmList/grd]\n";
    fs::create_symlink("loop2", dir + "/loop1");
    fs::create_symlink("loop1", dir + "/loop2");
    for (const std::string& path :
         {dbPath_ + "-journal.xml", dbPath_ + "-wal2", dir + "/Kvelxml/Vimarel.db-journal",
          dir + "/Vimarel.db-", dir + "/Vimarel.mem.xml", dir + "/reports.cfg",
          dir + "/Kvelxml/reports.cfg", dir + "/work/f.xml", dir + "/loop1", std::string()}) {
        EXPECT_FALSE(isProgramFile(path)) << path;
    }
    EXPECT_TRUE(writeReplacing(dbPath_ + "-journal.xml", "x"));
    EXPECT_EQ(readFile(dbPath_ + "-journal.xml"), "x");
}

}  // namespace
