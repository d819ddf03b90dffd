// What the payment tests share: a database with every table, two payers with their bank
// accounts, three recipients, income types with their sub-types, calculation and payment types;
// payment items put straight into the table; the list window and its grid.
#pragma once

#include "registerfixture.h"

#include <string>
#include <vector>

namespace paymenttest {

// A payment item as stored; the defaults are an unpaid item of payer 2's account 2 for
// recipient 2's account 2, income type 1, sub-type 1, calculation type 1, payment type 1.
struct Item {
    std::string paid = "", from = "", to = "";
    std::string advance = "0", gross = "10000", deductions = "2500", tax = "750", net = "9250",
                vat = "0";
    std::string decisionNumber = "", decisionDate = "        ", note = "";
    std::string bankAccount = "2", recipientAccount = "2", incomeType = "1", subtype = "1",
                calculationType = "1", paymentType = "1";
};

class PaymentsTest : public registertest::RegisterTest {
protected:
    // Payers (by name and seat): 2 "Алфа ДОО" Битола with the bank accounts 2 and 3, then 1
    // "Фирма ДООЕЛ" Скопје with account 1. Recipients (by surname, name, place): 2 Марковски
    // Марко Битола (no VAT, accounts 2 and 3), 1 Петрова Ана Скопје (VAT payer, account 1),
    // 3 Сметка Без Охрид (no account). Income types: 1 "11" active with sub-types 2 "101"
    // (25 %, tax paid), 1 "102" (0 %, no tax) and 4 "103" (0 %, tax paid), 2 "20" inactive with
    // sub-type 3 "201" (0 %, tax paid), 3 "30" active without sub-types. Calculation types 1 "2", 2
    // "1"; payment types 1 "01", 2 "02".
    void SetUp() override;

    // Inserts the item and gives its ID.
    std::string addItem(const Item& item = {});
    // Every stored item, all columns but the ID's order: ID, the three dates, the six amounts,
    // decision number and date, note, the six reference IDs.
    data::Rows items();

    ui::Window& list() { return ui::window("frmTransakcii"); }
    ui::Control& grid() { return list()["grdTransakcii"]; }
    // Opens the list and selects its row.
    void openAndSelect(int row);
};

// The form's steps a user takes: text into a box, an item of a combo.
void type(ui::Window& form, const std::string& box, const std::string& text);
void choose(ui::Window& form, const std::string& combo, int item);
// The six amount boxes' numbers: advance, gross, deductions, tax, net, VAT.
std::vector<long long> amounts(const ui::Window& form);

}  // namespace paymenttest
