// The code-list window driven as a user drives it, for each of the four lists the menu opens.
#include "registerfixture.h"

#include "registers/simpleforms.h"

using registertest::typeInto;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

// One list as the menu opens it, and how a row elsewhere comes to refer to one of its entries.
struct List {
    // Menu item name passed to SIMPLEFORMSMENU for this list.
    const char* item;
    // Table that holds the list's rows, read back by stored().
    const char* table;
    // Window title expected once the list opens.
    const char* title;
    // Exact text of the Info box shown when a selected entry is in use elsewhere.
    const char* refusal;
    const char* reference;  // statement storing a reference to the entry whose ID is bound
};

// One entry per menu item, walked in turn by the first test. The two Transakcii statements fill
// every other reference with 1 or 999. Each statement is run with foreign keys off, so those
// values need no matching rows.
const List kLists[] = {
    {"CMENUOPSTINI", "Opstini", "Општини",
     "Некоја од избраните општини не може да се брише, бидејќи постои запис во други табели со таа шифра!",
     "INSERT INTO Primaci (Ime, Prezime, OpstiniID, EMBG, DDVObvrznik) VALUES ('А', 'Б', ?, "
     "'0101990450001', 0)"},
    {"CMENUTIPOVIPRIHODI", "TipoviPrihodi", "Видови на приходи",
     "Некој од избраните видови на приходи не може да се брише, бидејќи постои запис во други табели со таа шифра!",
     "INSERT INTO Potprihodi (Sifra, Opis, ProcentOdbitoci, SePlakjaPD, Status, TipoviPrihodiID) "
     "VALUES ('01', 'x', 0, 1, 1, ?)"},
    {"CMENUTIPOVIKALKULACII", "TipoviKalkulacii", "Видови на калкулации",
     "Некој од избраните видови на калкулации не може да се брише, бидејќи постои запис во други табели со таа шифра!",
     "INSERT INTO Transakcii (IznosBruto, IsplakjaciZiroSmetkiID, PrimaciZiroSmetkiID, "
     "TipoviPrihodiID, TipoviKalkulaciiID, TipoviPlacanjaID) VALUES (1, 1, 1, 1, ?, 999)"},
    {"CMENUTIPOVIPLACANJA", "TipoviPlacanja", "Видови на плаќања",
     "Некој од избраните видови на плаќање не може да се брише, бидејќи постои запис во други табели со таа шифра!",
     "INSERT INTO Transakcii (IznosBruto, IsplakjaciZiroSmetkiID, PrimaciZiroSmetkiID, "
     "TipoviPrihodiID, TipoviKalkulaciiID, TipoviPlacanjaID) VALUES (1, 1, 1, 1, 999, ?)"},
};

// Fixture for the code-list window. Each helper looks the window up by name on every call, so
// after a release and a fresh menu call the helpers reach the new window. Grid columns are
// numbered from 1: ID, code, description, status.
class CodeLists : public registertest::RegisterTest {
protected:
    ui::Window& win() { return ui::window("frmSimpleForms"); }
    ui::Control& grid() { return win()["grdSimpleForms"]; }
    // Column 2 is the code column, read in display order.
    std::vector<std::string> codes() { return column("frmSimpleForms", "grdSimpleForms", 2); }

    // Registers the dialog script before the click on btnDodaj, because the dialog opens and runs
    // the script during that click. Status 1 is the dialog's default, so the radio group is
    // touched only for another value. The lambda copies its arguments.
    void add(const std::string& code, const std::string& opis, int status = 1) {
        scriptDialog("frmSimpleFormsChange", [=](ui::Window& d) {
            typeInto(d, "txtSimpleFormsSifra", code);
            typeInto(d, "txtSimpleFormsOpis", opis);
            if (status != 1) ui::user::choose(d["rgSimpleFormsStatus"], status);
        });
        ui::user::click(win()["btnDodaj"]);
    }
    // Reads the table directly, bypassing the grid; ordering by ID gives the order of insertion.
    data::Rows stored(const std::string& table) {
        return query("SELECT Sifra, Opis, Status FROM " + table + " ORDER BY ID");
    }
};

