// The installer driven as a user drives it, headless: its window, a fresh installation with the
// database built by the sqlite3 tool, the refusals of the installer, and failures that are
// reported and leave nothing half-made.
#include "setupfixture.h"

#include "common/settings.h"
#include "setup/texts.h"
#include "sqlitetool.h"

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using setuptest::SetupTest;
using ui::BoxKind;
using ui::headless::BoxRecord;

// The success message, followed by the program folder exactly as it was typed.
const std::string kInstalled = "Програмата Vimarel е инсталирана во фолдерот: ";
const std::string kAlreadyThere = "Постои веќе инсталација во овој фолдер!!";
const std::string kCannotMakeFolder = "Не може да се креира фолдерот за инсталација!!";
const std::string kCannotBuildDatabase = "Не може да се креира базата на податоци!!";

// The expected entry for a folder that holds no character the Exec or string escapes would change;
// the program path is folder + "/Vimarel".
std::string entryFor(const std::string& folder) {
    return "[Desktop Entry]\nType=Application\nName=Vimarel\nComment=Vimarel\nExec=\"" + folder +
           "/Vimarel\"\nPath=" + folder + "\n";
}

// ---- The window ------------------------------------------------------------------------------

TEST_F(SetupTest, WindowShowsTheControlsInTheirOrderWithTheDefaultFolders) {
    // runSetup runs the installer with the script driving its window and returns the exit code;
    // pressing cancel at the end makes it exit normally.
    EXPECT_EQ(runSetup([&](ui::Window& w) {
                  EXPECT_EQ(w.title(), "Инсталација за Vimarel верзија: 1.1");
                  EXPECT_EQ(w.rect(), (ui::Rect{200, 200, 600, 400}));
                  EXPECT_EQ(w.kind(), ui::WindowKind::Main);
                  EXPECT_TRUE(w.spec().sizable);
                  EXPECT_FALSE(w.onSize);
                  std::vector<std::string> names;
                  for (const auto& c : w.controls()) names.push_back(c->name());
                  EXPECT_EQ(names,
                            (std::vector<std::string>{
                                "lblPateka", "cmdBrowseToFolder", "txtFolder", "lblPatekaBaza",
                                "cmdBrowseToFolderBaza", "txtFolderBaza", "lblJazik", "cbJazik",
                                "cbKreiraShortCut", "cmdConfirm", "cmdCancel"}));
                  EXPECT_EQ(w["lblPateka"].caption, "Фолдер за инсталацијата:");
                  EXPECT_EQ(w["lblPatekaBaza"].caption, "Фолдер за базата на податоци:");
                  EXPECT_EQ(w["lblJazik"].caption, "Јазик на апликацијата:");
                  for (const char* browse : {"cmdBrowseToFolder", "cmdBrowseToFolderBaza"}) {
                      EXPECT_EQ(w[browse].caption, "...");
                      EXPECT_EQ(w[browse].rect.width, 20);
                      EXPECT_EQ(w[browse].rect.height, 20);
                  }
                  EXPECT_EQ(w["txtFolder"].text, defaultFolder());
                  EXPECT_EQ(w["txtFolderBaza"].text, defaultFolder());
                  EXPECT_EQ(w["txtFolder"].rect.width, 320);
                  EXPECT_EQ(w["txtFolderBaza"].rect.width, 320);
                  EXPECT_EQ(w["txtFolder"].tooltip,
                            "Се внесува фолдерот во кој ќе биде копирана апликацијата");
                  EXPECT_EQ(w["txtFolderBaza"].tooltip,
                            "Се внесува фолдерот во кој ќе биде копирана базата на податоци");
                  EXPECT_EQ(w["cbJazik"].items, (std::vector<std::string>{"македонски"}));
                  EXPECT_EQ(w["cbJazik"].value, 1);
                  EXPECT_EQ(w["cbJazik"].rect.width, 200);
                  EXPECT_EQ(w["cbJazik"].tooltip, "Јазик на апликацијата");
                  EXPECT_EQ(w["cbKreiraShortCut"].caption, "Се креира кратенка (shortcut)");
                  EXPECT_TRUE(w["cbKreiraShortCut"].checked);
                  EXPECT_EQ(w["cbKreiraShortCut"].rect.width, 300);
                  EXPECT_EQ(w["cbKreiraShortCut"].tooltip,
                            "Дали се креира кратенка (shortcut) на десктопот при инсталација на "
                            "програмата?");
                  EXPECT_EQ(w["cmdConfirm"].caption, "&Потврди");
                  EXPECT_EQ(w["cmdConfirm"].picture, "img24OK");
                  EXPECT_EQ(w["cmdConfirm"].rect, (ui::Rect{60, 305, 115, 35}));
                  EXPECT_EQ(w["cmdCancel"].caption, "&Откажи");
                  EXPECT_EQ(w["cmdCancel"].picture, "img24Cancel");
                  EXPECT_EQ(w["cmdCancel"].rect, (ui::Rect{410, 305, 115, 35}));
                  ui::user::click(w["cmdCancel"]);
              }),
              setup::kExitNormal);
}

