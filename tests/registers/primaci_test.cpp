// The recipients register driven as a user drives it: the list with its municipality and VAT
// columns, the municipality combo of the dialog, the VAT check box and the required values.
#include "owners.h"

#include "registers/primaci.h"

using registertest::typeInto;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

// Fixture for the recipients register. stored reads the columns in the order the expectations
// compare them, with ID first and DDVObvrznik last.
class Recipients : public ownertest::OwnerTest {
protected:
    ui::Window& win() { return ui::window("frmPrimaci"); }
    ui::Control& grid() { return win()["grdPrimaci"]; }
    data::Rows stored() {
        return query(
            "SELECT ID, Ime, Prezime, Adresa, Mesto, OpstiniID, EMBG, DDVObvrznik FROM Primaci "
            "ORDER BY ID");
    }
};

// OpstiniID 77 has no municipality. The row is still listed, with blank municipality code and
// description columns. The sub-types list, by contrast, drops an orphan row.
TEST_F(Recipients, TheListShowsTheMunicipalityAndTheVatFlag) {
    exec(
        "INSERT INTO Primaci (Ime, Prezime, Adresa, Mesto, OpstiniID, EMBG, DDVObvrznik) VALUES "
        "('Без', 'Општина', '', '', 77, '4030000000003', 0)");
    registers::PRIMACI();
    EXPECT_EQ(win().title(), "Примачи (физички лица)");
    EXPECT_EQ(win().width(), 1000);
    // There are ten columns. The zero-width first and last columns hide the ID and OpstiniID, and
    // index 8 is the VAT flag.
    EXPECT_EQ(grid().widths, (std::vector<int>{0, 150, 180, 150, 130, 60, 140, 130, 50, 0}));
    EXPECT_EQ(grid().headers.at(8), "ДДВ");
    EXPECT_EQ(grid().justify, std::vector<ui::Justify>(10, ui::Justify::Left));
    EXPECT_EQ(grid().rows,
              (data::Rows{{"1", "Марко", "Марковски", "Улица 1", "Скопје", "001", "Скопје",
                           "4030000000001", " ", "1"},
                          {"2", "Јана", "Јановска", "", "Битола", "002", "Битола", "4030000000002",
                           "v", "2"},
                          {"3", "Без", "Општина", "", "", "", "", "4030000000003", " ", "77"}}));
}

TEST_F(Recipients, WithoutMunicipalitiesNoDialogOpens) {
    // Foreign keys are off because the recipients reference the municipalities being deleted.
    exec("PRAGMA foreign_keys = OFF;");
    exec("DELETE FROM Opstini");
    exec("PRAGMA foreign_keys = ON;");
    registers::PRIMACI();
    ui::user::click(win()["btnDodaj"]);
    ui::user::pressKey(win(), ui::kKeyInsert);
    // A row is selected so that Edit and the double-click reach the municipality check.
    ui::user::select(grid(), {1});
    ui::user::click(win()["btnIzmeni"]);
    ui::user::doubleClick(grid());
    const BoxRecord empty{BoxKind::Info, "Грешка!!!", "Табелата со општини е празна!!"};
    // Each of the four ways to open the dialog reports the empty municipality table, and the
    // dialog is never defined.
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>(4, empty)));
    EXPECT_FALSE(ui::isWindowDefined("frmPrimaciChange"));
    // A query of the municipalities that fails shows its error and nothing more.
    clearBoxes();
    // Renaming the table makes the municipality query fail, and Add reports that failure with one
    // Stop box.
    exec("ALTER TABLE Opstini RENAME TO Stari");
    ui::user::click(win()["btnDodaj"]);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
}

