// The payers register driven as a user drives it: the list window, the two-page dialog and the
// account dialog as they show, the required values, and the payer read-out of the filing.
#include "owners.h"

#include "registers/isplakjaci.h"

using registertest::typeInto;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

class PayersOnANewDatabase : public registertest::RegisterTest {};

// Opening the window on an empty database shows one wait message, creates the payer tables, and
// lays out the list grid. The ID column has width 0, so it is present in every row but takes no
// space.
TEST_F(PayersOnANewDatabase, TheWindowCreatesItsTablesAndListsThePayers) {
    registers::ISPLAKJACI();
    EXPECT_EQ(ui::headless::screen().waits(),
              std::vector<std::string>{"Се преземаат податоците од базата ..."});
    std::vector<std::string> names;
    // sqlite_master also lists SQLite's own internal tables whose names begin with "sqlite". The
    // NOT LIKE filter drops them, and the ORDER BY makes the comparison independent of creation
    // order.
    for (const auto& r : query("SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite%' "
                               "ORDER BY name"))
        names.push_back(r[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"Isplakjaci", "Isplakjaci2", "IsplakjaciZiroSmetki",
                                               "IsplakjaciZiroSmetki1"}));
    ui::Window& w = ui::window("frmIsplakjaci");
    EXPECT_EQ(w.title(), "Исплаќачи");
    EXPECT_EQ(w.width(), 1000);
    EXPECT_EQ(w.height(), 600);
    ui::Control& g = w["grdIsplakjaci"];
    EXPECT_EQ(g.headers, (std::vector<std::string>{"ID", "Име", "Улица", "Број", "Седиште",
                                                   "Даночен бр", "ЕМаил"}));
    EXPECT_EQ(g.widths, (std::vector<int>{0, 280, 150, 80, 120, 120, 300}));
    EXPECT_EQ(g.justify, std::vector<ui::Justify>(7, ui::Justify::Left));
    EXPECT_EQ(w["btnIzbrisi"].rect, (ui::Rect{330, 502, 105, 25}));

    // No ID is given, so SQLite assigns 1 to the first row of the new table. That is why the
    // reloaded grid line starts with "1".
    exec(
        "INSERT INTO Isplakjaci (Naziv, AdresaUlica, AdresaBroj, Sediste, DanocenBroj, EMail) "
        "VALUES ('Фирма', 'Илинденска', '5а', 'Скопје', '4030000000001', 'f@primer.mk')");
    // ISPLAKJACIGETDATA reloads the grid the open window already holds. The reference g taken
    // before the insert therefore sees the new row.
    registers::ISPLAKJACIGETDATA();
    EXPECT_EQ(
        g.rows,
        (data::Rows{{"1", "Фирма", "Илинденска", "5а", "Скопје", "4030000000001", "f@primer.mk"}}));
    // A second choice of the menu item opens nothing and runs nothing.
    const int changes = totalChanges();
    // An unchanged change total, a single wait message and an empty box list together show that
    // the second call returns before it creates tables, loads rows or reports anything.
    registers::ISPLAKJACI();
    EXPECT_EQ(totalChanges(), changes);
    EXPECT_EQ(ui::headless::screen().waits().size(), 1u);
    EXPECT_TRUE(boxes().empty());
}

// These tests start from OwnerTest's data, in which payers with IDs 1 and 2 already exist. The
// reads by ID, the new ID 3 and the final count of 2 below all rely on that.
class Payers : public ownertest::OwnerTest {
protected:
    // The window is looked up by name on each call, so each test first opens it with
    // registers::ISPLAKJACI().
    ui::Window& win() { return ui::window("frmIsplakjaci"); }
};

