// The owner dialog's account page, the account dialog, the removal from the working copy and
// the store of an owner with its accounts in one transaction.
#include "registers/accounts.h"

#include "common/text.h"
#include "data/schema.h"
#include "gridtoolbar/checks.h"
#include "shell/base/catalogue.h"
#include "shell/base/errorbox.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

#include <algorithm>
#include <stdexcept>

namespace registers {

using shell::TXT;

namespace {

constexpr const char* kNumberMask = "999999999999999";  // 15 digit positions
constexpr const char* kKeyMask = "9999999999999";       // tax and personal numbers: 13

// The general page's rows: labels, the red marks of required values, the boxes.
constexpr int kLabelCol = 40, kLabelWidth = 115, kMarkCol = 160, kBoxCol = 175;
constexpr int kFirstRow = 60, kRowStep = 30;

// The account grid and its buttons.
constexpr int kGridCol = 150, kGridRow = 170, kGridWidth = 350, kGridHeight = 90;

// The program's delete check of rows of table, through childTable when it is given.
const data::schema::DeleteCheck& checkOf(std::string_view table, std::string_view childTable) {
    for (const data::schema::DeleteCheck& c : data::schema::deleteChecks())
        if (c.table == table && (childTable.empty() || c.childTable == childTable)) return c;
    throw std::logic_error("no delete check for " + std::string(table));
}

// The accounts' table refers to its owner through this check's column.
const data::schema::DeleteCheck& ownerCheck(const AccountNames& k) {
    return checkOf(k.ownerTable, k.table);
}

// A payment item uses an account through this check's column.
const data::schema::DeleteCheck& useCheck(const AccountNames& k) { return checkOf(k.table, ""); }

// The query whether a payment item uses the account whose ID is bound.
std::string useQuery(const AccountNames& k) { return data::schema::referenceQuery(useCheck(k)); }

ui::Control& accountGrid(ui::Window& owner, const AccountNames& k) { return owner[k.grid]; }

// A refusal that names an account of the grid puts the focus on its row, its page shown.
void focusAccountRow(const AccountNames& k, int row) {
    ui::Window* owner = ui::findWindow(k.dialog);
    if (!owner) return;
    ui::Control& grid = accountGrid(*owner, k);
    ui::focusControl(grid);
    grid.setSelection({row});
}

}  // namespace

const AccountNames& payerAccounts() {
    static const AccountNames k{.ownerTable = "Isplakjaci",
                                .dialog = "frmIsplakjaciChange",
                                .tab = "tabIsplakjaci",
                                .pageCaption = "CVALUETABZIROSMETKI",
                                .grid = "grdIsplakjaci2",
                                .headers = "AHEADERSZIRO",
                                .gridLabel = "lblIsplakjaciSmetkiNaOrganizacijata",
                                .gridLabelText = "CVALUELBLSOPSTVENIZIROSMETKI",
                                .accountDialog = "frmIsplakjaci2Change",
                                .accountLabel = "lblIsplakjaci2ZiroSmetka",
                                .accountLabelText = "CVALUELBLZIROSMETKA",
                                .accountBox = "txtIsplakjaci2ZiroSmetka",
                                .accountTooltip = "CTOOLTIPZIROISPLAKJAC",
                                .table = "IsplakjaciZiroSmetki",
                                .otherOwnerMessage = "CPORISPLAKJACZIROVECPOSTOJI",
                                .correctedToOtherOwnerMessage = "CPORISPLAKJACZIROKAJDRUG",
                                .ownerGoneMessage = "CPORISPLAKJACIZBRISANLISTA"};
    return k;
}

const AccountNames& recipientAccounts() {
    static const AccountNames k{.ownerTable = "Primaci",
                                .dialog = "frmPrimaciChange",
                                .tab = "tabPrimaci",
                                .pageCaption = "CVALUETABTRANSAKCISKISMETKI",
                                .grid = "grdPrimaci2",
                                .headers = "AHEADERSTRANSAKCISKI",
                                .gridLabel = "lblPrimaciSmetkiNaOrganizacijata",
                                .gridLabelText = "CVALUELBLSOPSTVENITRANSAKCISKISMETKI",
                                .accountDialog = "frmPrimaci2Change",
                                .accountLabel = "lblPrimaci2ZiroSmetka",
                                .accountLabelText = "CVALUELBLTRANSAKCISKASMETKA",
                                .accountBox = "txtPrimaci2ZiroSmetka",
                                .accountTooltip = "CTOOLTIPZIROPRIMAC",
                                .table = "PrimaciZiroSmetki",
                                .otherOwnerMessage = "CPORPRIMACZIROVECPOSTOJI",
                                .correctedToOtherOwnerMessage = "CPORPRIMACZIROKAJDRUG",
                                .ownerGoneMessage = "CPORPRIMACIZBRISANLISTA"};
    return k;
}

std::string_view payersComboQuery() {
    return "select ID, ID, Naziv || ' ' || Sediste from Isplakjaci "
           "order by (Naziv || ' ' || Sediste) collate MK";
}

std::string_view payerAccountsComboQuery() {
    return "select ID, '', ZiroSmetka from IsplakjaciZiroSmetki where IsplakjaciID = ?";
}

std::string_view recipientsComboQuery() {
    return "select ID, TRIM(Prezime) || ' ' || TRIM(Ime) || ' ' || Mesto, DDVObvrznik from Primaci "
           "order by (TRIM(Prezime) || ' ' || TRIM(Ime) || ' ' || Mesto) collate MK";
}

std::string_view recipientAccountsComboQuery() {
    return "select ID, '', ZiroSmetka from PrimaciZiroSmetki where PrimaciID = ?";
}

bool accountStillStored(const AccountNames& k, const std::string& accountId,
                        const std::function<void()>& reload) {
    return rowStillStored(k.table, accountId, "CPORSMETKAIZBRISANA", reload);
}

bool ownerStillStored(const AccountNames& k, const std::string& ownerId,
                      const std::function<void()>& reload) {
    return rowStillStored(k.ownerTable, ownerId, k.ownerGoneMessage, reload);
}

DeleteGuard ownerDeleteGuard(const AccountNames& k) {
    const data::schema::DeleteCheck& c = ownerCheck(k);
    return {std::string(c.childTable), std::string(c.childColumn), TXT(c.messageName)};
}

ui::Control& addOwnerTab(ui::Window& dialog, const AccountNames& k) {
    ui::Control& tab = dialog.add(ui::ControlKind::Tab, k.tab, {20, 20, 700, 380});
    tab.items = {TXT("CVALUETABOPSTIPODATOCI"), TXT(k.pageCaption)};
    tab.value = 1;
    tab.tooltip = "Tab Control";
    return tab;
}

std::vector<ui::Control*> addGeneralPage(ui::Window& dialog, const AccountNames& k,
                                         std::initializer_list<GeneralRow> rows) {
    auto onPage = [&](ui::Control& c) -> ui::Control& {
        c.tabName = k.tab;
        c.tabPage = 1;
        return c;
    };
    std::vector<ui::Control*> boxes;
    int row = kFirstRow;
    for (const GeneralRow& r : rows) {
        if (r.label)
            onPage(dialog.addLabel(r.label, {kLabelCol, row, kLabelWidth, 20}, TXT(r.labelText)));
        if (r.mark) {
            ui::Control& mark = onPage(dialog.addLabel(r.mark, {kMarkCol, row, 10, 20}, "*"));
            mark.color = {255, 0, 0};
            mark.hasColor = true;
        }
        ui::Control& box = onPage(dialog.add(r.kind, r.box, {kBoxCol, row, r.width, 20}));
        box.tooltip = TXT(r.tooltip);
        if (r.kind == ui::ControlKind::TextBox && r.keyNumber) {
            box.mode = ui::TextMode::CharMask;
            box.mask = kKeyMask;
        }
        boxes.push_back(&box);
        row += kRowStep;
    }
    return boxes;
}

void addAccountsPage(ui::Window& dialog, const AccountNames& k, int page, ui::Action add,
                     ui::Action edit, ui::Action remove) {
    auto onPage = [&](ui::Control& c) {
        c.tabName = k.tab;
        c.tabPage = page;
    };
    onPage(dialog.addLabel(k.gridLabel, {kGridCol, kGridRow - 25, kGridWidth, 20},
                           TXT(k.gridLabelText)));
    ui::Control& grid =
        dialog.addGrid(k.grid, {kGridCol, kGridRow, kGridWidth, kGridHeight},
                       shell::HEADERS(k.headers), {0, 230}, {ui::Justify::Left, ui::Justify::Left});
    onPage(grid);
    grid.onDblClick = edit;
    const int col = kGridCol + kGridWidth + 10;
    const auto buttons = addListButtons(dialog,
                                        {ui::Rect{col, kGridRow, 95, 25},
                                         {col, kGridRow + 30, 95, 25},
                                         {col, kGridRow + 60, 95, 25}},
                                        16, std::move(add), std::move(edit), std::move(remove));
    for (ui::Control* b : buttons) onPage(*b);
}

namespace {

// (ID, number) of each stored account of the owner, in the order the database gives them.
data::QueryResult accountsOf(const AccountNames& k, const std::string& ownerId) {
    return data::SQL(data::DB,
                     "SELECT ID, ZiroSmetka FROM " + std::string(k.table) + " WHERE " +
                         std::string(ownerCheck(k).childColumn) + " = ?",
                     {ownerId});
}

}  // namespace

bool loadAccounts(const AccountNames& k, bool newRow, OwnerChange& change) {
    if (newRow) return true;
    ui::Window* owner = ui::findWindow(k.dialog);
    if (!owner) return false;
    auto rows = accountsOf(k, change.target.MID);
    if (!rows) return false;  // the error has been shown
    change.accounts = *rows;
    accountGrid(*owner, k).setRows(std::move(*rows));
    return true;
}

void changeAccount(const AccountNames& k, bool newRow, void (*save)(int line, bool newRow)) {
    ui::Window* owner = ui::findWindow(k.dialog);
    if (!owner) return;
    const ui::Control& grid = accountGrid(*owner, k);
    const std::optional<ChangeTarget> target = beginChange(newRow, grid);
    if (!target) return;
    const int line = target->LINENO;

    const int W = 500, H = 200;
    ui::Window& dlg = defineChangeDialog(k.accountDialog, newRow, W, H);
    dlg.addLabel(k.accountLabel, {30, 40, 250, 20}, TXT(k.accountLabelText));
    ui::Control& box = dlg.addTextBox(k.accountBox, {290, 40, 120, 20}, ui::TextMode::CharMask);
    box.mask = kNumberMask;
    box.tooltip = TXT(k.accountTooltip);
    box.text = newRow ? std::string(15, ' ') : grid.cell(line, 2);
    addConfirmCancel(dlg, {30, H - 95}, {W - 150, H - 95},
                     [save, line, newRow] { save(line, newRow); });
    showDialog(dlg);
}

void putAccount(const AccountNames& k, int line, bool newRow) {
    ui::Window* dlg = ui::findWindow(k.accountDialog);
    ui::Window* owner = ui::findWindow(k.dialog);
    if (!dlg || !owner) return;
    const std::string number = (*dlg)[k.accountBox].text;
    if (common::isBlankText(number)) {
        ui::focusControl((*dlg)[k.accountBox]);
        shell::errorBox("CPORPRAZNAZIROSMETKA");
        return;
    }
    ui::Control& grid = accountGrid(*owner, k);
    for (int r = 1; r <= grid.rowCount(); ++r) {
        if (r != line && grid.cell(r, 2) == number) {
            ui::focusControl((*dlg)[k.accountBox]);
            shell::errorBox("CPORPOSTOIZIROSMETKA");
            return;
        }
    }
    if (newRow) {
        grid.addRow({"", number});
    } else {
        const std::string id = grid.cell(line, 1);
        grid.setRow(line, {id, number});
    }
    ui::release(k.accountDialog);
}

void removeAccounts(const AccountNames& k) {
    ui::Window* owner = ui::findWindow(k.dialog);
    if (!owner) return;
    ui::Control& grid = accountGrid(*owner, k);
    const std::vector<int> selected = grid.selection;
    if (selected.empty()) {
        shell::errorBox("CPORNEPOSTOINITUEDENRED");
        return;
    }
    const std::string used = useQuery(k);
    for (int row : selected) {
        const std::string& id = grid.cell(row, 1);
        if (id.empty()) continue;  // added in this dialog: no payment item can use it
        auto found = data::SQL(data::DB, used, {id});
        if (!found) return;  // the error has been shown; nothing is removed
        if (!found->empty()) {
            shell::errorBox(useCheck(k).messageName);
            return;
        }
    }
    int select = selected.front();
    if (selected.size() > 1) {
        if (!ui::MSGYESNO(TXT("CPORDALIBRISESITEREDOVI"), "")) return;
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) grid.deleteRow(*it);
        select = selected.back() - static_cast<int>(selected.size());
    } else {
        if (!ui::MSGYESNO(TXT("CPORDALIBRISEZAPIS") + grid.cell(select, 2) + " ?", "")) return;
        grid.deleteRow(select);
    }
    gridtoolbar::selectAfterDelete(grid, select);
}

