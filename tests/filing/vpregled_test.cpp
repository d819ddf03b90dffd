// The filing window driven as a user drives it, with today fixed: the refusals at opening, the
// list and its totals, payer and account changes, the filter, the two questions, the file and
// the marking of the filed items with its rollback.
#include "filingfixture.h"

#include "filelimit.h"
#include "filing/vpregled.h"
#include "registers/accounts.h"
#include "shell/base/payments.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

using filingtest::FilingTest;
using filingtest::readFile;
using paymenttest::Item;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

namespace fs = std::filesystem;

// The expected file lives in the folder named by a build-time macro.
const std::string kGolden = std::string(VIMAREL_FILING_EXPECTED) + "/fAlf20240315.xml";

class Filing : public FilingTest {};

// ---- Opening -------------------------------------------------------------------------------

TEST_F(Filing, RefusesToOpenInThePartsOrder) {
    // Each case deletes rows inside a transaction that is rolled back after the check, so every
    // case starts from the fixture's data.
    struct Case {
        const char* what;
        std::vector<std::string> statements;
        const char* message;
    } cases[] = {
        {"no payer and no calculation type",
         {"DELETE FROM TipoviKalkulacii", "DELETE FROM IsplakjaciZiroSmetki",
          "DELETE FROM Isplakjaci"},
         "Табелата со исплаќачи е празна!!"},
        // Only the first payer by name and seat counts, whatever the others have.
        {"first payer without an account",
         {"DELETE FROM TipoviKalkulacii",
          "INSERT INTO Isplakjaci (ID, Naziv, Sediste, DanocenBroj) VALUES (9, 'Аа', 'Крушево', "
          "'1')"},
         "Не е внесена жиро сметка за овој исплаќач!"},
        {"no calculation type",
         {"DELETE FROM TipoviKalkulacii"},
         "Табелата со видови на калкулации е празна!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("BEGIN");
        for (const std::string& s : c.statements) exec(s);
        clearBoxes();
        filing::VPREGLED();
        // The order follows from the cases: payers are checked before their accounts, and accounts
        // before calculation types. Exactly one box is shown, and no window opens.
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", c.message}}));
        EXPECT_FALSE(open());
        exec("ROLLBACK");
    }
}

// When the first load fails, SQLite's own error text is shown in a Stop box instead of an empty
// window.
TEST_F(Filing, AFailedFirstLoadOpensNoWindow) {
    exec("DROP TABLE Transakcii");
    filing::VPREGLED();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
    EXPECT_NE(boxes()[0].text.find("no such table: Transakcii"), std::string::npos);
    EXPECT_FALSE(open());
}

TEST_F(Filing, OpensOnTheFirstPayersFirstAccountWithTodayAndEmptyTotals) {
    const std::string a = addItem();
    // Only unpaid items on the chosen account are listed, so these two are left out.
    addItem({.paid = "20240101"});  // paid: not listed
    addItem({.bankAccount = "3"});  // the payer's other account
    const std::string b = addItem({.gross = "7"});
    filing::VPREGLED();
    ASSERT_TRUE(open());
    EXPECT_EQ(win().title(), "Креирање на xml фајл");
    EXPECT_EQ(win().width(), 1150);
    EXPECT_EQ(win().height(), 550);
    EXPECT_EQ(payerCombo().items,
              (std::vector<std::string>{"2-Алфа ДОО Битола", "1-Фирма ДООЕЛ Скопје"}));
    EXPECT_EQ(payerCombo().value, 1);
    EXPECT_EQ(accountCombo().items,
              (std::vector<std::string>{"-300000000000002", "-300000000000003"}));
    EXPECT_EQ(accountCombo().value, 1);
    EXPECT_EQ(win()["cbVPregledTipoviKalkulacii"].items,
              (std::vector<std::string>{"1-Прва", "2-Втора"}));
    for (const char* d :
         {"txtVPregledDatumPeriodOd", "txtVPregledDatumPeriodDo", "txtVPregledDatumNaPlakjanje"})
        EXPECT_EQ(win()[d].date, filingtest::kToday) << d;
    EXPECT_EQ(gridColumn(1), (std::vector<std::string>{a, b}));
    // Gross is right-aligned to nine characters, and an empty payment date shows as the date mask.
    EXPECT_EQ(grid().cell(1, 18), "    10000");
    EXPECT_EQ(grid().cell(1, 24), "  .  .    ");
    // Column 4, the payer account, is hidden by a zero width.
    EXPECT_EQ(grid().widths[4], 0);
    EXPECT_EQ(grid().widths[5], 120);
    // Both totals are blank, not zero, until the first selection change.
    EXPECT_TRUE(win()["txtVkupnoVir"].numberBlank);
    EXPECT_TRUE(win()["txtVkupenIznos"].numberBlank);
    // No Insert and no Delete: the window has nothing to add or delete.
    EXPECT_FALSE(win().hasKey(ui::kKeyInsert));
    EXPECT_FALSE(win().hasKey(ui::kKeyDelete));
    EXPECT_EQ(win().find("btnDodaj"), nullptr);
    ASSERT_NE(win().find("tbSearch"), nullptr);
    // Moving the focus to the search box and back to the grid must not add the Insert and Delete
    // keys.
    ui::user::focus(win()["tbSearch"]);
    ui::user::focus(grid());
    EXPECT_FALSE(win().hasKey(ui::kKeyInsert));
    EXPECT_FALSE(win().hasKey(ui::kKeyDelete));

    // Opening again while it is open does nothing.
    filing::VPREGLED();
    // The second call finds the window open and shows nothing new.
    EXPECT_EQ(ui::headless::screen().shownWindows(), (std::vector<std::string>{"frmVPregled"}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Filing, TotalsAreThoseOfTheSelectedRows) {
    // The amount of a row is its gross (column 18) plus its VAT (column 22); advances and
    // deductions are not counted.
    const auto amountOf = [this](int row) {
        return std::stoll(grid().cell(row, 18)) + std::stoll(grid().cell(row, 22));
    };
    addItem({.advance = "100", .gross = "1000", .vat = "180"});
    addItem({.gross = "99999"});
    addItem({.advance = "7", .gross = "2500", .deductions = "1", .vat = "450"});
    addItem();
    addItem();
    filing::VPREGLED();
    ui::user::select(grid(), {1, 3});
    EXPECT_FALSE(win()["txtVkupnoVir"].numberBlank);
    EXPECT_EQ(win()["txtVkupnoVir"].number, 2);
    // Rows 1 and 3 give 1000 + 180 + 2500 + 450 = 4130.
    EXPECT_EQ(win()["txtVkupenIznos"].number, 1000 + 180 + 2500 + 450);
    ui::user::select(grid(), {2});
    EXPECT_EQ(win()["txtVkupnoVir"].number, 1);
    EXPECT_EQ(win()["txtVkupenIznos"].number, 99999);
    ui::user::select(grid(), {});
    // An empty selection gives 0, no longer blank.
    EXPECT_EQ(win()["txtVkupnoVir"].number, 0);
    EXPECT_EQ(win()["txtVkupenIznos"].number, 0);

    // The rows a sort, the search and the navigation leave selected are the ones counted.
    ui::user::select(grid(), {1, 3});
    ui::user::headerClick(grid(), 18);  // gross ascending: the current row stays selected
    EXPECT_EQ(grid().selection.size(), 1u);
    EXPECT_EQ(win()["txtVkupnoVir"].number, 1);
    EXPECT_EQ(win()["txtVkupenIznos"].number, amountOf(grid().selection.at(0)));
    // After the ascending sort the 99999 item is last, so moving to the last row selects it alone.
    ui::user::click(win()["Last"]);
    EXPECT_EQ(win()["txtVkupenIznos"].number, 99999);
    ui::user::setText(win()["tbSearch"], "1");
    ASSERT_EQ(grid().selection.size(), 1u);
    // The search for "1" leaves only the 1000 item with its 180 VAT selected, for a total of 1180.
    EXPECT_EQ(win()["txtVkupenIznos"].number, 1000 + 180);
}

// ---- Payer and account ---------------------------------------------------------------------

TEST_F(Filing, APayerOrAccountChangeLoadsOnceWithoutFilterAndZeroTotals) {
    addItem();
    const std::string third = addItem({.bankAccount = "3"});
    const std::string other = addItem({.bankAccount = "1"});
    filing::VPREGLED();
    ui::user::select(grid(), {1});

    // A payer change reloads the list exactly once. It refills the accounts with the new payer's
    // only account and sets both totals to 0.
    EXPECT_EQ(loadsDuring([&] { ui::user::choose(payerCombo(), 2); }), 1);
    EXPECT_EQ(accountCombo().items, (std::vector<std::string>{"-300000000000001"}));
    EXPECT_EQ(accountCombo().value, 1);
    EXPECT_EQ(gridColumn(1), (std::vector<std::string>{other}));
    EXPECT_EQ(win()["txtVkupnoVir"].number, 0);
    EXPECT_FALSE(win()["txtVkupnoVir"].numberBlank);

    EXPECT_EQ(loadsDuring([&] { ui::user::choose(payerCombo(), 1); }), 1);
    // Going back to the first payer and then to its second account costs one load each; the list
    // then shows only the item on account 3.
    EXPECT_EQ(loadsDuring([&] { ui::user::choose(accountCombo(), 2); }), 1);
    EXPECT_EQ(gridColumn(1), (std::vector<std::string>{third}));
    EXPECT_TRUE(boxes().empty());
}

// Payer 9 has no account and sorts third. Choosing it empties the accounts and the list, so export
// and filter have nothing to work on.
TEST_F(Filing, APayerWithoutAnAccountEmptiesTheListAndExportFindsNothing) {
    addItem();
    exec(
        "INSERT INTO Isplakjaci (ID, Naziv, Sediste, DanocenBroj) VALUES (9, 'Ш', 'Крушево', '9')");
    filing::VPREGLED();
    ASSERT_EQ(payerCombo().items.size(), 3u);
    ui::user::select(grid(), {1});
    ui::user::choose(payerCombo(), 3);
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!",
                                                "Не е внесена жиро сметка за овој исплаќач!"}}));
    EXPECT_TRUE(accountCombo().items.empty());
    EXPECT_EQ(grid().rowCount(), 0);
    EXPECT_EQ(win()["txtVkupnoVir"].number, 0);
    clearBoxes();
    ui::user::click(win()["btnConfirm"]);
    EXPECT_EQ(
        boxes(),
        (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", "Ниту еден ред не е селектиран!"}}));
    // The filter lists nothing either while no account is there.
    ui::headless::screen().onActivate("frmVPregledFilter",
                                      [](ui::Window& d) { ui::user::click(d["cmdConfirm"]); });
    ui::user::click(win()["btnFilter"]);
    EXPECT_EQ(grid().rowCount(), 0);
    // A payer with an account lists again.
    ui::user::choose(payerCombo(), 1);
    EXPECT_EQ(grid().rowCount(), 1);
    EXPECT_TRUE(open());
}

// ---- Filter --------------------------------------------------------------------------------

TEST_F(Filing, TheFilterNarrowsByItsFourConditions) {
    const std::string marko = addItem();  // recipient 2, type 1/1
    const std::string markoOther = addItem({.recipientAccount = "3", .subtype = "2"});
    const std::string ana = addItem({.recipientAccount = "1", .paymentType = "2"});
    const std::string rent = addItem({.incomeType = "2", .subtype = "3"});
    filing::VPREGLED();

    // The numbers are 1-based combo indexes, where 1 is the blank item and 0 leaves the combo
    // untouched.
    struct Case {
        const char* what;
        int recipient, income, subtype, payment;
        std::vector<std::string> listed;
    } cases[] = {
        {"nothing chosen", 0, 0, 0, 0, {marko, markoOther, ana, rent}},
        {"the blank items", 1, 1, 0, 1, {marko, markoOther, ana, rent}},
        // Recipients by surname, name and place: Марковски, Петрова, Сметка.
        {"a recipient: any of his accounts", 2, 0, 0, 0, {marko, markoOther, rent}},
        {"an income type", 0, 2, 0, 0, {marko, markoOther, ana}},
        // Sub-types of income type 1 by code: 101 (ID 2), 102 (ID 1), 103 (ID 4).
        {"a sub-type", 0, 2, 3, 0, {marko, ana}},
        {"a payment type", 0, 0, 0, 3, {ana}},
        {"all four", 2, 2, 2, 0, {markoOther}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A row is selected before each filter so that the totals can be seen reset to 0
        // afterwards.
        ui::user::select(grid(), {1});
        ui::headless::screen().onActivate("frmVPregledFilter", [&c](ui::Window& d) {
            // Every time empty: nothing chosen in any combo, the sub-types only the blank item.
            EXPECT_EQ(d["cbVPregledPrimaciOpis"].value, 0);
            EXPECT_EQ(d["cbVPregledTipoviPrihodi"].value, 0);
            EXPECT_EQ(d["cbVPregledPotprihodi"].items, (std::vector<std::string>{""}));
            EXPECT_EQ(d["cbVPregledTipoviPlacanja"].value, 0);
            if (c.recipient) ui::user::choose(d["cbVPregledPrimaciOpis"], c.recipient);
            if (c.income) ui::user::choose(d["cbVPregledTipoviPrihodi"], c.income);
            if (c.subtype) ui::user::choose(d["cbVPregledPotprihodi"], c.subtype);
            if (c.payment) ui::user::choose(d["cbVPregledTipoviPlacanja"], c.payment);
            ui::user::click(d["cmdConfirm"]);
        });
        // Each confirmed filter loads the list exactly once.
        EXPECT_EQ(loadsDuring([&] { ui::user::click(win()["btnFilter"]); }), 1);
        EXPECT_EQ(gridColumn(1), c.listed);
        EXPECT_EQ(win()["txtVkupnoVir"].number, 0);
        EXPECT_EQ(win()["txtVkupenIznos"].number, 0);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Filing, TheFilterDialogsItemsAndItsSubtypeRefill) {
    filing::VPREGLED();
    ui::headless::screen().onActivate("frmVPregledFilter", [this](ui::Window& d) {
        EXPECT_EQ(d.title(), "Филтер на податоците");
        EXPECT_EQ(d.width(), 700);
        EXPECT_EQ(d.height(), 450);
        EXPECT_FALSE(d.spec().closeBox);
        EXPECT_EQ(d["cbVPregledPrimaciOpis"].items,
                  (std::vector<std::string>{"", "Марковски Марко Битола-0", "Петрова Ана Скопје-1",
                                            "Сметка Без Охрид-0"}));
        EXPECT_EQ(
            d["cbVPregledTipoviPrihodi"].items,
            (std::vector<std::string>{"", "11-Авторски хонорар", "20-Закуп", "30-Без подвидови"}));
        EXPECT_EQ(d["cbVPregledTipoviPrihodi"].dropWidth, 650);
        EXPECT_EQ(d["cbVPregledTipoviPlacanja"].items,
                  (std::vector<std::string>{"", "01-Готовина", "02-Вирман"}));
        EXPECT_EQ(d["cbVPregledPotprihodi"].tooltip,
                  "Подвид на приходи - зависи од видот на приходи");
        ui::user::choose(d["cbVPregledTipoviPrihodi"], 2);
        EXPECT_EQ(
            d["cbVPregledPotprihodi"].items,
            (std::vector<std::string>{"", "101-Книжевно дело", "102-Превод", "103-Рецензија"}));
        // The refilled sub-type combo falls back to its blank item.
        EXPECT_EQ(d["cbVPregledPotprihodi"].value, 1);
        // The blank income type: no sub-type list at all.
        ui::user::choose(d["cbVPregledTipoviPrihodi"], 1);
        EXPECT_TRUE(d["cbVPregledPotprihodi"].items.empty());
        // An income type without sub-types says so.
        ui::user::choose(d["cbVPregledTipoviPrihodi"], 4);
        EXPECT_EQ(boxes(),
                  (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!",
                                           "Табелата со подвидови на приходи е празна!!"}}));
        ui::user::click(d["cmdCancel"]);
    });
    const int before = grid().rowCount();
    // Cancelling the filter runs no load and leaves the list as it was.
    EXPECT_EQ(loadsDuring([&] { ui::user::click(win()["btnFilter"]); }), 0);
    EXPECT_EQ(grid().rowCount(), before);
}

// The list's statement: the payments query, " WHERE ", the four filter conditions joined by
// " AND " (" 1 = 1 " for each one not set), the account and the unpaid condition, by ID; and
// the filter dialog's fixed queries.
TEST_F(Filing, TheListsStatementAndTheFilterDialogsQueries) {
    struct Case {
        const char* what;
        int recipient, income, subtype, payment;
        std::string where;
    } cases[] = {
        {"none set", 0, 0, 0, 0, " 1 = 1  AND  1 = 1  AND  1 = 1  AND  1 = 1 "},
        {"all four", 2, 2, 2, 3,
         "pz.PrimaciID = ? AND t.TipoviPrihodiID = ? AND t.PotprihodiID = ? AND "
         "t.TipoviPlacanjaID = ?"},
        {"an income type", 0, 2, 0, 0, " 1 = 1  AND t.TipoviPrihodiID = ? AND  1 = 1  AND  1 = 1 "},
    };
    const std::string subtypes =
        "select ID, Sifra, Opis, ProcentOdbitoci, SePlakjaPD from Potprihodi where "
        "TipoviPrihodiID = ? order by Sifra";
    filing::VPREGLED();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::headless::screen().onActivate("frmVPregledFilter", [&c](ui::Window& d) {
            if (c.recipient) ui::user::choose(d["cbVPregledPrimaciOpis"], c.recipient);
            if (c.income) ui::user::choose(d["cbVPregledTipoviPrihodi"], c.income);
            if (c.subtype) ui::user::choose(d["cbVPregledPotprihodi"], c.subtype);
            if (c.payment) ui::user::choose(d["cbVPregledTipoviPlacanja"], c.payment);
            ui::user::click(d["cmdConfirm"]);
        });
        // The dialog's three fixed queries run on every opening. The sub-type query is added only
        // when an income type is chosen.
        std::vector<std::string> expected = {
            std::string(registers::recipientsComboQuery()),
            "select ID, Sifra, Opis from TipoviPrihodi order by ID",
            "select ID, Sifra, Opis from TipoviPlacanja order by Sifra"};
        if (c.income) expected.push_back(subtypes);
        const std::vector<std::string> all =
            testsupport::statementsDuring([this] { ui::user::click(win()["btnFilter"]); });
        std::vector<std::string> run;
        for (const std::string& s : all)  // not the account's check and the payer's read-out
            if (s.starts_with("select ") || s.starts_with(shell::STRTRANSAKCII)) run.push_back(s);
        // The full list statement, with the account and unpaid conditions after the four filter
        // ones.
        expected.push_back(std::string(shell::STRTRANSAKCII) + " WHERE " + c.where +
                           " AND t.IsplakjaciZiroSmetkiID = ? AND t.DatumNaPlacanje = '' "
                           "ORDER BY t.ID");
        EXPECT_EQ(run, expected);
    }
    EXPECT_TRUE(boxes().empty());
}