// Runs the same scenario for each list: open, check layout, add three entries, make the third one
// referenced, refuse a delete that includes it, then delete the first alone after a confirmation.
TEST_F(CodeLists, EachMenuItemOpensItsListAndGuardsItsDelete) {
    for (const List& l : kLists) {
        SCOPED_TRACE(l.table);
        // Resetting the toolkit and the recorded boxes keeps the window and messages of the
        // previous list from leaking into this pass.
        ui::resetToolkit();
        clearBoxes();
        registers::SIMPLEFORMSMENU(l.item);
        // Everything below drives this window, so a missing window stops the pass here.
        ASSERT_TRUE(ui::isWindowDefined("frmSimpleForms"));
        EXPECT_EQ(win().title(), l.title);
        EXPECT_EQ(win().width(), 700);
        EXPECT_EQ(grid().headers, (std::vector<std::string>{"ID", "Шифра", "Опис", "Статус"}));
        EXPECT_EQ(grid().widths, (std::vector<int>{0, 150, 400, 50}));
        // Expected row written as 400 - 95, which is 305.
        EXPECT_EQ(win()["btnIzmeni"].rect, (ui::Rect{150, 400 - 95, 105, 25}));
        add("01", "прв");
        add("02", "втор", 2);
        add("03", "трет");
        EXPECT_EQ(codes(), (std::vector<std::string>{"01", "02", "03"}));
        EXPECT_EQ(column("frmSimpleForms", "grdSimpleForms", 4),
                  (std::vector<std::string>{"1", "2", "1"}));  // the number, not the option text

        // The other tables exist as the installer's database holds them.
        createTables();
        // Foreign keys are off so the reference row can be stored even though its other columns
        // point at rows that do not exist. They are turned back on before the delete so the
        // database checks it.
        exec("PRAGMA foreign_keys = OFF;");
        // Cell (3, 1) is the ID of the third row, entry "03". That entry becomes the one in use.
        exec(l.reference, {grid().cell(3, 1)});
        exec("PRAGMA foreign_keys = ON;");

        // Rows 1 and 3 are selected, and row 3 is referenced. The whole delete is refused with a
        // single Info box and no question, and all three rows stay.
        ui::user::select(grid(), {1, 3});
        ui::user::click(win()["btnIzbrisi"]);  // one of them is used: none goes, nothing asked
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", l.refusal}}));
        EXPECT_EQ(stored(l.table).size(), 3u);

        // With row 1 alone, answerNext(true) queues a yes for the confirmation that the Delete key
        // brings up. Only "01" is removed.
        ui::user::select(grid(), {1});
        answerNext(true);
        ui::user::pressKey(win(), ui::kKeyDelete);
        EXPECT_EQ(boxes().back().text, "Дали навистина сакате да го избришете записот 01 ?");
        EXPECT_EQ(codes(), (std::vector<std::string>{"02", "03"}));
        // Releasing the window is needed for the next pass: while a list is open, the menu call
        // does nothing (see the test further down).
        ui::release("frmSimpleForms");
    }
}

// The income-type list's own check covers sub-types only. A Transakcii row pointing at "02" is
// therefore stopped by the foreign key instead, while the delete of the other selected rows goes
// through.
TEST_F(CodeLists, AnIncomeTypeOnlyAPaymentItemUsesIsKeptByTheForeignKeyAndTheOthersGo) {
    // Tables exist before the window opens here, unlike the first test.
    createTables();
    registers::SIMPLEFORMSMENU("CMENUTIPOVIPRIHODI");
    add("01", "прв");
    add("02", "втор");
    add("03", "трет");
    // The check looks at sub-types only; a payment item's reference is the foreign key's.
    exec("PRAGMA foreign_keys = OFF;");
    // Binds cell (2, 1), the ID of entry "02", as TipoviPrihodiID.
    exec(
        "INSERT INTO Transakcii (IznosBruto, IsplakjaciZiroSmetkiID, PrimaciZiroSmetkiID, "
        "TipoviPrihodiID, TipoviKalkulaciiID, TipoviPlacanjaID) VALUES (1, 1, 1, ?, 1, 1)",
        {grid().cell(2, 1)});
    exec("PRAGMA foreign_keys = ON;");
    // Boxes from the adds are cleared so only the delete's boxes are counted.
    clearBoxes();
    ui::user::select(grid(), {1, 2, 3});
    answerNext(true);
    ui::user::click(win()["btnIzbrisi"]);
    // One confirmation for the three selected rows, then one Stop box. "01" and "03" are gone and
    // "02" is left.
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::YesNo);
    EXPECT_EQ(boxes()[1].kind, BoxKind::Stop);  // the database's refusal of the row in use
    EXPECT_EQ(stored("TipoviPrihodi"), (data::Rows{{"02", "втор", "1"}}));
    EXPECT_EQ(codes(), (std::vector<std::string>{"02"}));  // reloaded: the kept row shows again
}