TEST_F(Recipients, ANewRecipientStartsWithTheFirstMunicipalityByDescription) {
    registers::PRIMACI();
    scriptDialog("frmPrimaciChange", [](ui::Window& d) {
        EXPECT_EQ(d.title(), "Додај нов запис");
        EXPECT_EQ(d["tabPrimaci"].items,
                  (std::vector<std::string>{"Општи податоци", "Трансакциски сметки"}));
        ui::Control& combo = d["cbPrimaciOpstini"];
        EXPECT_EQ(combo.kind(), ui::ControlKind::ComboBox);
        // Each entry is the description followed by the code, sorted by description, so position 1
        // is Битола.
        EXPECT_EQ(combo.items, (std::vector<std::string>{"Битола-002", "Охрид-003", "Скопје-001"}));
        EXPECT_EQ(combo.value, 1);
        EXPECT_EQ(combo.tooltip, "Општина на живеење на примачот (физичкото лице)");
        ui::Control& vat = d["cbPrimaciDDVObvrznik"];
        EXPECT_FALSE(vat.checked);
        EXPECT_EQ(vat.caption, "ДДВ обврзник");
        EXPECT_EQ(vat.rect.width, 300);
        EXPECT_EQ(vat.rect.col, d["txtPrimaciIme"].rect.col);
        EXPECT_EQ(d["txtPrimaciEMBG"].mask, "9999999999999");
        // The mask holds thirteen digits, and a new recipient starts with thirteen spaces.
        EXPECT_EQ(d["txtPrimaciEMBG"].text, std::string(13, ' '));
        EXPECT_EQ(d["lblPrimaciMestoObavezno"].caption, "*");
        EXPECT_EQ(d.find("lblPrimaciAdresaObavezno"), nullptr);
        EXPECT_EQ(d["lblPrimaciSmetkiNaOrganizacijata"].caption, "Трансакциски сметки на примачот");
        EXPECT_EQ(d["grdPrimaci2"].headers,
                  (std::vector<std::string>{"ID", "Трансакциска сметка"}));
        ui::user::showPage(d["tabPrimaci"], 2);
        // The account dialog's script is registered before the second page's Add click opens that
        // dialog.
        ui::headless::screen().onActivate("frmPrimaci2Change", [](ui::Window& a) {
            EXPECT_EQ(a["lblPrimaci2ZiroSmetka"].caption, "Трансакциска сметка:");
            EXPECT_EQ(a["txtPrimaci2ZiroSmetka"].tooltip, "Трансакциска сметка на примачот");
            ui::user::type(a["txtPrimaci2ZiroSmetka"], "300000000000001");
            ui::user::click(a["cmdConfirm"]);
        });
        ui::user::click(d["btnDodaj"]);
        ui::user::showPage(d["tabPrimaci"], 1);
        typeInto(d, "txtPrimaciIme", "Ана");
        typeInto(d, "txtPrimaciPrezime", "Петрова");
        ui::user::type(d["txtPrimaciEMBG"], "1503985");  // an empty place is accepted
        // Position 3 is Скопје, which is stored as OpstiniID 1.
        ui::user::choose(d["cbPrimaciOpstini"], 3);
        ui::user::click(d["cbPrimaciDDVObvrznik"]);
    });
    ui::user::click(win()["btnDodaj"]);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(stored().back(),
              (data::Row{"3", "Ана", "Петрова", "", "", "1", "1503985      ", "1"}));
    EXPECT_EQ(accounts(ownertest::recipients()).back(), (data::Row{"4", "3", "300000000000001"}));
    // Row 3, column 9 of the grid shows the ticked VAT flag as "v".
    EXPECT_EQ(grid().cell(3, 9), "v");
}

TEST_F(Recipients, MunicipalitiesAreListedInMacedonianAlphabeticalOrder) {
    // By bytes Ѓ, Ј and Љ lie below А: the combo would open on Ѓорче Петров.
    exec("DELETE FROM Opstini");
    exec(
        "INSERT INTO Opstini (Sifra, Opis, Status) VALUES ('004', 'Ѓорче Петров', 1), "
        "('005', 'Јегуновце', 1), ('006', 'Љубојно', 1), ('007', 'Аеродром', 1), "
        "('008', 'Бутел', 1), ('009', 'Гази Баба', 1), ('010', 'Дебар', 1), "
        "('011', 'Липково', 1), ('012', 'Илинден', 1), ('013', 'Ежово', 1)");
    // This snapshot shows that sorting for the combo leaves the stored municipalities unchanged.
    const data::Rows before = query("SELECT ID, Sifra, Opis FROM Opstini ORDER BY ID");
    registers::PRIMACI();
    scriptDialog("frmPrimaciChange", [](ui::Window& d) {
        ui::Control& combo = d["cbPrimaciOpstini"];
        // Ѓ comes after Д, Ј after И and Љ after Л, so the combo opens on Аеродром.
        EXPECT_EQ(combo.items,
                  (std::vector<std::string>{
                      "Аеродром-007", "Бутел-008", "Гази Баба-009", "Дебар-010", "Ѓорче Петров-004",
                      "Ежово-013", "Илинден-012", "Јегуновце-005", "Липково-011", "Љубојно-006"}));
        EXPECT_EQ(combo.value, 1);
        ui::user::click(d["cmdCancel"]);
    });
    ui::user::click(win()["btnDodaj"]);
    EXPECT_EQ(query("SELECT ID, Sifra, Opis FROM Opstini ORDER BY ID"), before);
}

