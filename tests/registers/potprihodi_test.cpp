// The income sub-types register driven as a user drives it.
#include "registerfixture.h"

#include "data/schema.h"
#include "registers/potprihodi.h"

using registertest::typeInto;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

// Fixture for the income sub-types register: each test runs on tables created fresh in SetUp, adds
// income types only when it needs them, and drives the register's window and its change dialog
// through the headless UI.
class SubTypes : public registertest::RegisterTest {
protected:
    // The base SetUp runs first so that exec has a database to work on. The income-type code list
    // is created because sub-types point at it. Transakcii is created so that a payment item can
    // reference a sub-type and block its delete.
    void SetUp() override {
        RegisterTest::SetUp();
        exec(data::schema::codeListStatement("TipoviPrihodi"));
        exec(std::string(data::schema::kTransakcii));
    }
    // The IDs follow insert order, so '20' gets 1, '03' gets 2 and '11' gets 3. The combo lists
    // the types by code, so position 1 is '03' (ID 2), 2 is '11' (ID 3) and 3 is '20' (ID 1). The
    // inactive '03' is still listed and is the default.
    void addIncomeTypes() {
        // Not in code order, one of them inactive.
        exec(
            "INSERT INTO TipoviPrihodi (Sifra, Opis, Status) VALUES ('20', 'Хонорар', 1), "
            "('03', 'Закуп', 2), ('11', 'Авторски', 1)");
    }
    ui::Window& win() { return ui::window("frmPotprihodi"); }
    ui::Control& grid() { return win()["grdPotprihodi"]; }
    // Column numbers here start at 1, while the widths, justify and headers vectors start at 0.
    // col(3) is the code, and widths[2] is its width.
    std::vector<std::string> col(int c) { return column("frmPotprihodi", "grdPotprihodi", c); }
    // The columns are in the order the expectations compare them. ORDER BY ID gives insertion
    // order.
    data::Rows stored() {
        return query(
            "SELECT Sifra, Opis, ProcentOdbitoci, SePlakjaPD, Status, TipoviPrihodiID "
            "FROM Potprihodi ORDER BY ID");
    }
    // Adds a sub-type through the dialog: combo position, percentage as typed, flag ticked?
    void add(const std::string& code, const std::string& opis, int type, const std::string& pct,
             bool tax) {
        // The script is registered before the Add click that opens the dialog. Without the
        // cmdConfirm click it still stores, as test 92 shows, so scriptDialog confirms the dialog
        // after the script runs.
        scriptDialog("frmPotprihodiChange", [=](ui::Window& d) {
            typeInto(d, "txtPotprihodiSifra", code);
            typeInto(d, "txtPotprihodiOpis", opis);
            // Position is 1-based in code order. Position 2, for example, picks '11' and stores
            // TipoviPrihodiID 3.
            ui::user::choose(d["cbPotprihodiTipoviPrihodi"], type);
            ui::user::typeNumber(d["txtPotprihodiProcentOdbitoci"], pct);
            // A new dialog starts with the flag ticked, so a click clears it and no click keeps
            // it.
            if (!tax) ui::user::click(d["cbPotprihodiSePlakjaPD"]);
        });
        ui::user::click(win()["btnDodaj"]);
    }
};

TEST_F(SubTypes, WithoutIncomeTypesNoDialogOpens) {
    registers::POTPRIHODI();
    EXPECT_EQ(win().title(), "Подвидови на приходи");
    EXPECT_EQ(win().width(), 900);
    EXPECT_EQ(win().height(), 600);
    // The first and last zero widths hide the ID and the income-type ID columns.
    EXPECT_EQ(grid().widths, (std::vector<int>{0, 300, 55, 300, 55, 50, 50, 50, 0}));
    using J = ui::Justify;
    EXPECT_EQ(grid().justify, (std::vector<J>{J::Left, J::Left, J::Left, J::Left, J::Left, J::Right,
                                              J::Center, J::Center, J::Left}));
    // Index 6 is the seventh column, which shows the stored flag as "v" or blank.
    EXPECT_EQ(grid().headers.at(6), "ДДВ");
    ui::user::click(win()["btnIzmeni"]);  // the selection check comes first
    ui::user::click(win()["btnDodaj"]);
    // The boxes come in click order. The income-type check is reached only by Add, after the Edit
    // click has already been refused.
    EXPECT_EQ(boxes(),
              (std::vector<BoxRecord>{
                  {BoxKind::Info, "Грешка!!!", "Не постои ниту еден ред!"},
                  {BoxKind::Info, "Грешка!!!", "Табелата со видови на приходи е празна!!"}}));
}