// ---- Export --------------------------------------------------------------------------------

// The golden filing: two of three listed items, a payer name with the reserved characters, a
// nine-digit tax number, an item with every optional line and one with none.
TEST_F(Filing, TheFileIsTheTaxAuthoritysFormatByteForByteAndTheItemsAreMarked) {
    // The payer name carries characters that must be escaped in XML, and the tax number has nine
    // digits.
    exec(
        "UPDATE Isplakjaci SET Naziv = 'Алфа & <Бета> ДОО', DanocenBroj = '403000001' "
        "WHERE ID = 2");
    const std::string first = addItem();
    const std::string skipped = addItem({.gross = "1"});
    // The decision number has leading and trailing blanks, and the note carries quotes, an
    // ampersand and angle brackets.
    const std::string second = addItem({.advance = "500",
                                        .gross = "20000",
                                        .vat = "3600",
                                        .decisionNumber = " Р-12/2024 ",
                                        .decisionDate = "20240215",
                                        .note = "Исплата \"март\" & 'април' <1>",
                                        .recipientAccount = "1",
                                        .subtype = "2",
                                        .paymentType = "2"});
    filing::VPREGLED();
    // The period is February 2024 and the payment date is 15.03.2024; these are what the marking
    // writes.
    setDates("01.02.2024", "29.02.2024", "15.03.2024");
    ui::user::choose(win()["cbVPregledTipoviKalkulacii"], 1);  // ID 2, "1-Прва"
    // The rows are selected out of list order; both are filed and marked.
    ui::user::select(grid(), {3, 1});
    exportTo(xmlPath("fAlf20240315.xml"));

    const auto written = readFile(xmlPath("fAlf20240315.xml"));
    const auto expected = readFile(kGolden);
    ASSERT_TRUE(written && expected);
    EXPECT_EQ(*written, *expected);

    ASSERT_EQ(boxes().size(), 3u);
    // Two items: 10000 gross for the first, plus 20000 gross and 3600 VAT for the second, gives
    // 33600. Advances are not counted.
    EXPECT_EQ(boxes()[0], (BoxRecord{BoxKind::YesNo, "",
                                     "Ќе биде креиран xml фајл со следните податоци:\r\n"
                                     "Вкупно ставки:         2\r\n"
                                     "Вкупен износ:     33600\r\n"
                                     "Дали сте сигурни?"}));
    EXPECT_EQ(boxes()[1], (BoxRecord{BoxKind::Info, "Успех!!!", "Фајлот успешно сочуван!"}));
    EXPECT_EQ(boxes()[2], (BoxRecord{BoxKind::YesNo, "",
                                     "Селектираните ставки ќе добијат датум на плаќање!\r\n"
                                     "Дали сте сигурни?"}));
    const auto& request = ui::headless::screen().saveRequests().at(0);
    EXPECT_EQ(request.title, "Сочувај го фајлот");
    // The dialog opens in the XML folder, and the folder is given with a trailing slash.
    EXPECT_EQ(request.initialFolder, xmlDir() + "/");
    EXPECT_EQ(request.defaultName, "fAlf20240315.xml");
    EXPECT_EQ(request.filters, (std::vector<std::pair<std::string, std::string>>{{"", "*.xml"}}));
    EXPECT_TRUE(request.promptOverwrite);
    // One *.xml filter and no default suffix, so a typed name is never given an extension.
    EXPECT_EQ(request.defaultSuffix, "");

    // Marked items get the payment date, the period and calculation type ID 2. The skipped item
    // keeps its empty dates and type 1.
    EXPECT_EQ(marks(), (data::Rows{{first, "20240315", "20240201", "20240229", "2"},
                                   {skipped, "", "", "", "1"},
                                   {second, "20240315", "20240201", "20240229", "2"}}));
    EXPECT_FALSE(open());
    // Marked items are filed no more.
    filing::VPREGLED();
    // Reopening lists only the item that was not marked.
    EXPECT_EQ(gridColumn(1), (std::vector<std::string>{skipped}));
}

