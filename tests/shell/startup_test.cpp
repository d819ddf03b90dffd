// Start-up: what ends it before any window (settings, database file), the database path, the
// language code, the parameters load, and a start on the database the installer's scripts build.
#include "shellfixture.h"

#include "common/savetarget.h"
#include "data/schema.h"
#include "registers/parameters.h"
#include "shell/base/catalogue.h"
#include "shell/login.h"
#include "shell/startup.h"
#include "sqlitetool.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using shelltest::ShellTest;
using ui::BoxKind;
using ui::headless::BoxRecord;
namespace fs = std::filesystem;

// The plain box that ends every start-up which cannot use the database file. Sometimes a Stop box
// with the connection error comes before it.
const std::string kCannotOpen = "Не можам да ја отворам Vimarel.db";

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Written in binary mode, so test bytes such as invalid UTF-8 reach the file unchanged.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The names are sorted so the comparison does not depend on directory order. Comparing the full
// list proves no journal or other file was created.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using Startup = ShellTest;

// The database file exists and is valid, so the only reason to stop is the missing settings file.
// It must not be opened or changed, and no window may appear.
TEST_F(Startup, NoSettingsFileShowsOneBoxNamingItAndTouchesNoDatabase) {
    createDatabase();
    const std::string before = contents(dbPath());
    EXPECT_EQ(runMain(), shell::kExitStartupFailed);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Plain);
    EXPECT_EQ(boxes()[0].title, "");
    EXPECT_NE(boxes()[0].text.find(dir_.file("Vimarel.mem")), std::string::npos) << boxes()[0].text;
    EXPECT_TRUE(data::DB.empty());
    EXPECT_EQ(contents(dbPath()), before);
    EXPECT_EQ(filesIn(dir_.path()), (std::vector<std::string>{"Vimarel.db"}));
    EXPECT_TRUE(ui::headless::screen().shownWindows().empty());
}

// The cases are: missing folder key, empty folder key, missing version, a line without "=", and a
// value that is not UTF-8. Each message must name both the file and the part that is wrong.
TEST_F(Startup, BadSettingsFileShowsWhatIsWrongAndTouchesNoDatabase) {
    struct Case {
        const char* content;
        const char* says;  // part of the message besides the file name
    } cases[] = {
        {"CJAZIK=MK\nCVERZIJA=1.1\n", "CFOLDERNAINSTALACIJABAZA"},
        {"CJAZIK=MK\nCVERZIJA=1.1\nCFOLDERNAINSTALACIJABAZA=\n", "CFOLDERNAINSTALACIJABAZA"},
        {"CJAZIK=MK\nCFOLDERNAINSTALACIJABAZA=/tmp\n", "CVERZIJA"},
        {"Vimarel settings\n", "line 1"},
        {"CJAZIK=MK\nCVERZIJA=\xff\xfe\nCFOLDERNAINSTALACIJABAZA=/tmp\n", "UTF-8"},
    };
    createDatabase();
    const std::string before = contents(dbPath());
    for (const Case& c : cases) {
        // Boxes are cleared for each case, so "exactly one box" holds for each run on its own.
        ui::headless::boxes().clear();
        writeFile(dir_.file("Vimarel.mem"), c.content);
        EXPECT_EQ(runMain(), shell::kExitStartupFailed) << c.content;
        ASSERT_EQ(boxes().size(), 1u) << c.content;
        EXPECT_EQ(boxes()[0].kind, BoxKind::Plain);
        EXPECT_NE(boxes()[0].text.find(dir_.file("Vimarel.mem")), std::string::npos)
            << boxes()[0].text;
        EXPECT_NE(boxes()[0].text.find(c.says), std::string::npos) << boxes()[0].text;
        EXPECT_TRUE(data::DB.empty());
    }
    EXPECT_EQ(contents(dbPath()), before);
    EXPECT_EQ(filesIn(dir_.path()), (std::vector<std::string>{"Vimarel.db", "Vimarel.mem"}));
    EXPECT_TRUE(ui::headless::screen().shownWindows().empty());
}

// The database folder exists but holds no Vimarel.db. is_empty proves the failed open did not
// create the file.
TEST_F(Startup, MissingDatabaseFileShowsTheMessageAndLeavesNoFileBehind) {
    testsupport::TempDir dbFolder;
    writeSettings(dbFolder.path().string());
    EXPECT_EQ(runMain(), shell::kExitStartupFailed);
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Plain, "", kCannotOpen}}));
    EXPECT_TRUE(fs::is_empty(dbFolder.path()));
    EXPECT_TRUE(ui::headless::screen().shownWindows().empty());
}

