// The shared fixture of the shell's window tests.
#include "shellfixture.h"

#include "common/settings.h"
#include "data/schema.h"
#include "shell/base/password.h"
#include "shell/startup.h"

namespace shelltest {

// Each test starts from a clean toolkit, an empty set of scripted windows and boxes, and a closed
// global connection, so no state is carried over from the test before it.
void ShellTest::SetUp() {
    ui::resetToolkit();
    ui::headless::screen().clear();
    ui::headless::boxes().clear();
    // A window or box that opens with no script fails the test, with the text it is given, instead
    // of waiting for input.
    ui::headless::screen().onUnexpected = [](const std::string& w) { ADD_FAILURE() << w; };
    testsupport::installUnexpectedBoxHook();
    data::DB.close();
}

// The pending counts are checked before clear(), because clear() would throw away the scripts that
// were never used.
void ShellTest::TearDown() {
    EXPECT_EQ(ui::headless::screen().pendingHandlers(), 0u) << "scripted windows never opened";
    EXPECT_EQ(ui::headless::boxes().pendingAnswers(), 0u) << "scripted answers left unused";
    ui::resetToolkit();
    ui::headless::screen().clear();
    ui::headless::boxes().clear();
    data::DB.close();
}

// An empty databaseFolder means the test's own folder(). common::writeSettings returns an error
// text, and an empty result means success.
void ShellTest::writeSettings(const std::string& databaseFolder, const std::string& cjazik,
                              const std::string& cverzija) {
    common::Settings s{
        .CJAZIK = cjazik,
        .CVERZIJA = cverzija,
        .CFOLDERNAINSTALACIJABAZA = databaseFolder.empty() ? folder() : databaseFolder};
    ASSERT_EQ(common::writeSettings(dir_.file("Vimarel.mem"), s), "");
}

void ShellTest::createDatabase() { testsupport::createDatabaseFile(dbPath()); }

// Each statement runs on its own connection to the file; the loop stops at the first failing
// statement and reports it.
void ShellTest::execOnFile(const std::vector<std::string>& statements) {
    data::Connection db = data::OpenDatabase(dbPath());
    ASSERT_FALSE(db.empty()) << dbPath();
    for (const std::string& s : statements) ASSERT_TRUE(data::MISCSQL1(db, s)) << s;
}

// The password is stored as given, with no hashing, and the description is made from the name, so
// this user has a row that the login reads as it stands.
void ShellTest::addRawUser(const std::string& name, const std::string& storedPassword) {
    data::Connection db = data::OpenDatabase(dbPath());
    ASSERT_FALSE(db.empty());
    // The table and index statements run before every insert, so a user can be added to a file
    // made only by createDatabase.
    ASSERT_TRUE(data::MISCSQL1(db, data::schema::kKorisnici));
    ASSERT_TRUE(data::MISCSQL1(db, data::schema::kKorisniciUserNamePassword));
    ASSERT_TRUE(data::MISCSQL1(db,
                               "INSERT INTO Korisnici (UserName, Password, Opis) VALUES (?, ?, ?)",
                               {name, storedPassword, "Опис на " + name}));
}

void ShellTest::addUser(const std::string& name, const std::string& password,
                        const std::string& opis) {
    std::string stored = shell::HASHPASSWORDWITH(password, 1000);
    // An empty result from HASHPASSWORDWITH means the hash could not be made.
    ASSERT_FALSE(stored.empty());
    data::Connection db = data::OpenDatabase(dbPath());
    ASSERT_FALSE(db.empty());
    ASSERT_TRUE(data::MISCSQL1(db, data::schema::kKorisnici));
    ASSERT_TRUE(data::MISCSQL1(db, data::schema::kKorisniciUserNamePassword));
    ASSERT_TRUE(data::MISCSQL1(db,
                               "INSERT INTO Korisnici (UserName, Password, Opis) VALUES (?, ?, ?)",
                               {name, stored, opis}));
}

// Each attempt is tried in order and the loop stops once the dialog is released or the program has
// ended. For example, {{"ana","x"},{"ana","тајна"}} fails once, keeps the dialog, then logs in and
// returns. If the dialog is still open after the attempts, finish runs, or the test fails when
// finish is not given.
void ShellTest::scriptLogin(std::vector<Attempt> attempts,
                            std::function<void(ui::Window&)> finish) {
    ui::headless::screen().onActivate("frmLogon", [attempts, finish](ui::Window& w) {
        for (const Attempt& a : attempts) {
            if (w.released() || ui::ended()) return;
            ui::user::setText(w["txtLogonUserName"], a.name);
            ui::user::setText(w["txtLogonPassword"], a.password);
            ui::user::click(w["btnOK"]);
        }
        if (w.released() || ui::ended()) return;
        if (finish)
            finish(w);
        else
            ADD_FAILURE() << "the login dialog stayed open";
    });
}

void ShellTest::scriptMain(std::function<void(ui::Window&)> loop) {
    ui::headless::screen().onActivate("frmMain", std::move(loop));
}

// The return value is MAIN's exit code for the test folder, such as shell::kExitNormal.
int ShellTest::runMain() { return shell::MAIN(folder()); }

const std::vector<ui::headless::BoxRecord>& ShellTest::boxes() const {
    return ui::headless::boxes().shown();
}

std::vector<std::string> ShellTest::boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : boxes()) texts.push_back(b.text);
    return texts;
}

}  // namespace shelltest
