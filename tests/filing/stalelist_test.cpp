// Export from a list that other windows or programs changed after it was loaded: the items are
// read again, the payer too, and the database's write lock is taken before the file is written,
// so that the file never carries old values and is never reported saved for items that cannot
// be marked.
#include "filingfixture.h"

#include "common/savetarget.h"
#include "filing/vpregled.h"
#include "payments/transakcii.h"
#include "shell/base/programfiles.h"
#include "shell/base/session.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

using filingtest::FilingTest;
using filingtest::readFile;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

namespace fs = std::filesystem;

const BoxRecord kChanged{BoxKind::Info, "Грешка!!!",
                         "Ставките во листата се променети во меѓувреме! Листата е повторно "
                         "вчитана, селектирајте ги ставките повторно."};

// The inode of the file at path; nothing when there is none.
std::optional<ino_t> inodeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return st.st_ino;
}

class StaleFiling : public FilingTest {
protected:
    // A second connection to the database file, as another program has it.
    using Other = testsupport::OtherConnection;
    std::vector<std::string> gross() { return gridColumn(18); }
};

// Each change made after the list was loaded stops the export before its first question:
// nothing written, nothing marked, the message, and the list loaded again as it now is.
TEST_F(StaleFiling, AChangedSelectedItemStopsTheExportAndReloadsTheList) {
    struct Case {
        const char* what;
        std::function<void(const std::string& id)> change;
    } cases[] = {
        {"gross edited in the payments list",
         [this](const std::string&) {
             payments::TRANSAKCII();
             ui::user::select(PaymentsTest::grid(), {1});
             ui::headless::screen().onActivate("frmTransakciiChange", [](ui::Window& f) {
                 ui::user::setText(f["txtTransakciiIznosBruto"], "12345");
                 ui::user::click(f["cmdConfirm"]);
             });
             ui::user::click(list()["btnIzmeni"]);
             ui::release("frmTransakcii");
         }},
        {"deleted",
         [this](const std::string& id) { exec("DELETE FROM Transakcii WHERE ID = " + id); }},
        {"filed elsewhere",
         [this](const std::string& id) {
             exec("UPDATE Transakcii SET DatumNaPlacanje = '20240101' WHERE ID = " + id);
         }},
        {"paid to another account",
         [this](const std::string& id) {
             exec("UPDATE Transakcii SET PrimaciZiroSmetkiID = 3 WHERE ID = " + id);
         }},
        {"moved to another payer account",
         [this](const std::string& id) {
             exec("UPDATE Transakcii SET IsplakjaciZiroSmetkiID = 3 WHERE ID = " + id);
         }},
        {"note",
         [this](const std::string& id) {
             exec("UPDATE Transakcii SET Komentar = 'нова' WHERE ID = " + id);
         }},
        {"recipient's name",
         [this](const std::string&) { exec("UPDATE Primaci SET Ime = 'Петар' WHERE ID = 2"); }},
        {"recipient account's number",
         [this](const std::string&) {
             exec("UPDATE PrimaciZiroSmetki SET ZiroSmetka = '210999999999999' WHERE ID = 2");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM Transakcii");
        const std::string id = addItem();
        const std::string other = addItem({.gross = "500"});
        filing::VPREGLED();
        ui::user::select(grid(), {1, 2});
        const std::vector<std::string> before = gross();
        c.change(id);
        clearBoxes();
        const auto marksBefore = marks();
        ui::user::click(win()["btnConfirm"]);  // no question may be asked
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{kChanged}));
        EXPECT_TRUE(ui::headless::screen().saveRequests().empty());
        EXPECT_FALSE(fs::exists(xmlDir()));
        EXPECT_EQ(marks(), marksBefore);
        ASSERT_TRUE(open());
        EXPECT_TRUE(grid().selection.empty());
        // The list as the database now holds it: the other item is still listed.
        EXPECT_NE(std::find(gridColumn(1).begin(), gridColumn(1).end(), other),
                  gridColumn(1).end());
        if (std::string(c.what).starts_with("gross")) {
            EXPECT_NE(gross(), before);
        }
        ui::release("frmVPregled");
        exec("UPDATE Primaci SET Ime = 'Марко' WHERE ID = 2");
        exec(
            "UPDATE PrimaciZiroSmetki SET ZiroSmetka = (SELECT ZiroSmetka FROM "
            "PrimaciZiroSmetki WHERE ID = 2) WHERE ID = 2");
    }
}

// A change to an item that is listed but not selected does not stop the filing of the others.
TEST_F(StaleFiling, AChangeOutsideTheSelectionFilesAsUsual) {
    const std::string a = addItem();
    const std::string b = addItem();
    filing::VPREGLED();
    ui::user::select(grid(), {1});
    exec("UPDATE Transakcii SET IznosBruto = 77 WHERE ID = " + b);
    exportTo(xmlPath("f.xml"));
    EXPECT_EQ(boxes().size(), 3u);
    EXPECT_EQ(marks().at(0).at(1), "20240315");
    EXPECT_EQ(marks().at(1).at(1), "");
    EXPECT_FALSE(open());
}

