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

// Control names of the four filter combos: VPREGLEDOK reads each chosen index back by these names,
// and the income combo's change handler refills the sub-type combo through kSubtypeCombo.
constexpr const char* kRecipientCombo = "cbVPregledPrimaciOpis";
constexpr const char* kIncomeCombo = "cbVPregledTipoviPrihodi";
constexpr const char* kSubtypeCombo = "cbVPregledPotprihodi";
constexpr const char* kPaymentCombo = "cbVPregledTipoviPlacanja";

// Lays out one filter row at height row: the label at x 30 (160 wide) and the combo at x 200 (450
// wide). Value 0 picks the first item, which every caller makes blank, so the dialog opens with no
// condition set. The control is returned so that a caller can widen its drop-down or attach a
// change handler.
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

// Opens nothing when no filing window is open or the filter dialog already is. All three queries
// run before the state is touched, so a failed query leaves the rows of the previous opening in
// place.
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
    // Resetting the income-type rows drops the sub-type rows of an earlier opening. ATPREC1 is
    // built from ATPREC2 with a blank first item, so the combo's items follow ATPREC2's order
    // after that blank, which VPREGLEDOK relies on.
    st->incomeTypes = {};
    st->incomeTypes.ATPREC2 = std::move(*incomeTypes);
    st->incomeTypes.ATPREC1 = common::blankFirstItems(st->incomeTypes.ATPREC2);

    ui::Window& dlg = registers::defineDialog(kVPregledFilter, TXT("CTITFILTERVPREGLED"), 700, 450);
    addRow(dlg, 30, "lblVPregledPrimaciOpis", "CVALUELBLPRIMAC", kRecipientCombo, "CTOOLTIPPRIMAC",
           common::blankFirstItems(st->recipients));
    ui::Control& income = addRow(dlg, 80, "lblVPregledTipoviPrihodi", "CVALUELBLTIPOVIPRIHODI",
                                 kIncomeCombo, "CTOOLTIPTIPOVIPRIHODI", st->incomeTypes.ATPREC1);
    income.dropWidth = 650;
    ui::Control* incomeCombo = &income;
    // The handler finds the filing state again on every change instead of capturing st.
    // CHANGETIPOVIPRIHODI gets the chosen income index and refills the sub-type combo of this
    // dialog from that state's incomeTypes.
    income.onChange = [incomeCombo] {
        auto [win, s] = findVPregled();
        if (!win) return;
        payments::CHANGETIPOVIPRIHODI(incomeCombo->value, kVPregledFilter, kSubtypeCombo,
                                      payments::kFilterDialog, s->incomeTypes);
    };
    // Until an income type is chosen, the sub-type combo holds a single blank item.
    ui::Control& subtype = addRow(dlg, 130, "lblVPregledPotprihodi", "CVALUELBLPOTPRIHODI",
                                  kSubtypeCombo, "CTOOLTIPPOTPRIHODI", {""});
    subtype.dropWidth = 650;
    addRow(dlg, 180, "lblVPregledTipoviPlacanja", "CVALUELBLTIPOVIPLACANJA", kPaymentCombo,
           "CTOOLTIPTIPOVIPLACANJA", common::blankFirstItems(st->paymentTypes));
    // The buttons sit 95 pixels above the bottom of the 450-high dialog; confirming runs
    // VPREGLEDOK.
    registers::addConfirmCancel(dlg, {30, 450 - 95}, {180, 450 - 95}, VPREGLEDOK);
    registers::showDialog(dlg);
}

// Does nothing unless both the filing window and the filter dialog are open.
void VPREGLEDOK() {
    auto [w, st] = findVPregled();
    ui::Window* dlg = ui::findWindow(kVPregledFilter);
    if (!w || !dlg) return;
    const std::string recipient =
        common::chosenIDAfterBlank(st->recipients, (*dlg)[kRecipientCombo].value);
    const std::string income =
        common::chosenIDAfterBlank(st->incomeTypes.ATPREC2, (*dlg)[kIncomeCombo].value);
    // The sub-type combo holds a blank item and the chosen type's sub-types, or nothing at all.
    const std::string subtype =
        (*dlg)[kSubtypeCombo].items.empty()
            ? std::string()
            : common::chosenIDAfterBlank(st->incomeTypes.APPREC2, (*dlg)[kSubtypeCombo].value);
    const std::string payment =
        common::chosenIDAfterBlank(st->paymentTypes, (*dlg)[kPaymentCombo].value);
    // Payer and account come from the filing window's own combos, which have no blank item, so
    // chosenID is used there and not chosenIDAfterBlank.
    ui::Window& win = *w;
    const int payerChoice = win["cbVPregledIsplakjaci"].value;
    const int accountChoice = win["cbVPregledIsplakjaciZiroSmetki"].value;
    VPREGLEDGETDATA(common::chosenID(st->AIREC2, payerChoice),
                    common::chosenID(st->AZIREC2, accountChoice), recipient, income, subtype,
                    payment);
    // The dialog is released only after the new load has been requested with its choices.
    ui::release(kVPregledFilter);
}

}  // namespace filing
