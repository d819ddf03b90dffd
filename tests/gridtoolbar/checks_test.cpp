// The checks before an edit and a delete, and the shared delete, on a real database.
#include "gridtoolbar/checks.h"
#include "gridtoolbar/toolbar.h"
#include "schemacheck.h"
#include "shell/base/catalogue.h"
#include "testsupport.h"
#include "ui/toolkit.h"

using namespace gridtoolbar;
using ui::BoxKind;
using Box = ui::headless::BoxRecord;

namespace {

// The title of every Info box these checks raise. The tests compare boxes as whole records, so
// kind, title and text must all match.
const std::string kError = "Грешка!!!";

// Each test starts on a database with every table created. It holds ten payers inserted in order,
// "Пример 1" to "Пример 10", loaded into the grid sorted by ID, with no boxes recorded.
class Checks : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The catalogue is filled before any shell::TXT lookup, including the refusal text that
        // guard passes.
        shell::FILLCATALOGUE("MK", "1.0");
        testsupport::createAllTables(data::DB);
        // The toolkit is reset both here and in TearDown, so no window or box carries over between
        // tests.
        ui::resetToolkit();
        win = &ui::defineWindow({.name = "frmIsplakjaci", .rect = {0, 0, 600, 400}});
        g = &win->addGrid("grdIsplakjaci", {0, 40, 590, 260}, {"ID", "Назив"}, {0, 200});
        st = newGridState({"ID", "Назив"});
        ui::activate(*win);
        // Tax numbers are built as "40300000000" followed by 10 + i, so payer 1 gets 4030000000011
        // and payer 10 gets 4030000000020.
        for (int i = 1; i <= 10; ++i)
            exec("INSERT INTO Isplakjaci (Naziv, DanocenBroj) VALUES (?, ?)",
                 {"Пример " + std::to_string(i), "40300000000" + std::to_string(10 + i)});
        reload();
        // Cleared after the load, so later size checks count only the boxes a test's own calls
        // raise.
        clearBoxes();
    }
    void TearDown() override {
        ui::resetToolkit();
        DbTest::TearDown();
    }
    // Rereads the table into both the grid and its state. Tests call it after a delete so that
    // selectAfterDelete works on the rows that remain.
    void reload() { LOADGRID(*g, *st, query("SELECT ID, Naziv FROM Isplakjaci ORDER BY ID")); }
    int payers() { return std::stoi(query("SELECT COUNT(*) FROM Isplakjaci")[0][0]); }
    // The delete check against bank accounts: any selected payer whose ID appears in
    // IsplakjaciZiroSmetki.IsplakjaciID refuses it.
    bool guard() {
        return PROVERIPREDBRISENJE("IsplakjaciZiroSmetki", *g, *st, "IsplakjaciID",
                                   shell::TXT("CPORNEBRISEISPLAKJACPOSTOIZIRO"));
    }

    ui::Window* win = nullptr;
    ui::Control* g = nullptr;
    GridStatePtr st;
};

// With newRow set, the check passes whatever the row count or selection, and shows no box.
// Otherwise only exactly one selected row passes; every other case gives one Info box.
TEST_F(Checks, CheckBeforeChange) {
    struct Case {
        bool newRow;
        int rows;
        std::vector<int> selection;
        bool result;
        const char* message;
    } cases[] = {
        {true, 0, {}, true, nullptr},
        {true, 10, {2, 3}, true, nullptr},
        {false, 0, {}, false, "Не постои ниту еден ред!"},
        {false, 10, {}, false, "Ниту еден ред не е селектиран!"},
        {false, 10, {2, 3}, false, "Селектирани се повеќе редови!"},
        {false, 10, {4}, true, nullptr},
    };
    for (const auto& c : cases) {
        // Cleared per case, so the expected single box belongs to this case alone.
        clearBoxes();
        g->setSelection(c.selection);
        EXPECT_EQ(PROVERIGRID(c.newRow, c.rows, *g), c.result);
        if (c.message) {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0], (Box{BoxKind::Info, kError, c.message}));
        } else {
            EXPECT_TRUE(boxes().empty());
        }
    }
}

