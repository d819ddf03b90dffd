// The filing window's account, removed meanwhile in the payers register: found gone when the
// list is loaded for it and at Export, reported, and the account combo read again.
#include "filingfixture.h"

#include "filing/vpregled.h"

#include <filesystem>

using filingtest::FilingTest;
using paymenttest::Item;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

const BoxRecord kGone{BoxKind::Info, "Грешка!!!",
                      "Одбраната сметка е избришана во меѓувреме, листата на сметки е обновена!"};

class FilingAccount : public FilingTest {};

TEST_F(FilingAccount, TheFilterOnAnAccountRemovedMeanwhileReadsTheAccountsAgain) {
    const std::string onSecond = addItem();
    filing::VPREGLED();
    ui::user::choose(accountCombo(), 2);  // account 3, without items
    EXPECT_EQ(grid().rowCount(), 0);
    exec("DELETE FROM IsplakjaciZiroSmetki WHERE ID = 3");  // the payers register removed it
    ui::headless::screen().onActivate("frmVPregledFilter",
                                      [](ui::Window& d) { ui::user::click(d["cmdConfirm"]); });
    ui::user::click(win()["btnFilter"]);
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{kGone}));
    EXPECT_EQ(accountCombo().items, (std::vector<std::string>{"-300000000000002"}));
    // No other account takes the gone one's place: none is chosen and nothing is listed, until
    // the user chooses one.
    EXPECT_EQ(accountCombo().value, 0);
    EXPECT_EQ(grid().rowCount(), 0);
    ui::user::choose(accountCombo(), 1);
    EXPECT_EQ(gridColumn(1), (std::vector<std::string>{onSecond}));
}

TEST_F(FilingAccount, AnExportOnAnAccountRemovedMeanwhileAsksNothingAndWritesNothing) {
    const std::string onSecond = addItem();
    const std::string onThird = addItem({.bankAccount = "3"});
    filing::VPREGLED();
    ui::user::choose(accountCombo(), 2);
    ASSERT_EQ(gridColumn(1), (std::vector<std::string>{onThird}));
    ui::user::select(grid(), {1});
    // Meanwhile its item goes (an import) and then the account (the payers register).
    exec("DELETE FROM Transakcii WHERE ID = " + onThird);
    exec("DELETE FROM IsplakjaciZiroSmetki WHERE ID = 3");
    ui::user::click(win()["btnConfirm"]);
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{kGone}));
    EXPECT_TRUE(open());
    EXPECT_FALSE(std::filesystem::exists(xmlDir()) && !std::filesystem::is_empty(xmlDir()));
    EXPECT_EQ(accountCombo().items, (std::vector<std::string>{"-300000000000002"}));
    EXPECT_EQ(accountCombo().value, 0);
    EXPECT_EQ(grid().rowCount(), 0);
    // An Export now finds nothing to file.
    clearBoxes();
    ui::user::click(win()["btnConfirm"]);
    EXPECT_EQ(
        boxes(),
        (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", "Ниту еден ред не е селектиран!"}}));
    EXPECT_EQ(marks(), (data::Rows{{onSecond, "", "", "", "1"}}));
}

}  // namespace
