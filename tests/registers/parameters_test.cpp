// The parameters: loaded at start-up, shown and changed by the parameters dialog, kept across a
// restart of the program.
#include "registerfixture.h"

#include "registers/parameters.h"

using registertest::typeInto;
using ui::BoxKind;

namespace {

// Each helper drives the parameters dialog through the headless screen: `dialog` arms a callback
// and then opens the window, `shown` and `save` are built on it, and `restart` and `table` check
// what outlasts the session.
class Parameters : public registertest::RegisterTest {
protected:
    // Opens the dialog, hands it to act, which must close it.
    void dialog(std::function<void(ui::Window&)> act) {
        // The callback is registered before `PARAMETRI` runs, so it is already waiting when the
        // window named `frmParametri` is activated.
        ui::headless::screen().onActivate("frmParametri", std::move(act));
        registers::PARAMETRI();
    }
    // The dialog's two boxes as it opens.
    std::pair<long long, long long> shown() {
        std::pair<long long, long long> values;
        dialog([&](ui::Window& d) {
            // Both numbers are read before Cancel is clicked, so they are what the dialog loaded,
            // untouched by any typing.
            values = {d["txtParametriProcentZaPD"].number, d["txtParametriProcentZaDDV"].number};
            ui::user::click(d["cmdCancel"]);
        });
        return values;
    }
    void save(const std::string& pd, const std::string& ddv) {
        dialog([&](ui::Window& d) {
            ui::user::typeNumber(d["txtParametriProcentZaPD"], pd);
            ui::user::typeNumber(d["txtParametriProcentZaDDV"], ddv);
            ui::user::click(d["cmdConfirm"]);
            // `released()` is true only once the confirm's save succeeded and the dialog closed;
            // the refused-save test expects false here.
            EXPECT_TRUE(d.released());
        });
    }
    // Closes the database file and opens it again, as a new start of the program does.
    void restart() {
        reopenDatabase();
        // Both globals are set to -1 first, so any value found after the restart must have been
        // read from the reopened file by `PARAMETRIGETDATA`, not left over from the session.
        registers::MPROCENTZAPD = registers::MPROCENTZADDV = -1;
        registers::PARAMETRIGETDATA();
    }
    // Rows are ordered by ID, so a table of several rows compares in insertion order.
    data::Rows table() {
        return query("SELECT ProcentZaPD, ProcentZaDDV FROM Parametri ORDER BY ID");
    }
};

// On a fresh database, loading leaves a `Parametri` table with the columns ID, ProcentZaPD and
// ProcentZaDDV and one row of 10 and 18, which the dialog then shows in its fixed layout.
TEST_F(Parameters, ANewDatabaseStartsWith10And18) {
    registers::PARAMETRIGETDATA();
    EXPECT_EQ(table(), (data::Rows{{"10", "18"}}));
    EXPECT_EQ(query("SELECT name FROM pragma_table_info('Parametri') ORDER BY cid"),
              (data::Rows{{"ID"}, {"ProcentZaPD"}, {"ProcentZaDDV"}}));
    dialog([](ui::Window& d) {
        EXPECT_EQ(d.title(), "Општи податоци за апликацијата");
        EXPECT_EQ(d.width(), 500);
        EXPECT_EQ(d.height(), 340);
        EXPECT_TRUE(d.spec().closeBox);
        EXPECT_EQ(d["lblParametriProcentZaPD"].caption, "Процент за персонален данок:");
        EXPECT_EQ(d["txtParametriProcentZaPD"].rect, (ui::Rect{230, 80, 50, 20}));
        EXPECT_EQ(d["txtParametriProcentZaDDV"].rect, (ui::Rect{230, 120, 50, 20}));
        EXPECT_EQ(d["txtParametriProcentZaDDV"].tooltip, "Процент за пресметка на ДДВ");
        EXPECT_EQ(d["cmdConfirm"].rect, (ui::Rect{100, 265, 100, 25}));
        EXPECT_EQ(d["cmdCancel"].rect, (ui::Rect{300, 265, 100, 25}));
        EXPECT_EQ(d["txtParametriProcentZaPD"].number, 10);
        EXPECT_EQ(d["txtParametriProcentZaDDV"].number, 18);
        ui::user::closeBox(d);
    });
    // Exactly one wait message, the loading one, is shown over the whole test.
    EXPECT_EQ(ui::headless::screen().waits(),
              (std::vector<std::string>{"Се преземаат податоците од базата ..."}));
}

TEST_F(Parameters, SavedValuesShowAgainAndSurviveARestart) {
    registers::PARAMETRIGETDATA();
    save("12", "20");
    EXPECT_EQ(registers::MPROCENTZAPD, 12);
    EXPECT_EQ(registers::MPROCENTZADDV, 20);
    EXPECT_EQ(table(), (data::Rows{{"12", "20"}}));
    EXPECT_EQ(shown(), (std::pair<long long, long long>{12, 20}));
    restart();
    EXPECT_EQ(registers::MPROCENTZAPD, 12);
    EXPECT_EQ(registers::MPROCENTZADDV, 20);
    EXPECT_EQ(shown(), (std::pair<long long, long long>{12, 20}));
    save("", "18");  // an emptied box saves 0; nothing is validated
    EXPECT_EQ(table(), (data::Rows{{"0", "18"}}));
    // None of the saves, including the one with an empty box, raised a message box.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Parameters, CancelAndTheCloseBoxStoreNothing) {
    registers::PARAMETRIGETDATA();
    // Both ways of leaving without confirming are tried on the same database, each after typing
    // 55, and the stored row and the global must stay 10 after each.
    for (const char* how : {"cmdCancel", "close box"}) {
        dialog([how](ui::Window& d) {
            ui::user::typeNumber(d["txtParametriProcentZaPD"], "55");
            if (std::string(how) == "cmdCancel")
                ui::user::click(d["cmdCancel"]);
            else
                ui::user::closeBox(d);
        });
        EXPECT_EQ(table(), (data::Rows{{"10", "18"}})) << how;
        EXPECT_EQ(registers::MPROCENTZAPD, 10) << how;
    }
}

// With two rows present, the first by ID (7, 5) is read, while a save writes its values into every
// row.
TEST_F(Parameters, SeveralRowsTheFirstIsReadAndEveryOneWritten) {
    exec(
        "CREATE TABLE Parametri ( ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, ProcentZaPD "
        "NUMERIC(2, 0), ProcentZaDDV NUMERIC(2, 0))");
    exec("INSERT INTO Parametri (ProcentZaPD, ProcentZaDDV) VALUES (7, 5), (9, 9)");
    registers::PARAMETRIGETDATA();
    EXPECT_EQ(registers::MPROCENTZAPD, 7);
    EXPECT_EQ(registers::MPROCENTZADDV, 5);
    save("11", "19");
    EXPECT_EQ(table(), (data::Rows{{"11", "19"}, {"11", "19"}}));
}

TEST_F(Parameters, ARefusedSaveKeepsTheDialogOpenWithWhatWasTyped) {
    registers::PARAMETRIGETDATA();
    // The trigger aborts any UPDATE of `Parametri`, so the confirm's write fails.
    exec(
        "CREATE TRIGGER nema BEFORE UPDATE ON Parametri BEGIN SELECT RAISE(ABORT, 'заклучено'); END");
    dialog([&](ui::Window& d) {
        ui::user::typeNumber(d["txtParametriProcentZaPD"], "15");
        ui::user::click(d["cmdConfirm"]);
        EXPECT_FALSE(d.released());
        EXPECT_EQ(d["txtParametriProcentZaPD"].number, 15);
        ui::user::click(d["cmdCancel"]);
    });
    // The failed write shows a single Stop box.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
    EXPECT_EQ(registers::MPROCENTZAPD, 15);  // the session already holds what was typed
    // The row still holds the values from before the refused save.
    EXPECT_EQ(table(), (data::Rows{{"10", "18"}}));
}

// With its only row deleted, a save still leaves exactly one row of 13 and 21, and a restart reads
// 13 back from it.
TEST_F(Parameters, ASaveIntoATableLeftWithoutItsRowKeepsTheValues) {
    registers::PARAMETRIGETDATA();
    exec("DELETE FROM Parametri");
    save("13", "21");
    EXPECT_EQ(table(), (data::Rows{{"13", "21"}}));
    restart();
    EXPECT_EQ(registers::MPROCENTZAPD, 13);
}

}  // namespace