// A tax number, name or e-mail corrected after the list was loaded reaches the file.
TEST_F(StaleFiling, TheFileTakesThePayerAsItIsAtExport) {
    addItem();
    filing::VPREGLED();
    ui::user::select(grid(), {1});
    exec(
        "UPDATE Isplakjaci SET DanocenBroj = '4030999999999', Naziv = 'Алфа Нова ДОО', "
        "EMail = 'nova@alfa.mk' WHERE ID = 2");
    exportTo(xmlPath("f.xml"));
    const auto file = readFile(xmlPath("f.xml"));
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("<edb>4030999999999</edb>"), std::string::npos);
    EXPECT_NE(file->find("\t<name>Алфа Нова ДОО</name>"), std::string::npos);
    EXPECT_NE(file->find("<mail>nova@alfa.mk</mail>"), std::string::npos);
}

// Another program changes an item while the first question is open: the lock is taken after
// the answer and the dialog, the items are read once more under it, and nothing is written.
TEST_F(StaleFiling, AChangeWhileTheQuestionIsOpenIsFoundUnderTheLock) {
    const std::string id = addItem();
    filing::VPREGLED();
    ui::user::select(grid(), {1});
    Other other(dbPath_);
    ui::headless::boxes().onShow = [&](const BoxRecord& box) {
        if (box.kind == BoxKind::YesNo) other.exec("UPDATE Transakcii SET IznosBruto = 1");
    };
    exportTo(xmlPath("f.xml"), true, std::nullopt);
    ui::headless::boxes().onShow = nullptr;
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1], kChanged);
    EXPECT_FALSE(fs::exists(xmlPath("f.xml")));
    EXPECT_EQ(marks().at(0).at(1), "");
    EXPECT_EQ(gross(), (std::vector<std::string>{"        1"}));
    EXPECT_TRUE(sqlite3_get_autocommit(data::DB.handle()));
}

// The save dialog may open and close the database file (a file dialog reads the files of the
// folders it shows), which drops every lock this process holds on it: the dialog is over before
// the transaction begins.
TEST_F(StaleFiling, TheFileDialogIsOverBeforeTheLockIsTaken) {
    addItem();
    filing::VPREGLED();
    ui::user::select(grid(), {1});
    std::optional<std::size_t> dialogsAtBegin;
    auto* seen = &dialogsAtBegin;
    sqlite3_trace_v2(
        data::DB.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* at, void* statement, void*) {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
            if (sql && std::string_view(sql).starts_with("BEGIN"))
                *static_cast<std::optional<std::size_t>*>(at) =
                    ui::headless::screen().saveRequests().size();
            return 0;
        },
        seen);
    exportTo(xmlPath("f.xml"));
    sqlite3_trace_v2(data::DB.handle(), 0, nullptr, nullptr);
    EXPECT_EQ(dialogsAtBegin, std::optional<std::size_t>(1));
    EXPECT_EQ(marks().at(0).at(1), "20240315");
}

