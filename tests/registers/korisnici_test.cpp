// The users register driven as a user drives it: the list window, its add/edit dialog, the
// same-user check, the delete, and the pattern's shared behaviour shown on it.
#include "registerfixture.h"

#include "registers/korisnici.h"
#include "shell/base/password.h"

using registertest::typeInto;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

// Helpers reach the list window and its grid by name, and names() reads grid column 2, the user
// name, in the grid's current line order.
class Users : public registertest::RegisterTest {
protected:
    ui::Window& win() { return ui::window("frmKorisnici"); }
    ui::Control& grid() { return win()["grdKorisnici"]; }
    std::vector<std::string> names() { return column("frmKorisnici", "grdKorisnici", 2); }

    // Adds a user through the add dialog.
    void addUser(const std::string& name, const std::string& password, const std::string& opis) {
        // The lambda copies the three strings, so the script does not hold references to the
        // caller's arguments. It only types into the boxes, and confirming is left to the dialog
        // run that the click below starts.
        scriptDialog("frmKorisniciChange", [=](ui::Window& d) {
            typeInto(d, "txtKorisniciUserName", name);
            typeInto(d, "txtKorisniciPassword", password);
            typeInto(d, "txtKorisniciOpis", opis);
        });
        ui::user::click(win()["btnDodaj"]);
    }
    // The stored users: user name, password text, description, in ID order.
    data::Rows stored() {
        // ORDER BY ID gives the order of adding, whatever sort the grid shows.
        return query("SELECT UserName, Password, Opis FROM Korisnici ORDER BY ID");
    }
};

// Opening creates the Korisnici table and shows the wait message only while loading. It also lays
// out the grid and buttons from the window size, both at first and after a resize.
TEST_F(Users, OpensAsTheListWindowOfTheRegisterPattern) {
    registers::KORISNICI();
    ui::Window& w = win();
    EXPECT_EQ(w.kind(), ui::WindowKind::Child);
    EXPECT_EQ(w.title(), "Корисници");
    EXPECT_EQ(w.width(), 600);
    EXPECT_EQ(w.height(), 400);
    EXPECT_TRUE(w.spec().sizable);
    EXPECT_TRUE(w.hasStatusBar);
    EXPECT_EQ(w.statusText, "Ins: Додај нов, Dbl-Click: Измени, Del: Избриши");
    EXPECT_EQ(ui::headless::screen().waits(),
              (std::vector<std::string>{"Се преземаат податоците од базата ..."}));
    // The wait message appeared once and no longer shows after the load.
    EXPECT_FALSE(ui::headless::screen().waitShowing());
    EXPECT_EQ(query("SELECT name FROM sqlite_master WHERE name = 'Korisnici'").size(), 1u);

    EXPECT_EQ(grid().headers, (std::vector<std::string>{"ID", "Корисничко име", "Опис"}));
    EXPECT_EQ(grid().widths, (std::vector<int>{0, 120, 300}));
    // Every one of the three headers has a click handler, so any column can be sorted.
    EXPECT_EQ(grid().onHeaderClick.size(), 3u);
    // The grid takes the width minus 10 and the height minus 140, and the buttons sit 150 apart
    // from column 30 at the height minus 98. At 600×400 that gives a 590×260 grid, buttons at row
    // 302 in columns 30, 180 and 330, and the search box at column 447.
    auto placed = [&](int W, int H) {
        EXPECT_EQ(grid().rect, (ui::Rect{0, 40, W - 10, H - 140}));
        const char* buttons[] = {"btnDodaj", "btnIzmeni", "btnIzbrisi"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w[buttons[i]].rect, (ui::Rect{30 + 150 * i, H - 98, 105, 25})) << buttons[i];
        EXPECT_EQ(w["Csv"].rect.row, H - 95);
        EXPECT_EQ(w["tbSearch"].rect.col, W - 153);
    };
    placed(600, 400);
    // After the resize the same formulas must hold: a 990×560 grid, buttons at row 602, and the
    // search box at column 847.
    ui::user::resize(w, 1000, 700);
    placed(1000, 700);
    EXPECT_EQ(w["btnDodaj"].caption, "&Додај нов");
    EXPECT_EQ(w["btnDodaj"].picture, "img16Add");
    EXPECT_EQ(w["btnIzbrisi"].tooltip, "Избриши го одбраниот ред");
}