// A second "001" breaks the table's unique code. The dialog stays open with what was typed, and a
// changed code is then accepted.
TEST_F(CodeLists, ADuplicateCodeIsRefusedByTheDatabaseAndNothingTypedIsLost) {
    registers::SIMPLEFORMSMENU("CMENUOPSTINI");
    add("001", "Скопје");
    // The first callback fills the dialog. The second runs after the failed confirmation, while
    // the same dialog is still open.
    scriptDialog(
        "frmSimpleFormsChange",
        [](ui::Window& d) {
            typeInto(d, "txtSimpleFormsSifra", "001");
            typeInto(d, "txtSimpleFormsOpis", "Битола");
        },
        [&](ui::Window& d) {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
            // The database's constraint error text reaches the Stop box.
            EXPECT_NE(boxes()[0].text.find("UNIQUE"), std::string::npos);
            EXPECT_EQ(d["txtSimpleFormsOpis"].text, "Битола");
            typeInto(d, "txtSimpleFormsSifra", "001 ");  // a trailing blank makes another code
            // This confirmation succeeds and closes the dialog.
            ui::user::click(d["cmdConfirm"]);
            EXPECT_TRUE(d.released());
        });
    ui::user::click(win()["btnDodaj"]);
    // Codes are stored as typed, trailing blank included, so "001" and "001 " are different codes.
    EXPECT_EQ(stored("Opstini"), (data::Rows{{"001", "Скопје", "1"}, {"001 ", "Битола", "1"}}));
    EXPECT_EQ(codes(), (std::vector<std::string>{"001", "001 "}));
}

// The code is checked before the description: with both empty, only the code message appears.
// Blank-only text counts as empty for both fields.
TEST_F(CodeLists, RequiredCodeThenDescription) {
    struct Case {
        const char* code;
        const char* opis;
        const char* message;
    } cases[] = {
        {"", "", "Не е внесена шифрата!"},
        {"  ", "опис", "Не е внесена шифрата!"},
        {"01", "", "Не е внесен описот!"},
        {"01", " ", "Не е внесен описот!"},
    };
    registers::SIMPLEFORMSMENU("CMENUTIPOVIPLACANJA");
    for (const Case& c : cases) {
        clearBoxes();
        scriptDialog(
            "frmSimpleFormsChange",
            [&](ui::Window& d) {
                typeInto(d, "txtSimpleFormsSifra", c.code);
                typeInto(d, "txtSimpleFormsOpis", c.opis);
            },
            [](ui::Window& d) { ui::user::click(d["cmdCancel"]); });
        ui::user::click(win()["btnDodaj"]);
        // Exactly one Plain box with an empty title, holding the case's message.
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Plain, "", c.message}}));
    }
    // None of the four invalid entries reached the table.
    EXPECT_TRUE(stored("TipoviPlacanja").empty());
}

