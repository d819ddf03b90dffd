// The payment report window with its payer combo, its grid and totals, its load with the nine
// conditions, and the filter dialog whose confirmation reloads it.
#include "report/izvestaj.h"

#include "common/combo.h"
#include "data/conditions.h"
#include "payments/incometypes.h"
#include "registers/accounts.h"
#include "registers/register.h"
#include "registers/simpleforms.h"
#include "report/operations.h"
#include "shell/base/catalogue.h"
#include "shell/base/payments.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

#include <memory>

namespace report {

using shell::TXT;

namespace {

// kCount and kSum are written by ONSELECTGRIDIZVESTAJ and set back to 0 by IZVESTAJGETDATA on
// reloads.
constexpr const char* kPayerCombo = "cbIzvestajIsplakjaci";
constexpr const char* kCount = "txtVkupnoVir";
constexpr const char* kSum = "txtVkupenIznos";

// IZVESTAJOK reads the filter dialog's controls back by these names.
constexpr const char* kFromDate = "txtIzvestajDatumNaPlacanje1";
constexpr const char* kToDate = "txtIzvestajDatumNaPlacanje2";
constexpr const char* kAccount = "cbIzvestajIsplakjaciZiroSmetki";
constexpr const char* kRecipient = "cbIzvestajPrimaciOpis";
constexpr const char* kIncomeType = "cbIzvestajTipoviPrihodi";
constexpr const char* kSubtype = "cbIzvestajPotprihodi";
constexpr const char* kPaymentType = "cbIzvestajTipoviPlacanja";
constexpr const char* kPaidChoice = "rgIzvestajPlateni";

// The filter dialog's own state: the rows behind its combos, built at every opening.
struct FilterState {
    data::Rows AZIREC2;  // the shown payer's accounts: ID, '', account number
    data::Rows APREC2;   // recipients: ID, surname name place, VAT-payer flag
    data::Rows APLREC2;  // payment types: ID, code, description
    payments::IncomeTypeRows income;
};

// The rows of one of the dialog's fixed queries; none when it failed (its error shown).
data::Rows filterRows(std::string_view query, const data::Binds& binds = {}) {
    // A failed query gives empty rows, so its combo offers only the blank item rather than the
    // dialog not opening.
    auto rows = data::SQL(data::DB, query, binds);
    return rows ? std::move(*rows) : data::Rows();
}

// Reads the shown payer's accounts again into the filter dialog's account combo, with its empty
// item first and none chosen: what the dialog offers after a chosen account was found gone.
void reloadFilterAccounts(ui::Window& dlg, FilterState& st, const std::string& payerID) {
    // Rows and items are replaced together so indexes stay aligned with rows. Value 0 picks the
    // blank item.
    st.AZIREC2 = filterRows(registers::payerAccountsComboQuery(), {payerID});
    dlg[kAccount].setItems(common::blankFirstItems(st.AZIREC2));
    dlg[kAccount].setValue(0);
}

std::pair<ui::Window*, FilterState*> findFilter() {
    return ui::findWindowState<FilterState>(kFilter);
}

// Reads the payers into the state; false, after the message, when there is none.
bool readPayers(IzvestajState& st) {
    auto payers = registers::neededRows(registers::payersComboQuery(), "CPORPRAZNAISPLAKJACI");
    if (!payers) return false;
    st.AIREC2 = std::move(*payers);
    // The first payer's ID is the one loaded at opening. defineReport sets the payer combo's value
    // to 1 to go with it.
    st.MISPLAKJACIID = st.AIREC2.front().at(0);
    common::NAPUNINIZIZAKOMBO(st.AIREC1, st.AIREC2, "", true);
    return true;
}

// Every item of a payer, as at opening and after a change of payer.
void loadPayer(const std::string& payerID) {
    // The date, account, recipient and type filters are all empty here, and the paid choice is 0.
    // Only the payer's clause and the paid clause reach the query.
    IZVESTAJGETDATA("", "", payerID, "", "", "", "", "", 0);
}

ui::Control& addBoldLabel(ui::Window& w, const char* name, ui::Rect r, const char* captionName) {
    ui::Control& l = w.addLabel(name, r, TXT(captionName));
    l.bold = true;
    return l;
}

ui::Control& addTotal(ui::Window& w, const char* name, ui::Rect r, const char* mask) {
    ui::Control& t = w.addTextBox(name, r, ui::TextMode::Numeric);
    t.mask = mask;
    t.readOnly = true;
    t.bold = true;
    t.numberBlank = true;  // empty until the selection first changes or a later load
    return t;
}

ui::Control& addButton(ui::Window& w, const char* name, ui::Rect r, const char* captionName,
                       const char* picture, const char* tooltipName, ui::Action action) {
    ui::Control& b = w.addButton(name, r, TXT(captionName), picture, std::move(action));
    b.tooltip = TXT(tooltipName);
    return b;
}

void defineReport(const std::shared_ptr<IzvestajState>& st) {
    ui::Window& w = ui::defineWindow({.name = kWindow,
                                      .kind = ui::WindowKind::Child,
                                      .title = TXT("CTITIZVESTAJ"),
                                      .rect = {0, 0, 1150, 550},
                                      .sizable = true,
                                      .closeBox = true,
                                      .minimiseBox = true,
                                      .maximiseBox = true});
    // The state is set before onInit, so findReport inside onInit finds it.
    w.setState(st);
    // A first load whose query failed (its error shown) leaves no window.
    w.onInit = [] {
        auto [win, s] = findReport();
        if (!win) return;
        loadPayer(s->MISPLAKJACIID);
        if (!s->loaded) ui::release(kWindow);
    };
    w.onSize = IZVESTAJFORMRESIZE;

    w.addLabel("lblIzvestajIsplakjaci", {30, 15, 80, 20}, TXT("CVALUELBLISPLAKJAC"));
    ui::Control& payer = w.add(ui::ControlKind::ComboBox, kPayerCombo, {110, 10, 300, 20});
    payer.tooltip = TXT("CTOOLTIPISPLAKJACI");
    payer.items = st->AIREC1;
    payer.value = 1;
    // Choosing a payer reloads with only the payer's clause. The stored dates and paid choice stay
    // in the state but are not applied to this load. A value that matches no payer row changes
    // nothing.
    payer.onChange = [] {
        auto [win, s] = findReport();
        if (!win) return;
        if (const data::Row* payer = common::chosenRow(s->AIREC2, (*win)[kPayerCombo].value))
            loadPayer(payer->at(0));
    };

    const std::vector<std::string>& headers = shell::AHEADERSTRANSAKCII();
    ui::Control& grid =
        w.addGrid(kGrid, {0, 80, 1150 - 10, 550 - 180}, headers,
                  std::vector<int>(shell::AWIDTHSIZVESTAJ.begin(), shell::AWIDTHSIZVESTAJ.end()));
    // A header click sorts through gridtoolbar, using the column count kept in the grid state.
    grid.onHeaderClick = gridtoolbar::CREATECHEADCLICK(st->grid->NBRKOL, grid, st->grid);
    // Every selection change recomputes the count and the sum.
    grid.onSelectionChange = [] { ONSELECTGRIDIZVESTAJ(kWindow, kGrid); };

    addButton(w, "btnFilter", {30, 550 - 80, 100, 35}, "CCAPTIONFILTER", "img24Filter",
              "CTOOLTIPFILTER", IZVESTAJFILTER);
    addBoldLabel(w, "lblVkupnoVir", {170, 550 - 85, 110, 20}, "CVALUEVKUPNOVIRMANI");
    addTotal(w, kCount, {285, 550 - 87, 80, 24}, "999,999");
    addBoldLabel(w, "lblVkupenIznos", {450, 550 - 85, 110, 20}, "CVALUEVKUPENIZNOS");
    addTotal(w, kSum, {565, 550 - 87, 120, 24}, "999,999,999");
    addButton(w, "btnPlateniVoNeplateni", {470, 20, 180, 50}, "CCAPTIONPLATENINEPLATENI", "",
              "CTOOLTIPPLATENINEPLATENI", [] { PLATENIVONEPLATENI(kWindow, kGrid); });
    addButton(w, "btnSelektiraniVoNovi", {670, 20, 180, 50}, "CCAPTIONNOVISTAVKI", "",
              "CTOOLTIPNOVISTAVKI", [] { PLATENIVONOVI(kWindow, kGrid); });
    addButton(w, "btnCancel", {870, 550 - 80, 100, 35}, "CCAPTIONOTKAZI", "img24Cancel",
              "CTOOLTIPOTKAZI", [] { ui::release(kWindow); })
        .cancels = true;

    // No add or delete here: Insert and Delete do nothing in the report.
    gridtoolbar::_ADDGRIDTOOLBAR(grid, w);
    gridtoolbar::_ADDSEARCH(grid, w, st->grid, nullptr, nullptr);
    // The totals follow a sort, the search and the navigation too.
    gridtoolbar::followSelection(w, grid, [] { ONSELECTGRIDIZVESTAJ(kWindow, kGrid); });
    // The first layout gives the same positions as the rectangles above.
    IZVESTAJFORMRESIZE();
    w.centre();
    ui::activate(w);
}

}  // namespace

std::pair<ui::Window*, IzvestajState*> findReport() {
    return ui::findWindowState<IzvestajState>(kWindow);
}

void IZVESTAJ() {
    // There is one report window at a time. With no payers, readPayers returns false and nothing
    // is defined.
    if (ui::isWindowDefined(kWindow)) return;
    auto st = std::make_shared<IzvestajState>();
    st->grid = gridtoolbar::newGridState(shell::AHEADERSTRANSAKCII());
    if (!readPayers(*st)) return;
    defineReport(st);
}

void IZVESTAJGETDATA(const std::string& from, const std::string& to, const std::string& payerID,
                     const std::string& accountID, const std::string& recipientID,
                     const std::string& incomeTypeID, const std::string& subtypeID,
                     const std::string& paymentTypeID, int paid) {
    auto [w, st] = findReport();
    if (!w) return;
    // Empty values, as loadPayer passes, add no clause. The paid clause is always added: kPaid
    // keeps rows with a payment date and kUnpaid rows without one. Any other value adds
    // kAlwaysTrue, so the WHERE text always has at least that clause.
    data::Conditions where;
    where.addIfSet(" t.IsplakjaciZiroSmetkiID = ? ", accountID)
        .addIfSet(" t.DatumNaPlacanje >= ? ", from)
        .addIfSet(" t.DatumNaPlacanje <= ? ", to)
        .addIfSet(" pz.PrimaciID = ? ", recipientID)
        .addIfSet(" t.TipoviPrihodiID = ? ", incomeTypeID)
        .addIfSet(" t.PotprihodiID = ? ", subtypeID)
        .addIfSet(" t.TipoviPlacanjaID = ? ", paymentTypeID)
        .add(paid == kPaid     ? " t.DatumNaPlacanje <> '' "
             : paid == kUnpaid ? " t.DatumNaPlacanje = '' "
                               : data::kAlwaysTrue)
        .addIfSet(" iz.IsplakjaciID = ? ", payerID);

    // The binds follow the order of the clauses. toPaymentDisplay shapes each row for the grid.
    auto rows = data::SQLTABLE(
        data::DB, std::string(shell::STRTRANSAKCII) + " WHERE " + where.text() + " ORDER BY t.ID",
        where.binds(), shell::toPaymentDisplay);
    if (!rows) return;  // the error has been shown; list, totals and payer stay as they were
    st->MISPLAKJACIID = payerID;
    gridtoolbar::LOADGRID((*w)[kGrid], *st->grid, std::move(*rows));
    IZVESTAJFORMRESIZE();
    // Reloads reset both totals to 0. The first load leaves them blank, because loaded is still
    // false then.
    if (st->loaded) {
        (*w)[kCount].setNumber(0);
        (*w)[kSum].setNumber(0);
    }
    // onInit relies on this flag to tell whether the first load succeeded.
    st->loaded = true;
}

// The count is the number of selected rows. The sum adds each selected row's gross amount and VAT
// as amountValue integers. Example: rows 100 + 18 and 50 + 9 give count 2 and sum 177.
void ONSELECTGRIDIZVESTAJ(const std::string& window, const std::string& grid) {
    ui::Window& w = ui::window(window);
    const ui::Control& g = w[grid];
    long long sum = 0;
    for (int row : g.selection)
        sum += shell::amountValue(g.cellView(row, shell::col::IznosBruto)) +
               shell::amountValue(g.cellView(row, shell::col::IznosDDV));
    w[kCount].setNumber(static_cast<long long>(g.selection.size()));
    w[kSum].setNumber(sum);
}

// All the dialog's rows are read again at every opening. The accounts are those of the report's
// current payer.
void IZVESTAJFILTER() {
    auto [report, rst] = findReport();
    if (!report) return;
    auto st = std::make_shared<FilterState>();
    st->AZIREC2 = filterRows(registers::payerAccountsComboQuery(), {rst->MISPLAKJACIID});
    st->APREC2 = filterRows(registers::recipientsComboQuery());
    st->income.ATPREC2 = filterRows(registers::kIncomeTypesByID);
    st->income.ATPREC1 = common::blankFirstItems(st->income.ATPREC2);
    st->APLREC2 = filterRows(registers::kPaymentTypesByCode);

    ui::Window& dlg = registers::defineDialog(kFilter, TXT("CTITFILTERIZVESTAJ"), 700, 450);
    dlg.setState(st);

    dlg.addLabel("lblIzvestajDatumNaPlacanje1", {100, 40, 140, 20},
                 TXT("CVALUELBLDATUMNAPLACANJEOD"));
    ui::Control& from = dlg.addTextBox(kFromDate, {240, 40, 80, 20}, ui::TextMode::Date);
    from.tooltip = TXT("CTOOLTIPDATUMNAPLACANJEOD");
    // The dates start from the last confirmed filter, while the five combos start on their blank
    // item.
    from.date = rst->MDATUMOD;
    from.badDateText = TXT("CPORNEISPRAVENDATUM");
    dlg.addLabel("lblIzvestajDatumNaPlacanje2", {380, 40, 140, 20},
                 TXT("CVALUELBLDATUMNAPLACANJEDO"));
    ui::Control& to = dlg.addTextBox(kToDate, {520, 40, 80, 20}, ui::TextMode::Date);
    to.tooltip = TXT("CTOOLTIPDATUMNAPLACANJEDO");
    to.date = rst->MDATUMDO;
    to.badDateText = TXT("CPORNEISPRAVENDATUM");

    // The five combos: an empty item first, none chosen.
    auto addCombo = [&dlg](int row, const char* label, const char* labelName, const char* name,
                           int width, const char* tooltipName,
                           std::vector<std::string> items) -> ui::Control& {
        dlg.addLabel(label, {100, row, 190, 20}, TXT(labelName));
        ui::Control& c = dlg.add(ui::ControlKind::ComboBox, name, {300, row, width, 20});
        c.tooltip = TXT(tooltipName);
        c.items = std::move(items);
        c.value = 0;
        return c;
    };
    addCombo(80, "lblIzvestajIsplakjaciZiroSmetki", "CVALUELBLISPLAKJACZIRO", kAccount, 200,
             "CTOOLTIPZIROISPLAKJAC", common::blankFirstItems(st->AZIREC2));
    addCombo(120, "lblIzvestajPrimaciOpis", "CVALUELBLPRIMAC", kRecipient, 300, "CTOOLTIPPRIMAC",
             common::blankFirstItems(st->APREC2));
    ui::Control& income = addCombo(160, "lblIzvestajTipoviPrihodi", "CVALUELBLTIPOVIPRIHODI",
                                   kIncomeType, 300, "CTOOLTIPTIPOVIPRIHODI", st->income.ATPREC1);
    income.dropWidth = 650;
    // Choosing an income type lets CHANGETIPOVIPRIHODI refill the subtype combo from the dialog's
    // income rows. The subtype combo starts with only the blank item.
    income.onChange = [] {
        auto [f, s] = findFilter();
        if (f)
            payments::CHANGETIPOVIPRIHODI((*f)[kIncomeType].value, kFilter, kSubtype,
                                          payments::kFilterDialog, s->income);
    };
    addCombo(200, "lblIzvestajPotprihodi", "CVALUELBLPOTPRIHODI", kSubtype, 300,
             "CTOOLTIPPOTPRIHODI", {""})
        .dropWidth = 650;
    addCombo(240, "lblIzvestajTipoviPlacanja", "CVALUELBLTIPOVIPLACANJA", kPaymentType, 300,
             "CTOOLTIPTIPOVIPLACANJA", common::blankFirstItems(st->APLREC2));

    ui::Control& paid = dlg.add(ui::ControlKind::RadioGroup, kPaidChoice, {300, 280, 150, 75});
    paid.items = {TXT("COPTPLATENI"), TXT("COPTNEPLATENI"), TXT("COPTSITE")};
    // A stored choice outside kPaid to kAll shows as 0.
    paid.value = rst->MPLATENI >= kPaid && rst->MPLATENI <= kAll ? rst->MPLATENI : 0;
    paid.tooltip = TXT("CTOOLTIPPREGLEDPLATENI");

    registers::addConfirmCancel(dlg, {30, 450 - 95}, {700 - 140, 450 - 95}, IZVESTAJOK);
    registers::showDialog(dlg);
}

void IZVESTAJOK() {
    auto [dlg, fst] = findFilter();
    auto [report, rst] = findReport();
    if (!dlg || !report) return;
    // The account is checked against the stored accounts first. If it is gone, the accounts are
    // read again and the function returns, so neither the dates nor the paid choice are saved.
    const std::string account = common::chosenIDAfterBlank(fst->AZIREC2, (*dlg)[kAccount].value);
    if (!account.empty() && !registers::accountStillStored(
                                registers::payerAccounts(), account,
                                [&] { reloadFilterAccounts(*dlg, *fst, rst->MISPLAKJACIID); }))
        return;  // the dialog stays open with the accounts read again
    const ui::Window& f = *dlg;
    // The dates are saved to the report state before the load, so the next filter opening shows
    // them even if the load fails.
    rst->MDATUMOD = f[kFromDate].date;
    rst->MDATUMDO = f[kToDate].date;
    const std::string recipient = common::chosenIDAfterBlank(fst->APREC2, f[kRecipient].value);
    const std::string incomeType =
        common::chosenIDAfterBlank(fst->income.ATPREC2, f[kIncomeType].value);
    const std::string subtype = common::chosenIDAfterBlank(fst->income.APPREC2, f[kSubtype].value);
    const std::string paymentType = common::chosenIDAfterBlank(fst->APLREC2, f[kPaymentType].value);
    const int paid = f[kPaidChoice].value;
    // This is the same range rule the dialog uses when showing the choice.
    rst->MPLATENI = paid >= kPaid && paid <= kAll ? paid : 0;
    // The payer stays the report's current one, since the dialog has no payer control.
    IZVESTAJGETDATA(rst->MDATUMOD, rst->MDATUMDO, rst->MISPLAKJACIID, account, recipient,
                    incomeType, subtype, paymentType, rst->MPLATENI);
    // Recomputes the totals from the selection after the reload set them to 0.
    ONSELECTGRIDIZVESTAJ(kWindow, kGrid);
    // The dialog is released whether or not the load succeeded.
    ui::release(kFilter);
}

void IZVESTAJFORMRESIZE() {
    auto [w, st] = findReport();
    if (!w) return;
    // The top controls stay fixed, while the grid and the bottom row follow the size. At 1150 by
    // 550 the grid is 1140 by 370 and the buttons sit at 470, as in defineReport.
    const int W = w->width(), H = w->height();
    auto place = [w](const char* name, int row, int col) { (*w)[name].setPlace(row, col); };
    place("lblIzvestajIsplakjaci", 15, 30);
    place(kPayerCombo, 10, 110);
    place("btnPlateniVoNeplateni", 20, 470);
    place("btnSelektiraniVoNovi", 20, 670);
    (*w)[kGrid].setRect({0, 80, W - 10, H - 180});
    place("btnFilter", H - 80, 30);
    place("lblVkupnoVir", H - 85, 170);
    place(kCount, H - 87, 285);
    place("lblVkupenIznos", H - 85, 450);
    place(kSum, H - 87, 565);
    place("btnCancel", H - 80, 870);
    // The toolbar and the search are moved after the grid has its new rectangle.
    gridtoolbar::_RESIZEGRIDTOOLBAR(*w);
    gridtoolbar::_RESIZESEARCH(*w);
}

}  // namespace report