TEST_F(Filing, AfterASortTheBlocksAndTheMarkingFollowTheListsOrder) {
    const std::string small = addItem({.gross = "100"});
    const std::string large = addItem({.gross = "900"});
    const std::string middle = addItem({.gross = "500"});
    filing::VPREGLED();
    // Two clicks on the gross header sort it descending: 900, 500, 100.
    ui::user::headerClick(grid(), 18);  // gross ascending
    ui::user::headerClick(grid(), 18);  // descending
    EXPECT_EQ(gridColumn(1), (std::vector<std::string>{large, middle, small}));
    // Whatever the selection order, the file's blocks follow the list's order. Row 1 holds 900,
    // row 2 holds 500 and row 3 holds 100.
    ui::user::select(grid(), {3, 1, 2});
    exportTo(xmlPath("sorted.xml"));
    const auto file = readFile(xmlPath("sorted.xml"));
    ASSERT_TRUE(file);
    const auto at = [&](const std::string& s) { return file->find(s); };
    EXPECT_LT(at("<row_id>1</row_id>"), at("<grossIncome>900</grossIncome>"));
    EXPECT_LT(at("<grossIncome>900</grossIncome>"), at("<row_id>2</row_id>"));
    EXPECT_LT(at("<grossIncome>500</grossIncome>"), at("<row_id>3</row_id>"));
    EXPECT_LT(at("<row_id>3</row_id>"), at("<grossIncome>100</grossIncome>"));
    // All three items are marked.
    EXPECT_EQ(query("SELECT count(*) FROM Transakcii WHERE DatumNaPlacanje = ''"),
              (data::Rows{{"0"}}));
}