// The defaults are combo position 1, percentage 0, flag ticked, status 1 and an empty code. '03'
// comes first although it was inserted second and is inactive.
TEST_F(SubTypes, ANewSubTypeStartsWithTheDefaultsAndTheLowestCode) {
    addIncomeTypes();
    registers::POTPRIHODI();
    // onActivate checks the dialog that the Insert key opens, which is the same dialog as Add.
    // Cancel leaves the table empty.
    ui::headless::screen().onActivate("frmPotprihodiChange", [](ui::Window& d) {
        EXPECT_EQ(d.width(), 900);
        EXPECT_EQ(d.height(), 340);
        EXPECT_EQ(d["cmdConfirm"].rect, (ui::Rect{30, 245, 100, 25}));
        EXPECT_EQ(d["cmdCancel"].rect, (ui::Rect{760, 245, 100, 25}));
        EXPECT_EQ(d["txtPotprihodiOpis"].kind(), ui::ControlKind::EditBox);
        EXPECT_EQ(d["txtPotprihodiProcentOdbitoci"].mask, "999");
        EXPECT_EQ(d["cbPotprihodiTipoviPrihodi"].items,
                  (std::vector<std::string>{"03-Закуп", "11-Авторски", "20-Хонорар"}));
        EXPECT_EQ(d["cbPotprihodiTipoviPrihodi"].value, 1);
        EXPECT_EQ(d["txtPotprihodiProcentOdbitoci"].number, 0);
        EXPECT_TRUE(d["cbPotprihodiSePlakjaPD"].checked);
        EXPECT_EQ(d["cbPotprihodiSePlakjaPD"].caption, "Се плаќа персонален данок");
        EXPECT_EQ(d["rgPotprihodiStatus"].value, 1);
        EXPECT_EQ(d["lblSimpleFormsStatus"].caption, "Статус:");
        EXPECT_EQ(d["txtPotprihodiSifra"].text, "");
        ui::user::click(d["cmdCancel"]);
    });
    ui::user::pressKey(win(), ui::kKeyInsert);
    EXPECT_TRUE(stored().empty());
}

