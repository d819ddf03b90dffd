// The filing window's filter dialog frmVPregledFilter: recipient, income type, sub-type and
// payment type, each a combo starting with a blank item (no condition) and nothing chosen.
#include "common/combo.h"
#include "filing/vpregled.h"
#include "filing/vpregledstate.h"
#include "registers/accounts.h"
#include "registers/register.h"
#include "registers/simpleforms.h"
#include "shell/base/catalogue.h"
#include "ui/toolkit.h"

namespace filing {

using shell::TXT;

namespace {

constexpr const char* kRecipientCombo = "cbVPregledPrimaciOpis";
constexpr const char* kIncomeCombo = "cbVPregledTipoviPrihodi";
constexpr const char* kSubtypeCombo = "cbVPregledPotprihodi";
constexpr const char* kPaymentCombo = "cbVPregledTipoviPlacanja";

// A blank item, then per row its second and third value trimmed, joined by a hyphen.
std::vector<std::string> blankFirstItems(const data::Rows& rows) {
    std::vector<std::string> items{""};
    items.reserve(rows.size() + 1);
    for (const data::Row& r : rows)
        items.push_back(common::trimmed(r.at(1)) + "-" + common::trimmed(r.at(2)));
    return items;
}

// The ID behind a choice after the blank item; "" for the blank item or none.
std::string conditionID(const data::Rows& rows, int value) {
    if (value < 2 || value - 2 >= static_cast<int>(rows.size())) return "";
    return rows[static_cast<std::size_t>(value - 2)].at(0);
}

ui::Control& addRow(ui::Window& dlg, int row, const char* label, const char* labelText,
                    const char* combo, const char* tooltip, std::vector<std::string> items) {
    dlg.addLabel(label, {30, row, 160, 20}, TXT(labelText));
    ui::Control& c = dlg.add(ui::ControlKind::ComboBox, combo, {200, row, 450, 20});
    c.tooltip = TXT(tooltip);
    c.items = std::move(items);
    c.value = 0;  // nothing chosen
    return c;
}

}  // namespace

void VPREGLEDFILTER() {
    auto [w, st] = findVPregled();
    if (!w || ui::findWindow(kVPregledFilter)) return;
    auto recipients = data::SQL(data::DB, registers::recipientsComboQuery());
    if (!recipients) return;  // the error has been shown: no dialog
    auto incomeTypes = data::SQL(data::DB, registers::kIncomeTypesByID);
    if (!incomeTypes) return;
    auto paymentTypes = data::SQL(data::DB, registers::kPaymentTypesByCode);
    if (!paymentTypes) return;
    st->recipients = std::move(*recipients);
    st->paymentTypes = std::move(*paymentTypes);
    st->incomeTypes = {};
    st->incomeTypes.ATPREC2 = std::move(*incomeTypes);
    st->incomeTypes.ATPREC1 = blankFirstItems(st->incomeTypes.ATPREC2);

    ui::Window& dlg = registers::defineDialog(kVPregledFilter, TXT("CTITFILTERVPREGLED"), 700, 450);
    addRow(dlg, 30, "lblVPregledPrimaciOpis", "CVALUELBLPRIMAC", kRecipientCombo, "CTOOLTIPPRIMAC",
           blankFirstItems(st->recipients));
    ui::Control& income = addRow(dlg, 80, "lblVPregledTipoviPrihodi", "CVALUELBLTIPOVIPRIHODI",
                                 kIncomeCombo, "CTOOLTIPTIPOVIPRIHODI", st->incomeTypes.ATPREC1);
    income.dropWidth = 650;
    ui::Control* incomeCombo = &income;
    income.onChange = [incomeCombo] {
        auto [win, s] = findVPregled();
        if (!win) return;
        payments::CHANGETIPOVIPRIHODI(incomeCombo->value, kVPregledFilter, kSubtypeCombo,
                                      payments::kFilterDialog, s->incomeTypes);
    };
    ui::Control& subtype = addRow(dlg, 130, "lblVPregledPotprihodi", "CVALUELBLPOTPRIHODI",
                                  kSubtypeCombo, "CTOOLTIPPOTPRIHODI", {""});
    subtype.dropWidth = 650;
    addRow(dlg, 180, "lblVPregledTipoviPlacanja", "CVALUELBLTIPOVIPLACANJA", kPaymentCombo,
           "CTOOLTIPTIPOVIPLACANJA", blankFirstItems(st->paymentTypes));
    registers::addConfirmCancel(dlg, {30, 450 - 95}, {180, 450 - 95}, VPREGLEDOK);
    registers::showDialog(dlg);
}

void VPREGLEDOK() {
    auto [w, st] = findVPregled();
    ui::Window* dlg = ui::findWindow(kVPregledFilter);
    if (!w || !dlg) return;
    const std::string recipient = conditionID(st->recipients, (*dlg)[kRecipientCombo].value);
    const std::string income = conditionID(st->incomeTypes.ATPREC2, (*dlg)[kIncomeCombo].value);
    // The sub-type combo holds a blank item and the chosen type's sub-types, or nothing at all.
    const std::string subtype =
        (*dlg)[kSubtypeCombo].items.empty()
            ? std::string()
            : conditionID(st->incomeTypes.APPREC2, (*dlg)[kSubtypeCombo].value);
    const std::string payment = conditionID(st->paymentTypes, (*dlg)[kPaymentCombo].value);
    ui::Window& win = *w;
    const int payerChoice = win["cbVPregledIsplakjaci"].value;
    const int accountChoice = win["cbVPregledIsplakjaciZiroSmetki"].value;
    const auto id = [](const data::Rows& rows, int value) {
        return value >= 1 && value <= static_cast<int>(rows.size())
                   ? rows[static_cast<std::size_t>(value - 1)].at(0)
                   : std::string();
    };
    VPREGLEDGETDATA(id(st->AIREC2, payerChoice), id(st->AZIREC2, accountChoice), recipient, income,
                    subtype, payment);
    ui::release(kVPregledFilter);
}

}  // namespace filing