// defaultFolder takes the first root that exists and holds something, and adds "Vimarel". An empty
// or missing root is skipped, and the last root is used whatever it holds.
TEST_F(SetupTest, DefaultFolderIsOnTheFirstRootThatHoldsSomething) {
    fs::create_directories(path("empty"));
    fs::create_directories(path("full/x"));
    fs::create_directories(path("also/y"));
    const std::string empty = path("empty") + "/", full = path("full") + "/",
                      also = path("also") + "/", none = path("none") + "/", last = home() + "/";
    struct Case {
        std::vector<std::string> roots;
        std::string folder;
    };
    // In the second case, none is missing and empty holds nothing, so also, which holds y, gives
    // also + "Vimarel".
    const Case cases[] = {
        {{full, also, last}, full + "Vimarel"},
        {{none, empty, also, last}, also + "Vimarel"},
        {{none, empty, last}, last + "Vimarel"},
        // The last is the fallback, taken whatever it holds.
        {{none, none + "x/"}, none + "x/Vimarel"},
    };
    for (const Case& c : cases) EXPECT_EQ(setup::defaultFolder(c.roots), c.folder) << c.folder;
}

TEST_F(SetupTest, BrowseFillsItsOwnBoxTrimmedAndACancelEmptiesIt) {
    runSetup([&](ui::Window& w) {
        // The browse answer is trimmed of spaces and tabs at both ends, and it fills only the box
        // that belongs to its own button.
        ui::headless::screen().answerBrowseFolder("  /srv/Програми/Vimarel \t");
        ui::user::click(w["cmdBrowseToFolder"]);
        EXPECT_EQ(w["txtFolder"].text, "/srv/Програми/Vimarel");
        EXPECT_EQ(w["txtFolderBaza"].text, defaultFolder());

        ui::headless::screen().answerBrowseFolder("/srv/База ");
        ui::user::click(w["cmdBrowseToFolderBaza"]);
        EXPECT_EQ(w["txtFolderBaza"].text, "/srv/База");
        EXPECT_EQ(w["txtFolder"].text, "/srv/Програми/Vimarel");

        // A cancelled browse empties the box instead of keeping the old text.
        ui::headless::screen().answerBrowseFolder(std::nullopt);
        ui::user::click(w["cmdBrowseToFolder"]);
        EXPECT_EQ(w["txtFolder"].text, "");
        ui::headless::screen().answerBrowseFolder(std::nullopt);
        ui::user::click(w["cmdBrowseToFolderBaza"]);
        EXPECT_EQ(w["txtFolderBaza"].text, "");
        ui::user::closeBox(w);
    });
    // Leaving through the close box shows no box.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SetupTest, CancelAndCloseBoxEndWithoutDoingAnything) {
    // Both ways out must exit normally and leave the whole tree as it was before the runs.
    const auto before = tree();
    for (bool cancel : {true, false}) {
        EXPECT_EQ(runSetup([&](ui::Window& w) {
                      if (cancel)
                          ui::user::click(w["cmdCancel"]);
                      else
                          ui::user::closeBox(w);
                  }),
                  setup::kExitNormal);
        EXPECT_TRUE(ui::ended());
    }
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(tree(), before);
}

// ---- Installing ------------------------------------------------------------------------------

