// The register pattern's variation points that the landed registers leave unused, shown on a
// small register of the tests' own: items of a group, chosen in a combo box above the grid,
// with big buttons of 24-pixel pictures, a refusal to open while no group exists, and a
// dialog whose required fields are reported in titled information boxes.
#include "registerfixture.h"

#include "registers/register.h"
#include "shell/base/catalogue.h"

#include <algorithm>

using registertest::typeInto;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

constexpr const char* kWindow = "frmStavki";
constexpr const char* kDialog = "frmStavkiChange";

// The window's state beyond the pattern's: the groups behind the combo and the one shown.
struct StavkiState : registers::RegisterState {
    data::Rows groups;    // ID, name
    std::string groupID;  // the group whose items are listed
};

void STAVKIGETDATA(const std::string& groupID);
void STAVKICHANGE(bool newRow);
void STAVKIDELETE();
void STAVKIFORMRESIZE();

registers::RegisterForm itemsForm() {
    return {.window = kWindow,
            .title = "Ставки",
            .width = 1330,
            .height = 600,
            .createStatements = {"CREATE TABLE IF NOT EXISTS Stavki (ID INTEGER NOT NULL PRIMARY "
                                 "KEY AUTOINCREMENT, GrupaID INTEGER NOT NULL, Naziv TEXT, "
                                 "Sediste TEXT)"},
            .grid = "grdStavki",
            .headers = {"ID", "Назив", "Седиште"},
            .widths = {0, 200, 150},
            .justify = {},
            .buttonRowFromBottom = 98,
            .buttons = {registers::ListButton{30, 115, 35}, registers::ListButton{180, 105, 35},
                        registers::ListButton{780, 105, 35}},
            .pictureSize = 24};
}

// Entry: refuses while the table of groups (made by the test, not here) has no row.
void STAVKI() {
    if (registers::registerOpen(kWindow)) return;
    auto st = std::make_shared<StavkiState>(
        StavkiState{registers::newRegisterState(itemsForm()), {}, {}});
    registers::RegisterHooks hooks;
    hooks.ready = [st] {
        auto groups = registers::neededRows("SELECT ID, Naziv FROM Grupi ORDER BY Naziv",
                                            "CPORISPLAKJACNEPOSTOI");
        if (!groups) return false;
        st->groups = std::move(*groups);
        st->groupID = st->groups.front()[0];
        return true;
    };
    hooks.beforeGrid = [st](ui::Window& w) {
        w.addLabel("lblStavkiGrupa", {10, 10, 90, 20}, shell::TXT("CVALUELBLISPLAKJAC"));
        ui::Control& combo = w.add(ui::ControlKind::ComboBox, "cbStavkiGrupa", {110, 10, 300, 20});
        for (const data::Row& g : st->groups) combo.items.push_back(g[1]);
        combo.value = 1;
        combo.onChange = [&combo, st] {
            STAVKIGETDATA(st->groups[static_cast<std::size_t>(combo.value - 1)][0]);
        };
    };
    registers::openRegister(st,
                            {.load = [st] { STAVKIGETDATA(st->groupID); },
                             .add = [] { STAVKICHANGE(true); },
                             .edit = [] { STAVKICHANGE(false); },
                             .remove = STAVKIDELETE,
                             .resize = STAVKIFORMRESIZE},
                            hooks);
}

void STAVKIGETDATA(const std::string& groupID) {
    auto [w, st] = registers::findRegister<StavkiState>(kWindow);
    if (!w) return;
    st->groupID = groupID;
    auto rows = data::SQLTABLE(
        data::DB, "SELECT ID, Naziv, Sediste FROM Stavki WHERE GrupaID = ? ORDER BY ID", {groupID});
    if (!rows) return;
    registers::fillRegister(*w, *st, std::move(*rows));
    STAVKIFORMRESIZE();
}

void STAVKISAVE(bool newRow) {
    ui::Window* dlg = ui::findWindow(kDialog);
    auto [w, st] = registers::findRegister<StavkiState>(kWindow);
    if (!dlg || !w) return;
    const std::string naziv = (*dlg)["txtStavkiNaziv"].text;
    const std::string sediste = (*dlg)["txtStavkiSediste"].text;
    if (!registers::requireFieldsTitled(
            *dlg, "CPORGRESKA",
            {{"txtStavkiNaziv", "CPORPRAZENNAZIV"}, {"txtStavkiSediste", "CPORPRAZENSEDISTE"}}))
        return;
    const std::string mid = dlg->state<registers::ChangeTarget>().MID;
    bool stored =
        newRow ? data::MISCSQL1(data::DB,
                                "INSERT INTO Stavki (GrupaID, Naziv, Sediste) VALUES (?, ?, ?)",
                                {st->groupID, naziv, sediste})
               : data::MISCSQL1(data::DB, "UPDATE Stavki SET Naziv = ?, Sediste = ? WHERE ID = ?",
                                {naziv, sediste, mid});
    const std::string group = st->groupID;
    registers::finishSave(kDialog, stored, [group] { STAVKIGETDATA(group); });
}

