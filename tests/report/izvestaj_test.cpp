// The report window driven as a user drives it: its opening and refusal, the payer combo, each
// filter condition alone and combined, the filter dialog's items, the remembered dates and paid
// choice, the totals of the selection, and a load that fails.
#include "reportfixture.h"

#include "registers/accounts.h"
#include "report/izvestaj.h"
#include "shell/base/payments.h"
#include "shell/mainwindow.h"

#include <functional>
#include <map>

using paymenttest::Item;
using reporttest::choose;
using reporttest::from;
using reporttest::paid;
using reporttest::to;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

// Control names of the filter dialog's five combos, shared by the cases below.
constexpr const char* kAccount = "cbIzvestajIsplakjaciZiroSmetki";
constexpr const char* kRecipient = "cbIzvestajPrimaciOpis";
constexpr const char* kIncomeType = "cbIzvestajTipoviPrihodi";
constexpr const char* kSubtype = "cbIzvestajPotprihodi";
constexpr const char* kPaymentType = "cbIzvestajTipoviPlacanja";

// Report fixture with no helpers of its own.
class Report : public reporttest::ReportTest {};

// Without payer rows, IZVESTAJ shows an Info box and defines no report window.
TEST_F(Report, WithoutAPayerNoWindowOpens) {
    exec("DELETE FROM IsplakjaciZiroSmetki");
    exec("DELETE FROM Isplakjaci");
    report::IZVESTAJ();
    EXPECT_EQ(
        boxes(),
        (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", "Табелата со исплаќачи е празна!!"}}));
    EXPECT_FALSE(ui::isWindowDefined("frmIzvestaj"));
}

// With Transakcii dropped, the first load fails. The database error text reaches a Stop box, and
// no window is left defined.
TEST_F(Report, AFailedFirstLoadOpensNoWindow) {
    exec("DROP TABLE Transakcii");
    report::IZVESTAJ();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
    EXPECT_NE(boxes()[0].text.find("no such table: Transakcii"), std::string::npos);
    EXPECT_FALSE(ui::isWindowDefined("frmIzvestaj"));
}

// Three items: an unpaid one with gross 7, one of payer 1, and a paid one whose decision date
// 20240231 is not a real day.
TEST_F(Report, OpensOnEveryItemOfTheFirstPayerWithEmptyTotals) {
    const std::string unpaid = addItem({.gross = "7"});
    addItem({.paid = "20240101", .bankAccount = "1"});  // payer 1: not listed
    const std::string paidItem = addItem({.paid = "20240105",
                                          .from = "20231201",
                                          .to = "20231231",
                                          .decisionDate = "20240231",  // no such day
                                          .bankAccount = "3"});
    report::IZVESTAJ();
    ui::Window& w = report();
    EXPECT_EQ(w.title(), "Извештај за плаќањата");
    EXPECT_EQ(w.kind(), ui::WindowKind::Child);
    EXPECT_EQ(w.width(), 1150);
    EXPECT_EQ(w.height(), 550);
    ui::Control& payer = w["cbIzvestajIsplakjaci"];
    // The combo's first item, payer 2, is chosen (value 1), so only payer 2's items are listed, in
    // ID order.
    EXPECT_EQ(payer.items, (std::vector<std::string>{"2-Алфа ДОО Битола", "1-Фирма ДООЕЛ Скопје"}));
    EXPECT_EQ(payer.value, 1);
    EXPECT_EQ(grid().headers, shell::AHEADERSTRANSAKCII());
    EXPECT_EQ(grid().widths,
              std::vector<int>(shell::AWIDTHSIZVESTAJ.begin(), shell::AWIDTHSIZVESTAJ.end()));
    // Every column is left-justified.
    for (ui::Justify j : grid().justify) EXPECT_EQ(j, ui::Justify::Left);
    EXPECT_EQ(listed(), (std::vector<std::string>{unpaid, paidItem}));
    // Dates in display form, the blank date for none and for a day that does not exist.
    EXPECT_EQ(grid().cell(2, 2), "05.01.2024");
    EXPECT_EQ(grid().cell(2, 3), "01.12.2023");
    EXPECT_EQ(grid().cell(2, 4), "31.12.2023");
    EXPECT_EQ(grid().cell(2, 24), "  .  .    ");
    EXPECT_EQ(grid().cell(1, 2), "  .  .    ");
    // The gross of 7 is shown right-aligned in a field nine characters wide.
    EXPECT_EQ(grid().cell(1, 18), "        7");
    // Right after opening, both totals are -1. Loads through the filter or a selection replace
    // them with counted values.
    EXPECT_EQ(totals(), (std::vector<long long>{-1, -1}));
    // The layout of the Part at the window's size, also after a resize.
    EXPECT_EQ(grid().rect, (ui::Rect{0, 80, 1140, 370}));
    ui::user::resize(w, 1300, 700);
    EXPECT_EQ(grid().rect, (ui::Rect{0, 80, 1290, 520}));
    EXPECT_EQ(w["btnFilter"].rect.row, 620);
    EXPECT_EQ(w["txtVkupenIznos"].rect.row, 613);
    EXPECT_EQ(w["btnCancel"].rect.col, 870);
    // No add and no delete here.
    EXPECT_FALSE(w.hasKey(ui::kKeyInsert));
    EXPECT_FALSE(w.hasKey(ui::kKeyDelete));
    ui::user::click(w["btnCancel"]);
    EXPECT_FALSE(ui::isWindowDefined("frmIzvestaj"));
    EXPECT_TRUE(boxes().empty());
}

// Driven from the main window: the logon dialog is answered, then the menu item opens the report.
// A second menu call leaves the open report and its payer choice as they were, and only one report
// window is shown.
TEST_F(Report, TheMenuItemOpensTheReportOnce) {
    ui::headless::screen().onActivate("frmLogon",
                                      [](ui::Window& d) { ui::user::click(d["btnOK"]); });
    ui::headless::screen().onActivate("frmMain", [&](ui::Window& main) {
        EXPECT_TRUE(main.findMenuItem("CMENUIZVESTAJ")->enabled);
        ui::user::menu(main, "CMENUIZVESTAJ");
        ASSERT_TRUE(ui::isWindowDefined("frmIzvestaj"));
        ui::user::choose(report()["cbIzvestajIsplakjaci"], 2);
        ui::user::menu(main, "CMENUIZVESTAJ");  // open already: nothing happens
        EXPECT_EQ(report()["cbIzvestajIsplakjaci"].value, 2);
        EXPECT_EQ(ui::headless::screen().shownWindows(),
                  (std::vector<std::string>{"frmMain", "frmLogon", "frmIzvestaj"}));
    });
    // Activating the main window runs the whole scenario through the callbacks above.
    ui::activate(shell::MAINWINDOW());
}

// Items of payer 2 (accounts 2 and 3) that the filter cases pick from, and one of payer 1.
class ReportFilter : public reporttest::ReportTest {
protected:
    // Five items of payer 2 (a to e) and one of payer 1. Each filter case picks a subset of a to
    // e. The fields set per item decide it: paid dates 10.01, 20.01 and 31.01 for a, b and c; d
    // and e are unpaid; b and e are on account 3.
    void SetUp() override {
        ReportTest::SetUp();
        a = addItem({.paid = "20240110", .recipientAccount = "2"});
        b = addItem({.paid = "20240120",
                     .bankAccount = "3",
                     .recipientAccount = "1",
                     .subtype = "2",
                     .paymentType = "2"});
        c = addItem(
            {.paid = "20240131", .recipientAccount = "3", .incomeType = "2", .subtype = "3"});
        d = addItem({.recipientAccount = "1", .paymentType = "2"});
        e = addItem({.bankAccount = "3", .incomeType = "3", .subtype = "1"});
        other = addItem({.paid = "20240120", .bankAccount = "1"});  // payer 1
        // The report opens after the items exist, so its first load lists them.
        report::IZVESTAJ();
    }
    std::string a, b, c, d, e, other;
};

TEST_F(ReportFilter, EachConditionAloneAndCombined) {
    struct Case {
        const char* name;
        std::function<void(ui::Window&)> fill;
        std::vector<char> expected;  // item letters
    };
    // Dates typed as dd.mm.yyyy are compared in the stored yyyymmdd form. An unpaid item stores an
    // empty date, which compares below any date. So "to 20.01.2024" keeps a (20240110), b
    // (20240120), d and e, and drops c (20240131).
    const std::vector<Case> cases = {
        {"no condition", [](ui::Window&) {}, {'a', 'b', 'c', 'd', 'e'}},
        {"from-date alone: paid on or after it",
         [](ui::Window& f) { from(f, "20.01.2024"); },
         {'b', 'c'}},
        {"to-date alone: also every unpaid item",
         [](ui::Window& f) { to(f, "20.01.2024"); },
         {'a', 'b', 'd', 'e'}},
        {"to-date with Платени",
         [](ui::Window& f) {
             to(f, "20.01.2024");
             paid(f, 1);
         },
         {'a', 'b'}},
        {"both dates inclusive",
         [](ui::Window& f) {
             from(f, "10.01.2024");
             to(f, "31.01.2024");
         },
         {'a', 'b', 'c'}},
        {"the same day as from and to",
         [](ui::Window& f) {
             from(f, "20.01.2024");
             to(f, "20.01.2024");
         },
         {'b'}},
        {"both dates with Неплатени",
         [](ui::Window& f) {
             from(f, "01.01.2024");
             to(f, "31.12.2024");
             paid(f, 2);
         },
         {}},
        {"payer account", [](ui::Window& f) { choose(f, kAccount, 3); }, {'b', 'e'}},
        {"recipient: any of its accounts",
         [](ui::Window& f) { choose(f, kRecipient, 2); },
         {'a', 'c', 'e'}},
        {"income type", [](ui::Window& f) { choose(f, kIncomeType, 2); }, {'a', 'b', 'd'}},
        {"income type and sub-type",
         [](ui::Window& f) {
             choose(f, kIncomeType, 2);
             choose(f, kSubtype, 3);  // 102, ID 1
         },
         {'a', 'd'}},
        {"an income type, then the empty one: neither condition",
         [](ui::Window& f) {
             choose(f, kIncomeType, 2);
             choose(f, kSubtype, 2);
             // Going back to the empty income type empties the sub-type combo, so neither
             // condition is set.
             choose(f, kIncomeType, 1);
             EXPECT_TRUE(f[kSubtype].items.empty());
         },
         {'a', 'b', 'c', 'd', 'e'}},
        {"payment type", [](ui::Window& f) { choose(f, kPaymentType, 3); }, {'b', 'd'}},
        {"the empty items set nothing",
         [](ui::Window& f) {
             // Item 1 of each combo is the empty item.
             for (const char* combo : {kAccount, kRecipient, kPaymentType}) choose(f, combo, 1);
         },
         {'a', 'b', 'c', 'd', 'e'}},
        {"Платени", [](ui::Window& f) { paid(f, 1); }, {'a', 'b', 'c'}},
        {"Неплатени", [](ui::Window& f) { paid(f, 2); }, {'d', 'e'}},
        {"Сите", [](ui::Window& f) { paid(f, 3); }, {'a', 'b', 'c', 'd', 'e'}},
        {"income type, payment type and Неплатени",
         [](ui::Window& f) {
             choose(f, kIncomeType, 2);
             choose(f, kPaymentType, 3);
             paid(f, 2);
         },
         {'d'}},
        {"account, recipient and from-date",
         [](ui::Window& f) {
             choose(f, kAccount, 2);
             choose(f, kRecipient, 2);
             from(f, "01.01.2024");
         },
         {'a', 'c'}},
    };
    // Maps each case's letters to the IDs that SetUp stored.
    const std::map<char, std::string> ids = {{'a', a}, {'b', b}, {'c', c}, {'d', d}, {'e', e}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from an empty filter.
        filter([&](ui::Window& f) {
            from(f, "");
            to(f, "");
            paid(f, 3);
            k.fill(f);
        });
        std::vector<std::string> expected;
        for (char x : k.expected) expected.push_back(ids.at(x));
        EXPECT_EQ(listed(), expected);
        // A load leaves no selection, so both totals are 0.
        EXPECT_EQ(totals(), (std::vector<long long>{0, 0}));
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ReportFilter, TheDialogBuildsItsItemsFromTheRegisters) {
    // The blanks around the description are trimmed when the item is built, giving "01-Готовина".
    exec("UPDATE TipoviPlacanja SET Opis = ' Готовина ' WHERE ID = 1");
    peekDialog("frmIzvestajFilter", [](ui::Window& f) {
        EXPECT_EQ(f.title(), "Филтер за плаќањата");
        EXPECT_EQ(f.kind(), ui::WindowKind::Modal);
        EXPECT_FALSE(f.spec().closeBox);
        EXPECT_EQ(f.width(), 700);
        EXPECT_EQ(f.height(), 450);
        // An empty item, then trimmed second value, "-" and trimmed third, the hyphen always.
        EXPECT_EQ(f[kAccount].items,
                  (std::vector<std::string>{"", "-300000000000002", "-300000000000003"}));
        EXPECT_EQ(f[kRecipient].items,
                  (std::vector<std::string>{"", "Марковски Марко Битола-0", "Петрова Ана Скопје-1",
                                            "Сметка Без Охрид-0"}));
        EXPECT_EQ(f[kIncomeType].items, (std::vector<std::string>{"", "11-Авторски хонорар",
                                                                  "20-Закуп", "30-Без подвидови"}));
        EXPECT_EQ(f[kSubtype].items, (std::vector<std::string>{""}));
        EXPECT_EQ(f[kPaymentType].items,
                  (std::vector<std::string>{"", "01-Готовина", "02-Вирман"}));
        // Every combo starts with value 0, no item chosen. Choosing an income type later sets the
        // sub-type combo to its empty item, value 1.
        for (const char* combo : {kAccount, kRecipient, kIncomeType, kSubtype, kPaymentType})
            EXPECT_EQ(f[combo].value, 0) << combo;
        for (const char* combo : {kAccount, kRecipient, kIncomeType, kSubtype, kPaymentType})
            EXPECT_EQ(f[combo].rect.col, 300) << combo;
        EXPECT_EQ(f["rgIzvestajPlateni"].items,
                  (std::vector<std::string>{"Платени", "Неплатени", "Сите"}));
        // Сите (3) is the paid choice of a report that has not been filtered yet.
        EXPECT_EQ(f["rgIzvestajPlateni"].value, 3);
        EXPECT_EQ(f["txtIzvestajDatumNaPlacanje1"].date, "");
        EXPECT_EQ(f["txtIzvestajDatumNaPlacanje2"].date, "");
        // Sub-types of the chosen income type, in code order, the empty item chosen.
        choose(f, kIncomeType, 2);
        EXPECT_EQ(f[kSubtype].items, (std::vector<std::string>{"", "101-Книжевно дело",
                                                               "102-Превод", "103-Рецензија"}));
        EXPECT_EQ(f[kSubtype].value, 1);
    });
    report::IZVESTAJFILTER();
    EXPECT_TRUE(boxes().empty());
}

// The load's statement: the payments query, " WHERE ", the nine conditions joined by " AND "
// in their order, " 1 = 1 " for each one not set, and " ORDER BY t.ID".
TEST_F(ReportFilter, TheLoadsStatementHoldsTheNineConditionsInTheirOrder) {
    struct Case {
        const char* name;
        std::function<void(ui::Window&)> fill;
        std::string where;
    };
    // With no condition set except Сите, eight " 1 = 1 " placeholders stand in the condition
    // slots. The payer condition, always present, closes the list.
    const std::vector<Case> cases = {
        {"none set", [](ui::Window& f) { paid(f, 3); },
         " 1 = 1  AND  1 = 1  AND  1 = 1  AND  1 = 1  AND  1 = 1  AND  1 = 1  AND  1 = 1  AND  "
         "1 = 1  AND  iz.IsplakjaciID = ? "},
        {"every one, Платени",
         [](ui::Window& f) {
             choose(f, kAccount, 2);
             from(f, "01.01.2024");
             to(f, "31.12.2024");
             choose(f, kRecipient, 2);
             choose(f, kIncomeType, 2);
             choose(f, kSubtype, 3);
             choose(f, kPaymentType, 3);
             paid(f, 1);
         },
         " t.IsplakjaciZiroSmetkiID = ?  AND  t.DatumNaPlacanje >= ?  AND  t.DatumNaPlacanje <= "
         "?  AND  pz.PrimaciID = ?  AND  t.TipoviPrihodiID = ?  AND  t.PotprihodiID = ?  AND  "
         "t.TipoviPlacanjaID = ?  AND  t.DatumNaPlacanje <> ''  AND  iz.IsplakjaciID = ? "},
        {"a to-date and Неплатени",
         [](ui::Window& f) {
             to(f, "31.12.2024");
             paid(f, 2);
         },
         " 1 = 1  AND  1 = 1  AND  t.DatumNaPlacanje <= ?  AND  1 = 1  AND  1 = 1  AND  1 = 1  "
         "AND  1 = 1  AND  t.DatumNaPlacanje = ''  AND  iz.IsplakjaciID = ? "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> loads;
        // Clears the dates remembered from the previous case before filling this one.
        const auto fill = [&k](ui::Window& f) {
            from(f, "");  // the remembered dates of the case before
            to(f, "");
            k.fill(f);
        };
        // Of all statements run during the filter, only those starting with the payments query are
        // loads. Exactly one load is expected per confirmation.
        for (const std::string& s : testsupport::statementsDuring([&] { filter(fill); }))
            if (s.starts_with(shell::STRTRANSAKCII)) loads.push_back(s);
        EXPECT_EQ(loads, (std::vector<std::string>{std::string(shell::STRTRANSAKCII) + " WHERE " +
                                                   k.where + " ORDER BY t.ID"}));
    }
    EXPECT_TRUE(boxes().empty());
}

// The dialog's rows come from its fixed queries: the shown payer's accounts, the recipients, the
// income types by ID and the payment types by code; the sub-types of a chosen income type.
TEST_F(ReportFilter, TheDialogReadsItsRowsWithItsFixedQueries) {
    // Choosing an income type triggers the sub-type query, the last statement in the list.
    peekDialog("frmIzvestajFilter", [](ui::Window& f) { choose(f, kIncomeType, 2); });
    // The four queries run when the dialog opens, in this order, then the sub-type query on the
    // choice.
    EXPECT_EQ(testsupport::statementsDuring(report::IZVESTAJFILTER),
              (std::vector<std::string>{
                  std::string(registers::payerAccountsComboQuery()),
                  std::string(registers::recipientsComboQuery()),
                  "select ID, Sifra, Opis from TipoviPrihodi order by ID",
                  "select ID, Sifra, Opis from TipoviPlacanja order by Sifra",
                  "select ID, Sifra, Opis, ProcentOdbitoci, SePlakjaPD from Potprihodi where "
                  "TipoviPrihodiID = ? order by Sifra"}));
}

// Item 4 is the income type with ID 3, which has no sub-types. An Info box says so and the
// sub-type combo stays empty. The filter still applies the income type alone, which only e
// carries.
TEST_F(ReportFilter, AnIncomeTypeWithoutSubtypesSaysSoAndFiltersWithoutOne) {
    filter([](ui::Window& f) {
        choose(f, kIncomeType, 4);  // "30", no sub-types
        EXPECT_TRUE(f[kSubtype].items.empty());
    });
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!",
                                                "Табелата со подвидови на приходи е празна!!"}}));
    EXPECT_EQ(listed(), (std::vector<std::string>{e}));
}

