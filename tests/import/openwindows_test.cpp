// The import window beside the windows that change what it holds or show what it replaces: the
// payers register editing the accounts of the payer the import window shows, and the payments
// list showing items that an import replaces.
#include "importfixture.h"

#include "common/today.h"
#include "import/prefrlanje.h"
#include "payments/transakcii.h"
#include "registers/isplakjaci.h"
#include "registers/primaci.h"

namespace {

using importtest::Worker;
using ui::headless::BoxRecord;

// Enter answers No: Yes replaces every recipient and item.
const BoxRecord kQuestion{ui::BoxKind::YesNo, "",
                          "Дали навистина сакате да ги префрлите податоците ?",
                          ui::DefaultButton::No};
const BoxRecord kSuccess{ui::BoxKind::Plain, "", "Префрлањето успешно!"};
const BoxRecord kAccountGone{
    ui::BoxKind::Info, "Грешка!!!",
    "Одбраната сметка е избришана во меѓувреме, листата на сметки е обновена!"};

class ImportBesideOtherWindows : public importtest::ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        writeWorkers({{.matrab = "0101990450011", .kart = "210000000000011", .poc = "20200101"}});
    }

    // In the payers register, the edit dialog of "Алфа ДОО" (ID 2, the second listed row, the
    // payer the import window starts with); its e-mail, which the seed leaves empty, is typed,
    // and change runs on it before it is confirmed.
    void editAlfa(const std::function<void(ui::Window&)>& change) {
        registers::ISPLAKJACI();
        ui::Window& payers = ui::window("frmIsplakjaci");
        scriptDialog("frmIsplakjaciChange", [change](ui::Window& d) {
            registertest::typeInto(d, "txtIsplakjaciEMail", "alfa@alfa.mk");
            change(d);
        });
        ui::user::select(payers["grdIsplakjaci"], {2});
        ui::user::click(payers["btnIzmeni"]);
        ui::release("frmIsplakjaci");
    }

    // Imports through the open window with the folder and amounts typed.
    void importThroughTheWindow() {
        ui::user::setText(window()["txtFolder"], qvFolder());
        setAmounts(1000, 100, 900);
        confirm();
    }

    common::FixedToday today_{"20240610"};
};

TEST_F(ImportBesideOtherWindows, AnEditOfThePayerKeepsTheAccountTheImportWindowHolds) {
    ui::Window& w = openWindow();
    ASSERT_EQ(w["cbTransakciiIsplakjaciZiroSmetki"].items,
              (std::vector<std::string>{"-300000000000002", "-300000000000003"}));
    // The payer is edited and confirmed with both of its accounts unchanged.
    editAlfa([](ui::Window& d) { registertest::typeInto(d, "txtIsplakjaciSediste", "Прилеп"); });
    EXPECT_EQ(query("SELECT ID, IsplakjaciID, ZiroSmetka FROM IsplakjaciZiroSmetki ORDER BY ID"),
              (data::Rows{{"1", "1", "300000000000001"},
                          {"2", "2", "300000000000002"},
                          {"3", "2", "300000000000003"}}));
    importThroughTheWindow();
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{kQuestion, kSuccess}));
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].at(12), "2");
}

TEST_F(ImportBesideOtherWindows, AnAccountCorrectedMeanwhileIsReportedAndTheComboReadAgain) {
    ui::Window& w = openWindow();
    const std::string before = replacedTables();
    // The account the import window shows (ID 2) is corrected to another number.
    editAlfa([](ui::Window& d) {
        ui::user::showPage(d["tabIsplakjaci"], 2);
        ui::user::select(d["grdIsplakjaci2"], {1});
        ui::headless::screen().onActivate("frmIsplakjaci2Change", [](ui::Window& a) {
            ui::user::type(a["txtIsplakjaci2ZiroSmetka"], "300000000000009");
            ui::user::click(a["cmdConfirm"]);
        });
        ui::user::click(d["btnIzmeni"]);
    });
    importThroughTheWindow();
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{kQuestion, kAccountGone}));
    EXPECT_EQ(replacedTables(), before);  // nothing imported
    EXPECT_EQ(w["cbTransakciiIsplakjaciZiroSmetki"].items,
              (std::vector<std::string>{"-300000000000003", "-300000000000009"}));
    // No other account takes the corrected one's place: the import is refused until the user
    // chooses one.
    EXPECT_EQ(w["cbTransakciiIsplakjaciZiroSmetki"].value, 0);
    clearBoxes();
    confirm();
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{ui::BoxKind::Info, "Грешка!!!",
                                                "Не е избрана жиро сметка на исплаќачот!"}}));
    EXPECT_EQ(replacedTables(), before);
    ui::user::choose(w["cbTransakciiIsplakjaciZiroSmetki"], 1);
    clearBoxes();
    confirm();
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{kQuestion, kSuccess}));
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].at(12), "3");
}