// A folder in place of the file fails at connecting. A 4096-byte text file connects, then fails at
// the query that looks for the program's tables by name, ignoring letter case. Both show the Stop
// box and then the plain message.
TEST_F(Startup, DatabaseThatCannotBeOpenedShowsTheConnectionErrorThenTheMessage) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::string stopText;
    } cases[] = {
        {"a folder named Vimarel.db", [](const std::string& p) { fs::create_directory(p); },
         "Database Connection Error!"},
        {"a text file", [](const std::string& p) { writeFile(p, std::string(4096, 'x')); },
         "file is not a database Query is : SELECT count(*) FROM sqlite_master WHERE type = "
         "'table' AND name COLLATE NOCASE IN (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"},
    };
    writeSettings();
    for (const Case& c : cases) {
        ui::headless::boxes().clear();
        // remove_all is used because the first case leaves a folder. After the loop the text file
        // from the last case remains and is checked byte for byte.
        fs::remove_all(dbPath());
        c.make(dbPath());
        EXPECT_EQ(runMain(), shell::kExitStartupFailed) << c.what;
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Stop, "", c.stopText},
                                                   {BoxKind::Plain, "", kCannotOpen}}))
            << c.what;
        EXPECT_TRUE(data::DB.empty());
        EXPECT_TRUE(ui::headless::screen().shownWindows().empty()) << c.what;
    }
    EXPECT_EQ(contents(dbPath()), std::string(4096, 'x'));  // the text file is left as it was
}

// A view named Korisnici does not count, because the start-up looks only for entries of type
// "table". Each case resets the toolkit, and checks the file's bytes and the folder listing, so
// nothing is written or left beside it.
TEST_F(Startup, AFileWithoutAnyOfTheProgramsTablesIsRefusedAndLeftAsItWas) {
    // Only the installer builds a database; such a file is something else under its name.
    struct Case {
        const char* what;
        std::vector<std::string> statements;  // run on a new SQLite file; none: zero bytes
    } cases[] = {
        {"a file of zero bytes", {}},
        {"an SQLite file without tables", {"PRAGMA user_version = 7"}},
        {"an SQLite file of another program",
         {"CREATE TABLE Kupuvaci (ID INTEGER PRIMARY KEY, Ime TEXT)",
          "INSERT INTO Kupuvaci (Ime) VALUES ('Ана')", "CREATE INDEX KupuvaciIme ON Kupuvaci (Ime)",
          "CREATE TABLE KorisniciStari (UserName TEXT, Password TEXT)",
          "CREATE VIEW Korisnici AS SELECT Ime AS UserName, '' AS Password, '' AS Opis FROM "
          "Kupuvaci"}},
    };
    writeSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::resetToolkit();
        ui::headless::boxes().clear();
        fs::remove(dbPath());
        if (c.statements.empty())
            writeFile(dbPath(), "");
        else {
            testsupport::createDatabaseFile(dbPath());
            execOnFile(c.statements);
        }
        const std::string before = contents(dbPath());
        EXPECT_EQ(runMain(), shell::kExitStartupFailed);
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Plain, "", kCannotOpen}}));
        EXPECT_TRUE(data::DB.empty());
        EXPECT_TRUE(ui::headless::screen().shownWindows().empty());
        EXPECT_EQ(contents(dbPath()), before);  // byte for byte
        EXPECT_EQ(filesIn(dir_.path()), (std::vector<std::string>{"Vimarel.db", "Vimarel.mem"}));
    }
}

// A single lower-case code-list table is enough to be accepted. Logging in with empty boxes then
// leads the start-up to create Parametri and Korisnici in the file.
TEST_F(Startup, ADatabaseWithOneOfTheProgramsTablesStartsAndGetsTheOthersItNeeds) {
    // Table names are taken as SQLite takes them, whatever the case of their letters.
    testsupport::createDatabaseFile(dbPath());
    execOnFile({"CREATE TABLE tipoviplacanja (ID INTEGER PRIMARY KEY, Sifra, Opis, Status)"});
    writeSettings();
    scriptLogin({{"", ""}});
    EXPECT_EQ(runMain(), shell::kExitNormal);
    EXPECT_TRUE(boxes().empty());
    auto made = data::SQL(data::DB,
                          "SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                          "IN ('Parametri', 'Korisnici') ORDER BY name");
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, (data::Rows{{"Korisnici"}, {"Parametri"}}));
}