// The confirmed filter (01.01 to 31.01, Платени) lists a, b and c. The later dialog's typed date
// and choice are cancelled and discarded, so the list stays the same.
TEST_F(ReportFilter, OnlyAConfirmationChangesTheRememberedDatesAndChoice) {
    filter([](ui::Window& f) {
        from(f, "01.01.2024");
        to(f, "31.01.2024");
        paid(f, 1);
    });
    // Typed, then cancelled: nothing carries over.
    ui::headless::screen().onActivate("frmIzvestajFilter", [](ui::Window& f) {
        from(f, "15.01.2024");
        paid(f, 2);
        ui::user::click(f["cmdCancel"]);
    });
    report::IZVESTAJFILTER();
    EXPECT_EQ(listed(), (std::vector<std::string>{a, b, c}));

    // A change of payer lists all the new payer's items, paid and unpaid, with totals 0 and 0.
    const std::string unpaidOfPayer1 = addItem({.bankAccount = "1"});
    // A payer change reloads without the remembered conditions, so payer 1's paid and unpaid items
    // both show. The earlier selection is gone, giving totals 0 and 0, while MPLATENI still holds
    // the confirmed choice.
    ui::user::select(grid(), {1, 2});
    ui::user::choose(report()["cbIzvestajIsplakjaci"], 2);
    EXPECT_EQ(listed(), (std::vector<std::string>{other, unpaidOfPayer1}));
    EXPECT_EQ(totals(), (std::vector<long long>{0, 0}));
    EXPECT_EQ(report::findReport().second->MPLATENI, report::kPaid);

    // The next dialog shows the old dates and choice and the new payer's accounts.
    peekDialog("frmIzvestajFilter", [](ui::Window& f) {
        // The dialog holds dates in stored yyyymmdd form.
        EXPECT_EQ(f["txtIzvestajDatumNaPlacanje1"].date, "20240101");
        EXPECT_EQ(f["txtIzvestajDatumNaPlacanje2"].date, "20240131");
        EXPECT_EQ(f["rgIzvestajPlateni"].value, 1);
        EXPECT_EQ(f[kAccount].items, (std::vector<std::string>{"", "-300000000000001"}));
    });
    report::IZVESTAJFILTER();
    // A new opening starts again from nothing.
    ui::release("frmIzvestaj");
    report::IZVESTAJ();
    EXPECT_EQ(report::findReport().second->MPLATENI, report::kAll);
    EXPECT_EQ(report::findReport().second->MDATUMOD, "");
    EXPECT_TRUE(boxes().empty());
}