void STAVKICHANGE(bool newRow) {
    auto [w, st] = registers::findRegister<StavkiState>(kWindow);
    if (!w) return;
    ui::Control& grid = registers::registerGrid(*w, *st);
    auto target = registers::beginChange(newRow, grid);
    if (!target) return;
    const int W = 800, H = 500;
    ui::Window& dlg = registers::defineChangeDialog(kDialog, newRow, W, H);
    dlg.setState(std::make_shared<registers::ChangeTarget>(*target));
    ui::Control& naziv = dlg.addTextBox("txtStavkiNaziv", {150, 20, 250, 20});
    ui::Control& sediste = dlg.addTextBox("txtStavkiSediste", {150, 50, 250, 20});
    if (!newRow) {
        naziv.text = grid.cell(target->LINENO, 2);
        sediste.text = grid.cell(target->LINENO, 3);
    }
    registers::addConfirmCancel(dlg, {30, H - 95}, {W - 140, H - 95},
                                [newRow] { STAVKISAVE(newRow); });
    registers::showDialog(dlg);
}

void STAVKIDELETE() {
    auto [w, st] = registers::findRegister<StavkiState>(kWindow);
    if (!w) return;
    const std::string group = st->groupID;
    registers::deleteSelected(*w, *st, "Stavki", std::nullopt, [group] { STAVKIGETDATA(group); });
}

void STAVKIFORMRESIZE() {
    auto [w, st] = registers::findRegister<StavkiState>(kWindow);
    if (!w) return;
    registers::resizeRegister(*w, *st);
}

class Pattern : public registertest::RegisterTest {
protected:
    // The groups, and the items' table ahead of the window's own creation of it.
    void addGroups() {
        exec(itemsForm().createStatements.front());
        exec("CREATE TABLE Grupi (ID INTEGER PRIMARY KEY, Naziv TEXT)");
        exec("INSERT INTO Grupi (ID, Naziv) VALUES (7, 'Втора'), (3, 'Прва')");
    }
    ui::Window& win() { return ui::window(kWindow); }
    std::vector<std::string> names() { return column(kWindow, "grdStavki", 2); }
};