namespace {

// What a save found of the owner's stored accounts: (ID, number) of every one, and whether a
// payment item uses it.
struct StoredAccount {
    std::string id, number;
    bool used = false;
};

// The owner's stored accounts; nothing when a query failed (its error has been shown).
std::optional<std::vector<StoredAccount>> storedAccounts(const AccountNames& k,
                                                         const std::string& ownerId) {
    auto rows = accountsOf(k, ownerId);
    if (!rows) return std::nullopt;
    const std::string used = useQuery(k);
    std::vector<StoredAccount> stored;
    for (const data::Row& r : *rows) {
        auto found = data::SQL(data::DB, used, {r.at(0)});
        if (!found) return std::nullopt;
        stored.push_back({r.at(0), r.at(1), !found->empty()});
    }
    return stored;
}

bool hasNumber(const data::Rows& accounts, const std::string& number) {
    for (const data::Row& a : accounts)
        if (a.size() > 1 && a[1] == number) return true;
    return false;
}

const StoredAccount* storedWithId(const std::vector<StoredAccount>& stored, const std::string& id) {
    for (const StoredAccount& a : stored)
        if (!id.empty() && a.id == id) return &a;
    return nullptr;
}

// Deletes the stored accounts whose number is no longer in the grid and that no payment item
// uses. An account whose number is still in the grid keeps its row and ID, so that a window
// holding its ID can still use it. False when a statement failed (its error has been shown).
bool deleteRemoved(const AccountNames& k, const std::vector<StoredAccount>& stored,
                   const data::Rows& accounts) {
    for (const StoredAccount& a : stored) {
        if (a.used || hasNumber(accounts, a.number)) continue;
        if (!data::MISCSQL1(data::DB, "DELETE FROM " + std::string(k.table) + " WHERE ID = ?",
                            {a.id}))
            return false;
    }
    return true;
}

// How inserting the grid's new numbers ended.
enum class Inserted { Done, Failed, Refused };

// Inserts every number of the grid that the owner has not stored yet. A number stored for
// another owner stays that owner's: for a new row of the grid this is remembered (otherOwner)
// and the rest is stored; but an unused account corrected to such a number would lose the old
// number and store none, so the save is refused then, with the number named.
Inserted insertNew(const AccountNames& k, data::Transaction& tx, const std::string& id,
                   const std::vector<StoredAccount>& stored, const data::Rows& accounts,
                   bool& otherOwner) {
    const std::string table(k.table);
    const std::string ownerColumn(ownerCheck(k).childColumn);
    const std::string lookup =
        "SELECT " + ownerColumn + ", ZiroSmetka FROM " + table + " WHERE ZiroSmetka = ?";
    const std::string insert =
        "INSERT INTO " + table + " (" + ownerColumn + ", ZiroSmetka) VALUES (?, ?)";
    for (std::size_t row = 0; row < accounts.size(); ++row) {
        const data::Row& account = accounts[row];
        const std::string number = account.size() > 1 ? account[1] : std::string();
        auto found = data::SQL(data::DB, lookup, {number});
        if (!found) return Inserted::Failed;
        if (found->empty()) {
            if (!data::MISCSQL1(data::DB, insert, {id, number})) return Inserted::Failed;
        } else if (found->front().at(0) != id) {
            const StoredAccount* corrected =
                storedWithId(stored, account.empty() ? std::string() : account[0]);
            if (corrected && !corrected->used) {
                tx.rollback();
                focusAccountRow(k, static_cast<int>(row) + 1);
                shell::errorBoxText(TXT(k.correctedToOtherOwnerMessage) + number);
                return Inserted::Refused;
            }
            otherOwner = true;  // that owner keeps it
        }
    }
    return Inserted::Done;
}

// The owner's own row: inserted (a new owner) or updated. Its ID, or nothing after the
// message when it failed.
std::optional<std::string> storeOwner(data::Transaction& tx, const OwnerStore& s) {
    if (s.newRow) {
        if (!data::MISCSQL1(data::DB, s.insert, s.values)) return std::nullopt;
        auto found = data::SQL(data::DB, s.lookup, {s.key});
        if (!found) return std::nullopt;
        if (found->size() != 1 || found->front().empty()) {
            tx.rollback();
            shell::errorBox(s.lookupFailedMessage);
            return std::nullopt;
        }
        return found->front()[0];
    }
    data::Binds binds = s.values;
    binds.push_back(s.id);
    const data::ChangeCount changed = data::MISCSQL1COUNT(data::DB, s.update, binds);
    if (!changed) return std::nullopt;
    if (*changed == 0) {  // deleted meanwhile: storing its accounts would make orphans
        tx.rollback();
        shell::errorBox(s.goneMessage);
        if (s.reloadList) s.reloadList();
        return std::nullopt;
    }
    return s.id;
}

// The same accounts, whatever their order: (ID, number) of each.
bool sameAccounts(data::Rows read, const std::vector<StoredAccount>& stored) {
    data::Rows now;
    for (const StoredAccount& a : stored) now.push_back({a.id, a.number});
    std::sort(read.begin(), read.end());
    std::sort(now.begin(), now.end());
    return read == now;
}

// An edit, under the write lock: whether the owner and its accounts are stored as the dialog
// read them. When the owner is gone, or it or an account changed, the message says so and false
// is given: changed, the dialog closes over the list read again, as its values are out of date.
bool stillAsRead(const AccountNames& k, data::Transaction& tx, const OwnerStore& s,
                 const std::vector<StoredAccount>& stored) {
    if (!s.asRead || !s.listedNow) return true;
    const Freshness owner = rowFreshness(s.asRead->target.listed, s.listedNow(s.id), s.ownColumns);
    if (owner == Freshness::Failed) return false;
    if (owner == Freshness::Same && sameAccounts(s.asRead->accounts, stored)) return true;
    tx.rollback();
    if (owner == Freshness::Gone) {
        shell::errorBox(s.goneMessage);
        if (s.reloadList) s.reloadList();
        return false;
    }
    ui::release(k.dialog);
    if (s.reloadList) s.reloadList();
    shell::errorBox(s.changedMessage);
    return false;
}

}  // namespace