// While another program holds the database's write lock, or the connection may not write, no
// file is written and no success shown; the window stays open for another try.
TEST_F(StaleFiling, ADatabaseThatCannotBeWrittenGetsNoFile) {
    addItem();
    filing::VPREGLED();
    struct Case {
        const char* what;
        std::function<void()> before, after;
        const char* error;
        std::size_t boxes;  // the question, the database's error, and the update's message
    };
    auto other = std::make_unique<Other>(dbPath_);
    // A read-only connection takes "BEGIN IMMEDIATE"; only its first write fails.
    auto readOnly = [this] {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open_v2(dbPath_.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        data::DB = data::Connection(handle);
    };
    const Case cases[] = {
        {"locked by another program", [&] { other->exec("BEGIN IMMEDIATE"); },
         [&] { other->exec("ROLLBACK"); }, "database is locked", 2},
        {"writes refused", [&] { exec("PRAGMA query_only = 1"); },
         [&] { exec("PRAGMA query_only = 0"); }, "readonly", 2},
        {"opened read-only", readOnly, [&] { data::DB = data::OpenDatabase(dbPath_); }, "readonly",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBoxes();
        ui::user::select(grid(), {1});
        c.before();
        exportTo(xmlPath("f.xml"), true, std::nullopt);
        c.after();
        ASSERT_EQ(boxes().size(), c.boxes);
        EXPECT_EQ(boxes()[1].kind, BoxKind::Stop);
        EXPECT_NE(boxes()[1].text.find(c.error), std::string::npos) << boxes()[1].text;
        if (c.boxes == 3) {
            EXPECT_EQ(boxes()[2],
                      (BoxRecord{BoxKind::Info, "Грешка!!!", "Проблеми при ажурирање на базата!"}));
        }
        EXPECT_FALSE(fs::exists(xmlPath("f.xml")));
        EXPECT_TRUE(open());
        EXPECT_EQ(marks().at(0).at(1), "");
    }
    // Once the database may be written again, the same export goes through.
    clearBoxes();
    ui::user::select(grid(), {1});
    exportTo(xmlPath("f.xml"));
    EXPECT_EQ(boxes().size(), 3u);
    EXPECT_EQ(marks().at(0).at(1), "20240315");
}

// The database file and the settings file are refused as the file's target under any name;
// nothing is marked and the database stays whole.
TEST_F(StaleFiling, TheDatabaseAndTheSettingsFileAreNoTarget) {
    addItem();
    const std::string settings = dir_.file("Vimarel.mem");
    filingtest::writeFile(settings, "CJAZIK=MK\r\n");
    shell::CSETTINGSFILE = settings;
    shell::registerProgramFiles();
    fs::create_symlink(dbPath_, dir_.file("link.xml"));
    filing::VPREGLED();
    for (const std::string& target : {dbPath_, dir_.file("link.xml"), settings}) {
        SCOPED_TRACE(target);
        clearBoxes();
        ui::user::select(grid(), {1});
        exportTo(target, true, std::nullopt);
        ASSERT_EQ(boxes().size(), 2u);
        EXPECT_EQ(boxes()[1], (BoxRecord{BoxKind::Info, "Грешка!!!", "Фајлот не е сочуван!"}));
        EXPECT_TRUE(open());
        EXPECT_EQ(marks().at(0).at(1), "");
    }
    shell::CSETTINGSFILE.clear();
    common::setProgramFiles({});
    EXPECT_EQ(readFile(settings), "CJAZIK=MK\r\n");
    EXPECT_EQ(query("SELECT count(*) FROM Transakcii"), (data::Rows{{"1"}}));
    EXPECT_TRUE(fs::is_symlink(dir_.file("link.xml")));
}

// The database's journal, its write-ahead log and the log's index are refused as the file's
// target by name, while they are not there (the marking's own journal would be the file) and
// while SQLite keeps them: the failure box after the first question, before the marking
// begins; nothing is marked and the companion is left as it was.
TEST_F(StaleFiling, TheDatabasesCompanionsAreNoTargetAndNothingIsMarked) {
    addItem();
    exec("CREATE TABLE Kept (x)");
    fs::create_directory(xmlDir());
    fs::create_symlink("../Vimarel.db-journal", xmlPath("link.xml"));
    shell::registerProgramFiles();
    struct Case {
        const char* what;
        const char* mode;  // the journal mode the database is in
        std::string target, companion;
    } cases[] = {
        {"the journal, one level up", "DELETE", xmlDir() + "/../Vimarel.db-journal",
         dbPath_ + "-journal"},
        {"a link to the journal", "DELETE", xmlPath("link.xml"), dbPath_ + "-journal"},
        {"the journal kept", "PERSIST", dbPath_ + "-journal", dbPath_ + "-journal"},
        {"the write-ahead log", "WAL", xmlDir() + "/../Vimarel.db-wal", dbPath_ + "-wal"},
        {"the log's index", "WAL", dbPath_ + "-shm", dbPath_ + "-shm"},
    };
    filing::VPREGLED();
    int begins = 0;
    sqlite3_trace_v2(
        data::DB.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* count, void* statement, void*) {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
            if (sql && std::string_view(sql).starts_with("BEGIN")) ++*static_cast<int*>(count);
            return 0;
        },
        &begins);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        query(std::string("PRAGMA journal_mode = ") + c.mode);
        exec("INSERT INTO Kept VALUES (1)");
        const auto before = readFile(c.companion);
        const auto inodeBefore = inodeOf(c.companion);
        EXPECT_EQ(before.has_value(), std::string(c.mode) != "DELETE");
        clearBoxes();
        ui::user::select(grid(), {1});
        exportTo(c.target, true, std::nullopt);
        ASSERT_EQ(boxes().size(), 2u);
        EXPECT_EQ(boxes()[1], (BoxRecord{BoxKind::Info, "Грешка!!!", "Фајлот не е сочуван!"}));
        EXPECT_TRUE(open());
        EXPECT_EQ(marks().at(0).at(1), "");
        EXPECT_EQ(inodeOf(c.companion), inodeBefore);
        // The log's index changes with every read; the others only with a write.
        if (!c.companion.ends_with("-shm")) {
            EXPECT_TRUE(readFile(c.companion) == before);  // bytes that do not print
        }
    }
    sqlite3_trace_v2(data::DB.handle(), 0, nullptr, nullptr);
    EXPECT_EQ(begins, 0);
    EXPECT_TRUE(fs::is_symlink(xmlPath("link.xml")));
    EXPECT_EQ(query("PRAGMA integrity_check"), (data::Rows{{"ok"}}));
    // Beside them, a file of another name is written and its items marked.
    clearBoxes();
    ui::user::select(grid(), {1});
    exportTo(dbPath_ + "-journal.xml");
    EXPECT_EQ(boxes().size(), 3u);
    EXPECT_EQ(marks().at(0).at(1), "20240315");
    common::setProgramFiles({});
}

}  // namespace