TEST_F(Recipients, AnEditShowsTheListedRowAndAnUnknownMunicipalityBecomesTheFirst) {
    // 77 matches no municipality, and the short EMBG '0101' shows how a stored value is padded in
    // the dialog.
    exec("UPDATE Primaci SET OpstiniID = 77, EMBG = '0101' WHERE ID = 2");
    registers::PRIMACI();
    ui::user::select(grid(), {2});
    scriptDialog("frmPrimaciChange", [](ui::Window& d) {
        EXPECT_EQ(d.title(), "Едитирај го записот");
        EXPECT_EQ(d["txtPrimaciIme"].text, "Јана");
        EXPECT_EQ(d["txtPrimaciPrezime"].text, "Јановска");
        EXPECT_EQ(d["txtPrimaciMesto"].text, "Битола");
        EXPECT_EQ(d["txtPrimaciEMBG"].text, "0101         ");
        EXPECT_TRUE(d["cbPrimaciDDVObvrznik"].checked);
        // An unknown OpstiniID falls back to position 1. Confirming without a change then stores
        // Битола's ID 2.
        EXPECT_EQ(d["cbPrimaciOpstini"].value, 1);  // Битола, first by description
        // The accounts grid lists only the accounts of the recipient being edited.
        EXPECT_EQ(d["grdPrimaci2"].rows, (data::Rows{{"3", "200000000000003"}}));
    });
    ui::user::click(win()["btnIzmeni"]);
    EXPECT_EQ(stored()[1],
              (data::Row{"2", "Јана", "Јановска", "", "Битола", "2", "0101         ", "1"}));
    // A known municipality is shown chosen, and an unchanged edit keeps the flags.
    ui::user::select(grid(), {1});
    scriptDialog("frmPrimaciChange", [](ui::Window& d) {
        EXPECT_EQ(d["cbPrimaciOpstini"].value, 3);  // Скопје
        EXPECT_FALSE(d["cbPrimaciDDVObvrznik"].checked);
    });
    ui::user::click(win()["btnIzmeni"]);
    // The unchanged edit keeps Марко's address, OpstiniID 1 and the VAT flag 0.
    EXPECT_EQ(stored()[0], (data::Row{"1", "Марко", "Марковски", "Улица 1", "Скопје", "1",
                                      "4030000000001", "0"}));
    // The grid reload shows each row's own VAT flag in column 9.
    EXPECT_EQ(grid().cell(1, 9), " ");
    EXPECT_EQ(grid().cell(2, 9), "v");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Recipients, TheFirstMissingRequiredValueIsReported) {
    struct Case {
        const char* ime;
        const char* prezime;
        const char* embg;
        const char* message;
    } cases[] = {
        {" ", "", "", "Не е внесено името на физичкото лице!"},
        {"Ана", "", "", "Не е внесено презимето на физичкото лице!"},
        {"Ана", "Петрова", "             ", "Не е внесен матичниот број (ЕМБГ)!"},
    };
    registers::PRIMACI();
    for (const Case& c : cases) {
        clearBoxes();
        scriptDialog(
            "frmPrimaciChange",
            [&](ui::Window& d) {
                typeInto(d, "txtPrimaciIme", c.ime);
                typeInto(d, "txtPrimaciPrezime", c.prezime);
                typeInto(d, "txtPrimaciEMBG", c.embg);
            },
            [](ui::Window& d) { ui::user::click(d["cmdCancel"]); });
        ui::user::click(win()["btnDodaj"]);
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", c.message}}));
    }
    // Every case was cancelled, so only the two recipients that were already stored remain.
    EXPECT_EQ(stored().size(), 2u);
}

}  // namespace
