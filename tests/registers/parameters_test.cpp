// The parameters: loaded at start-up, shown and changed by the parameters dialog, kept across a
// restart of the program.
#include "registerfixture.h"

#include "registers/parameters.h"

using registertest::typeInto;
using ui::BoxKind;

namespace {

class Parameters : public registertest::RegisterTest {
protected:
    // Opens the dialog, hands it to act, which must close it.
    void dialog(std::function<void(ui::Window&)> act) {
        ui::headless::screen().onActivate("frmParametri", std::move(act));
        registers::PARAMETRI();
    }
    // The dialog's two boxes as it opens.
    std::pair<long long, long long> shown() {
        std::pair<long long, long long> values;
        dialog([&](ui::Window& d) {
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
            EXPECT_TRUE(d.released());
        });
    }
    // Closes the database file and opens it again, as a new start of the program does.
    void restart() {
        reopenDatabase();
        registers::MPROCENTZAPD = registers::MPROCENTZADDV = -1;
        registers::PARAMETRIGETDATA();
    }
    data::Rows table() {
        return query("SELECT ProcentZaPD, ProcentZaDDV FROM Parametri ORDER BY ID");
    }
};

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
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Parameters, WhatTheBoxShowsIsWhatIsStoredAndLoadedAgain) {
    // Keys typed one by one into the personal income tax box, as a new user tries them: the
    // value stored, and read back after a restart, is the value the box showed.
    struct Case {
        const char* keys;
        long long shown;
    } cases[] = {
        {"12,5", 125},  // the comma stands before no group of three: the box does not take it
        {"12.5", 125},  // nor a decimal point
        {"-15", 15},    // nor a sign
        {"9999999999999999", 9999999999999999},      // 16 digits
        {"999999999999999999", 999999999999999999},  // 18, the most a box takes
        {"12345678901234567890", 123456789012345678},
    };
    registers::PARAMETRIGETDATA();
    for (const Case& c : cases) {
        long long onScreen = -1;
        dialog([&](ui::Window& d) {
            ui::user::type(d["txtParametriProcentZaPD"], c.keys);
            onScreen = d["txtParametriProcentZaPD"].number;
            ui::user::click(d["cmdConfirm"]);
            EXPECT_TRUE(d.released()) << c.keys;
        });
        EXPECT_EQ(onScreen, c.shown) << c.keys;
        EXPECT_EQ(table(), (data::Rows{{std::to_string(c.shown), "18"}})) << c.keys;
        restart();
        EXPECT_EQ(registers::MPROCENTZAPD, c.shown) << c.keys;
        EXPECT_EQ(shown(), (std::pair<long long, long long>{c.shown, 18})) << c.keys;
    }
    // A whole text the box refuses (as pasted) leaves the value it shows; that value is saved.
    for (const char* pasted : {"12,5", "2.5", "-3", "1000000000000000000", " 7"}) {
        dialog([&](ui::Window& d) {
            ui::user::typeNumber(d["txtParametriProcentZaPD"], "11");
            ui::user::typeNumber(d["txtParametriProcentZaPD"], pasted);
            EXPECT_EQ(d["txtParametriProcentZaPD"].number, 11) << pasted;
            ui::user::click(d["cmdConfirm"]);
        });
        restart();
        EXPECT_EQ(registers::MPROCENTZAPD, 11) << pasted;
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Parameters, CancelAndTheCloseBoxStoreNothing) {
    registers::PARAMETRIGETDATA();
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
    exec(
        "CREATE TRIGGER nema BEFORE UPDATE ON Parametri BEGIN SELECT RAISE(ABORT, 'заклучено'); END");
    dialog([&](ui::Window& d) {
        ui::user::typeNumber(d["txtParametriProcentZaPD"], "15");
        ui::user::click(d["cmdConfirm"]);
        EXPECT_FALSE(d.released());
        EXPECT_EQ(d["txtParametriProcentZaPD"].number, 15);
        ui::user::click(d["cmdCancel"]);
    });
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
    EXPECT_EQ(registers::MPROCENTZAPD, 15);  // the session already holds what was typed
    EXPECT_EQ(table(), (data::Rows{{"10", "18"}}));
}

TEST_F(Parameters, ASaveIntoATableLeftWithoutItsRowKeepsTheValues) {
    registers::PARAMETRIGETDATA();
    exec("DELETE FROM Parametri");
    save("13", "21");
    EXPECT_EQ(table(), (data::Rows{{"13", "21"}}));
    restart();
    EXPECT_EQ(registers::MPROCENTZAPD, 13);
}

}  // namespace