// Four equal items. Selecting rows 1, 2 and 4 counts 3 rows worth 1180 each: 3 × 1180 = 3540.
TEST_F(Report, TheTotalsAreThoseOfTheSelectedRows) {
    for (int i = 0; i < 4; ++i) addItem({.advance = "500", .gross = "1000", .vat = "180"});
    report::IZVESTAJ();
    ui::user::select(grid(), {1, 2, 4});
    EXPECT_EQ(totals(), (std::vector<long long>{3, 3540}));
    EXPECT_EQ(report()["txtVkupnoVir"].mask, "999,999");
    EXPECT_EQ(report()["txtVkupenIznos"].mask, "999,999,999");
    EXPECT_TRUE(report()["txtVkupenIznos"].readOnly);
    ui::user::select(grid(), {});
    EXPECT_EQ(totals(), (std::vector<long long>{0, 0}));

    // The rows a sort, the navigation and the search leave selected are the ones counted.
    ui::user::select(grid(), {1, 2, 4});
    // Sorting by a header keeps only the current row selected, so the totals drop to one row,
    // 1180.
    ui::user::headerClick(grid(), 1);  // the current row stays selected
    EXPECT_EQ(grid().selection.size(), 1u);
    EXPECT_EQ(totals(), (std::vector<long long>{1, 1180}));
    ui::user::select(grid(), {1, 2});
    // Moving to the last row, like the search below, leaves one row selected, and the totals
    // follow that selection.
    ui::user::click(report()["Last"]);
    EXPECT_EQ(totals(), (std::vector<long long>{1, 1180}));
    ui::user::select(grid(), {1, 2});
    ui::user::setText(report()["tbSearch"], "1");
    ASSERT_EQ(grid().selection.size(), 1u);
    EXPECT_EQ(totals(), (std::vector<long long>{1, 1180}));
}

// With Potprihodi dropped, the load for the new payer fails. A Stop box appears, the old list
// stays, the remembered payer ID is still "2", and the totals of the earlier selection remain.
TEST_F(Report, AFailedLoadLeavesTheListAndThePayer) {
    const std::string item = addItem();
    report::IZVESTAJ();
    ui::user::select(grid(), {1});
    exec("DROP TABLE Potprihodi");
    ui::user::choose(report()["cbIzvestajIsplakjaci"], 2);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front().kind, BoxKind::Stop);
    EXPECT_EQ(listed(), (std::vector<std::string>{item}));
    EXPECT_EQ(report::findReport().second->MISPLAKJACIID, "2");
    EXPECT_EQ(totals(), (std::vector<long long>{1, 10000}));
}

}  // namespace
