// The payroll import window: its look-ups at opening, its controls, the account reload, the
// browse button and the confirm that runs the import.
#include "import/prefrlanje.h"

#include "common/combo.h"
#include "common/folders.h"
#include "import/payrollimport.h"
#include "import/qvfolder.h"
#include "registers/accounts.h"
#include "registers/register.h"
#include "shell/base/catalogue.h"
#include "shell/base/errorbox.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

#include <memory>
#include <optional>

namespace payroll {

using shell::TXT;

namespace {

constexpr const char* kWindow = "frmPrefrlanje";
constexpr const char* kPayerCombo = "cbTransakciiIsplakjaci";
constexpr const char* kAccountCombo = "cbTransakciiIsplakjaciZiroSmetki";
constexpr const char* kFolderBox = "txtFolder";
constexpr const char* kAmountMask = "99999999";

// The window's state, from its opening to its release.
struct PrefrlanjeState {
    data::Rows AIREC2;  // payers: ID, ID, name and seat
    std::vector<std::string> AIREC1;
    data::Rows AZIREC2;  // the accounts shown in the account combo: ID, "", account number
    std::vector<std::string> AZIREC1;
    std::string CIMERADNIK;  // the worker table's path without its extension
};

std::pair<ui::Window*, PrefrlanjeState*> findWindow() {
    return ui::findWindowState<PrefrlanjeState>(kWindow);
}

using common::chosenRow;

std::string tablePath(const std::string& folder) {
    return common::FOLDERSOSLASH(folder) + "Radnik";
}

ui::Control& addAmount(ui::Window& w, int row, const std::string& label, const std::string& name) {
    std::string labelName = name;
    labelName.replace(0, 3, "lbl");
    w.addLabel(labelName, {20, row, 200, 20}, label);
    ui::Control& box = w.addTextBox(name, {230, row, 80, 20}, ui::TextMode::Numeric);
    box.mask = kAmountMask;
    box.number = 0;
    return box;
}

void defineWindow(const std::shared_ptr<PrefrlanjeState>& st, const std::string& folder) {
    constexpr int width = 740, height = 600;
    ui::Window& w = ui::defineWindow({.name = kWindow,
                                      .kind = ui::WindowKind::Child,
                                      .title = "Префрлање на податоците од qv",
                                      .rect = {0, 0, width, height}});
    w.setState(st);
    w.addLabel("lblTransakciiIsplakjaci", {20, 20, 200, 20}, TXT("CVALUELBLISPLAKJAC"));
    ui::Control& payer = w.add(ui::ControlKind::ComboBox, kPayerCombo, {230, 20, 300, 20});
    payer.tooltip = TXT("CTOOLTIPISPLAKJACI");
    payer.items = st->AIREC1;
    payer.value = 1;
    payer.onChange = [] {
        auto [win, s] = findWindow();
        if (!win) return;
        if (const data::Row* r = chosenRow(s->AIREC2, (*win)[kPayerCombo].value))
            TRANSAKCIIGETZIROSMETKA(r->at(0));
    };
    w.addLabel("lblTransakciiIsplakjaciZiroSmetki", {20, 50, 200, 20},
               TXT("CVALUELBLISPLAKJACZIRO"));
    ui::Control& account = w.add(ui::ControlKind::ComboBox, kAccountCombo, {230, 50, 300, 20});
    account.tooltip = TXT("CTOOLTIPZIROISPLAKJAC");
    account.items = st->AZIREC1;
    account.value = 1;
    w.addLabel("lblPateka", {20, 80, 200, 20}, TXT("CVALUELBLFOLDERQV"));
    w.addButton("cmdBrowseToFolder", {555, 80, 20, 20}, "...", "", [] { FOLDERZAQV(kFolderBox); });
    ui::Control& box = w.addTextBox(kFolderBox, {230, 80, 320, 20});
    box.tooltip = TXT("CTOOLTIPFOLDERQV");
    box.text = folder;

    addAmount(w, 130, "Бруто:", "txtTransakciiIznosBruto");
    addAmount(w, 160, "Данок:", "txtTransakciiIznosDanok");
    addAmount(w, 190, "Нето:", "txtTransakciiIznosNeto");

    w.addButton("cmdConfirm", {30, height - 95, 100, 25}, "&Потврди", "img16OK", PREFRLANJESAVE)
        .tooltip = "Потврди ги измените и затвори го прозорецот";
    ui::Control& cancel = w.addButton("cmdCancel", {width - 140, height - 95, 100, 25},
                                      "&Откажи", "img16Cancel", [] { ui::release(kWindow); });
    cancel.tooltip = "Поништи ги измените и напушти го прозорецот";
    cancel.cancels = true;
    w.onSize = PREFRLANJEFORMRESIZE;
    w.centre();
    ui::activate(w);
}

}  // namespace

void PREFRLANJE() {
    if (ui::findWindow(kWindow)) return;
    auto st = std::make_shared<PrefrlanjeState>();
    auto payers = registers::neededRows(registers::payersComboQuery(), "CPORISPLAKJACNEPOSTOI");
    if (!payers) return;
    st->AIREC2 = std::move(*payers);
    common::NAPUNINIZIZAKOMBO(st->AIREC1, st->AIREC2, "", true);
    auto accounts = registers::neededRows(registers::payerAccountsComboQuery(),
                                          "CPORNEMAZIROSMETKAISPLAKJAC", {st->AIREC2[0][0]});
    if (!accounts) return;
    st->AZIREC2 = std::move(*accounts);
    common::NAPUNINIZIZAKOMBO(st->AZIREC1, st->AZIREC2, "", true);
    const std::string folder = defaultPayrollFolder(payrollRoots());
    st->CIMERADNIK = tablePath(folder);
    defineWindow(st, folder);
}

void FOLDERZAQV(const std::string& boxName) {
    auto [w, st] = findWindow();
    if (!w) return;
    ui::Control& box = (*w)[boxName];
    const std::string chosen =
        common::trimmed(ui::browseFolderDialog(TXT("CTOOLTIPFOLDERQV"), box.text).value_or(""));
    box.setText(chosen);
    st->CIMERADNIK = tablePath(chosen);
    if (!workerTableIn(chosen)) shell::errorBox("CPORNEPOSTOIRADNIK");
}

namespace {

// Reads the payer's accounts into the account combo and chooses the first, or, after the
// chosen account was found gone (gone given), the same account while stored, else none: a gone
// account is never replaced unseen by another, onto which the import would go.
void fillAccounts(const std::string& payerID, const std::optional<std::string>& gone) {
    auto [w, st] = findWindow();
    if (!w) return;
    // The accounts of the payer chosen before never stay on offer beside another payer: after
    // a payer without accounts, or a query that failed (its error shown), the combo is empty
    // and the import is refused until a payer with an account is chosen.
    st->AZIREC2.clear();
    st->AZIREC1.clear();
    ui::Control& combo = (*w)[kAccountCombo];
    auto accounts = registers::neededRows(registers::payerAccountsComboQuery(),
                                          "CPORNEMAZIROSMETKAISPLAKJAC", {payerID});
    if (!accounts) {
        combo.setItems({});
        return;
    }
    st->AZIREC2 = std::move(*accounts);
    common::NAPUNINIZIZAKOMBO(st->AZIREC1, st->AZIREC2, "", true);
    combo.setItems(st->AZIREC1);
    combo.setValue(gone ? common::positionOfKey(st->AZIREC2, *gone) : 1);
}

}  // namespace

void TRANSAKCIIGETZIROSMETKA(const std::string& payerID) { fillAccounts(payerID, std::nullopt); }

void PREFRLANJESAVE() {
    auto [w, st] = findWindow();
    if (!w) return;
    if (!chosenRow(st->AZIREC2, (*w)[kAccountCombo].value)) {
        shell::errorBox(st->AZIREC2.empty() ? "CPORNEMAZIROSMETKAISPLAKJAC"
                                            : "CPORNEIZBRANAZIROSMETKA");
        return;
    }
    // The folder the box shows, typed or browsed, is the one read.
    const std::string folder = common::trimmed((*w)[kFolderBox].text);
    st->CIMERADNIK = tablePath(folder);
    const std::optional<std::string> table = workerTableIn(folder);
    if (!table) {
        shell::errorBox("CPORNEPOSTOIRADNIK");
        return;
    }
    // Yes replaces every recipient and item: only a deliberate Yes runs it, not an Enter.
    if (!ui::MSGYESNO("Дали навистина сакате да ги префрлите податоците ?", "",
                      ui::DefaultButton::No))
        return;
    const data::Row* account = chosenRow(st->AZIREC2, (*w)[kAccountCombo].value);
    if (!account) return;  // checked above
    const std::string accountID = account->at(0);
    if (!registers::accountStillStored(registers::payerAccounts(), accountID, [&] {
            if (const data::Row* payer = chosenRow(st->AIREC2, (*w)[kPayerCombo].value))
                fillAccounts(payer->at(0), accountID);
        }))
        return;
    ImportRequest rq{.tablePath = *table,
                     .indexPath = common::FOLDERSOSLASH(workingFolder()) + "Matrab",
                     .payerAccountID = account->at(0),
                     .gross = (*w)["txtTransakciiIznosBruto"].number,
                     .tax = (*w)["txtTransakciiIznosDanok"].number,
                     .net = (*w)["txtTransakciiIznosNeto"].number};
    importWorkers(rq);
}

void PREFRLANJEFORMRESIZE() {
    auto [w, st] = findWindow();
    if (!w) return;
    (*w)["cmdConfirm"].setPlace(w->height() - 95, 30);
    (*w)["cmdCancel"].setPlace(w->height() - 95, w->width() - 140);
}

}  // namespace payroll