TEST_F(Filing, WithoutASelectionOnlyTheRefusal) {
    filing::VPREGLED();  // an account without items: an empty list
    ui::user::click(win()["btnConfirm"]);
    EXPECT_EQ(
        boxes(),
        (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", "Ниту еден ред не е селектиран!"}}));
    EXPECT_TRUE(ui::headless::screen().saveRequests().empty());
    EXPECT_TRUE(open());
}

TEST_F(Filing, TheFirstQuestionAnsweredNoWritesNothing) {
    addItem();
    filing::VPREGLED();
    ui::user::select(grid(), {1});
    exportTo(xmlPath("no.xml"), false);
    // A No to the first question ends the export before the dialog, and the XML folder is not even
    // created. The selection stays for another try.
    EXPECT_TRUE(ui::headless::screen().saveRequests().empty());
    EXPECT_FALSE(fs::exists(xmlDir()));
    EXPECT_TRUE(open());
    EXPECT_EQ(grid().selection, (std::vector<int>{1}));
    EXPECT_EQ(marks().at(0).at(1), "");
}

TEST_F(Filing, TheSecondQuestionAnsweredNoKeepsTheFileMarksNothingAndCloses) {
    addItem();
    filing::VPREGLED();
    ui::user::select(grid(), {1});
    exportTo(xmlPath("kept.xml"), true, false);
    // A No to the second question keeps the written file but marks nothing, and the window still
    // closes.
    EXPECT_TRUE(fs::is_regular_file(xmlPath("kept.xml")));
    EXPECT_EQ(marks().at(0).at(1), "");
    EXPECT_FALSE(open());
}

TEST_F(Filing, NoFileNameOrAFileThatCannotBeWrittenMarksNothingAndKeepsTheWindow) {
    addItem();
    struct Case {
        const char* what;
        std::optional<std::string> file;
        const char* message;
    } cases[] = {
        {"cancelled", std::nullopt, "Името на фајлот не е дадено!"},
        {"no such folder", dir_.file("nowhere/f.xml"), "Фајлот не е сочуван!"},
        {"a folder of that name", dir_.path().string(), "Фајлот не е сочуван!"},
    };
    filing::VPREGLED();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBoxes();
        ui::user::select(grid(), {1});
        // Both failures come before the marking question, so no second answer is queued.
        exportTo(c.file, true, std::nullopt);
        ASSERT_EQ(boxes().size(), 2u);
        EXPECT_EQ(boxes()[1], (BoxRecord{BoxKind::Info, "Грешка!!!", c.message}));
        EXPECT_TRUE(open());
        EXPECT_EQ(marks().at(0).at(1), "");
    }
    // The code makes only its XML folder and never a missing folder of the chosen path.
    EXPECT_FALSE(fs::exists(dir_.file("nowhere")));
}

// The marking runs before the file is written: a failed update undoes the updates already
// made (the first item's had run when the second one failed), no file is written and the
// window stays open.
TEST_F(Filing, AFailedUpdateRollsTheMarkingBackBeforeAnyFile) {
    const std::string a = addItem();
    const std::string b = addItem();
    // The trigger aborts only the update of b, so a's update has already run when the failure
    // comes.
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON Transakcii WHEN OLD.ID = " + b +
         " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    filing::VPREGLED();
    ui::user::select(grid(), {1, 2});
    exportTo(xmlPath("f.xml"), true, std::nullopt);
    // The boxes are the question, SQLite's error in a Stop box, then the database message.
    ASSERT_EQ(boxes().size(), 3u);
    EXPECT_EQ(boxes()[1].kind, BoxKind::Stop);
    EXPECT_NE(boxes()[1].text.find("refused"), std::string::npos);
    EXPECT_EQ(boxes()[2],
              (BoxRecord{BoxKind::Info, "Грешка!!!", "Проблеми при ажурирање на базата!"}));
    // a's marking was undone with the rest.
    EXPECT_EQ(marks(), (data::Rows{{a, "", "", "", "1"}, {b, "", "", "", "1"}}));
    EXPECT_FALSE(fs::exists(xmlPath("f.xml")));
    EXPECT_TRUE(open());
    EXPECT_TRUE(sqlite3_get_autocommit(data::DB.handle()));  // no transaction left open
}

// A transaction that cannot begin writes no file and marks nothing; its error is the only
// message after the question and the window stays open.
TEST_F(Filing, ATransactionThatCannotBeginWritesAndMarksNothing) {
    addItem();
    filing::VPREGLED();
    ui::user::select(grid(), {1});
    exec("BEGIN");  // one already open: "BEGIN IMMEDIATE TRANSACTION" fails
    exportTo(xmlPath("f.xml"), true, std::nullopt);
    exec("ROLLBACK");
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].kind, BoxKind::Stop);
    // The Stop box names the statement that failed.
    EXPECT_NE(boxes()[1].text.find("BEGIN IMMEDIATE TRANSACTION"), std::string::npos);
    EXPECT_FALSE(fs::exists(xmlPath("f.xml")));
    EXPECT_EQ(marks().at(0).at(1), "");
    EXPECT_TRUE(open());
}