// The stored password text is a salted hash that CHECKPASSWORD accepts for the typed password. The
// grid shows neither the hash nor a column for it.
TEST_F(Users, AddStoresASaltedHashThatNoListOrBoxShows) {
    registers::KORISNICI();
    ui::headless::screen().onActivate("frmKorisniciChange", [](ui::Window& d) {
        EXPECT_EQ(d.title(), "Додај нов запис");
        EXPECT_EQ(d.width(), 700);
        EXPECT_EQ(d.height(), 300);
        EXPECT_FALSE(d.spec().closeBox);
        EXPECT_EQ(d["txtKorisniciPassword"].mode, ui::TextMode::Password);
        EXPECT_EQ(d["txtKorisniciPassword"].rect, (ui::Rect{330, 50, 200, 20}));
        EXPECT_EQ(d["txtKorisniciOpis"].rect, (ui::Rect{330, 80, 300, 20}));
        EXPECT_EQ(d["lblKorisniciOpis"].caption, "Опис на корисникот:");
        EXPECT_EQ(d["cmdConfirm"].rect.col, 100);
        EXPECT_EQ(d["cmdCancel"].rect, (ui::Rect{500, 220, 100, 25}));
        typeInto(d, "txtKorisniciUserName", " Ана ");
        // The password holds both quote characters. CHECKPASSWORD accepting it proves the exact
        // text, quotes included, was hashed and stored.
        typeInto(d, "txtKorisniciPassword", "та'јна\"1");
        typeInto(d, "txtKorisniciOpis", "");
        ui::user::click(d["cmdConfirm"]);
    });
    ui::user::pressKey(win(), ui::kKeyInsert);
    auto rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], " Ана ");  // stored as typed
    EXPECT_EQ(rows[0][2], "");
    // The plain password must not appear anywhere inside the stored text.
    EXPECT_EQ(rows[0][1].find("та'јна"), std::string::npos);
    EXPECT_TRUE(shell::CHECKPASSWORD("та'јна\"1", rows[0][1]));
    EXPECT_EQ(names(), (std::vector<std::string>{" Ана "}));
    // Cells are numbered from 1 for both line and column, so this loop checks every cell of the
    // only line against the stored hash.
    for (int c = 1; c <= static_cast<int>(grid().headers.size()); ++c)
        EXPECT_NE(grid().cell(1, c), rows[0][1]);
    EXPECT_EQ(grid().headers.size(), 3u);
    EXPECT_TRUE(boxes().empty());
}

// The name is checked before the password, and a value of only spaces counts as missing. Each
// refusal is a Plain box with an empty title, and the dialog stays open.
TEST_F(Users, RequiredFieldsInOrderKeepTheDialogOpen) {
    struct Case {
        const char* name;
        const char* password;
        const char* message;
    } cases[] = {
        {"", "", "Не е внесено корисничкото име!"},
        {"   ", "x", "Не е внесено корисничкото име!"},
        {"ана", "", "Не е внесена лозинката!"},
        {"ана", "  ", "Не е внесена лозинката!"},
    };
    registers::KORISNICI();
    for (const Case& c : cases) {
        clearBoxes();
        scriptDialog(
            "frmKorisniciChange",
            [&](ui::Window& d) {
                typeInto(d, "txtKorisniciUserName", c.name);
                typeInto(d, "txtKorisniciPassword", c.password);
            },
            [&](ui::Window& d) {
                // This runs after the refused confirm, so the dialog is still open with the name
                // as typed.
                EXPECT_EQ(d["txtKorisniciUserName"].text, c.name);  // nothing typed is lost
                ui::user::click(d["cmdCancel"]);
            });
        ui::user::click(win()["btnDodaj"]);
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Plain, "", c.message}})) << c.name;
    }
    // None of the four cases stored a user.
    EXPECT_TRUE(stored().empty());
}