TEST_F(SubTypes, AddListsTheJoinWithTheFlagAsVOrBlank) {
    addIncomeTypes();
    registers::POTPRIHODI();
    // Position 2 is '11', stored as TipoviPrihodiID 3 with SePlakjaPD 1. The next call's position
    // 1 is '03', stored as ID 2 with flag 0. The newline in the description is kept both in
    // storage and in the grid.
    add("101", "Авторски\nдоговор", 2, "25", true);
    add("1021", "Закуп на стан", 1, "0", false);
    EXPECT_EQ(stored(), (data::Rows{{"101", "Авторски\nдоговор", "25", "1", "1", "3"},
                                    {"1021", "Закуп на стан", "0", "0", "1", "2"}}));
    EXPECT_EQ(col(2), (std::vector<std::string>{"Авторски\nдоговор", "Закуп на стан"}));
    EXPECT_EQ(col(4), (std::vector<std::string>{"Авторски", "Закуп"}));
    EXPECT_EQ(col(5), (std::vector<std::string>{"11", "03"}));
    EXPECT_EQ(col(6), (std::vector<std::string>{"25", "0"}));
    EXPECT_EQ(col(7), (std::vector<std::string>{"v", " "}));
    EXPECT_EQ(col(8), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(col(9), (std::vector<std::string>{"3", "2"}));
    // A sub-type whose income type does not exist is not listed.
    exec("PRAGMA foreign_keys = OFF;");
    exec("INSERT INTO Potprihodi (Sifra, Opis, TipoviPrihodiID) VALUES ('9', 'сираче', 77)");
    exec("PRAGMA foreign_keys = ON;");
    registers::POTPRIHODIGETDATA();
    // After the reload the orphan row with code '9' is missing, so the list only shows sub-types
    // whose income type exists.
    EXPECT_EQ(col(3), (std::vector<std::string>{"101", "1021"}));
}

TEST_F(SubTypes, ThePercentageMustLieBetween0And100) {
    struct Case {
        const char* typed;
        bool stored;
    } cases[] = {{"100", true}, {"0", true}, {"101", false}, {"999", false}, {"-1", false}};
    addIncomeTypes();
    registers::POTPRIHODI();
    for (const Case& c : cases) {
        clearBoxes();
        // The code "1" is reused on every pass, and both accepted rows are stored, so this dialog
        // does not refuse a repeated code.
        auto fill = [&](ui::Window& d) {
            typeInto(d, "txtPotprihodiSifra", "1");
            typeInto(d, "txtPotprihodiOpis", c.typed);
            ui::user::typeNumber(d["txtPotprihodiProcentOdbitoci"], c.typed);
        };
        if (c.stored) {
            scriptDialog("frmPotprihodiChange", fill);
        } else {
            // After a refused confirm the dialog stays open. The second script then cancels it so
            // that the loop can continue.
            scriptDialog("frmPotprihodiChange", fill,
                         [](ui::Window& d) { ui::user::click(d["cmdCancel"]); });
        }
        ui::user::click(win()["btnDodaj"]);
        if (c.stored) {
            EXPECT_TRUE(boxes().empty()) << c.typed;
            // Index 2 is ProcentOdbitoci, which reads back as the same text that was typed.
            EXPECT_EQ(stored().back()[2], c.typed);
        } else {
            // The range message is a Plain box with an empty title, unlike the Info boxes titled
            // "Грешка!!!".
            EXPECT_EQ(
                boxes(),
                (std::vector<BoxRecord>{
                    {BoxKind::Plain, "", "Процентот за одбитоци мора да биде помеѓу 0 и 100!"}}))
                << c.typed;
        }
    }
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(SubTypes, RequiredCodeThenDescription) {
    struct Case {
        const char* code;
        const char* opis;
        const char* message;
    } cases[] = {{"", "", "Не е внесена шифрата!"}, {"1", "  ", "Не е внесен описот!"}};
    addIncomeTypes();
    registers::POTPRIHODI();
    for (const Case& c : cases) {
        clearBoxes();
        scriptDialog(
            "frmPotprihodiChange",
            [&](ui::Window& d) {
                typeInto(d, "txtPotprihodiSifra", c.code);
                typeInto(d, "txtPotprihodiOpis", c.opis);
                ui::user::typeNumber(d["txtPotprihodiProcentOdbitoci"], "500");  // checked last
            },
            [](ui::Window& d) { ui::user::click(d["cmdCancel"]); });
        ui::user::click(win()["btnDodaj"]);
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Plain, "", c.message}}));
    }
}

TEST_F(SubTypes, EditPreselectsTheIncomeTypeAndKeepsItWhenUntouched) {
    addIncomeTypes();
    registers::POTPRIHODI();
    // Position 3 is '20', stored as TipoviPrihodiID 1 with the flag cleared.
    add("101", "Авторски", 3, "25", false);
    ui::user::select(grid(), {1});
    ui::headless::screen().onActivate("frmPotprihodiChange", [](ui::Window& d) {
        EXPECT_EQ(d.title(), "Едитирај го записот");
        EXPECT_EQ(d["txtPotprihodiSifra"].text, "101");
        EXPECT_EQ(d["txtPotprihodiOpis"].text, "Авторски");
        // The combo is preset to the position of the stored income type. Leaving it untouched
        // keeps TipoviPrihodiID at 1 in the row checked below.
        EXPECT_EQ(d["cbPotprihodiTipoviPrihodi"].value, 3);  // 20-Хонорар
        EXPECT_EQ(d["txtPotprihodiProcentOdbitoci"].number, 25);
        EXPECT_FALSE(d["cbPotprihodiSePlakjaPD"].checked);
        ui::user::choose(d["rgPotprihodiStatus"], 2);
        ui::user::click(d["cbPotprihodiSePlakjaPD"]);
        ui::user::click(d["cmdConfirm"]);
    });
    ui::user::click(win()["btnIzmeni"]);
    // The status change to 2 and the ticked flag are stored, and the type and the percentage are
    // unchanged.
    EXPECT_EQ(stored(), (data::Rows{{"101", "Авторски", "25", "1", "2", "1"}}));
    EXPECT_EQ(col(7), (std::vector<std::string>{"v"}));
    EXPECT_EQ(col(8), (std::vector<std::string>{"2"}));
}

