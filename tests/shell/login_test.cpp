// The login at start-up and from the menu: every outcome of a try, how the program ends, what
// the session and the status bar hold afterwards.
#include "shellfixture.h"

#include "shell/login.h"
#include "shell/startup.h"

namespace {

using shelltest::Attempt;
using ui::BoxKind;
using ui::headless::BoxRecord;

// The exact box texts the login shows, and the status-bar prefix that is followed by the user's
// description.
const std::string kWrong = "Невозможна комбинација, најавата е неуспешна!!";
const std::string kTwoUsers = "Грешка во табелата со корисници, повикајте го сервисерот";
const std::string kStatus = "Најавен корисник: ";

class Login : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        createDatabase();
        writeSettings();
    }
    // Gives a placeholder when the main window is not open, so a failure message shows that
    // instead of dereferencing null.
    std::string status() const {
        ui::Window* main = ui::findWindow("frmMain");
        return main ? main->statusText : "(no main window)";
    }
};

TEST_F(Login, OutcomesOfTheStartUpLogin) {
    struct User {
        std::string name, password, opis;
    };
    struct Case {
        const char* what;
        std::vector<User> users;
        std::vector<Attempt> attempts;
        std::vector<std::string> boxes;
        bool ends;
        std::string user, opis;
    } cases[] = {
        {"no users: anyone is let in", {}, {{"", ""}}, {}, false, "", ""},
        {"one match",
         {{"ana", "тајна", "Ана Петрова"}, {"boro", "x", "Боро"}},
         {{"ana", "тајна"}},
         {},
         false,
         "ana",
         "Ана Петрова"},
        {"a wrong attempt, then the right one",
         {{"ana", "тајна", "Ана Петрова"}},
         {{"ana", "тајнa"}, {"ana", "тајна"}},
         {kWrong},
         false,
         "ana",
         "Ана Петрова"},
        {"two wrong attempts, then the right one",
         {{"ana", "тајна", "Ана Петрова"}},
         {{"", ""}, {"ana", ""}, {"ana", "тајна"}},
         {kWrong, kWrong},
         false,
         "ana",
         "Ана Петрова"},
        {"three wrong attempts end the program",
         {{"ana", "тајна", "Ана Петрова"}},
         {{"ana", "x"}, {"Ana", "тајна"}, {"ana ", "тајна"}, {"ana", "тајна"}},
         {kWrong, kWrong, kWrong},
         true,
         "",
         ""},
        {"two users with the same name and password",
         {{"ana", "тајна", "Ана 1"}, {"ana", "тајна", "Ана 2"}},
         {{"ana", "тајна"}},
         {kTwoUsers},
         true,
         "",
         ""},
        {"same name, the password tells them apart",
         {{"ana", "прва", "Ана 1"}, {"ana", "втора", "Ана 2"}},
         {{"ana", "втора"}},
         {},
         false,
         "ana",
         "Ана 2"},
        {"apostrophe and quotation mark in the password",
         {{"o'brien", "it's \"x\" ' OR '1'='1", "Шон"}},
         {{"o'brien", "' OR '1'='1"}, {"o'brien", "it's \"x\" ' OR '1'='1"}},
         {kWrong},
         false,
         "o'brien",
         "Шон"},
        {"empty description", {{"ana", "тајна", ""}}, {{"ana", "тајна"}}, {}, false, "ana", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::resetToolkit();
        ui::headless::boxes().clear();
        // Dropping the users table makes each case start from exactly its own users.
        execOnFile({"DROP TABLE IF EXISTS Korisnici"});
        for (const User& u : c.users) addUser(u.name, u.password, u.opis);
        scriptLogin(c.attempts);
        // Even the cases that end return kExitNormal; whether the program ended is read from
        // ui::ended instead.
        EXPECT_EQ(runMain(), shell::kExitNormal);
        EXPECT_EQ(ui::ended(), c.ends);
        // The boxes of these outcomes are all plain message boxes.
        for (const auto& b : boxes()) EXPECT_EQ(b.kind, BoxKind::Plain);
        EXPECT_EQ(boxTexts(), c.boxes);
        EXPECT_EQ(shell::CUSER, c.user);
        EXPECT_EQ(shell::CUSEROPIS, c.opis);
        // The status bar is checked only when the program goes on past the login.
        if (!c.ends) {
            EXPECT_EQ(status(), kStatus + c.opis);
        }
    }
}

// With no users, both fields are disabled and OK lets the user in with an empty name. The status
// bar then holds only the prefix.
TEST_F(Login, WithoutUsersTheBoxesAreDisabledAndTheTitleSaysSo) {
    scriptLogin({}, [](ui::Window& w) {
        EXPECT_EQ(w.title(), "Во базата нема корисници, не се внесуваат корисничко име и лозинка!");
        EXPECT_FALSE(w["txtLogonUserName"].enabled);
        EXPECT_FALSE(w["txtLogonPassword"].enabled);
        ui::user::click(w["btnOK"]);
    });
    runMain();
    EXPECT_FALSE(ui::ended());
    EXPECT_EQ(status(), kStatus);
    EXPECT_EQ(shell::CUSER, "");
}

TEST_F(Login, TheDialogIsPlacedAsDesigned) {
    addUser("ana", "тајна", "Ана");
    scriptLogin({}, [](ui::Window& w) {
        EXPECT_EQ(w.title(), "Најава");
        EXPECT_EQ(w.width(), 500);
        EXPECT_EQ(w.height(), 200);
        // Horizontal centring: the column is half of the screen width minus the dialog's 500.
        EXPECT_EQ(w.rect().col, (ui::screen().width - 500) / 2);  // centred
        struct Expect {
            const char* name;
            ui::Rect rect;
            const char* text;
        } expected[] = {
            {"lblLogonUserName", {30, 20, 100, 20}, "Корисничко име:"},
            {"txtLogonUserName", {150, 20, 200, 20}, ""},
            {"lblLogonPassword", {30, 50, 100, 20}, "Лозинка:"},
            {"txtLogonPassword", {150, 50, 200, 20}, ""},
            {"btnOK", {30, 105, 100, 25}, "&Потврди"},
            {"btnCancel", {360, 105, 100, 25}, "&Откажи"},
        };
        ASSERT_EQ(w.controls().size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            const ui::Control& c = *w.controls()[i];  // tab order = definition order
            EXPECT_EQ(c.name(), expected[i].name);
            EXPECT_EQ(c.rect, expected[i].rect) << c.name();
            EXPECT_EQ(c.caption, expected[i].text) << c.name();
        }
        EXPECT_EQ(w["txtLogonPassword"].mode, ui::TextMode::Password);
        EXPECT_EQ(w["txtLogonUserName"].tooltip, "Корисничко име (User name)");
        EXPECT_EQ(w["txtLogonPassword"].tooltip, "Лозинка за корисникот (Password)");
        EXPECT_EQ(w["btnOK"].picture, "img16OK");
        EXPECT_EQ(w["btnOK"].tooltip, "Најави се");
        EXPECT_EQ(w["btnCancel"].picture, "img16Cancel");
        EXPECT_EQ(w["btnCancel"].tooltip, "Откажи се");
        // Focus starts in the user-name box, the first control.
        EXPECT_EQ(w.focus(), &w["txtLogonUserName"]);
        ui::user::setText(w["txtLogonUserName"], "ana");
        ui::user::setText(w["txtLogonPassword"], "тајна");
        ui::user::click(w["btnOK"]);
    });
    runMain();
    EXPECT_EQ(shell::CUSER, "ana");
}

TEST_F(Login, CancelAndTheCloseBoxAtStartUpEndTheProgram) {
    addUser("ana", "тајна", "Ана");
    // Cancel and the close box both end the program and show no box.
    for (const char* how : {"cancel", "close box"}) {
        SCOPED_TRACE(how);
        ui::resetToolkit();
        scriptLogin({}, [how](ui::Window& w) {
            if (std::string(how) == "cancel")
                ui::user::click(w["btnCancel"]);
            else
                ui::user::closeBox(w);
        });
        EXPECT_EQ(runMain(), shell::kExitNormal);
        EXPECT_TRUE(ui::ended());
        EXPECT_EQ(shell::CUSER, "");
    }
    EXPECT_TRUE(boxes().empty());
}

// Each scripted dialog is taken in order: the first at start-up, then one per menu call. Closing
// the repeated login keeps ana even after boro's name was typed. The repeated login again allows
// three tries, and its Cancel ends the program. The run shows only two boxes, both for the wrong
// tries.
TEST_F(Login, RepeatedLoginCloseBoxKeepsTheSessionAndCancelEndsTheProgram) {
    addUser("ana", "тајна", "Ана Петрова");
    addUser("boro", "лозинка", "Боро Борески");
    scriptLogin({{"ana", "тајна"}});
    scriptLogin({}, [](ui::Window& w) {
        ui::user::setText(w["txtLogonUserName"], "boro");
        ui::user::closeBox(w);
    });
    scriptLogin({{"boro", "x"}, {"boro", "y"}, {"boro", "лозинка"}});  // three new attempts
    scriptLogin({}, [](ui::Window& w) { ui::user::click(w["btnCancel"]); });
    std::vector<std::string> seen;
    scriptMain([&](ui::Window& main) {
        ui::user::menu(main, "CMENUPOVTORNOLOGIRANJE");  // closed by its close box
        EXPECT_FALSE(ui::ended());
        seen.push_back(shell::CUSER + "|" + main.statusText);
        ui::user::menu(main, "CMENUPOVTORNOLOGIRANJE");  // two wrong, then boro
        seen.push_back(shell::CUSER + "|" + main.statusText);
        ui::user::menu(main, "CMENUPOVTORNOLOGIRANJE");  // cancel
    });
    runMain();
    EXPECT_TRUE(ui::ended());
    EXPECT_EQ(seen, (std::vector<std::string>{"ana|" + kStatus + "Ана Петрова",
                                              "boro|" + kStatus + "Боро Борески"}));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kWrong, kWrong}));
}