// databasePath does not double a trailing separator. The folder is stored exactly as written in
// the settings, while BAZA holds the same joined path for both forms.
TEST_F(Startup, TheSameDatabasePathWithOrWithoutATrailingSeparator) {
    EXPECT_EQ(shell::databasePath("/data/Vimarel"), "/data/Vimarel/Vimarel.db");
    EXPECT_EQ(shell::databasePath("/data/Vimarel/"), "/data/Vimarel/Vimarel.db");
    createDatabase();
    for (const std::string& dbFolder : {folder(), folder() + "/"}) {
        ui::resetToolkit();
        ui::headless::boxes().clear();
        writeSettings(dbFolder);
        scriptLogin({{"", ""}});
        EXPECT_EQ(runMain(), shell::kExitNormal);
        EXPECT_EQ(data::BAZA, dbPath()) << dbFolder;
        EXPECT_EQ(shell::CFOLDERNAINSTALACIJABAZA, dbFolder);
        EXPECT_EQ(shell::CSETTINGSFILE, dir_.file("Vimarel.mem"));
        EXPECT_TRUE(boxes().empty());
    }
}

// Once started, no save replaces the program's own files: the database with its companions,
// under its name and, as that name is a link here, beside the file it leads to, where SQLite
// keeps them; and the settings file. Names beside them are other files.
TEST_F(Startup, TheDatabaseAndTheSettingsFileAreNoSaveTargetOnceStarted) {
    // Vimarel.db is a link to data/kept.db, so SQLite's companion files appear beside kept.db. The
    // program's file list has to cover both names.
    fs::create_directory(dir_.file("data"));
    testsupport::createDatabaseFile(dir_.file("data/kept.db"));
    fs::create_symlink("data/kept.db", dbPath());
    execOnFile({data::schema::codeListStatement("Opstini")});
    writeSettings();
    scriptLogin({{"", ""}});
    ASSERT_EQ(runMain(), shell::kExitNormal);
    const struct Case {
        std::string path;
        bool refused;
    } cases[] = {
        {dbPath(), true},
        {dbPath() + "-wal", true},
        {dir_.file("data/kept.db"), true},
        {dir_.file("data/kept.db-journal"), true},
        {dir_.file("data/kept.db-shm"), true},
        {dir_.file("Vimarel.mem"), true},
        {dir_.file("data/kept.db.xml"), false},
        {dir_.file("Vimarel.mem.csv"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(common::isProgramFile(c.path), c.refused) << c.path;
    // The program's file list is global, so it is emptied to keep later tests from refusing these
    // paths.
    common::setProgramFiles({});
}

TEST_F(Startup, ForeignKeysAreOnAndTheMainWindowShowsWithTheLoginOverIt) {
    createDatabase();
    writeSettings();
    int foreignKeys = -1;
    // With no attempts, the dialog is still open when finish runs. Here finish inspects the
    // windows and the program's connection, then closes the dialog with OK.
    scriptLogin({}, [&](ui::Window& w) {
        // The login opens while the main window is already shown behind it.
        EXPECT_EQ(ui::headless::screen().shownWindows(),
                  (std::vector<std::string>{"frmMain", "frmLogon"}));
        auto rows = data::SQL(data::DB, "PRAGMA foreign_keys");
        ASSERT_TRUE(rows && rows->size() == 1);
        foreignKeys = std::stoi(rows->front()[0]);
        ui::user::click(w["btnOK"]);
    });
    EXPECT_EQ(runMain(), shell::kExitNormal);
    EXPECT_EQ(foreignKeys, 1);
}

// The settings' language code is stored as given, but the texts are Macedonian for every code. The
// version from the settings appears inside the program label.
TEST_F(Startup, EveryLanguageCodeGetsTheMacedonianTexts) {
    createDatabase();
    for (const char* code : {"MK", "EN", "XX"}) {
        ui::resetToolkit();
        writeSettings("", code, "2.0");
        scriptLogin({{"", ""}});
        EXPECT_EQ(runMain(), shell::kExitNormal) << code;
        EXPECT_EQ(shell::CJAZIK, code);
        ui::Window& main = ui::window("frmMain");
        EXPECT_EQ(main.title(), "Kvel за Windows") << code;
        EXPECT_EQ(main.menu.at(0).caption, "&Податоци") << code;
        EXPECT_EQ(main.statusText, "Најавен корисник: ") << code;
        EXPECT_EQ(shell::TXT("CVALUELBLPROGRAMA"), "Програма Vimarel верзија: 2.0") << code;
    }
    EXPECT_TRUE(boxes().empty());
}

// ---- Parameters ------------------------------------------------------------------------------

class Parameters : public testsupport::DbTest {};

// The cases are: no row gives 10 and 18, stored as a new row; with two rows the first is used and
// none is added; text that is not a number gives 0; a large value fits in long long; spaces are
// trimmed; 12.5 rounds to 13; " 19x" gives 0.
TEST_F(Parameters, LoadTakesTheFirstRowOrStoresTheDefaults) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> rows;  // ProcentZaPD, ProcentZaDDV
        long long pd, ddv;
        std::size_t rowsAfter;
    } cases[] = {
        {{}, 10, 18, 1},
        {{{"12", "20"}}, 12, 20, 1},
        {{{"5", "7"}, {"12", "20"}}, 5, 7, 2},
        {{{"abc", ""}}, 0, 0, 1},
        {{{"999999999999999999", "  19 "}}, 999999999999999999, 19, 1},
        // By the number rule: a fraction rounds, and nothing is read from the start of a text
        // that is no number.
        {{{"12.5", " 19x"}}, 13, 0, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty table created by the start-up statement.
        exec("DROP TABLE IF EXISTS Parametri");
        exec(std::string(data::schema::kParametriStartup));
        for (const auto& [pd, ddv] : c.rows)
            exec("INSERT INTO Parametri (ProcentZaPD, ProcentZaDDV) VALUES (?, ?)", {pd, ddv});
        // Setting both to -1 makes a value the load failed to assign show up as a mismatch.
        registers::MPROCENTZAPD = registers::MPROCENTZADDV = -1;
        registers::PARAMETRIGETDATA();
        EXPECT_EQ(registers::MPROCENTZAPD, c.pd);
        EXPECT_EQ(registers::MPROCENTZADDV, c.ddv);
        EXPECT_EQ(query("SELECT ID FROM Parametri").size(), c.rowsAfter);
    }
    // The last case's row stays exactly as inserted, so the load only reads rows it finds and does
    // not rewrite them.
    EXPECT_EQ(query("SELECT ProcentZaPD, ProcentZaDDV FROM Parametri"),
              (data::Rows{{"12.5", " 19x"}}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Parameters, FreshDatabaseGetsTheTableAndTheDefaultRow) {
    registers::PARAMETRIGETDATA();
    EXPECT_EQ(query("SELECT ProcentZaPD, ProcentZaDDV FROM Parametri"), (data::Rows{{"10", "18"}}));
    EXPECT_EQ(registers::MPROCENTZAPD, 10);
    EXPECT_EQ(registers::MPROCENTZADDV, 18);
}

// The table exists but lacks the columns, so the read fails with a Stop box. The values fall back
// to 10 and 18, and no row is inserted.
TEST_F(Parameters, UnreadableTableKeepsTheDefaultsAndWritesNothing) {
    exec("CREATE TABLE Parametri (ID INTEGER PRIMARY KEY, Drugo TEXT)");
    registers::MPROCENTZAPD = registers::MPROCENTZADDV = -1;
    registers::PARAMETRIGETDATA();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
    EXPECT_NE(boxes()[0].text.find("no such column"), std::string::npos) << boxes()[0].text;
    EXPECT_EQ(registers::MPROCENTZAPD, 10);
    EXPECT_EQ(registers::MPROCENTZADDV, 18);
    EXPECT_TRUE(query("SELECT * FROM Parametri").empty());
}

// ---- The installed database ------------------------------------------------------------------

TEST_F(Startup, StartsOnTheDatabaseTheInstallerScriptsBuild) {
    // The folder is given with a trailing separator, which resolves to the same file.
    ASSERT_TRUE(testsupport::buildInstallerDatabase(dbPath()));
    writeSettings(folder() + "/");
    // An installed database has no users, so the dialog only tells the user so and is closed with
    // OK.
    scriptLogin({}, [](ui::Window& w) {
        // The installed database has no users: nothing is asked.
        EXPECT_EQ(w.title(), shell::TXT("CTITNEMAKORISNICI"));
        ui::user::click(w["btnOK"]);
    });
    scriptMain([](ui::Window& main) {
        EXPECT_TRUE(ui::findWindow("frmLogon") == nullptr);
        ui::user::menu(main, "CMENUIZLEZ");
    });
    EXPECT_EQ(runMain(), shell::kExitNormal);
    EXPECT_TRUE(ui::ended());
    EXPECT_TRUE(boxes().empty()) << (boxes().empty() ? "" : boxes()[0].text);
    // The globals must hold the values of the first stored row.
    auto parameters = data::SQL(data::DB, "SELECT ProcentZaPD, ProcentZaDDV FROM Parametri");
    ASSERT_TRUE(parameters);
    ASSERT_FALSE(parameters->empty());
    EXPECT_EQ(registers::MPROCENTZAPD, std::stoll(parameters->front()[0]));
    EXPECT_EQ(registers::MPROCENTZADDV, std::stoll(parameters->front()[1]));
}

}  // namespace