// Selections are 1-based grid rows, and with rows ordered by ID, row n holds payer n. Referencing
// payer 5 therefore fails {3, 4, 5} but lets {3, 4} pass. An empty selection passes without a box.
// The check itself never deletes.
TEST_F(Checks, DeleteCheckRefusesWhenAnySelectedRowIsReferenced) {
    exec(
        "INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (5, '300000000000005')");
    g->setSelection({3, 4, 5});
    EXPECT_FALSE(guard());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, kError);
    EXPECT_EQ(boxes()[0].text, shell::TXT("CPORNEBRISEISPLAKJACPOSTOIZIRO"));
    clearBoxes();
    g->setSelection({3, 4});
    EXPECT_TRUE(guard());
    g->setSelection({});
    EXPECT_TRUE(guard());
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(payers(), 10);
}

// Dropping the table makes the check's query fail. That refuses the delete with a Stop box rather
// than an Info box.
TEST_F(Checks, AFailedCheckQueryRefusesTheDelete) {
    exec("DROP TABLE Transakcii");
    g->setSelection({1});
    EXPECT_FALSE(PROVERIPREDBRISENJE("Transakcii", *g, *st, "PotprihodiID", "x"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
}

// Table names carrying extra SQL are refused without any box, and no payer is removed.
TEST_F(Checks, OnlyTheProgramsOwnTablesAndColumnsReachAStatement) {
    g->setSelection({1});
    EXPECT_FALSE(PROVERIPREDBRISENJE("Isplakjaci; DROP TABLE Isplakjaci", *g, *st, "ID", "x"));
    EXPECT_EQ(TABLEDELETE("Isplakjaci WHERE 1 --", *g, *st), std::nullopt);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(payers(), 10);
}

// A declined question still returns 4, the row to select afterwards, but deletes nothing. After
// the delete is confirmed and the grid reloaded, row 4 holds payer 5.
TEST_F(Checks, DeleteOneRowAsksWithItsSecondCell) {
    g->setSelection({4});
    answerNext(false);
    EXPECT_EQ(TABLEDELETE("Isplakjaci", *g, *st), 4);
    EXPECT_EQ(payers(), 10);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0], (Box{BoxKind::YesNo, "",
                               "Дали навистина сакате да го избришете записот Пример 4 ?"}));
    answerNext(true);
    EXPECT_EQ(TABLEDELETE("Isplakjaci", *g, *st), 4);
    EXPECT_EQ(payers(), 9);
    reload();
    selectAfterDelete(*g, 4);
    EXPECT_EQ(g->cell(g->selection.at(0), 2), "Пример 5");  // the row that took its place
}

// Unlike a single row, a declined question for several rows returns nullopt. A confirmed one
// returns 2, the row just above the block starting at 3.
TEST_F(Checks, DeleteSeveralRowsSelectsTheRowAboveTheBlock) {
    g->setSelection({3, 4, 5});
    answerNext(false);
    EXPECT_EQ(TABLEDELETE("Isplakjaci", *g, *st), std::nullopt);
    EXPECT_EQ(payers(), 10);
    answerNext(true);
    EXPECT_EQ(TABLEDELETE("Isplakjaci", *g, *st), 2);
    EXPECT_EQ(payers(), 7);
    EXPECT_EQ(boxes().back().text,
              "Дали навистина сакате да ги избришете сите селектирани редови ?");
    reload();
    selectAfterDelete(*g, 2);
    EXPECT_EQ(g->cell(g->selection.at(0), 2), "Пример 2");
}

// Rows 1 and 3 are deleted while row 2 raises a Stop box after the question. The return value 0 is
// the row above the block, and selectAfterDelete turns it into row 1.
TEST_F(Checks, DeleteGoesOnPastARefusedRow) {
    exec(
        "INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (2, '300000000000002')");
    g->setSelection({1, 2, 3});
    answerNext(true);
    EXPECT_EQ(TABLEDELETE("Isplakjaci", *g, *st), 0);
    EXPECT_EQ(payers(), 8);  // rows 1 and 3 went, row 2 is still referenced
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].kind, BoxKind::Stop);
    reload();
    selectAfterDelete(*g, 0);
    EXPECT_EQ(g->selection, (std::vector<int>{1}));
}

// With nothing selected, no question is asked. Only the Info box appears.
TEST_F(Checks, DeleteWithNothingSelected) {
    EXPECT_EQ(TABLEDELETE("Isplakjaci", *g, *st), std::nullopt);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0], (Box{BoxKind::Info, kError, "Ниту еден ред не е селектиран!"}));
}

}  // namespace