TEST_F(Login, AStoredTextThatCannotBeReadMatchesNothing) {
    // addRawUser stores the text unchanged, so these columns hold no readable stored text. All
    // three tries fail, including an empty password against an empty column, and the third failure
    // ends the program.
    addRawUser("ana", "тајна");  // a password stored in the clear is no valid stored text
    addRawUser("boro", "");
    scriptLogin({{"ana", "тајна"}, {"boro", ""}, {"ana", ""}});
    runMain();
    EXPECT_TRUE(ui::ended());
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kWrong, kWrong, kWrong}));
}

// A failed query of the users table shows only stop boxes that name Korisnici. It ends the program
// and leaves CUSER empty.
TEST_F(Login, AFailedQueryOfTheUsersEndsTheProgramAndLetsNobodyIn) {
    struct Case {
        const char* what;
        std::vector<std::string> statements;
        bool dialogOpens;
    } cases[] = {
        // The check of a typed user reads Opis, which this table lacks.
        {"at the check",
         {"DROP TABLE IF EXISTS Korisnici", "DROP VIEW IF EXISTS Korisnici",
          "CREATE TABLE Korisnici (ID INTEGER PRIMARY KEY, UserName TEXT, Password TEXT)",
          "INSERT INTO Korisnici (UserName, Password) VALUES ('ana', 'x')"},
         true},
        // A view over a table that is gone: the dialog's first read fails.
        {"at the opening",
         {"DROP TABLE IF EXISTS Korisnici", "CREATE TABLE Nema (x)",
          "CREATE VIEW Korisnici AS SELECT x FROM Nema", "DROP TABLE Nema"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::resetToolkit();
        ui::headless::boxes().clear();
        execOnFile(c.statements);
        // Attempts are scripted only when the dialog opens; in the "at the opening" case the
        // failure comes before any dialog.
        if (c.dialogOpens) scriptLogin({{"ana", "x"}});
        runMain();
        EXPECT_TRUE(ui::ended());
        EXPECT_EQ(shell::CUSER, "");
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(boxes().back().kind, BoxKind::Stop);
        EXPECT_NE(boxes().back().text.find("Korisnici"), std::string::npos) << boxes().back().text;
        for (const auto& b : boxes()) EXPECT_EQ(b.kind, BoxKind::Stop) << b.text;
    }
}

// With no users table, a login with an empty name and password creates Korisnici and
// KorisniciUserNamePassword.
TEST_F(Login, TheLoginCreatesTheUsersTableWhenMissing) {
    scriptLogin({{"", ""}});
    runMain();
    auto rows = data::SQL(data::DB,
                          "SELECT name FROM sqlite_master WHERE name IN "
                          "('Korisnici', 'KorisniciUserNamePassword') ORDER BY name");
    // A failed query gives a false result, which would make the comparison below meaningless.
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (data::Rows{{"Korisnici"}, {"KorisniciUserNamePassword"}}));
}

}  // namespace