TEST_F(Pattern, ARefusalBeforeTheWindowComesAfterTheTablesAndDefinesNoWindow) {
    // No group table at all: its query fails, the database's box is the only one.
    STAVKI();
    EXPECT_FALSE(ui::isWindowDefined(kWindow));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
    EXPECT_NE(boxes()[0].text.find("no such table: Grupi"), std::string::npos);
    EXPECT_EQ(query("SELECT name FROM sqlite_master WHERE name = 'Stavki'").size(), 1u);
    EXPECT_FALSE(ui::headless::screen().waitShowing());

    // An empty group table: the refusal's own message, titled, and still no window.
    clearBoxes();
    exec("CREATE TABLE Grupi (ID INTEGER PRIMARY KEY, Naziv TEXT)");
    STAVKI();
    EXPECT_FALSE(ui::isWindowDefined(kWindow));
    EXPECT_EQ(
        boxes(),
        (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", "Не постои ниту еден исплаќач!"}}));
    EXPECT_TRUE(ui::headless::screen().shownWindows().empty());

    // With a group the window opens, showing the first group by name.
    clearBoxes();
    exec("INSERT INTO Grupi (ID, Naziv) VALUES (7, 'Втора'), (3, 'Прва')");
    exec("INSERT INTO Stavki (GrupaID, Naziv, Sediste) VALUES (3, 'а', 'x'), (7, 'б', 'y')");
    STAVKI();
    ASSERT_TRUE(ui::isWindowDefined(kWindow));
    EXPECT_EQ(win()["cbStavkiGrupa"].items, (std::vector<std::string>{"Втора", "Прва"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"б"}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Pattern, ControlsAboveTheGridComeFirstInTheFocusOrderAndDriveTheList) {
    addGroups();
    exec(
        "INSERT INTO Stavki (GrupaID, Naziv, Sediste) VALUES (3, 'а', 'x'), (7, 'б', 'y'), "
        "(3, 'в', 'z')");
    STAVKI();
    ui::Window& w = win();
    std::vector<std::string> order;
    for (const auto& c : w.controls()) order.push_back(c->name());
    ASSERT_GE(order.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 6),
              (std::vector<std::string>{"lblStavkiGrupa", "cbStavkiGrupa", "grdStavki", "btnDodaj",
                                        "btnIzmeni", "btnIzbrisi"}));
    // Tab from the combo reaches the grid, then the buttons; the label takes no focus.
    EXPECT_EQ(w.nextFocusable(nullptr), &w["cbStavkiGrupa"]);
    ui::user::focus(w["cbStavkiGrupa"]);
    const char* next[] = {"grdStavki", "btnDodaj", "btnIzmeni", "btnIzbrisi"};
    for (const char* name : next) {
        ui::user::pressKey(w, ui::kKeyTab);
        EXPECT_EQ(w.focus(), w.find(name)) << name;
    }

    EXPECT_EQ(names(), (std::vector<std::string>{"б"}));
    ui::user::choose(w["cbStavkiGrupa"], 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"а", "в"}));

    // The add dialog stores the item under the group shown, and the list reloads that group.
    scriptDialog(kDialog, [](ui::Window& d) {
        typeInto(d, "txtStavkiNaziv", "г");
        typeInto(d, "txtStavkiSediste", "Скопје");
    });
    ui::user::pressKey(w, ui::kKeyInsert);
    EXPECT_EQ(names(), (std::vector<std::string>{"а", "в", "г"}));
    EXPECT_EQ(query("SELECT GrupaID FROM Stavki WHERE Naziv = 'г'"), (data::Rows{{"3"}}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Pattern, BigButtonsWithTwentyFourPixelPicturesKeepTheirPlacesOnResize) {
    addGroups();
    STAVKI();
    ui::Window& w = win();
    struct Button {
        const char* name;
        const char* picture;
        const char* caption;
        const char* tooltip;
        int col, width;
    } buttons[] = {
        {"btnDodaj", "img24Add", "&Додај нов", "Додај нов ред", 30, 115},
        {"btnIzmeni", "img24Edit", "&Измени", "Измени го одбраниот ред", 180, 105},
        {"btnIzbrisi", "img24Delete", "Из&бриши", "Избриши го одбраниот ред", 780, 105},
    };
    auto placed = [&](int W, int H) {
        EXPECT_EQ(w["grdStavki"].rect, (ui::Rect{0, 40, W - 10, H - 140}));
        for (const Button& b : buttons)
            EXPECT_EQ(w[b.name].rect, (ui::Rect{b.col, H - 98, b.width, 35})) << b.name << " " << W;
    };
    placed(1330, 600);
    ui::user::resize(w, 900, 450);
    placed(900, 450);
    for (const Button& b : buttons) {
        EXPECT_EQ(w[b.name].picture, b.picture);
        EXPECT_EQ(w[b.name].caption, b.caption);
        EXPECT_EQ(w[b.name].tooltip, b.tooltip);
    }
    EXPECT_EQ(w["lblStavkiGrupa"].rect,
              (ui::Rect{10, 10, 90, 20}));  // the pattern moves only its own
}

TEST_F(Pattern, TitledRequiredFieldsStopAtTheFirstMissingOneAndKeepTheDialogOpen) {
    struct Case {
        const char* naziv;
        const char* sediste;
        const char* message;
        const char* focus;  // the box the refusal names
    } cases[] = {
        {"", "Скопје", "Не е внесено името!", "txtStavkiNaziv"},
        {"   ", "", "Не е внесено името!", "txtStavkiNaziv"},
        {"Фирма", "", "Не е внесено седиштето!", "txtStavkiSediste"},
        {"Фирма", " \t ", "Не е внесено седиштето!", "txtStavkiSediste"},
    };
    addGroups();
    STAVKI();
    for (const Case& c : cases) {
        clearBoxes();
        scriptDialog(
            kDialog,
            [&](ui::Window& d) {
                typeInto(d, "txtStavkiNaziv", c.naziv);
                typeInto(d, "txtStavkiSediste", c.sediste);
            },
            [&](ui::Window& d) {
                EXPECT_EQ(d["txtStavkiNaziv"].text, c.naziv);
                EXPECT_EQ(d["txtStavkiSediste"].text, c.sediste);
                // The focus is in the box to correct, not on the button pressed.
                ASSERT_NE(d.focus(), nullptr);
                EXPECT_EQ(d.focus()->name(), c.focus);
                ui::user::click(d["cmdCancel"]);
            });
        ui::user::click(win()["btnDodaj"]);
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", c.message}}))
            << c.naziv << "|" << c.sediste;
    }
    EXPECT_TRUE(query("SELECT ID FROM Stavki").empty());
}

TEST_F(Pattern, HandlersFindOnlyTheirOwnOpenWindow) {
    // Not open: every handler returns without a box or a statement.
    const int changes = totalChanges();
    STAVKIGETDATA("3");
    STAVKICHANGE(true);
    STAVKIDELETE();
    STAVKIFORMRESIZE();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(totalChanges(), changes);

    // A window of that name without a register's state is not taken for the register.
    ui::Window& other = ui::defineWindow({.name = kWindow, .title = "друг"});
    auto [w, st] = registers::findRegister<StavkiState>(kWindow);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(st, nullptr);
    ui::release(other.name());

    addGroups();
    STAVKI();
    auto [w2, st2] = registers::findRegister<StavkiState>(kWindow);
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(st2->groupID, "7");
    EXPECT_EQ(st2->form.grid, "grdStavki");
    STAVKI();  // a second opening changes nothing
    EXPECT_EQ(registers::findRegister<StavkiState>(kWindow).second, st2);
}

}  // namespace
