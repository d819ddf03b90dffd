// The filing window frmVPregled: payer and account combos, the three dates and the calculation
// type, the list of unpaid items with its toolbar, the totals of the selection, and Export.
#include "filing/vpregled.h"

#include "common/combo.h"
#include "common/number.h"
#include "common/today.h"
#include "data/conditions.h"
#include "filing/vpregledstate.h"
#include "filing/xmlsave.h"
#include "gridtoolbar/toolbar.h"
#include "registers/accounts.h"
#include "registers/register.h"
#include "registers/simpleforms.h"
#include "shell/base/catalogue.h"
#include "shell/base/errorbox.h"
#include "shell/base/payments.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

#include <optional>
#include <unordered_map>

namespace filing {

using shell::TXT;

namespace {

constexpr const char* kPayerCombo = "cbVPregledIsplakjaci";
constexpr const char* kAccountCombo = "cbVPregledIsplakjaciZiroSmetki";
constexpr const char* kCountBox = "txtVkupnoVir";
constexpr const char* kSumBox = "txtVkupenIznos";

// Only an item that is still unpaid is marked: one filed meanwhile changes no row.
constexpr std::string_view kMarkStatement =
    "UPDATE Transakcii SET DatumPeriodOd = ?, DatumPeriodDo = ?, TipoviKalkulaciiID = ?, "
    "DatumNaPlacanje = ? WHERE ID = ? AND DatumNaPlacanje = ''";

using common::chosenID;

// The stored amounts and decision date of the rows as they are read, by load position; the
// rest of the row goes on to its display form.
data::RowShape keepingStored(std::vector<StoredValues>& stored) {
    return [&stored](std::vector<std::string>& row) {
        auto at = [&row](int col) -> const std::string& {
            static const std::string none;
            return static_cast<std::size_t>(col) <= row.size()
                       ? row[static_cast<std::size_t>(col - 1)]
                       : none;
        };
        stored.push_back({.advance = common::numberOr(at(shell::col::IznosAvans)),
                          .gross = common::numberOr(at(shell::col::IznosBruto)),
                          .vat = common::numberOr(at(shell::col::IznosDDV)),
                          .decisionDate = at(shell::col::DatumResenieDo)});
        shell::toPaymentDisplay(row);
    };
}

void setTotals(ui::Window& w, long long count, long long sum) {
    w[kCountBox].setNumber(count);
    w[kSumBox].setNumber(sum);
}

// The stored values of grid row `row` (1-based, as shown).
const StoredValues* storedOf(const VPregledState& st, const ui::Control& grid, int row) {
    if (row < 1 || row > grid.rowCount()) return nullptr;
    const std::size_t at = grid.rows.order()[static_cast<std::size_t>(row - 1)];
    return at < st.stored.size() ? &st.stored[at] : nullptr;
}

// Count and sum of gross plus VAT of the selected rows.
std::pair<long long, long long> selectionTotals(const VPregledState& st, const ui::Control& grid) {
    long long sum = 0;
    for (int row : grid.selection)
        if (const StoredValues* s = storedOf(st, grid, row)) sum += s->gross + s->vat;
    return {static_cast<long long>(grid.selection.size()), sum};
}

// The block of the file for one listed row: cell(col) gives its text of column col (1-based),
// s its stored values.
template <class Cell>
XmlItem itemOf(const StoredValues* s, const Cell& cell) {
    namespace c = shell::col;
    return {.embg = cell(c::Embg),
            .name = cell(c::Ime),
            .surname = cell(c::Prezime),
            .municipalityCode = cell(c::OpstinaSifra),
            .incomeTypeCode = cell(c::TipPrihodSifra),
            .subtypeCode = cell(c::PotprihodSifra),
            .advance = s ? s->advance : 0,
            .gross = s ? s->gross : 0,
            .vat = s ? s->vat : 0,
            .paymentTypeCode = cell(c::TipPlacanjeSifra),
            .bankAccount = cell(c::PrimacZiroSmetka),
            .decisionNumber = cell(c::BrojResenieDo),
            .decisionDate = s ? s->decisionDate : std::string(),
            .note = cell(c::Komentar)};
}

// The block of the file for grid row `row`.
XmlItem xmlItem(const VPregledState& st, const ui::Control& grid, int row) {
    return itemOf(storedOf(st, grid, row), [&grid, row](int col) { return grid.cell(row, col); });
}

// The list's query for the conditions, its values appended to binds: the payments query, the
// four conditions in their order (" 1 = 1 " for one not set), the account and the unpaid
// condition, in ID order.
std::string listQuery(const LoadConditions& c, data::Binds& binds) {
    data::Conditions where;
    where.addIfSet("pz.PrimaciID = ?", c.recipientID)
        .addIfSet("t.TipoviPrihodiID = ?", c.incomeTypeID)
        .addIfSet("t.PotprihodiID = ?", c.subtypeID)
        .addIfSet("t.TipoviPlacanjaID = ?", c.paymentTypeID)
        .add("t.IsplakjaciZiroSmetkiID = ?", c.accountID)
        .add("t.DatumNaPlacanje = ''");
    binds.insert(binds.end(), where.binds().begin(), where.binds().end());
    return std::string(shell::STRTRANSAKCII) + " WHERE " + where.text() + " ORDER BY t.ID";
}

enum class Freshness { Same, Changed, Failed };

// The selected rows against the database as it is now, read with the conditions of the last
// load: Changed when an item is gone, paid, no longer meets the conditions or differs in a
// value the file carries; Failed when the query failed (its error shown).
Freshness selectionFreshness(const VPregledState& st, const ui::Control& grid,
                             const std::vector<int>& selected) {
    data::Binds binds;
    const std::string query = listQuery(listedConditions(st), binds);
    std::vector<StoredValues> stored;
    const auto rows = data::SQLTABLE(data::DB, query, binds, keepingStored(stored));
    if (!rows) return Freshness::Failed;
    std::unordered_map<std::string_view, std::size_t> byID;
    byID.reserve(rows->size());
    for (std::size_t r = 0; r < rows->size(); ++r)
        byID.emplace(rows->cell(r, shell::col::ID - 1), r);
    for (int row : selected) {
        const auto found = byID.find(grid.cellView(row, shell::col::ID));
        if (found == byID.end()) return Freshness::Changed;
        const std::size_t at = found->second;
        const XmlItem now = itemOf(&stored[at], [&rows, at](int col) {
            return std::string(rows->cell(at, static_cast<std::size_t>(col - 1)));
        });
        if (now != xmlItem(st, grid, row)) return Freshness::Changed;
    }
    return Freshness::Same;
}

// Loads the list again with the conditions it was loaded with.
void reloadListed(VPregledState& st) {
    const LoadConditions c = listedConditions(st);
    VPREGLEDGETDATA(c.payerID, c.accountID, c.recipientID, c.incomeTypeID, c.subtypeID,
                    c.paymentTypeID);
}

// Reads the payer again (the file takes its name, tax number and e-mail as they are now) and
// checks the selection against the database. When an item changed, or the payer is gone, loads
// the list again and says so. False when the export stops here.
bool stillAsListed(VPregledState& st, const ui::Control& grid, const std::vector<int>& selected) {
    const Freshness items = selectionFreshness(st, grid, selected);
    if (items == Freshness::Failed) return false;
    registers::ISPLAKJACICITAJ(st.MISPLAKJACIID, st.payer);
    if (items == Freshness::Same && !st.payer.MDANOCENBROJ.empty()) return true;
    // The message stands over the list as it now is.
    reloadListed(st);
    shell::errorBox("CPORLISTATAPROMENETA");
    return false;
}

// Says which row or the payer holds a text the file cannot hold; false when there is none.
bool refusedTexts(const XmlHeader& header, const std::vector<XmlItem>& items,
                  const std::vector<int>& selected) {
    const auto problem = xmlTextProblem(header, items);
    if (!problem) return false;
    if (problem->item == 0)
        shell::errorBox("CPORNEISPRAVNIZNACIISPLAKJAC");
    else
        shell::errorBoxText(TXT("CPORNEISPRAVNIZNACIVOSTAVKA") +
                            std::to_string(selected[problem->item - 1]));
    return true;
}

// What the marking gives every filed item.
struct Marking {
    std::string periodFrom, periodTo, calculationType, paymentDate;
};

// Marks the items paid inside the open transaction. False when a statement failed (its error
// shown) or an item is no longer there unpaid.
bool markFiled(const std::vector<std::string>& ids, const Marking& m) {
    for (const std::string& id : ids) {
        const data::ChangeCount n =
            data::MISCSQL1COUNT(data::DB, kMarkStatement,
                                {m.periodFrom, m.periodTo, m.calculationType, m.paymentDate, id});
        if (!n || *n != 1) return false;
    }
    return true;
}

// Refills the account combo with the payer's accounts and chooses the first without running
// its change event (the caller loads once); after an account found gone (gone given), it
// chooses nothing: the gone account is never replaced unseen by another. False when the payer
// has none (after the message) or they could not be read.
bool fillAccounts(ui::Window& w, VPregledState& st, const std::string& payerID,
                  const std::optional<std::string>& gone = std::nullopt) {
    st.AZIREC2.clear();
    st.AZIREC1.clear();
    ui::Control& combo = w[kAccountCombo];
    auto accounts = registers::neededRows(registers::payerAccountsComboQuery(),
                                          "CPORNEMAZIROSMETKAISPLAKJAC", {payerID});
    if (!accounts) {
        combo.setItems({});
        return false;
    }
    st.AZIREC2 = std::move(*accounts);
    common::NAPUNINIZIZAKOMBO(st.AZIREC1, st.AZIREC2, "", true);
    combo.setItems(st.AZIREC1);
    st.fillingAccounts = true;
    combo.setValue(gone ? common::positionOfKey(st.AZIREC2, *gone) : 1);
    st.fillingAccounts = false;
    return true;
}

// Empties the list: what a payer without an account leaves, so that Export finds nothing.
void emptyList(ui::Window& w, VPregledState& st, const std::string& payerID) {
    st.MISPLAKJACIID = payerID;
    st.MISPLAKJACIZIROSMETKIID.clear();
    st.MISPLAKJACIZIRO.clear();
    st.filters = {};
    registers::ISPLAKJACICITAJ(payerID, st.payer);
    st.stored.clear();
    gridtoolbar::LOADGRID(w["grdVPregled"], *st.grid, data::Rows{});
    setTotals(w, 0, 0);
    VPREGLEDFORMRESIZE();
}

// What an account found gone leaves: the accounts of the payer the combo shows read again with
// none chosen, and an empty list, so that nothing is filed until the user chooses an account.
void accountGone(ui::Window& w, VPregledState& st, const std::string& accountID) {
    const std::string payerID = chosenID(st.AIREC2, w[kPayerCombo].value);
    fillAccounts(w, st, payerID, accountID);
    emptyList(w, st, payerID);
}

// Loads the window's list for the payer and account its combos show, without filters.
void loadShown(ui::Window& w, VPregledState& st) {
    VPREGLEDGETDATA(chosenID(st.AIREC2, w[kPayerCombo].value),
                    chosenID(st.AZIREC2, w[kAccountCombo].value), "", "", "", "");
}

void addLabelled(ui::Window& w, const char* label, ui::Rect labelAt, const char* text) {
    w.addLabel(label, labelAt, TXT(text));
}

ui::Control& addDatePicker(ui::Window& w, const char* name, ui::Rect at, const char* tooltip,
                           const std::string& date) {
    ui::Control& d = w.add(ui::ControlKind::DatePicker, name, at);
    d.tooltip = TXT(tooltip);
    d.date = date;
    return d;
}

// A bold label and its bold read-only numeric box; placed by VPREGLEDFORMRESIZE.
ui::Control& addTotal(ui::Window& w, const char* label, const char* caption, const char* box,
                      const char* mask) {
    ui::Control& l = w.addLabel(label, {0, 0, 110, 20}, TXT(caption));
    l.bold = true;
    ui::Control& t = w.addTextBox(box, {0, 0, 110, 24}, ui::TextMode::Numeric);
    t.mask = mask;
    t.readOnly = true;
    t.bold = true;
    t.numberBlank = true;  // empty until the selection first changes
    return t;
}

void defineWindow(const std::shared_ptr<VPregledState>& st) {
    ui::Window& w = ui::defineWindow({.name = kVPregled,
                                      .kind = ui::WindowKind::Child,
                                      .title = TXT("CTITVPREGLED"),
                                      .rect = {0, 0, 1150, 550},
                                      .sizable = true,
                                      .closeBox = true,
                                      .minimiseBox = true,
                                      .maximiseBox = true});
    w.setState(st);

    addLabelled(w, "lblVPregledIsplakjaci", {30, 15, 90, 20}, "CVALUELBLISPLAKJAC");
    ui::Control& payer = w.add(ui::ControlKind::ComboBox, kPayerCombo, {120, 15, 220, 20});
    payer.tooltip = TXT("CTOOLTIPISPLAKJACI");
    payer.items = st->AIREC1;
    payer.value = 1;
    ui::Control* payerCombo = &payer;
    payer.onChange = [payerCombo] { FILTERZIROSMETKIISPLAKJACI(payerCombo->value); };

    addLabelled(w, "lblVPregledIsplakjaciZiroSmetki", {400, 15, 100, 20}, "CVALUELBLZIROSMETKA");
    ui::Control& account = w.add(ui::ControlKind::ComboBox, kAccountCombo, {500, 15, 140, 20});
    account.tooltip = TXT("CTOOLTIPZIROISPLAKJAC");
    account.items = st->AZIREC1;
    account.value = 1;
    account.onChange = [] {
        auto [win, s] = findVPregled();
        if (!win || s->fillingAccounts) return;
        loadShown(*win, *s);
    };

    addLabelled(w, "lblVPregledDatumPeriodOd", {30, 50, 100, 20}, "CVALUELBLDATUMPERIODOD");
    addDatePicker(w, kPeriodFrom, {130, 50, 110, 20}, "CTOOLTIPDATUMPERIODOD", st->DDATUMPERIODOD);
    addLabelled(w, "lblVPregledDatumPeriodDo", {270, 50, 40, 20}, "CVALUELBLDO");
    addDatePicker(w, kPeriodTo, {310, 50, 110, 20}, "CTOOLTIPDATUMPERIODDO", st->DDATUMPERIODDO);
    addLabelled(w, "lblVPregledDatumNaPlakjanje", {450, 50, 140, 20}, "CVALUELBLDATUMNAPLAKJANJE");
    addDatePicker(w, kPaymentDate, {590, 50, 110, 20}, "CTOOLTIPDATUMNAPLAKJANJE",
                  st->DDATUMNAPLAKJANJE);
    addLabelled(w, "lblVPregledTipoviKalkulacii", {760, 50, 150, 20}, "CVALUELBLTIPOVIKALKULACII");
    ui::Control& calc = w.add(ui::ControlKind::ComboBox, kCalculationCombo, {910, 50, 150, 20});
    calc.tooltip = TXT("CTOOLTIPTIPOVIKALKULACII");
    calc.items = st->ATKREC1;
    calc.value = 1;

    ui::Control& grid =
        w.addGrid(kGrid, {0, 80, 1140, 370}, shell::AHEADERSTRANSAKCII(),
                  std::vector<int>(shell::AWIDTHSVPREGLED.begin(), shell::AWIDTHSVPREGLED.end()));
    grid.onHeaderClick = gridtoolbar::CREATECHEADCLICK(st->grid->NBRKOL, grid, st->grid);
    ui::Control* g = &grid;
    ui::Window* win = &w;
    grid.onSelectionChange = [win, g] { ONSELECTGRID(*win, *g); };

    w.addButton("btnFilter", {30, 0, 100, 35}, TXT("CCAPTIONFILTER"), "img24Filter", VPREGLEDFILTER)
        .tooltip = TXT("CTOOLTIPFILTER");
    addTotal(w, "lblVkupnoVir", "CVALUEVKUPNOVIRMANI", kCountBox, "999,999");
    addTotal(w, "lblVkupenIznos", "CVALUEVKUPENIZNOS", kSumBox, "999,999,999");
    w.addButton("btnConfirm", {0, 0, 100, 35}, TXT("CCAPTIONEKSPORT"), "img24XML", [win, g] {
         GENERIRAJXML(*win, *g);
     }).tooltip = TXT("CTOOLTIPEKSPORTXML");
    ui::Control& cancel = w.addButton("btnCancel", {0, 0, 100, 35}, TXT("CCAPTIONOTKAZI"),
                                      "img24Cancel", [] { ui::release(kVPregled); });
    cancel.tooltip = TXT("CTOOLTIPOTKAZI");
    cancel.cancels = true;

    gridtoolbar::_ADDGRIDTOOLBAR(grid, w);
    gridtoolbar::_ADDSEARCH(grid, w, st->grid, {}, {});  // no Insert, no Delete
    // The totals follow a sort, the search and the navigation too.
    gridtoolbar::followSelection(w, grid, [win, g] { ONSELECTGRID(*win, *g); });

    // A first load whose query failed (its error shown) leaves no window.
    w.onInit = [] {
        auto [win2, s] = findVPregled();
        if (!win2) return;
        loadShown(*win2, *s);
        if (s->firstLoad) ui::release(kVPregled);
    };
    w.onSize = VPREGLEDFORMRESIZE;
    VPREGLEDFORMRESIZE();
    w.centre();
    ui::activate(w);
}

}  // namespace

std::pair<ui::Window*, VPregledState*> findVPregled() {
    return ui::findWindowState<VPregledState>(kVPregled);
}

void VPREGLED() {
    if (ui::findWindow(kVPregled)) return;
    auto st = std::make_shared<VPregledState>();
    st->grid = gridtoolbar::newGridState(shell::AHEADERSTRANSAKCII());

    auto payers = registers::neededRows(registers::payersComboQuery(), "CPORPRAZNAISPLAKJACI");
    if (!payers) return;
    st->AIREC2 = std::move(*payers);
    st->MISPLAKJACIID = st->AIREC2.front().at(0);
    registers::ISPLAKJACICITAJ(st->MISPLAKJACIID, st->payer);
    common::NAPUNINIZIZAKOMBO(st->AIREC1, st->AIREC2, "", true);

    auto accounts = registers::neededRows(registers::payerAccountsComboQuery(),
                                          "CPORNEMAZIROSMETKAISPLAKJAC", {st->MISPLAKJACIID});
    if (!accounts) return;
    st->AZIREC2 = std::move(*accounts);
    common::NAPUNINIZIZAKOMBO(st->AZIREC1, st->AZIREC2, "", true);

    auto types =
        registers::neededRows(registers::kCalculationTypesByCode, "CPORPRAZNATIPOVIKALKULACII");
    if (!types) return;
    st->ATKREC2 = std::move(*types);
    common::NAPUNINIZIZAKOMBO(st->ATKREC1, st->ATKREC2, "", true);

    st->DDATUMPERIODOD = st->DDATUMPERIODDO = st->DDATUMNAPLAKJANJE = common::today();
    defineWindow(st);
}

void FILTERZIROSMETKIISPLAKJACI(int position) {
    auto [w, st] = findVPregled();
    if (!w) return;
    const data::Row* payer = common::chosenRow(st->AIREC2, position);
    if (!payer) return;
    const std::string payerID = payer->at(0);
    if (!fillAccounts(*w, *st, payerID)) {
        emptyList(*w, *st, payerID);
        return;
    }
    VPREGLEDGETDATA(payerID, chosenID(st->AZIREC2, (*w)[kAccountCombo].value), "", "", "", "");
}

void VPREGLEDGETDATA(const std::string& payerID, const std::string& accountID,
                     const std::string& recipientID, const std::string& incomeTypeID,
                     const std::string& subtypeID, const std::string& paymentTypeID) {
    auto [w, st] = findVPregled();
    if (!w) return;
    if (accountID.empty()) {
        emptyList(*w, *st, payerID);
        return;
    }
    if (!registers::accountStillStored(registers::payerAccounts(), accountID,
                                       [&] { accountGone(*w, *st, accountID); }))
        return;
    const LoadConditions conditions{payerID,      accountID, recipientID,
                                    incomeTypeID, subtypeID, paymentTypeID};
    data::Binds binds;
    const std::string query = listQuery(conditions, binds);

    std::vector<StoredValues> stored;
    auto rows = data::SQLTABLE(data::DB, query, binds, keepingStored(stored));
    if (!rows) return;  // the error has been shown; the list and its payer stay as they were

    st->filters = {recipientID, incomeTypeID, subtypeID, paymentTypeID};
    st->MISPLAKJACIID = payerID;
    st->MISPLAKJACIZIROSMETKIID = accountID;
    registers::ISPLAKJACICITAJ(payerID, st->payer);
    const data::Row* shown = common::chosenRow(st->AZIREC2, (*w)[kAccountCombo].value);
    st->MISPLAKJACIZIRO = shown ? shown->at(2) : std::string();
    st->stored = std::move(stored);
    gridtoolbar::LOADGRID((*w)[kGrid], *st->grid, std::move(*rows));
    VPREGLEDFORMRESIZE();
    if (st->firstLoad)
        st->firstLoad = false;  // the totals stay empty until the selection first changes
    else
        setTotals(*w, 0, 0);
}

void ONSELECTGRID(ui::Window& window, ui::Control& grid) {
    auto [w, st] = findVPregled();
    if (!w || w != &window) return;
    const auto [count, sum] = selectionTotals(*st, grid);
    setTotals(window, count, sum);
}

void VPREGLEDFORMRESIZE() {
    auto [w, st] = findVPregled();
    if (!w) return;
    const int W = w->width(), H = w->height(), B = H - 50, step = 140;
    (*w)["lblVPregledIsplakjaci"].setPlace(15, 30);
    (*w)[kPayerCombo].setPlace(15, 120);
    (*w)["lblVPregledIsplakjaciZiroSmetki"].setPlace(15, 400);
    (*w)[kAccountCombo].setPlace(15, 500);
    (*w)[kGrid].setRect({0, 80, W - 10, H - 180});
    (*w)["btnFilter"].setPlace(B - 30, 30);
    (*w)["lblVkupnoVir"].setPlace(B - 35, 30 + step);
    (*w)[kCountBox].setPlace(B - 37, 30 + 2 * step - 25);
    (*w)["lblVkupenIznos"].setPlace(B - 35, 30 + 3 * step);
    (*w)[kSumBox].setPlace(B - 37, 30 + 4 * step - 25);
    (*w)["btnConfirm"].setPlace(B - 30, 30 + 5 * step);
    (*w)["btnCancel"].setPlace(B - 30, 30 + 6 * step);
    gridtoolbar::_RESIZEGRIDTOOLBAR(*w);
    gridtoolbar::_RESIZESEARCH(*w);
}

void GENERIRAJXML(ui::Window& window, ui::Control& grid) {
    auto [w, st] = findVPregled();
    if (!w || w != &window) return;
    const Marking marking{.periodFrom = window[kPeriodFrom].date,
                          .periodTo = window[kPeriodTo].date,
                          .calculationType = chosenID(st->ATKREC2, window[kCalculationCombo].value),
                          .paymentDate = window[kPaymentDate].date};
    const std::vector<int> selected = grid.selection;  // ascending: in list order

    if (selected.empty()) {
        shell::errorBox("CPORNITUEDENREDSELEKTIRAN");
        return;
    }
    // The file carries the account's number: one removed or corrected meanwhile is not filed.
    const std::string account = st->MISPLAKJACIZIROSMETKIID;
    if (!registers::accountStillStored(registers::payerAccounts(), account,
                                       [&] { accountGone(window, *st, account); }))
        return;
    const auto [count, sum] = selectionTotals(*st, grid);
    setTotals(window, count, sum);
    // Another window or program may have changed, filed or deleted an item since the list was
    // loaded: the file and the marking take the items only as the database holds them.
    if (!stillAsListed(*st, grid, selected)) return;

    auto header = [&st, &marking] {
        return XmlHeader{.taxNumber = st->payer.MDANOCENBROJ,
                         .payerName = st->payer.MISPLAKJACINAZIV,
                         .bankAccount = st->MISPLAKJACIZIRO,
                         .periodFrom = marking.periodFrom,
                         .periodTo = marking.periodTo,
                         .mail = st->payer.MEMAIL,
                         .paymentDate = marking.paymentDate};
    };
    std::vector<XmlItem> items;
    std::vector<std::string> ids;
    items.reserve(selected.size());
    ids.reserve(selected.size());
    for (int row : selected) {
        items.push_back(xmlItem(*st, grid, row));
        ids.push_back(grid.cell(row, shell::col::ID));
    }
    // A text XML cannot hold is refused before anything is asked or written.
    if (refusedTexts(header(), items, selected)) return;

    if (!ui::MSGYESNO(shell::totalsQuestion(TXT("CPORFAJLZAVIMAREL"), count, sum), "")) return;
    // The name first: a file dialog may open and close any file of the folders it shows, the
    // database among them, which would drop the database's locks held by this process.
    const auto path = chooseXmlFile(header());
    if (!path) return;
    // The write lock and the marking come before the file: while another program holds the
    // database, or it cannot be written, no file is reported saved for items left unmarked.
    // Until the commit, nothing of the marking is seen outside this connection.
    data::Transaction tx(data::DB, "BEGIN IMMEDIATE TRANSACTION");
    if (!tx.begun()) return;  // the database's error has been shown; nothing is written
    // The items may have changed while the question and the dialog were open; under the lock
    // they stay as they are.
    if (!stillAsListed(*st, grid, selected)) return;
    if (!markFiled(ids, marking)) {
        tx.rollback();
        shell::errorBox("CPORPROBLEMIPRIUPDATE");
        return;
    }
    // Nothing written: the marking is rolled back and the window stays open. The file and its
    // folder are on the disk before the marking commits.
    if (!NAPRAVIXML(*path, header(), items)) return;

    if (ui::MSGYESNO(TXT("CPORDATUMNAPLACANJE") + "\r\n" + TXT("CPORSIGURNI"), "")) {
        if (!tx.commit("END TRANSACTION")) {
            tx.rollback();
            shell::errorBox("CPORPROBLEMIPRIUPDATE");
        }
    } else {
        tx.rollback();
    }
    ui::release(kVPregled);
}

}  // namespace filing