TEST_F(SetupTest, FreshInstallationPutsEverythingInTheOneDefaultFolder) {
    // Confirming with the defaults puts both the program and the database into defaultFolder().
    EXPECT_EQ(runSetup([](ui::Window& w) { ui::user::click(w["cmdConfirm"]); }),
              setup::kExitNormal);
    EXPECT_TRUE(ui::ended());
    const std::string folder = defaultFolder();
    EXPECT_EQ(
        boxes(),
        (std::vector<BoxRecord>{{BoxKind::Info, "Успешна инсталација!", kInstalled + folder}}));

    // The program, with its run permission.
    EXPECT_EQ(contents(folder + "/Vimarel"), setuptest::kProgramBytes);
    // With 0755 the owner may read, write and run the program, and everyone else may read and run
    // it; the shortcut gets the same permissions.
    EXPECT_EQ(fs::status(folder + "/Vimarel").permissions(), fs::perms(0755));
    // The settings the main program starts from.
    common::SettingsRead read = common::readSettings(folder + "/Vimarel.mem");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.settings.CJAZIK, "MK");
    EXPECT_EQ(read.settings.CVERZIJA, "1.1");
    EXPECT_EQ(read.settings.CFOLDERNAINSTALACIJABAZA, folder);
    // The database the two scripts build.
    for (const std::string& f : setuptest::schemaFailures(folder + "/Vimarel.db"))
        ADD_FAILURE() << f;
    // The shortcut, starting the program in its folder.
    EXPECT_EQ(contents(desktopEntry()), entryFor(folder));
    EXPECT_EQ(fs::status(desktopEntry()).permissions(), fs::perms(0755));

    // Nothing else: no temporary file, nothing in the working folder.
    std::vector<std::string> names;
    // The tree must hold only the home folder with its desktop entry and the installation, plus
    // the kit with its program and two scripts still in place.
    for (const auto& [name, what] : tree()) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "home", "home/Desktop", "home/Desktop/Vimarel.desktop", "home/Vimarel",
                  "home/Vimarel/Vimarel", "home/Vimarel/Vimarel.db", "home/Vimarel/Vimarel.mem",
                  "kit", "kit/Vimarel", "kit/dbskripta.sql", "kit/ocistitabele.sql"}));
}

TEST_F(SetupTest, DesktopFolderComesFromTheUserDirsSettings) {
    // The user-dirs file names the desktop folder, so the entry goes there and home/Desktop is
    // never made.
    put(home() + "/.config/user-dirs.dirs",
        "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Преземања\"\n"
        "XDG_DESKTOP_DIR=\"$HOME/Работна површина\"\n");
    EXPECT_EQ(install(path("inst"), path("inst")), setup::kExitNormal);
    EXPECT_EQ(contents(home() + "/Работна површина/Vimarel.desktop"), entryFor(path("inst")));
    EXPECT_FALSE(fs::exists(home() + "/Desktop"));
}

TEST_F(SetupTest, UntickedShortcutMakesNoDesktopEntry) {
    runSetup([&](ui::Window& w) {
        ui::user::setText(w["txtFolder"], path("inst"));
        ui::user::setText(w["txtFolderBaza"], path("inst"));
        // The checkbox starts out ticked, so one click unticks it.
        ui::user::click(w["cbKreiraShortCut"]);
        EXPECT_FALSE(w["cbKreiraShortCut"].checked);
        ui::user::click(w["cmdConfirm"]);
    });
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Info);
    EXPECT_TRUE(fs::exists(path("inst/Vimarel.mem")));
    // No Desktop folder means no entry was written and no folder was made for one.
    EXPECT_FALSE(fs::exists(home() + "/Desktop"));
}

TEST_F(SetupTest, SeparateDatabaseFolderAndTrailingSeparatorsOnFoldersJustMade) {
    // Both folders are new: a folder just made is empty, yet it is there.
    const std::string folder = path("programa") + "/", databaseFolder = path("baza") + "//";
    EXPECT_EQ(install(folder, databaseFolder), setup::kExitNormal);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0], (BoxRecord{BoxKind::Info, "Успешна инсталација!", kInstalled + folder}));
    EXPECT_TRUE(fs::exists(path("programa/Vimarel")));
    // The database goes only into its own folder.
    EXPECT_FALSE(fs::exists(path("programa/Vimarel.db")));
    for (const std::string& f : setuptest::schemaFailures(path("baza/Vimarel.db")))
        ADD_FAILURE() << f;
    // The folders as typed, trailing separators and all.
    common::SettingsRead read = common::readSettings(path("programa/Vimarel.mem"));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.settings.CFOLDERNAINSTALACIJABAZA, databaseFolder);
    // Exec and Path join folder and "Vimarel" without adding a separator, because folder already
    // ends in one.
    EXPECT_EQ(contents(desktopEntry()),
              "[Desktop Entry]\nType=Application\nName=Vimarel\n"
              "Comment=Vimarel\nExec=\"" +
                  folder + "Vimarel\"\nPath=" + folder + "\n");
}