// An item deleted from another window after the list was loaded stops the export before its
// first question; the list is loaded again without it.
TEST_F(Filing, AnItemThatVanishedMeanwhileStopsTheExport) {
    const std::string a = addItem();
    const std::string b = addItem();
    filing::VPREGLED();
    ui::user::select(grid(), {1, 2});
    // b is deleted after loading, so the check before the question finds the list changed. The
    // message is the only box.
    exec("DELETE FROM Transakcii WHERE ID = " + b);
    ui::user::click(win()["btnConfirm"]);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text.find("Ставките во листата се променети"), 0u);
    EXPECT_EQ(marks(), (data::Rows{{a, "", "", "", "1"}}));
    // The list is reloaded with a alone.
    EXPECT_EQ(gridColumn(1), (std::vector<std::string>{a}));
    EXPECT_TRUE(open());
    EXPECT_TRUE(sqlite3_get_autocommit(data::DB.handle()));
}

// The commit is checked: a deferred constraint that fails at "END TRANSACTION" rolls back
// rather than reporting the marking as done.
TEST_F(Filing, AFailedCommitRollsBack) {
    const std::string a = addItem();
    // Owed's reference is deferred, so each update's inserted row breaks the key only at commit.
    // The failure therefore comes after the marking question, as the fourth box.
    exec(
        "CREATE TABLE Owed (TransakciiID INTEGER REFERENCES Nowhere(ID) DEFERRABLE INITIALLY "
        "DEFERRED)");
    exec("CREATE TABLE Nowhere (ID INTEGER PRIMARY KEY)");
    exec(
        "CREATE TRIGGER owe AFTER UPDATE ON Transakcii BEGIN INSERT INTO Owed VALUES (NEW.ID); "
        "END");
    filing::VPREGLED();
    ui::user::select(grid(), {1});
    exportTo(xmlPath("f.xml"));
    ASSERT_EQ(boxes().size(), 5u);
    EXPECT_EQ(boxes()[3].kind, BoxKind::Stop);
    EXPECT_NE(boxes()[3].text.find("END TRANSACTION"), std::string::npos);
    EXPECT_EQ(boxes()[4],
              (BoxRecord{BoxKind::Info, "Грешка!!!", "Проблеми при ажурирање на базата!"}));
    EXPECT_EQ(marks(), (data::Rows{{a, "", "", "", "1"}}));
    // The trigger's row is rolled back together with the marks.
    EXPECT_EQ(query("SELECT count(*) FROM Owed"), (data::Rows{{"0"}}));
    EXPECT_TRUE(sqlite3_get_autocommit(data::DB.handle()));
}