TEST_F(ImportBesideOtherWindows, ThePaymentsListSaysAnItemWasReplacedAndReadsItsListAgain) {
    exec(
        "INSERT INTO Transakcii (DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, IznosAvans, "
        "IznosBruto, IznosOdbitoci, IznosDanok, IznosNeto, IznosDDV, BrojResenieDo, "
        "DatumResenieDo, Komentar, IsplakjaciZiroSmetkiID, PrimaciZiroSmetkiID, TipoviPrihodiID, "
        "PotprihodiID, TipoviKalkulaciiID, TipoviPlacanjaID) VALUES ('', '', '', 0, 700, 0, 70, "
        "630, 0, '', '        ', 'старо', 2, 1, 28, 49, 1, 1)");
    payments::TRANSAKCII();  // lists the items of "Алфа ДОО"
    ui::Window& list = ui::window("frmTransakcii");
    ASSERT_EQ(list["grdTransakcii"].rowCount(), 1);
    const std::string oldId = list["grdTransakcii"].cell(1, 1);

    openWindow();
    importThroughTheWindow();
    ui::release("frmPrefrlanje");
    ASSERT_EQ(boxes(), (std::vector<BoxRecord>{kQuestion, kSuccess}));
    clearBoxes();

    // The list still shows the replaced item; opening it says so and shows the imported one.
    bool opened = false;
    ui::headless::screen().onActivate("frmTransakciiChange", [&](ui::Window& f) {
        opened = true;
        ui::user::click(f["cmdCancel"]);
    });
    ui::user::select(list["grdTransakcii"], {1});
    ui::user::click(list["btnIzmeni"]);
    EXPECT_FALSE(opened);
    EXPECT_EQ(boxes(),
              (std::vector<BoxRecord>{{ui::BoxKind::Info, "Грешка!!!",
                                       "Ставката е избришана во меѓувреме, листата е обновена!"}}));
    ASSERT_EQ(list["grdTransakcii"].rowCount(), 1);
    EXPECT_NE(list["grdTransakcii"].cell(1, 1), oldId);
    // The imported item opens.
    ui::user::select(list["grdTransakcii"], {1});
    ui::user::click(list["btnIzmeni"]);
    EXPECT_TRUE(opened);
}

TEST_F(ImportBesideOtherWindows, TheRecipientsListSaysARecipientWasReplacedAndReadsItsListAgain) {
    registers::PRIMACI();
    ui::Window& list = ui::window("frmPrimaci");
    ASSERT_EQ(list["grdPrimaci"].rowCount(), 1);
    openWindow();
    importThroughTheWindow();
    ui::release("frmPrefrlanje");
    ASSERT_EQ(boxes(), (std::vector<BoxRecord>{kQuestion, kSuccess}));
    clearBoxes();

    // The list still shows the replaced recipient: no dialog opens for it.
    ui::user::select(list["grdPrimaci"], {1});
    ui::user::click(list["btnIzmeni"]);
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{ui::BoxKind::Info, "Грешка!!!",
                                                "Примачот е избришан во меѓувреме, листата е "
                                                "обновена!"}}));
    EXPECT_EQ(column("frmPrimaci", "grdPrimaci", 8), (std::vector<std::string>{"0101990450011"}));
}

}  // namespace