TEST_F(SetupTest, FolderNamesThatAShellWouldReadAreInstalledAsTyped) {
    // The names hold quotes, '$', '%', ';', backticks, a backslash, '&' and a leading '-'.
    const std::string name = "Vimarel \"нов\" $HOME 100% ; `ls` \\ 'x' & -y";
    const std::string folder = path(name), databaseFolder = path("-база; $(rm -rf .)");
    EXPECT_EQ(install(folder, databaseFolder), setup::kExitNormal);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Info) << boxes()[0].text;
    EXPECT_EQ(contents(folder + "/Vimarel"), setuptest::kProgramBytes);
    for (const std::string& f : setuptest::schemaFailures(databaseFolder + "/Vimarel.db"))
        ADD_FAILURE() << f;
    common::SettingsRead read = common::readSettings(folder + "/Vimarel.mem");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.settings.CFOLDERNAINSTALACIJABAZA, databaseFolder);
    // Exec: quoted, with '"', '`', '$' and '\' escaped and '%' doubled; then the backslashes of
    // the whole value doubled as the format's string rule asks.
    const std::string base = dir_.path().string();
    EXPECT_EQ(contents(desktopEntry()),
              "[Desktop Entry]\nType=Application\nName=Vimarel\nComment=Vimarel\n" +
                  std::string(R"(Exec=")") + base +
                  R"(/Vimarel \\"нов\\" \\$HOME 100%% ; \\`ls\\` \\\\ 'x' & -y/Vimarel")"
                  "\n" +
                  "Path=" + base +
                  R"(/Vimarel "нов" $HOME 100% ; `ls` \\ 'x' & -y)"
                  "\n");
    // Nothing ran that the names spelt out.
    EXPECT_TRUE(fs::exists(kit() + "/dbskripta.sql"));
}

TEST_F(SetupTest, FoldersTypedWithoutARootAreTakenFromTheWorkingFolder) {
    // Relative folders are resolved against the working folder, which here is the kit folder.
    EXPECT_EQ(install("programa", "programa/baza"), setup::kExitNormal);
    const std::string folder = kit() + "/programa";
    EXPECT_TRUE(fs::exists(folder + "/Vimarel"));
    EXPECT_TRUE(fs::exists(folder + "/baza/Vimarel.db"));
    // The installed program runs in its own folder: the settings name the database folder in
    // full, as does the shortcut.
    common::SettingsRead read = common::readSettings(folder + "/Vimarel.mem");
    ASSERT_TRUE(read.ok) << read.error;
    // The paths are stored in full, so the installed program still finds the database when it
    // starts in its own folder.
    EXPECT_EQ(read.settings.CFOLDERNAINSTALACIJABAZA, folder + "/baza");
    EXPECT_EQ(contents(desktopEntry()), entryFor(folder));
    EXPECT_EQ(boxes()[0].text, kInstalled + folder);
}

TEST_F(SetupTest, ExistingDatabaseIsKeptAndTheNewSettingsPointAtIt) {
    fs::create_directory(path("baza"));
    // A database that already holds every table of the program.
    ASSERT_TRUE(testsupport::buildInstallerDatabase(path("baza/Vimarel.db")));
    const std::string data = contents(path("baza/Vimarel.db"));
    EXPECT_EQ(install(path("inst"), path("baza")), setup::kExitNormal);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Info);
    // The existing file is kept byte for byte.
    EXPECT_EQ(contents(path("baza/Vimarel.db")), data);
    std::vector<std::string> inBaza;
    for (const auto& e : fs::directory_iterator(path("baza")))
        inBaza.push_back(e.path().filename());
    // Nothing is left beside the database, not even a journal file from the check.
    EXPECT_EQ(inBaza, (std::vector<std::string>{"Vimarel.db"}));
    common::SettingsRead read = common::readSettings(path("inst/Vimarel.mem"));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.settings.CFOLDERNAINSTALACIJABAZA, path("baza"));
}