// All dialog checks run inside onActivate callbacks. They fire during the Insert key press below,
// and the account dialog's callback is nested inside the payer dialog's callback.
TEST_F(Payers, TheDialogOfANewPayerAndItsAccountDialog) {
    registers::ISPLAKJACI();
    ui::headless::screen().onActivate("frmIsplakjaciChange", [](ui::Window& d) {
        EXPECT_EQ(d.title(), "Додај нов запис");
        EXPECT_EQ(d.width(), 800);
        EXPECT_EQ(d.height(), 500);
        EXPECT_FALSE(d.spec().closeBox);
        ui::Control& tab = d["tabIsplakjaci"];
        EXPECT_EQ(tab.kind(), ui::ControlKind::Tab);
        EXPECT_EQ(tab.rect, (ui::Rect{20, 20, 700, 380}));
        EXPECT_EQ(tab.items, (std::vector<std::string>{"Општи податоци", "Жиро сметки"}));
        // Value 1 means the first page, "Општи податоци", shows when the dialog opens. Every text
        // box checked below is placed on that page.
        EXPECT_EQ(tab.value, 1);
        EXPECT_EQ(tab.tooltip, "Tab Control");
        // Each entry pairs a label with its text box, the box width, the box tooltip, and whether
        // a red "*" mark named label plus "Obavezno" sits beside it. The entries are listed from
        // top to bottom.
        struct Row {
            const char* label;
            const char* caption;
            const char* box;
            int width;
            const char* tooltip;
            bool required;
        } rows[] = {
            {"lblIsplakjaciNaziv", "Име:", "txtIsplakjaciNaziv", 250,
             "Име на организацијата:", true},
            {"lblIsplakjaciAdresaUlica", "Адреса улица:", "txtIsplakjaciAdresaUlica", 250,
             "Адреса на организацијата - улица", false},
            {"lblIsplakjaciAdresaBroj", "Адреса број:", "txtIsplakjaciAdresaBroj", 70,
             "Адреса на организацијата - број", false},
            {"lblIsplakjaciSediste", "Седиште:", "txtIsplakjaciSediste", 250,
             "Седиште на организацијата", true},
            {"lblIsplakjaciDanocenBroj", "Даночен број:", "txtIsplakjaciDanocenBroj", 150,
             "Единствен даночен број (број за ДДВ)", true},
            {"lblIsplakjaciEMail", "e-mail:", "txtIsplakjaciEMail", 250,
             "Електронска пошта (email) на организацијата", true},
        };
        // lastRow starts at 0, so the first box's row only needs to be positive. Each later box
        // must lie strictly lower than the one before, which pins the table's order to the screen
        // order.
        int lastRow = 0;
        for (const Row& r : rows) {
            ui::Control& label = d[r.label];
            ui::Control& box = d[r.box];
            EXPECT_EQ(label.caption, r.caption);
            EXPECT_EQ(box.rect.width, r.width) << r.box;
            EXPECT_EQ(box.tooltip, r.tooltip);
            EXPECT_EQ(box.tabName, "tabIsplakjaci");
            EXPECT_EQ(box.tabPage, 1);
            EXPECT_GT(box.rect.row, lastRow) << r.box << " lies below the row before";
            lastRow = box.rect.row;
            // find gives nullptr when no control has that name, so the mark's presence can be
            // compared with the required flag. Four of the six fields carry a mark, each on its
            // box's row and to the left of it.
            ui::Control* mark = d.find(std::string(r.label) + "Obavezno");
            EXPECT_EQ(mark != nullptr, r.required) << r.label;
            if (mark) {
                EXPECT_EQ(mark->caption, "*");
                EXPECT_TRUE(mark->hasColor);
                EXPECT_EQ(mark->color, (ui::Color{255, 0, 0}));
                EXPECT_EQ(mark->rect.row, box.rect.row);
                EXPECT_LT(mark->rect.col, box.rect.col);
            }
        }
        // The tax box uses a 13-digit character mask. Empty, it therefore holds 13 spaces, while
        // the unmasked name box holds an empty string.
        ui::Control& tax = d["txtIsplakjaciDanocenBroj"];
        EXPECT_EQ(tax.mode, ui::TextMode::CharMask);
        EXPECT_EQ(tax.mask, "9999999999999");
        EXPECT_EQ(tax.text, std::string(13, ' '));
        EXPECT_EQ(d["txtIsplakjaciNaziv"].text, "");

        // The account grid lives on page 2. It has no header click handlers, so unlike the list
        // grid it cannot be sorted by clicking a header.
        ui::Control& g = d["grdIsplakjaci2"];
        EXPECT_EQ(g.rect, (ui::Rect{150, 170, 350, 90}));
        EXPECT_EQ(g.headers, (std::vector<std::string>{"ID", "Жиро сметка"}));
        EXPECT_EQ(g.widths, (std::vector<int>{0, 230}));
        EXPECT_EQ(g.rowCount(), 0);
        EXPECT_EQ(g.tabPage, 2);
        EXPECT_TRUE(g.onHeaderClick.empty());
        EXPECT_EQ(d["lblIsplakjaciSmetkiNaOrganizacijata"].caption,
                  "Жиро сметки на организацијата");
        EXPECT_EQ(d["btnDodaj"].rect, (ui::Rect{510, 170, 95, 25}));
        EXPECT_EQ(d["btnIzmeni"].rect, (ui::Rect{510, 200, 95, 25}));
        EXPECT_EQ(d["btnIzbrisi"].rect, (ui::Rect{510, 230, 95, 25}));
        EXPECT_EQ(d["btnIzbrisi"].picture, "img16Delete");
        EXPECT_EQ(d["btnIzbrisi"].tabPage, 2);
        EXPECT_EQ(d["cmdConfirm"].rect, (ui::Rect{30, 405, 100, 25}));
        EXPECT_EQ(d["cmdCancel"].rect, (ui::Rect{660, 405, 100, 25}));

        // The account page's buttons work only while their page shows.
        ui::user::click(d["btnDodaj"]);
        // The account dialog's handler is registered only after the click made while page 1
        // showed. That earlier click therefore had no script that could answer an opened dialog.
        ui::user::showPage(d["tabIsplakjaci"], 2);
        ui::headless::screen().onActivate("frmIsplakjaci2Change", [](ui::Window& a) {
            EXPECT_EQ(a.title(), "Додај нов запис");
            EXPECT_EQ(a.width(), 500);
            EXPECT_EQ(a.height(), 200);
            EXPECT_FALSE(a.spec().closeBox);
            EXPECT_EQ(a["lblIsplakjaci2ZiroSmetka"].caption, "Жиро сметка:");
            EXPECT_EQ(a["lblIsplakjaci2ZiroSmetka"].rect.width, 250);
            ui::Control& box = a["txtIsplakjaci2ZiroSmetka"];
            EXPECT_EQ(box.mode, ui::TextMode::CharMask);
            // The account number takes a 15-digit mask, so the empty box holds 15 spaces.
            EXPECT_EQ(box.mask, "999999999999999");
            EXPECT_EQ(box.text, std::string(15, ' '));
            EXPECT_EQ(box.rect.width, 120);
            EXPECT_EQ(box.tooltip, "Жиро сметка на исплаќачот");
            EXPECT_EQ(a["cmdConfirm"].rect, (ui::Rect{30, 105, 100, 25}));
            EXPECT_EQ(a["cmdCancel"].rect, (ui::Rect{350, 105, 100, 25}));
            // Cancelling the account dialog returns to the payer dialog without adding a line,
            // which the row count of 0 checks.
            ui::user::click(a["cmdCancel"]);
        });
        ui::user::click(d["btnDodaj"]);
        EXPECT_EQ(g.rowCount(), 0);
        // Cancelling the payer dialog ends the Insert; the empty box list afterwards shows that no
        // message came from either cancel.
        ui::user::click(d["cmdCancel"]);
    });
    // Insert on the list window opens the new-payer dialog, so the callback registered above runs
    // inside this call.
    ui::user::pressKey(win(), ui::kKeyInsert);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Payers, EditShowsTheListedValuesWithTheTaxNumberFilledTo13) {
    // '12345' has 5 digits, so the masked box must show it followed by 8 spaces, 13 characters in
    // all.
    exec("UPDATE Isplakjaci SET DanocenBroj = '12345' WHERE ID = 2");
    registers::ISPLAKJACI();
    ui::user::headerClick(win()["grdIsplakjaci"], 2);  // sorted by name: Втора, Прва
    ui::user::select(win()["grdIsplakjaci"], {1});
    ui::headless::screen().onActivate("frmIsplakjaciChange", [](ui::Window& d) {
        EXPECT_EQ(d.title(), "Едитирај го записот");
        EXPECT_EQ(d["txtIsplakjaciNaziv"].text, "Втора");
        EXPECT_EQ(d["txtIsplakjaciSediste"].text, "Битола");
        EXPECT_EQ(d["txtIsplakjaciDanocenBroj"].text, "12345        ");
        EXPECT_EQ(d["txtIsplakjaciEMail"].text, "vtora@primer.mk");
        EXPECT_EQ(d["grdIsplakjaci2"].rows, (data::Rows{{"3", "200000000000003"}}));
        ui::user::click(d["cmdConfirm"]);
    });
    // The double-click opens the edit dialog for the selected line. Confirming unchanged writes
    // the box text back, padding included.
    ui::user::doubleClick(win()["grdIsplakjaci"]);
    EXPECT_EQ(query("SELECT DanocenBroj FROM Isplakjaci WHERE ID = 2"),
              (data::Rows{{"12345        "}}));
    // Typed as a user types it, a short tax number is stored as the box gives it.
    scriptDialog("frmIsplakjaciChange", [](ui::Window& d) {
        // The name's leading and trailing spaces are typed here and come back unchanged from the
        // database, so nothing trims the name before storing it.
        typeInto(d, "txtIsplakjaciNaziv", "  Трета  ");
        typeInto(d, "txtIsplakjaciSediste", "Охрид");
        // The tax box gets ui::user::type instead of typeInto. Its three digits are stored as
        // "777" plus 10 spaces, the full 13 characters of the mask.
        ui::user::type(d["txtIsplakjaciDanocenBroj"], "777");
        typeInto(d, "txtIsplakjaciEMail", "t@primer.mk");
    });
    ui::user::click(win()["btnDodaj"]);
    // ID 3 follows the two payers the fixture starts with.
    EXPECT_EQ(query("SELECT Naziv, DanocenBroj FROM Isplakjaci WHERE ID = 3"),
              (data::Rows{{"  Трета  ", "777          "}}));
    EXPECT_TRUE(boxes().empty());
}