// A text XML 1.0 cannot hold refuses the file before anything is asked or written, naming the
// item by its row in the list.
TEST_F(Filing, ATextThatXmlCannotHoldRefusesTheFile) {
    addItem();
    // The control character \x07 is not allowed in XML 1.0. The refusal names the item by its list
    // row, 2.
    addItem({.note = std::string("звонче\x07")});
    filing::VPREGLED();
    ui::user::select(grid(), {1, 2});
    ui::user::click(win()["btnConfirm"]);
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{
                           {BoxKind::Info, "Грешка!!!",
                            "Фајлот не може да се креира, неисправни знаци во ставката во редот "
                            "број: 2"}}));
    EXPECT_TRUE(ui::headless::screen().saveRequests().empty());
    EXPECT_TRUE(open());

    exec("UPDATE Isplakjaci SET Naziv = CAST(X'C3' AS TEXT) WHERE ID = 2");  // not UTF-8
    clearBoxes();
    ui::user::choose(accountCombo(), 2);  // another account and back: each load reads the
    ui::user::choose(accountCombo(), 1);  // payer afresh
    // Row 1 alone: the item is fine, so the refusal now comes from the payer's name.
    ui::user::select(grid(), {1});
    ui::user::click(win()["btnConfirm"]);
    EXPECT_EQ(boxes(),
              (std::vector<BoxRecord>{
                  {BoxKind::Info, "Грешка!!!",
                   "Фајлот не може да се креира, неисправни знаци во податоците за исплаќачот!"}}));
}

