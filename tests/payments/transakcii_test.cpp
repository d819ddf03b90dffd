// The payments list driven as a user drives it: the payer combo and what it lists, the grid's
// layout and display cells, the buttons and keys, the refusal without payers and the delete.
#include "paymentfixture.h"

#include "payments/transakcii.h"
#include "shell/base/payments.h"

using paymenttest::Item;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

// An empty fixture, so that these tests run under their own name with the payment test setup.
class PaymentsList : public paymenttest::PaymentsTest {};

TEST_F(PaymentsList, WithoutAPayerNoWindowOpensButTheTableIsCreated) {
    // Dropping the table lets the last check show that opening the list creates it again, even
    // though the window itself is refused.
    exec("DROP TABLE Transakcii");
    // The payer accounts are removed before the payers, so no account row still points at a payer
    // that is gone.
    exec("DELETE FROM IsplakjaciZiroSmetki");
    exec("DELETE FROM Isplakjaci");
    payments::TRANSAKCII();
    EXPECT_EQ(
        boxes(),
        (std::vector<BoxRecord>{{BoxKind::Info, "Грешка!!!", "Не постои ниту еден исплаќач!"}}));
    EXPECT_FALSE(ui::isWindowDefined("frmTransakcii"));
    EXPECT_EQ(query("SELECT name FROM sqlite_master WHERE name = 'Transakcii'").size(), 1u);
    // The loading message is shown once, before the refusal, so the database is read even when no
    // payer exists.
    EXPECT_EQ(ui::headless::screen().waits(),
              (std::vector<std::string>{"Се преземаат податоците од базата ..."}));
}