bool storeWithAccounts(const AccountNames& k, const OwnerStore& s) {
    ui::Window* owner = ui::findWindow(k.dialog);
    if (!owner) return false;
    const data::Rows accounts = accountGrid(*owner, k).rows;

    // Every early return below rolls the transaction back. The write lock comes first, so that
    // nothing another program stores can come between the check and the write.
    data::Transaction tx(data::DB, "BEGIN IMMEDIATE TRANSACTION");
    if (!tx.begun()) return false;

    std::vector<StoredAccount> stored;
    if (!s.newRow) {
        auto read = storedAccounts(k, s.id);
        if (!read) return false;
        stored = std::move(*read);
        if (!stillAsRead(k, tx, s, stored)) return false;
    }
    const std::optional<std::string> id = storeOwner(tx, s);
    if (!id) return false;
    if (!s.newRow && !deleteRemoved(k, stored, accounts)) return false;
    bool otherOwner = false;
    const Inserted inserted = insertNew(k, tx, *id, stored, accounts, otherOwner);
    if (inserted == Inserted::Refused) return false;
    if (otherOwner) shell::errorBox(k.otherOwnerMessage);
    if (inserted == Inserted::Failed) return false;
    if (!tx.commit()) {
        tx.rollback();
        shell::errorBox(s.storeFailedMessage);
        return false;
    }
    return true;
}

}  // namespace registers