TEST_F(Filing, TheDefaultNameAndTheFolder) {
    addItem();
    struct Case {
        const char* payer;
        const char* name;
    } cases[] = {
        {"Мак", "fMak20240315.xml"},
        {" Ѓорѓи ДООЕЛ", "f\\o20240315.xml"},  // blanks trimmed; Ѓ is "\", kept
        {"Аѓ", "fA|20240315.xml"},             // ѓ is "|", kept
        {"Ѓ/Б", "f\\_B20240315.xml"},          // "/" would name a folder
        {"Ф", "fF20240315.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payer);
        // Each payer name gives its own default file name.
        exec("UPDATE Isplakjaci SET Naziv = ? WHERE ID = 2", {c.payer});
        filing::VPREGLED();
        ui::user::select(grid(), {1});
        // The dialog is cancelled; only the offered name is checked.
        exportTo(std::nullopt, true, std::nullopt);
        EXPECT_EQ(ui::headless::screen().saveRequests().back().defaultName, c.name);
        // The XML folder is created before the dialog is offered.
        EXPECT_TRUE(fs::is_directory(xmlDir()));
        // Closing the window lets the next VPREGLED open afresh and read the renamed payer.
        ui::user::click(win()["btnCancel"]);
        EXPECT_FALSE(open());
    }
}

// A file where the folder should be: nothing is said, the dialog is still offered.
TEST_F(Filing, AFolderThatCannotBeMadeIsNotReported) {
    addItem();
    // A plain file takes the folder's path, so creating the folder fails without a message.
    filingtest::writeFile(xmlDir(), "x");
    filing::VPREGLED();
    ui::user::select(grid(), {1});
    exportTo(std::nullopt, true, std::nullopt);
    EXPECT_EQ(ui::headless::screen().saveRequests().size(), 1u);
    // The cancelled dialog's message is the last box; the file in the folder's place is left as it
    // was.
    EXPECT_EQ(boxes().back(),
              (BoxRecord{BoxKind::Info, "Грешка!!!", "Името на фајлот не е дадено!"}));
    EXPECT_TRUE(fs::is_regular_file(xmlDir()));
}

TEST_F(Filing, AnExistingFileIsReplacedWholeKeepingItsPermissionsAndLink) {
    addItem();
    fs::create_directory(xmlDir());
    const std::string real = dir_.file("real.xml");
    // The old file is larger than the new one, so a leftover tail would show in the ends_with
    // check below.
    filingtest::writeFile(real, std::string(100000, 'x'));
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, xmlPath("link.xml"));
    filing::VPREGLED();
    ui::user::select(grid(), {1});
    // The second No is used because only the file matters here.
    exportTo(xmlPath("link.xml"), true, false);
    // The link stays a link and the file behind it is replaced. The permission bits 0640 survive,
    // and no temporary file is left in the folder.
    EXPECT_TRUE(fs::is_symlink(xmlPath("link.xml")));
    const auto file = readFile(real);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->starts_with("<?xml"));
    EXPECT_TRUE(file->ends_with("</ujp_ppf_acc_calc>\r\n"));
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Nothing else is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(xmlDir()), fs::directory_iterator()), 1);
}

