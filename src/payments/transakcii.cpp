// The payments list window frmTransakcii on the register pattern: its payer combo, its own size
// and button places, the shared payments query with its display conversions, and the delete
// without a check before it.
#include "payments/transakcii.h"

#include "common/combo.h"
#include "data/schema.h"
#include "gridtoolbar/toolbar.h"
#include "payments/transakciichange.h"
#include "registers/accounts.h"
#include "registers/register.h"
#include "shell/base/catalogue.h"
#include "shell/base/errorbox.h"
#include "shell/base/payments.h"
#include "ui/toolkit.h"

namespace payments {

using shell::TXT;

namespace {

constexpr const char* kWindow = "frmTransakcii";
constexpr const char* kPayerCombo = "cbTransakciiIsplakjaci";

// The window's state: the grid state of the pattern, the payers behind the combo and the payer
// whose items are listed.
struct TransakciiState : registers::RegisterState {
    data::Rows AIREC2;  // ID, ID, name and seat joined by a blank, in that order
    std::vector<std::string> AIREC1;
    std::string MISPLAKJACIID;
};

registers::RegisterForm paymentsForm() {
    std::vector<ui::Justify> justify;
    for (int j : shell::AJUSTTRANS)
        justify.push_back(j == 1 ? ui::Justify::Right : ui::Justify::Left);
    return {.window = kWindow,
            .title = TXT("CTITTRANSAKCII"),
            .width = 1330,
            .height = 600,
            .createStatements = {std::string(data::schema::kTransakcii)},
            .grid = "grdTransakcii",
            .headers = shell::AHEADERSTRANSAKCII(),
            .widths = std::vector<int>(shell::AWIDTHSTRANS.begin(), shell::AWIDTHSTRANS.end()),
            .justify = std::move(justify),
            .buttonRowFromBottom = 98,
            // Three button places separate the delete button from the other two.
            .buttons = {registers::ListButton{30, 115, 35}, registers::ListButton{180, 105, 35},
                        registers::ListButton{780, 105, 35}},
            .pictureSize = 24};
}

std::pair<ui::Window*, TransakciiState*> findList() {
    return registers::findRegister<TransakciiState>(kWindow);
}

// Reads the payers into the state; false, after the message, when there is none.
bool readPayers(TransakciiState& st) {
    auto payers = data::SQL(data::DB, registers::payersComboQuery());
    if (!payers) return false;  // the error has been shown
    if (payers->empty()) {
        shell::errorBox("CPORISPLAKJACNEPOSTOI");
        return false;
    }
    st.AIREC2 = std::move(*payers);
    st.MISPLAKJACIID = st.AIREC2.front().at(0);
    // The combo filling gives "ID-name seat", or the ID alone when name and seat are empty.
    common::NAPUNINIZIZAKOMBO(st.AIREC1, st.AIREC2, "", true);
    return true;
}

void addPayerCombo(ui::Window& w, const TransakciiState& st) {
    w.addLabel("lblTransakciiIsplakjaci", {10, 10, 90, 20}, TXT("CVALUELBLISPLAKJAC"));
    ui::Control& combo = w.add(ui::ControlKind::ComboBox, kPayerCombo, {110, 10, 300, 20});
    combo.tooltip = TXT("CTOOLTIPISPLAKJACI");
    combo.items = st.AIREC1;
    combo.value = 1;
    combo.onChange = [] {
        auto [win, s] = findList();
        if (!win) return;
        const data::Row* payer = common::chosenRow(s->AIREC2, (*win)[kPayerCombo].value);
        if (payer) TRANSAKCIIGETDATA(payer->at(0));
    };
}

}  // namespace

data::TableResult paymentListRows(const std::string& payerID) {
    return data::SQLTABLE(data::DB,
                          std::string(shell::STRTRANSAKCII) + " WHERE iz.IsplakjaciID = ?",
                          {payerID}, shell::toPaymentDisplay);
}

void TRANSAKCII() {
    if (registers::registerOpen(kWindow)) return;
    auto st = std::make_shared<TransakciiState>();
    static_cast<registers::RegisterState&>(*st) = registers::newRegisterState(paymentsForm());
    registers::openRegister(st,
                            {.load =
                                 [] {
                                     auto [w, s] = findList();
                                     if (w) TRANSAKCIIGETDATA(s->MISPLAKJACIID);
                                 },
                             .add = [] { TRANSAKCIICHANGE(true); },
                             .edit = [] { TRANSAKCIICHANGE(false); },
                             .remove = TRANSAKCIIDELETE,
                             .resize = TRANSAKCIIFORMRESIZE},
                            {.ready = [st] { return readPayers(*st); },
                             .beforeGrid = [st](ui::Window& w) { addPayerCombo(w, *st); },
                             .afterButtons = nullptr});
}

void TRANSAKCIIGETDATA(const std::string& payerID) {
    auto [w, st] = findList();
    if (!w) return;
    st->MISPLAKJACIID = payerID;
    auto rows = paymentListRows(payerID);
    if (!rows) return;  // the error has been shown; the list stays as it was
    gridtoolbar::LOADGRID(registers::registerGrid(*w, *st), *st->grid, std::move(*rows));
    TRANSAKCIIFORMRESIZE();
}

void TRANSAKCIIDELETE() {
    auto [w, st] = findList();
    if (!w) return;
    const std::string payer = st->MISPLAKJACIID;
    registers::deleteSelected(*w, *st, "Transakcii", std::nullopt,
                              [payer] { TRANSAKCIIGETDATA(payer); });
}

void TRANSAKCIIFORMRESIZE() {
    auto [w, st] = findList();
    if (!w) return;
    registers::resizeRegister(*w, *st);
}

std::string listPayer() {
    auto [w, st] = findList();
    return w ? st->MISPLAKJACIID : std::string();
}

}  // namespace payments