// A user whose name and password both match an existing user is refused with an Info box while the
// dialog stays open. After the password is changed, the same dialog stores the user and is
// released.
TEST_F(Users, TheSameNameAndPasswordIsRefusedAndTheDialogKeepsWhatWasTyped) {
    registers::KORISNICI();
    addUser("ана", "тајна", "прва");
    scriptDialog(
        "frmKorisniciChange",
        [](ui::Window& d) {
            typeInto(d, "txtKorisniciUserName", "ана");
            typeInto(d, "txtKorisniciPassword", "тајна");
            typeInto(d, "txtKorisniciOpis", "втора");
        },
        [&](ui::Window& d) {
            // The box is checked inside the second callback, so the message came while the dialog
            // was still open.
            EXPECT_EQ(boxes(), (std::vector<BoxRecord>{
                                   {BoxKind::Info, "Грешка!!!",
                                    "Корисник со ова корисничко име и лозинка веќе постои!"}}));
            EXPECT_EQ(d["txtKorisniciOpis"].text, "втора");
            typeInto(d, "txtKorisniciPassword", "друга");  // corrected: now it is stored
            ui::user::click(d["cmdConfirm"]);
            EXPECT_TRUE(d.released());
        });
    ui::user::click(win()["btnDodaj"]);
    auto rows = stored();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][2], "втора");
    EXPECT_TRUE(shell::CHECKPASSWORD("друга", rows[1][1]));
    // The same name with another password, and the user's own row on an edit, pass.
    addUser("ана", "трета", "трета");
    ui::user::select(grid(), {1});
    scriptDialog("frmKorisniciChange",
                 [](ui::Window& d) { typeInto(d, "txtKorisniciPassword", "тајна"); });
    ui::user::click(win()["btnIzmeni"]);
    EXPECT_EQ(stored().size(), 3u);
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(Users, EditShowsTheLineWithAnEmptyPasswordAndStoresANewHash) {
    registers::KORISNICI();
    addUser("марко", "стара", "опис");
    addUser("ана", "тајна", "");
    // Row 0 in ID order is "марко", the user that is edited below.
    const std::string oldHash = stored()[0][1];
    ui::user::headerClick(grid(), 2);  // sorted by name: ана, марко
    ui::user::select(grid(), {2});
    ui::headless::screen().onActivate("frmKorisniciChange", [](ui::Window& d) {
        EXPECT_EQ(d.title(), "Едитирај го записот");
        EXPECT_EQ(d["txtKorisniciUserName"].text, "марко");
        EXPECT_EQ(d["txtKorisniciOpis"].text, "опис");
        EXPECT_EQ(d["txtKorisniciPassword"].text, "");
        ui::user::click(d["cmdConfirm"]);  // no password typed: refused
        EXPECT_FALSE(d.released());
        typeInto(d, "txtKorisniciUserName", "марко2");
        typeInto(d, "txtKorisniciPassword", "нова");
        ui::user::click(d["cmdConfirm"]);
    });
    ui::user::doubleClick(grid());
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Не е внесена лозинката!"}));
    auto rows = stored();
    EXPECT_EQ(rows[0][0], "марко2");
    // Storing a new password replaces the hash, so the old one no longer matches and the new one
    // verifies.
    EXPECT_NE(rows[0][1], oldHash);
    EXPECT_TRUE(shell::CHECKPASSWORD("нова", rows[0][1]));
    EXPECT_FALSE(shell::CHECKPASSWORD("стара", rows[0][1]));
    EXPECT_EQ(names(), (std::vector<std::string>{"марко2", "ана"}));  // reloaded in ID order
    EXPECT_EQ(grid().header(2), "Корисничко име ^");                  // the mark stays
}