// ---- Refusals --------------------------------------------------------------------------------

TEST_F(SetupTest, SecondInstallationIntoTheSameFolderIsRefusedWithNothingWritten) {
    // Either the program file or the settings file in the folder is enough for the installer to
    // refuse.
    for (const char* present : {"Vimarel", "Vimarel.mem"}) {
        SCOPED_TRACE(present);
        ui::headless::boxes().clear();
        const std::string folder = path(std::string("inst-") + present);
        put(folder + "/" + present, "there");
        const auto before = tree();
        // Each round uses a new database folder name, and the refusal leaves that folder unmade.
        EXPECT_EQ(install(folder, path(std::string("baza-") + present)), setup::kExitFailed);
        EXPECT_TRUE(ui::ended());
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Plain, "", kAlreadyThere}}));
        EXPECT_EQ(tree(), before);
    }
}

// An installation that could not run is refused before anything is written: without the
// program to copy, or with a Vimarel.db that the installed program could not open.
TEST_F(SetupTest, NoProgramToCopyOrADatabaseFileThatIsNoDatabaseIsRefusedWithNothingWritten) {
    // The refusal messages end with a line break and the path that was found faulty.
    const std::string noProgram =
        "Програмата Vimarel не постои во фолдерот од кој се стартува инсталацијата!!\n" + kit() +
        "/Vimarel";
    const std::string badDatabase =
        "Постоечката датотека Vimarel.db не е исправна база на податоци и не може да се "
        "задржи!!\n" +
        path("baza/Vimarel.db");
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string message;
    };
    const Case cases[] = {
        {"no program file", [&] { fs::remove(kit() + "/Vimarel"); }, noProgram},
        {"a folder in place of the program file",
         [&] {
             fs::remove(kit() + "/Vimarel");
             fs::create_directory(kit() + "/Vimarel");
         },
         noProgram},
        {"a database file of zero bytes", [&] { put(path("baza/Vimarel.db"), ""); }, badDatabase},
        {"a folder in place of the database file",
         [&] { fs::create_directories(path("baza/Vimarel.db")); }, badDatabase},
        {"another file under the database's name",
         [&] { put(path("baza/Vimarel.db"), "SQLite format 2 and the user's notes"); },
         badDatabase},
        {"a link to nothing",
         [&] {
             fs::create_directory(path("baza"));
             fs::create_symlink(path("nema.db"), path("baza/Vimarel.db"));
         },
         badDatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::headless::boxes().clear();
        c.prepare();
        const auto before = tree();
        EXPECT_EQ(install(path("inst"), path("baza")), setup::kExitFailed);
        EXPECT_TRUE(ui::ended());
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Plain, "", c.message}}));
        EXPECT_EQ(tree(), before);
        // No shortcut is made either.
        EXPECT_FALSE(fs::exists(desktopEntry()));
        // Removes what the case made and puts the program back, so each case starts from a kit
        // that has the program and no database folder.
        fs::remove_all(path("baza"));
        fs::remove_all(kit() + "/Vimarel");
        put(kit() + "/Vimarel", setuptest::kProgramBytes);
    }
}