// The table already exists when the window opens, so the window works on it with its extra column
// ProgresivnaStapka, which defaults to 0.
TEST_F(CodeLists, EditShowsTheLineAndKeepsFurtherColumns) {
    // An installer-built income-type table carries a column this window does not know.
    exec(
        "CREATE TABLE TipoviPrihodi ( ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, Sifra "
        "NVARCHAR(10) NOT NULL UNIQUE, Opis NVARCHAR(50) NOT NULL, Status INTEGER NOT NULL, "
        "ProgresivnaStapka INTEGER DEFAULT 0)");
    exec(
        "INSERT INTO TipoviPrihodi (Sifra, Opis, Status, ProgresivnaStapka) VALUES ('11', 'Хонорар', 2, 1)");
    registers::SIMPLEFORMSMENU("CMENUTIPOVIPRIHODI");
    ui::user::select(grid(), {1});
    // Runs when the change dialog becomes active during the double click below. It checks the
    // dialog's fields before editing them.
    ui::headless::screen().onActivate("frmSimpleFormsChange", [](ui::Window& d) {
        EXPECT_EQ(d.title(), "Едитирај го записот");
        EXPECT_EQ(d.width(), 600);
        EXPECT_EQ(d.height(), 250);
        EXPECT_EQ(d["cmdConfirm"].rect, (ui::Rect{30, 155, 100, 25}));
        EXPECT_EQ(d["cmdCancel"].rect, (ui::Rect{460, 155, 100, 25}));
        EXPECT_EQ(d["txtSimpleFormsSifra"].text, "11");
        EXPECT_EQ(d["txtSimpleFormsOpis"].text, "Хонорар");
        // The radio value 2 is the stored Status 2. Values count the items from 1.
        EXPECT_EQ(d["rgSimpleFormsStatus"].value, 2);
        EXPECT_EQ(d["rgSimpleFormsStatus"].items,
                  (std::vector<std::string>{"Активен", "Неактивен"}));
        ui::user::choose(d["rgSimpleFormsStatus"], 1);  // an inactive entry made active again
        typeInto(d, "txtSimpleFormsOpis", "Авторски хонорар");
        ui::user::click(d["cmdConfirm"]);
    });
    ui::user::doubleClick(grid());
    // The update writes only code, description and status, so ProgresivnaStapka keeps its 1.
    EXPECT_EQ(query("SELECT Sifra, Opis, Status, ProgresivnaStapka FROM TipoviPrihodi"),
              (data::Rows{{"11", "Авторски хонорар", "1", "1"}}));
    // The grid is reloaded after the edit; column 3 is the description.
    EXPECT_EQ(column("frmSimpleForms", "grdSimpleForms", 3),
              (std::vector<std::string>{"Авторски хонорар"}));
    add("12", "Нов");  // a new entry takes the column's default
    EXPECT_EQ(query("SELECT ProgresivnaStapka FROM TipoviPrihodi WHERE Sifra = '12'"),
              (data::Rows{{"0"}}));
}

// With one list open, the menu calls for any item, its own included, change no row, create no
// table and leave the window as it was.
TEST_F(CodeLists, WhileOneListIsOpenTheOtherMenuItemsDoNothing) {
    registers::SIMPLEFORMSMENU("CMENUOPSTINI");
    add("01", "Скопје");
    // The change count and the schema are taken after the add, so only the menu calls below are
    // measured.
    const int changes = totalChanges();
    const auto before = schema();
    for (const char* item :
         {"CMENUTIPOVIPRIHODI", "CMENUTIPOVIKALKULACII", "CMENUTIPOVIPLACANJA", "CMENUOPSTINI"})
        registers::SIMPLEFORMSMENU(item);
    EXPECT_EQ(totalChanges(), changes);
    EXPECT_EQ(schema(), before);  // no other list's table was created
    EXPECT_EQ(win().title(), "Општини");
    EXPECT_EQ(codes(), (std::vector<std::string>{"01"}));
    EXPECT_EQ(ui::headless::screen().waits().size(), 1u);
    // Insert still opens the add dialog of the list shown.
    scriptDialog("frmSimpleFormsChange", [](ui::Window& d) {
        typeInto(d, "txtSimpleFormsSifra", "02");
        typeInto(d, "txtSimpleFormsOpis", "Битола");
    });
    // Focus moves to the search box and back to the grid before Insert. The key must still reach
    // the window's add action.
    ui::user::focus(win()["tbSearch"]);
    ui::user::focus(grid());
    ui::user::pressKey(win(), ui::kKeyInsert);
    // The Insert key added "02" as a second row.
    EXPECT_EQ(stored("Opstini").size(), 2u);
}

// SIMPLEFORMS opens only for the program's own table and reference pairs. The cases are an unknown
// table, a table name with extra SQL text after it, another list's reference, and a reference
// column that is not an ID column. None of them defines the window, changes the schema or shows a
// box.
TEST_F(CodeLists, OnlyTheProgramsOwnListsAndReferencesOpen) {
    struct Case {
        const char* table;
        const char* refTable;
        const char* refColumn;
    } cases[] = {
        {"Korisnici", "Primaci", "OpstiniID"},
        {"Opstini; DROP TABLE Korisnici", "Primaci", "OpstiniID"},
        {"Opstini", "Transakcii", "TipoviPlacanjaID"},  // another list's reference
        {"Opstini", "Primaci", "Ime"},
    };
    const auto before = schema();
    for (const Case& c : cases) {
        registers::SIMPLEFORMS(c.table, "x", c.refTable, c.refColumn, "x");
        EXPECT_FALSE(ui::isWindowDefined("frmSimpleForms")) << c.table << " " << c.refColumn;
    }
    EXPECT_EQ(schema(), before);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