// Edit needs exactly one selected line. An empty grid gives its own message before any selection
// is looked at.
TEST_F(Users, EditNeedsExactlyOneSelectedLine) {
    struct Case {
        std::vector<int> selection;
        const char* message;
    } cases[] = {
        {{}, "Ниту еден ред не е селектиран!"},
        {{1, 2}, "Селектирани се повеќе редови!"},
    };
    registers::KORISNICI();
    // No users exist yet, so the no-rows message comes first.
    ui::user::click(win()["btnIzmeni"]);
    EXPECT_EQ(boxes(),
              (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", "Не постои ниту еден ред!"}}));
    addUser("а", "1", "");
    addUser("б", "2", "");
    for (const Case& c : cases) {
        clearBoxes();
        // The selection is set straight from the case: none, or two lines.
        ui::user::select(grid(), c.selection);
        ui::user::click(win()["btnIzmeni"]);
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", c.message}}));
    }
    // No dialog opened: the fixture fails on an unscripted one.
}

TEST_F(Users, AStoreTheDatabaseRefusesKeepsTheDialogOpenAndShowsNoPassword) {
    registers::KORISNICI();
    // The trigger aborts every insert with its own message. The store therefore fails only after
    // the required-field and same-user checks have passed.
    exec(
        "CREATE TRIGGER nema BEFORE INSERT ON Korisnici BEGIN SELECT RAISE(ABORT, 'одбиено'); END");
    scriptDialog(
        "frmKorisniciChange",
        [](ui::Window& d) {
            typeInto(d, "txtKorisniciUserName", "ана");
            typeInto(d, "txtKorisniciPassword", "тајна");
        },
        [](ui::Window& d) {
            EXPECT_EQ(d["txtKorisniciPassword"].text, "тајна");
            ui::user::click(d["cmdCancel"]);
        });
    ui::user::click(win()["btnDodaj"]);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
    // The Stop box carries the database's message from the trigger. It shows neither the typed
    // password nor "pbkdf2".
    EXPECT_NE(boxes()[0].text.find("одбиено"), std::string::npos);
    EXPECT_EQ(boxes()[0].text.find("тајна"), std::string::npos);
    EXPECT_EQ(boxes()[0].text.find("pbkdf2"), std::string::npos);
    EXPECT_TRUE(stored().empty());
}

// Delete asks a Yes/No question and reloads the grid whatever the answer. The selected line number
// is kept, and it moves up to the last line when the list grows shorter.
TEST_F(Users, DeleteAsksAndReloadsWhateverTheAnswer) {
    registers::KORISNICI();
    for (const char* n : {"а", "б", "в", "г"}) addUser(n, "x", "");
    ui::user::select(grid(), {2});
    // answerNext(false) makes the next question be answered No.
    answerNext(false);
    ui::user::pressKey(win(), ui::kKeyDelete);
    // With one line selected, the question names that user.
    EXPECT_EQ(boxes().back(),
              (BoxRecord{BoxKind::YesNo, "", "Дали навистина сакате да го избришете записот б ?"}));
    EXPECT_EQ(names().size(), 4u);
    EXPECT_EQ(grid().selection, (std::vector<int>{2}));
    answerNext(true);
    ui::user::click(win()["btnIzbrisi"]);
    EXPECT_EQ(names(), (std::vector<std::string>{"а", "в", "г"}));
    EXPECT_EQ(grid().selection, (std::vector<int>{2}));
    ui::user::select(grid(), {2, 3});
    answerNext(true);
    ui::user::click(win()["btnIzbrisi"]);
    EXPECT_EQ(boxes().back().text,
              "Дали навистина сакате да ги избришете сите селектирани редови ?");
    EXPECT_EQ(names(), (std::vector<std::string>{"а"}));  // the last user can go too
    EXPECT_EQ(grid().selection, (std::vector<int>{1}));
    ui::user::select(grid(), {});
    clearBoxes();
    // With no line selected, Delete gives an Info error and asks nothing.
    ui::user::click(win()["btnIzbrisi"]);
    EXPECT_EQ(
        boxes(),
        (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", "Ниту еден ред не е селектиран!"}}));
    EXPECT_EQ(stored().size(), 1u);
}

// While the search box has the focus, Insert and Delete act on it and not on the register. No
// dialog opens and no question is asked until the grid has the focus again.
TEST_F(Users, InsertAndDeleteAreTheSearchBoxsWhileItHasTheFocus) {
    registers::KORISNICI();
    addUser("ана", "x", "");
    ui::user::focus(win()["tbSearch"]);
    ui::user::pressKey(win(), ui::kKeyInsert);  // no dialog: the fixture would fail on one
    ui::user::pressKey(win(), ui::kKeyDelete);  // no question
    ui::user::focus(grid());
    ui::user::select(grid(), {1});
    // With the focus back on the grid, Delete asks, and the Yes answer removes the only user.
    answerNext(true);
    ui::user::pressKey(win(), ui::kKeyDelete);
    EXPECT_TRUE(stored().empty());
}

// A second opening while the window is open creates no table, reloads nothing and shows no second
// wait message.
TEST_F(Users, ASecondOpeningWhileOpenRunsNothing) {
    registers::KORISNICI();
    addUser("ана", "x", "");
    exec("DROP TABLE Korisnici");  // the creation statement of a second opening would show
    const int changes = totalChanges();
    // The schema is compared because a second creation statement would bring the dropped table
    // back.
    const auto before = schema();
    registers::KORISNICI();
    EXPECT_EQ(totalChanges(), changes);
    EXPECT_EQ(schema(), before);
    // Only the list window and the dialog that addUser opened were shown; no second list window
    // appeared.
    EXPECT_EQ(ui::headless::screen().shownWindows(),
              (std::vector<std::string>{"frmKorisnici", "frmKorisniciChange"}));
    // The grid still lists the user from the dropped table, so no reload ran.
    EXPECT_EQ(names(), (std::vector<std::string>{"ана"}));
    EXPECT_EQ(ui::headless::screen().waits().size(), 1u);
}

// A failed reload shows a Stop box and leaves the grid's earlier lines in place.
TEST_F(Users, AFailedLoadLeavesTheListAsItWas) {
    registers::KORISNICI();
    addUser("ана", "x", "");
    exec("ALTER TABLE Korisnici RENAME TO Stari");
    registers::KORISNICIGETDATA();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
    EXPECT_EQ(names(), (std::vector<std::string>{"ана"}));
}

}  // namespace
