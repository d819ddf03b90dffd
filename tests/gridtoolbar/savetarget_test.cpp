// Where a save lands, and the program's own files that no save may replace: the database with
// its journal, write-ahead log and its index, the settings files and the executable.
#include "gridtoolbar/savetarget.h"
#include "gridtoolbar/replacefile.h"
#include "shell/base/session.h"
#include "testsupport.h"
#include "ui/toolkit.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace gridtoolbar;
using testsupport::ScopedCurrentFolder;
namespace fs = std::filesystem;
using testsupport::readFile;

namespace {

TEST(ResolvedPath, FollowsLinksAndTakesDotsAsTheSystemDoes) {
    testsupport::TempDir tmp;
    const fs::path dir = fs::canonical(tmp.path());
    const std::string d = dir.string();
    fs::create_directories(dir / "a" / "b");
    std::ofstream(d + "/a/file") << "x";
    fs::create_symlink("a/b", dir / "lb");
    fs::create_symlink(d + "/a/file", dir / "lf");
    fs::create_symlink("lf", dir / "chain");
    fs::create_symlink("a/new.txt", dir / "dangling");
    fs::create_symlink("dangling", dir / "dangling2");
    fs::create_symlink("../missing/new.txt", dir / "a" / "nowhere");
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    // A chain of links, each naming the one before: link i needs i + 1 links to the file.
    fs::create_symlink(d + "/a/file", dir / "l0");
    for (int i = 1; i <= kMaxLinks; ++i)
        fs::create_symlink("l" + std::to_string(i - 1), dir / ("l" + std::to_string(i)));
    ScopedCurrentFolder cwd(dir / "a");
    const std::string file = d + "/a/file";
    struct Case {
        const char* what;
        std::string path;
        std::optional<std::string> resolved;
    } cases[] = {
        {"an absolute name", file, file},
        {"a relative name", "file", file},
        {"a new file", "new.txt", d + "/a/new.txt"},
        {"dot components", "./b/./../file", file},
        {"doubled and trailing separators", d + "//a///b/", d + "/a/b"},
        {"up from the current folder", "../a/file", file},
        {"a link to a file", d + "/lf", file},
        {"a chain of links", d + "/chain", file},
        {"a relative name through a link", "../chain", file},
        {"a dangling link", d + "/dangling", d + "/a/new.txt"},
        {"a chain that ends at a missing file", d + "/dangling2", d + "/a/new.txt"},
        {"up after a link to a folder", d + "/lb/../file", file},
        {"a new file in a linked folder", d + "/lb/new", d + "/a/b/new"},
        {"as many links as the limit", d + "/l" + std::to_string(kMaxLinks - 1), file},
        {"the root", "/", "/"},
        {"one link over the limit", d + "/l" + std::to_string(kMaxLinks), std::nullopt},
        {"a loop of links", d + "/loop1", std::nullopt},
        {"a missing folder", d + "/missing/file", std::nullopt},
        {"up from a missing folder", d + "/missing/../a/file", std::nullopt},
        {"a dangling link into a missing folder", "nowhere", std::nullopt},
        {"through a file", file + "/x", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(resolvedPath(c.path), c.resolved) << c.what;
}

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
    }
    void TearDown() override {
        shell::CSETTINGSFILE.clear();
        data::BAZA.clear();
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

// A link whose file does not exist yet stays a link: the file it leads to is created, in its
// own folder, also at the end of a chain; a loop of links is refused and writes nothing.
TEST(ReplacementFile, ADanglingLinkStaysALinkAndItsFileIsCreated) {
    testsupport::TempDir tmp;
    const std::string d = fs::canonical(tmp.path()).string();
    fs::create_directories(d + "/out/real");
    fs::create_symlink("real/export.xml", d + "/out/link.xml");
    fs::create_symlink("out/link.xml", d + "/chain.xml");
    fs::create_symlink("loop2", d + "/loop1");
    fs::create_symlink("loop1", d + "/loop2");
    for (const std::string& target : {d + "/out/link.xml", d + "/chain.xml"}) {
        fs::remove(d + "/out/real/export.xml");
        ASSERT_TRUE(writeReplacing(target, "<?xml?>")) << target;
        EXPECT_TRUE(fs::is_symlink(d + "/out/link.xml")) << target;
        EXPECT_TRUE(fs::is_symlink(d + "/chain.xml")) << target;
        EXPECT_EQ(readFile(d + "/out/real/export.xml"), "<?xml?>") << target;
    }
    // Written in place too (the fallback's new file is made under the resolved name).
    fs::remove(d + "/out/real/export.xml");
    ReplacementFile file(d + "/chain.xml", ReplacementFile::Fallback::InPlace);
    ASSERT_TRUE(file.created());
    EXPECT_EQ(fs::path(file.writtenPath()).parent_path(), fs::path(d + "/out/real"));
    ::close(file.takeDescriptor());
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(fs::is_regular_file(d + "/out/real/export.xml"));
    EXPECT_TRUE(fs::is_symlink(d + "/out/link.xml"));

    EXPECT_FALSE(writeReplacing(d + "/loop1", "x"));
    EXPECT_TRUE(fs::is_symlink(d + "/loop1"));
    EXPECT_TRUE(fs::is_symlink(d + "/loop2"));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(d)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"chain.xml", "loop1", "loop2", "out"}));
}

}  // namespace