TEST_F(PaymentsList, ThePayerComboOffersEveryPayerAndListsTheChosenOnesItems) {
    // Payer 7 has no seat and payer 8 has one, so both ways a combo item is formed are covered.
    exec(
        "INSERT INTO Isplakjaci (ID, Naziv, Sediste, DanocenBroj) VALUES (7, 'Ш', NULL, "
        "'4030000000007'), (8, 'Ц', 'Струга', '4030000000008')");
    const std::string first = addItem();                                    // payer 2, account 2
    const std::string other = addItem({.bankAccount = "1"});                // payer 1
    const std::string third = addItem({.gross = "5", .bankAccount = "3"});  // payer 2, account 3
    payments::TRANSAKCII();
    ui::Control& combo = list()["cbTransakciiIsplakjaci"];
    // In name-and-seat order; a payer whose name and seat join to nothing shows its ID alone.
    EXPECT_EQ(combo.items, (std::vector<std::string>{"7", "2-Алфа ДОО Битола",
                                                     "1-Фирма ДООЕЛ Скопје", "8-Ц Струга"}));
    // The first item is chosen at opening. That is payer 7, who has no items, so the grid starts
    // empty.
    EXPECT_EQ(combo.value, 1);
    EXPECT_EQ(combo.tooltip, "Исплаќач");
    EXPECT_EQ(payments::listPayer(), "7");
    EXPECT_EQ(grid().rowCount(), 0);

    // The combo value counts from 1. Item 2 is "2-Алфа ДОО Битола", so the list switches to payer
    // 2 and shows only that payer's items, in the order they were added.
    ui::user::choose(combo, 2);
    EXPECT_EQ(payments::listPayer(), "2");
    EXPECT_EQ(column("frmTransakcii", "grdTransakcii", 1),
              (std::vector<std::string>{first, third}));
    ui::user::choose(combo, 3);
    // Item 3 is payer 1, whose only item was added on bank account 1.
    EXPECT_EQ(column("frmTransakcii", "grdTransakcii", 1), (std::vector<std::string>{other}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PaymentsList, TheGridShowsTheQueryInDisplayForm) {
    addItem({.paid = "20240131",
             .from = "20240101",
             .to = "20240131",
             .advance = "",
             .gross = "2500",
             .decisionNumber = "01.02.2024",
             .decisionDate = "20240215",
             .note = "ред 1\nред 2",
             .recipientAccount = "1"});
    // Eight blanks count as no date and display as an empty date mask, just as an unpaid item's
    // dates do.
    addItem({.decisionDate = "        "});
    payments::TRANSAKCII();
    ui::Window& w = list();
    EXPECT_EQ(w.title(), "Ставки за плаќање");
    EXPECT_EQ(w.width(), 1330);
    EXPECT_EQ(w.height(), 600);
    EXPECT_EQ(grid().headers, shell::AHEADERSTRANSAKCII());
    EXPECT_EQ(grid().widths,
              std::vector<int>(shell::AWIDTHSTRANS.begin(), shell::AWIDTHSTRANS.end()));
    // Columns 17 to 22 hold the six amounts and are the only right-justified ones.
    for (int c = 1; c <= shell::kPaymentColumns; ++c)
        EXPECT_EQ(grid().justify.at(c - 1),
                  c >= 17 && c <= 22 ? ui::Justify::Right : ui::Justify::Left)
            << c;
    ASSERT_EQ(grid().rowCount(), 2);
    // Dates are stored as YYYYMMDD and shown as DD.MM.YYYY. Amounts are right-aligned in nine
    // characters, so the empty advance shows as "        0". The decision number stays text even
    // though it looks like a date.
    const std::vector<std::string> paid = {"1",
                                           "31.01.2024",
                                           "01.01.2024",
                                           "31.01.2024",
                                           "300000000000002",
                                           "Авторски хонорар",
                                           "11",
                                           "Превод",
                                           "102",
                                           "Готовина",
                                           "01",
                                           "Ана",
                                           "Петрова",
                                           "0101990450001",
                                           "001",
                                           "210000000000001",
                                           "        0",
                                           "     2500",
                                           "     2500",
                                           "      750",
                                           "     9250",
                                           "        0",
                                           "01.02.2024",
                                           "15.02.2024",
                                           "ред 1\nред 2",
                                           "2",
                                           "1",
                                           "1",
                                           "1",
                                           "1",
                                           "1"};
    EXPECT_EQ(grid().rows.at(0), paid);
    // An unpaid item without a decision date; the recipient's stored blanks are trimmed.
    EXPECT_EQ(grid().cell(2, 2), "  .  .    ");
    EXPECT_EQ(grid().cell(2, 3), "  .  .    ");
    EXPECT_EQ(grid().cell(2, 24), "  .  .    ");
    EXPECT_EQ(grid().cell(2, 12), "Марко");
    EXPECT_EQ(grid().cell(2, 13), "Марковски");
}

TEST_F(PaymentsList, ButtonsKeysAndFocusOrderFollowTheWindowsLayout) {
    payments::TRANSAKCII();
    ui::Window& w = list();
    struct Button {
        const char* name;
        const char* caption;
        const char* picture;
        ui::Rect place;
    } buttons[] = {{"btnDodaj", "&Додај нов", "img24Add", {30, 502, 115, 35}},
                   {"btnIzmeni", "&Измени", "img24Edit", {180, 502, 105, 35}},
                   {"btnIzbrisi", "Из&бриши", "img24Delete", {780, 502, 105, 35}}};
    for (const Button& b : buttons) {
        EXPECT_EQ(w[b.name].caption, b.caption);
        EXPECT_EQ(w[b.name].picture, b.picture);
        EXPECT_EQ(w[b.name].rect, b.place) << b.name;
    }
    EXPECT_EQ(w["lblTransakciiIsplakjaci"].rect, (ui::Rect{10, 10, 90, 20}));
    EXPECT_EQ(w["lblTransakciiIsplakjaci"].caption, "Исплаќач:");
    EXPECT_EQ(w["cbTransakciiIsplakjaci"].rect, (ui::Rect{110, 10, 300, 20}));
    EXPECT_EQ(grid().rect, (ui::Rect{0, 40, 1320, 460}));
    EXPECT_EQ(w.statusText, "Ins: Додај нов, Dbl-Click: Измени, Del: Избриши");
    // Tab goes from the payer combo to the grid and on to the three buttons.
    std::vector<std::string> order;
    // The walk stops when it comes back to the combo or after four controls, so a focus cycle
    // cannot loop forever.
    for (ui::Control* c = w.nextFocusable(&w["cbTransakciiIsplakjaci"]);
         c && c->name() != "cbTransakciiIsplakjaci" && order.size() < 4; c = w.nextFocusable(c))
        order.push_back(c->name());
    EXPECT_EQ(order,
              (std::vector<std::string>{"grdTransakcii", "btnDodaj", "btnIzmeni", "btnIzbrisi"}));

    // Growing the window by 70 by 100 widens the grid by 70 and heightens it by 100. The delete
    // button moves down by 100 and keeps its column.
    ui::user::resize(w, 1400, 700);
    EXPECT_EQ(grid().rect, (ui::Rect{0, 40, 1390, 560}));
    EXPECT_EQ(w["btnIzbrisi"].rect, (ui::Rect{780, 602, 105, 35}));
    EXPECT_TRUE(w.hasKey(ui::kKeyInsert));
    EXPECT_TRUE(w.hasKey(ui::kKeyDelete));

    // A second opening changes nothing.
    payments::TRANSAKCII();
    // Only one list window is shown, so a second call neither opens another window nor duplicates
    // it.
    EXPECT_EQ(ui::headless::screen().shownWindows(), (std::vector<std::string>{"frmTransakcii"}));
}

TEST_F(PaymentsList, DeletingOneItemNamesItsPaymentDate) {
    // The three items are unpaid, paid on 1 March 2024, and unpaid. The question names each item's
    // payment date in display form.
    const std::string unpaid = addItem();
    addItem({.paid = "20240301"});
    const std::string kept = addItem();
    payments::TRANSAKCII();
    ui::user::select(grid(), {1});
    // The first question is declined, so the unpaid item in row 1 stays.
    answerNext(false);
    ui::user::pressKey(list(), ui::kKeyDelete);
    ui::user::select(grid(), {2});
    answerNext(true);
    ui::user::click(list()["btnIzbrisi"]);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              "Дали навистина сакате да го избришете записот   .  .     ?",
                              "Дали навистина сакате да го избришете записот 01.03.2024 ?"}));
    EXPECT_EQ(column("frmTransakcii", "grdTransakcii", 1),
              (std::vector<std::string>{unpaid, kept}));
    // After row 2 is deleted, the selection stays on row 2, which now holds the third item.
    EXPECT_EQ(grid().selection, (std::vector<int>{2}));

    // Several rows, paid or not, go together; no row selected deletes nothing.
    clearBoxes();
    ui::user::select(grid(), {1, 2});
    answerNext(true);
    // One confirmation deletes every selected row.
    ui::user::click(list()["btnIzbrisi"]);
    EXPECT_TRUE(items().empty());
    // With the grid now empty and nothing selected, the button only shows the error box.
    ui::user::click(list()["btnIzbrisi"]);
    EXPECT_EQ(boxes().back(),
              (BoxRecord{BoxKind::Info, "Грешка!!!", "Ниту еден ред не е селектиран!"}));
}

TEST_F(PaymentsList, TheListRowsCanBeReadWithoutAWindow) {
    addItem();
    addItem({.bankAccount = "1"});
    // Of the two items, only the one on payer 2's account is returned. Its cells are in the same
    // display form as the grid's, 31 to a row.
    auto rows = payments::paymentListRows("2");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->cellCount(0), 31u);
    EXPECT_EQ(rows->cell(0, 17), "    10000");
    // A failed query shows its error and gives nothing.
    exec("ALTER TABLE Transakcii RENAME TO Stari");
    EXPECT_FALSE(payments::paymentListRows("2"));
    ASSERT_EQ(boxes().size(), 1u);
    // The failure is reported once, as a stop box, and the caller gets no rows.
    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
}

}  // namespace