// Each case fills every required field before one that is left empty or all spaces. The expected
// message therefore belongs to the first missing field in the order name, seat, tax number,
// e-mail.
TEST_F(Payers, TheFirstMissingRequiredValueIsReported) {
    struct Case {
        const char* naziv;
        const char* sediste;
        const char* danocen;
        const char* email;
        const char* message;
    } cases[] = {
        {"   ", "", "", "", "Не е внесено името!"},
        {"Фирма", " ", "", "", "Не е внесено седиштето!"},
        {"Фирма", "Скопје", "             ", "", "Не е внесен даночниот број!"},
        {"Фирма", "Скопје", "4030000000009", "  ", "Не е внесена е-маил адресата!"},
    };
    registers::ISPLAKJACI();
    for (const Case& c : cases) {
        // Boxes are cleared for each case, so the comparison sees only the message of that case.
        clearBoxes();
        // The first callback fills the dialog. The second runs after the refused confirm while the
        // dialog is still open; it checks the account line survived and then cancels.
        scriptDialog(
            "frmIsplakjaciChange",
            [&](ui::Window& d) {
                typeInto(d, "txtIsplakjaciNaziv", c.naziv);
                typeInto(d, "txtIsplakjaciSediste", c.sediste);
                typeInto(d, "txtIsplakjaciDanocenBroj", c.danocen);
                typeInto(d, "txtIsplakjaciEMail", c.email);
                // An account line is added before confirming, so each refusal happens with a
                // complete account page and depends only on the general fields.
                ownertest::addAccount(ownertest::payers(), d, "300000000000001");
            },
            [](ui::Window& d) {
                // The account line's ID cell is empty because the account is held only in the grid
                // and has not been stored.
                EXPECT_EQ(d["grdIsplakjaci2"].rows, (data::Rows{{"", "300000000000001"}}));
                ui::user::click(d["cmdCancel"]);
            });
        ui::user::click(win()["btnDodaj"]);
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", c.message}}));
    }
    // No case stored a payer, so only the two starting payers remain.
    EXPECT_EQ(owners(ownertest::payers()).size(), 2u);
}