// A Vimarel.db that SQLite opens is kept only when it holds every table of the program: the
// installed program could not run on any other, and would write its tables into another
// program's file. The file is read without anything written to it or beside it.
TEST_F(SetupTest, DatabaseFileWithoutTheProgramsTablesIsRefusedWithNothingWritten) {
    const std::string database = path("baza/Vimarel.db");
    const std::string foreign =
        "Постоечката датотека Vimarel.db не е база на податоци на Vimarel (во неа ги нема "
        "табелите на програмата) и не може да се задржи!!\n" +
        database;
    // Builds the database with the sqlite3 tool and then removes the script, so tree() sees only
    // the database file.
    auto sqlite = [&](const std::string& sql) {
        fs::create_directories(path("baza"));
        put(path("script.sql"), sql);
        std::string output;
        ASSERT_EQ(common::runSqliteScript(database, path("script.sql"), &output), 0) << output;
        fs::remove(path("script.sql"));
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string message;  // the start of the box's text
    };
    const Case cases[] = {
        {"another program's database",
         [&] { sqlite("CREATE TABLE Beleski (ID INTEGER PRIMARY KEY, Tekst TEXT);"); }, foreign},
        {"a database without tables", [&] { sqlite("PRAGMA user_version = 7;"); }, foreign},
        {"the program's database without one of its tables",
         [&] {
             fs::create_directories(path("baza"));
             ASSERT_TRUE(testsupport::buildInstallerDatabase(database));
             sqlite("DROP TABLE Transakcii;");
         },
         foreign},
        {"another program's database in WAL mode",
         [&] { sqlite("PRAGMA journal_mode = WAL; CREATE TABLE Korisnici (ID INTEGER);"); },
         foreign},
        {"a damaged database",
         [&] { put(database, std::string("SQLite format 3\0", 16) + std::string(200, 'x')); },
         "Постоечката датотека Vimarel.db не е исправна база на податоци и не може да се "
         "задржи!!\n" +
             database + "\n"},
        {"a database that the tool cannot read",
         [&] {
             sqlite("CREATE TABLE Beleski (ID INTEGER);");
             // The table is made first; only then does the tool path point at nothing, so the
             // check itself cannot run.
             place_.sqliteTool = path("nema/sqlite3");
         },
         "Не може да се провери дали постоечката датотека Vimarel.db е база на податоци на "
         "Vimarel!!\n" +
             database + "\nThe " + path("nema/sqlite3") + " tool cannot be started: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::headless::boxes().clear();
        // Reset at the start of every round, because the last case replaces the tool path.
        place_.sqliteTool = "sqlite3";
        c.prepare();
        // The tree is taken after prepare, so any file the check writes beside the database, WAL
        // files included, fails the comparison.
        const auto before = tree();
        EXPECT_EQ(install(path("inst"), path("baza")), setup::kExitFailed);
        EXPECT_TRUE(ui::ended());
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].kind, BoxKind::Plain);
        EXPECT_EQ(boxes()[0].title, "");
        // Only the start of the text is compared, because the damaged and unreadable cases append
        // the tool's output.
        EXPECT_TRUE(boxes()[0].text.starts_with(c.message)) << boxes()[0].text;
        EXPECT_EQ(tree(), before);
        fs::remove_all(path("baza"));
    }
}

TEST_F(SetupTest, SecondRunAfterAnInstallationChangesNothing) {
    // The first installation leaves the program and settings in the folder, and that is why the
    // second run is refused.
    ASSERT_EQ(install(path("inst"), path("inst")), setup::kExitNormal);
    ui::headless::boxes().clear();
    const auto before = tree();
    EXPECT_EQ(install(path("inst"), path("inst")), setup::kExitFailed);
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Plain, "", kAlreadyThere}}));
    EXPECT_EQ(tree(), before);
}

TEST_F(SetupTest, FolderThatCannotBeMadeIsRefused) {
    put(path("datoteka"), "a file");
    struct Case {
        const char* what;
        std::string folder, databaseFolder;
        std::vector<std::string> made;  // folders that stay
    };
    // A folder is made only when its parent exists. Folders made before a later step failed stay
    // in place, e.g. inst stays when the database folder below a missing parent cannot be made.
    const Case cases[] = {
        {"two levels below a missing parent", path("nema/nov"), path("nema/nov"), {}},
        {"the database folder two levels below a missing parent",
         path("inst"),
         path("nema/baza"),
         {"inst"}},
        {"a file where the folder should be", path("datoteka"), path("baza"), {}},
        {"below a file", path("datoteka/inst"), path("baza"), {}},
        {"the database folder is a file", path("inst2"), path("datoteka"), {"inst2"}},
        {"nothing typed", "", path("baza"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::headless::boxes().clear();
        auto expected = tree();
        // The expected tree adds the folders that the installer made before the failing step.
        for (const std::string& made : c.made) expected[made] = "<folder>";
        EXPECT_EQ(install(c.folder, c.databaseFolder), setup::kExitFailed);
        EXPECT_TRUE(ui::ended());
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Plain, "", kCannotMakeFolder}}));
        EXPECT_EQ(tree(), expected);
    }
}