TEST_F(SubTypes, AStoreRefusedByTheForeignKeyKeepsTheDialogOpen) {
    addIncomeTypes();
    registers::POTPRIHODI();
    scriptDialog(
        "frmPotprihodiChange",
        [&](ui::Window& d) {
            typeInto(d, "txtPotprihodiSifra", "1");
            typeInto(d, "txtPotprihodiOpis", "опис");
            // The deleted type is ID 2, which the untouched default position 1 still points at.
            // The store is therefore refused by the foreign key.
            exec("DELETE FROM TipoviPrihodi WHERE Sifra = '03'");  // gone while the dialog shows
        },
        [&](ui::Window& d) {
            // The refused store shows one Stop box with the database error. The dialog stays open
            // with what was typed.
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
            EXPECT_NE(boxes()[0].text.find("FOREIGN KEY"), std::string::npos);
            EXPECT_EQ(d["txtPotprihodiOpis"].text, "опис");
            // Position 2 is '11', which still exists, so this confirm stores the row and releases
            // the dialog.
            ui::user::choose(d["cbPotprihodiTipoviPrihodi"], 2);
            ui::user::click(d["cmdConfirm"]);
            EXPECT_TRUE(d.released());
        });
    ui::user::click(win()["btnDodaj"]);
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(SubTypes, ASubTypeUsedByAPaymentItemIsNotDeleted) {
    addIncomeTypes();
    registers::POTPRIHODI();
    for (const char* c : {"1", "2", "3"}) add(c, std::string("подвид ") + c, 1, "0", true);
    exec("PRAGMA foreign_keys = OFF;");
    // Foreign keys are off so that the other references can use placeholder IDs. Only PotprihodiID
    // matters here: it is bound from the hidden ID column of grid row 2.
    exec(
        "INSERT INTO Transakcii (IznosBruto, IsplakjaciZiroSmetkiID, PrimaciZiroSmetkiID, "
        "TipoviPrihodiID, PotprihodiID, TipoviKalkulaciiID, TipoviPlacanjaID) VALUES (1, 1, 1, 1, ?, 1, 1)",
        {grid().cell(2, 1)});
    exec("PRAGMA foreign_keys = ON;");
    ui::user::select(grid(), {1, 2, 3});
    ui::user::click(win()["btnIzbrisi"]);
    // A selection that contains a referenced sub-type is refused as a whole, and none of the three
    // rows is deleted.
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{
                           {BoxKind::Info, "Грешка!!!",
                            "Некој од избраните подвидови на приходи не може да се брише, бидејќи "
                            "постои запис во други табели со таа шифра!"}}));
    EXPECT_EQ(stored().size(), 3u);
    ui::user::select(grid(), {3});
    // answerNext(true) answers yes to the confirmation question, which names the row's
    // description.
    answerNext(true);
    ui::user::click(win()["btnIzbrisi"]);
    EXPECT_EQ(boxes().back().text, "Дали навистина сакате да го избришете записот подвид 3 ?");
    EXPECT_EQ(col(3), (std::vector<std::string>{"1", "2"}));
    // After the delete the selection moves to row 2, which is now the last row.
    EXPECT_EQ(grid().selection, (std::vector<int>{2}));
}

}  // namespace