// 81 items filed under the name of an existing file of 124 Cyrillic letters
// and ".xml" (252 bytes), the disk full while the new file is written (a file-size limit here,
// above what the marking's journal takes): the failure is shown, nothing is marked, and the
// old file is whole under its name, not a new one cut off in an item.
TEST_F(Filing, ASaveThatFailsUnderALongNameKeepsTheOldFileAndMarksNothing) {
    std::vector<int> rows;
    for (int i = 1; i <= 81; ++i) {
        // Gross runs from 10001 to 10081, one item for each row.
        addItem({.gross = std::to_string(10000 + i)});
        rows.push_back(i);
    }
    fs::create_directory(xmlDir());
    std::string name;
    for (int i = 0; i < 124; ++i) name += "ф";
    name += ".xml";
    // Each ф is two bytes in UTF-8: 124 × 2 + 4 = 252.
    ASSERT_EQ(name.size(), 252u);
    const std::string old = "<?xml version=\"1.0\"?>\r\n<old/>\r\n";
    filingtest::writeFile(xmlPath(name), old);
    filing::VPREGLED();
    ui::user::select(grid(), rows);
    {
        // The limit lasts only for this block, so the second export below runs without it.
        FileSizeLimit limit(40000);
        exportTo(xmlPath(name), true, std::nullopt);
    }
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1], (BoxRecord{BoxKind::Info, "Грешка!!!", "Фајлот не е сочуван!"}));
    // The old file keeps its exact bytes and is the only entry in the folder, so no partial or
    // temporary file remains.
    EXPECT_EQ(readFile(xmlPath(name)), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(xmlDir()), fs::directory_iterator()), 1);
    EXPECT_EQ(query("SELECT count(*) FROM Transakcii WHERE DatumNaPlacanje <> ''"),
              (data::Rows{{"0"}}));
    EXPECT_TRUE(open());

    // The same file written in full, without the limit: it holds all 81 items, the last whole.
    clearBoxes();
    ui::user::select(grid(), rows);
    exportTo(xmlPath(name), true, false);
    const auto file = readFile(xmlPath(name));
    ASSERT_TRUE(file);
    // The full file is larger than the limit, which shows that the limit was reached in the first
    // attempt.
    EXPECT_GT(file->size(), 40000u);
    EXPECT_NE(file->find("<row_id>81</row_id>"), std::string::npos);
    EXPECT_TRUE(file->ends_with("</ujp_ppf_acc_calc>\r\n"));
}

TEST_F(Filing, ANameWithoutAnExtensionStaysAsTyped) {
    addItem();
    filing::VPREGLED();
    ui::user::select(grid(), {1});
    // A name without an extension is saved exactly as typed.
    exportTo(xmlPath("predavanje"), true, false);
    EXPECT_TRUE(fs::is_regular_file(xmlPath("predavanje")));
    EXPECT_FALSE(fs::exists(xmlPath("predavanje.xml")));
}

TEST_F(Filing, TheLayoutFollowsTheWindowsSize) {
    filing::VPREGLED();
    ui::user::resize(win(), 1300, 700);
    // B is the height less 50, i.e. 650. btnFilter sits at row 620 and txtVkupenIznos at row 613.
    const int B = 700 - 50;
    EXPECT_EQ(grid().rect, (ui::Rect{0, 80, 1290, 520}));
    EXPECT_EQ(win()["btnFilter"].rect.row, B - 30);
    // The controls sit in steps of 140 from column 30: 30 + 280 - 25 = 285, then btnConfirm at 730
    // and btnCancel at 870.
    EXPECT_EQ(win()["txtVkupnoVir"].rect.col, 30 + 2 * 140 - 25);
    EXPECT_EQ(win()["txtVkupenIznos"].rect.row, B - 37);
    EXPECT_EQ(win()["btnConfirm"].rect.col, 30 + 5 * 140);
    EXPECT_EQ(win()["btnCancel"].rect.col, 30 + 6 * 140);
    // Print stays 44 from the right edge, at column 1256, while the date picker keeps a fixed
    // place.
    EXPECT_EQ(win()["Print"].rect.col, 1300 - 44);
    EXPECT_EQ(win()["txtVPregledDatumNaPlakjanje"].rect, (ui::Rect{590, 50, 110, 20}));
}

}  // namespace