// ---- Failures --------------------------------------------------------------------------------

TEST_F(SetupTest, FailingToolIsReportedAndLeavesNoDatabase) {
    // Both scripts are read here so that every case can restore them before it runs.
    const std::string schema = contents(kit() + "/dbskripta.sql");
    const std::string clean = contents(kit() + "/ocistitabele.sql");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string detail;  // the start of the details under the message
    };
    const Case cases[] = {
        {"an error in the first script",
         [&] { put(kit() + "/dbskripta.sql", "CREATE TABLE;\n" + schema); },
         "dbskripta.sql: the sqlite3 tool ended with status 1: "},
        {"an error at the end of the second script",
         [&] { put(kit() + "/ocistitabele.sql", clean + "\nINSERT INTO Nema VALUES (1);\n"); },
         "ocistitabele.sql: the sqlite3 tool ended with status 1: "},
        {"a missing script", [&] { fs::remove(kit() + "/ocistitabele.sql"); },
         kit() + "/ocistitabele.sql cannot be read: No such file or directory"},
        {"no tool", [&] { place_.sqliteTool = path("nema/sqlite3"); },
         "The " + path("nema/sqlite3") + " tool cannot be started: No such file or directory"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::headless::boxes().clear();
        // Restores the scripts and the tool path that an earlier case changed.
        put(kit() + "/dbskripta.sql", schema);
        put(kit() + "/ocistitabele.sql", clean);
        place_.sqliteTool = "sqlite3";
        c.arrange();
        // Each case gets its own folders, inst1 to inst4, none of which exists beforehand.
        const std::string folder = path("inst" + std::to_string(++n)), base = folder + "/baza";
        auto expected = tree();
        // Both folders are made before the database is built, and they stay, empty, after the
        // failure.
        expected["inst" + std::to_string(n)] = expected["inst" + std::to_string(n) + "/baza"] =
            "<folder>";

        EXPECT_EQ(install(folder, base), setup::kExitFailed);
        EXPECT_TRUE(ui::ended());
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].kind, BoxKind::Plain);
        EXPECT_EQ(boxes()[0].title, "");
        // The expected text is the message, a line break, then the detail; only its start is
        // compared, because the tool's error text follows.
        EXPECT_TRUE(boxes()[0].text.starts_with(kCannotBuildDatabase + "\n" + c.detail))
            << boxes()[0].text;
        // The folders made stay; no database, program, settings or shortcut.
        EXPECT_EQ(tree(), expected);
    }
}

TEST_F(SetupTest, SettingsThatCannotBeWrittenUndoTheInstallation) {
    // A folder where the settings file's temporary file would go.
    put(path("inst/Vimarel.mem.tmp/x"), "x");
    // The tree is taken after the put, so inst already exists and must be all that is left.
    auto expected = tree();
    EXPECT_EQ(install(path("inst"), path("inst")), setup::kExitFailed);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Plain);
    EXPECT_TRUE(
        boxes()[0].text.starts_with("Не може да се запише фајлот со поставки!!\nThe "
                                    "settings file " +
                                    path("inst/Vimarel.mem") + " cannot be written: "))
        << boxes()[0].text;
    // The database built and the program copied for it went with it; no desktop entry.
    EXPECT_EQ(tree(), expected);
}

TEST_F(SetupTest, ShortcutThatCannotBeWrittenUndoesTheInstallation) {
    // A file sits where the desktop folder should be, so writing the shortcut is the step that
    // fails.
    put(home() + "/Desktop", "a file where the desktop folder should be");
    auto expected = tree();
    // The installation folder that was made stays; the program, the database and the settings are
    // removed.
    expected["inst"] = "<folder>";
    EXPECT_EQ(install(path("inst"), path("inst")), setup::kExitFailed);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Plain);
    EXPECT_TRUE(boxes()[0].text.starts_with(
        "Не може да се креира кратенката (shortcut) на десктопот!!\nThe desktop entry " + home() +
        "/Desktop/Vimarel.desktop cannot be written: "))
        << boxes()[0].text;
    EXPECT_EQ(tree(), expected);
}

}  // namespace