// ISPLAKJACICITAJ fills a PayerReadOut by payer ID. The name and e-mail come as stored, and the
// tax number is cut or padded to exactly 13 characters; an unknown or empty ID gives three empty
// strings.
TEST_F(Payers, TheReadOutOfOnePayer) {
    // The three rows get IDs 3 to 5 and test a 3-character tax number, a 14-digit one that is cut
    // to its first 13 digits, and one with Cyrillic letters that take two bytes each.
    exec(
        "INSERT INTO Isplakjaci (Naziv, Sediste, DanocenBroj, EMail) VALUES ('Кратка', 'С', "
        "'403', 'k@primer.mk'), ('Долга', 'С', '40300000000019', ''), ('Кирилица', 'С', "
        "'МК4030', 'м@primer.mk')");
    struct Case {
        const char* id;
        registers::PayerReadOut out;
    } cases[] = {
        {"1", {"Прва", "4030000000001", "prva@primer.mk"}},
        {"3", {"Кратка", "403          ", "k@primer.mk"}},
        {"4", {"Долга", "4030000000001", ""}},
        {"5", {"Кирилица", "МК4030       ", "м@primer.mk"}},  // 13 characters, not bytes
        {"99", {"", "", ""}},
        {"", {"", "", ""}},
    };
    for (const Case& c : cases) {
        // The output starts non-empty, so every field must be overwritten, with empty strings for
        // IDs "99" and "".
        registers::PayerReadOut out{"старо", "старо", "старо"};
        registers::ISPLAKJACICITAJ(c.id, out);
        EXPECT_EQ(out.MISPLAKJACINAZIV, c.out.MISPLAKJACINAZIV) << c.id;
        EXPECT_EQ(out.MDANOCENBROJ, c.out.MDANOCENBROJ) << c.id;
        EXPECT_EQ(out.MEMAIL, c.out.MEMAIL) << c.id;
    }
    EXPECT_TRUE(boxes().empty());
    // A query that fails shows the database's error and gives empty values.
    exec("ALTER TABLE Isplakjaci RENAME TO Stari");
    registers::PayerReadOut out{"старо", "старо", "старо"};
    registers::ISPLAKJACICITAJ("1", out);
    // Concatenating the three fields checks that all of them were emptied, not left at "старо".
    EXPECT_EQ(out.MISPLAKJACINAZIV + out.MDANOCENBROJ + out.MEMAIL, "");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
}

// When the account table cannot be read, Edit shows one Stop box and never creates the change
// dialog.
TEST_F(Payers, AccountsThatCouldNotBeReadOpenNoDialog) {
    registers::ISPLAKJACI();
    ui::user::select(win()["grdIsplakjaci"], {1});
    exec("ALTER TABLE IsplakjaciZiroSmetki RENAME TO Stari");
    ui::user::click(win()["btnIzmeni"]);  // no dialog is scripted: none may open
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
    EXPECT_FALSE(ui::isWindowDefined("frmIsplakjaciChange"));
}

}  // namespace
