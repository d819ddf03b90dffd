// The payment entry form frmTransakciiChange: its look-ups at opening, its controls and events,
// the recipient's accounts and the save.
#include "payments/transakciichange.h"

#include "common/combo.h"
#include "common/flags.h"
#include "payments/calculation.h"
#include "payments/transakcii.h"
#include "registers/accounts.h"
#include "registers/register.h"
#include "registers/simpleforms.h"
#include "shell/base/catalogue.h"
#include "shell/base/errorbox.h"
#include "shell/base/payments.h"
#include "ui/toolkit.h"

#include <iterator>
#include <memory>
#include <optional>

namespace payments {

using common::chosenRow;

using shell::TXT;

namespace {

namespace col = shell::col;

constexpr const char* kForm = "frmTransakciiChange";
constexpr const char* kList = "frmTransakcii";
constexpr const char* kListGrid = "grdTransakcii";

constexpr const char* kBankAccount = "cbTransakciiIsplakjaciZiroSmetki";
constexpr const char* kRecipient = "cbTransakciiPrimaci";
constexpr const char* kRecipientAccount = "cbTransakciiPrimaciZiroSmetki";
constexpr const char* kIncomeType = "cbTransakciiTipoviPrihodi";
constexpr const char* kSubtype = "cbTransakciiPotprihodi";
constexpr const char* kCalculationType = "cbTransakciiTipoviKalkulacii";
constexpr const char* kPaymentType = "cbTransakciiTipoviPlacanja";

// The amount boxes in the order of the columns 17 to 22 of the list's grid and of the stored
// item.
constexpr const char* kAmountBoxes[] = {"txtTransakciiIznosAvans",    "txtTransakciiIznosBruto",
                                        "txtTransakciiIznosOdbitoci", "txtTransakciiIznosDanok",
                                        "txtTransakciiIznosNeto",     "txtTransakciiIznosDDV"};
constexpr std::size_t kGross = 1, kNet = 4;

constexpr const char* kAmountMask = "99999999";
// The decision date stored when none is given.
const std::string kNoDecisionDate(8, ' ');

// The columns of the list's grid that the form starts from: the amounts in the order of
// kAmountBoxes, the IDs in the order of the combos they choose in.
constexpr int kAmountColumns[] = {col::IznosAvans, col::IznosBruto, col::IznosOdbitoci,
                                  col::IznosDanok, col::IznosNeto,  col::IznosDDV};
constexpr int kIdColumns[] = {col::IsplakjaciZiroSmetkiID, col::PrimaciZiroSmetkiID,
                              col::TipoviPrihodiID,        col::PotprihodiID,
                              col::TipoviKalkulaciiID,     col::TipoviPlacanjaID};
static_assert(std::size(kAmountColumns) == std::size(kAmountBoxes));

// What the form starts with: the stored values of the edited item as the list's grid shows
// them, converted back to what the boxes hold, or the defaults of a new item.
struct StartValues {
    long long amounts[std::size(kAmountColumns)] = {};
    std::string decisionNumber, decisionDate, note;
    // Bank account, transaction account, income type, sub-type, calculation type, payment type.
    std::string ids[std::size(kIdColumns)];
};

StartValues startValues(bool newRow, const ui::Control& grid, int line) {
    StartValues v;
    if (newRow) return v;
    for (std::size_t i = 0; i < std::size(kAmountColumns); ++i)
        v.amounts[i] = shell::amountValue(grid.cell(line, kAmountColumns[i]));
    v.decisionNumber = grid.cell(line, col::BrojResenieDo);
    v.decisionDate = shell::storedDate(grid.cell(line, col::DatumResenieDo)).value_or("");
    v.note = grid.cell(line, col::Komentar);
    for (std::size_t i = 0; i < std::size(kIdColumns); ++i)
        v.ids[i] = grid.cell(line, kIdColumns[i]);
    return v;
}

// Reads the transaction accounts of a recipient into the state. False when the query failed
// (its error has been shown).
bool readRecipientAccounts(TransakciiChange& st, const std::string& recipientID) {
    st.AZPREC2.clear();
    st.AZPREC1.clear();
    auto accounts = data::SQL(data::DB, registers::recipientAccountsComboQuery(), {recipientID});
    if (!accounts) return false;
    st.AZPREC2 = std::move(*accounts);
    st.LGRESKANEMAZIROPRIMAC = st.AZPREC2.empty();
    return true;
}

ui::Control& addLabelled(ui::Window& dlg, int row, const std::string& label, const char* labelName,
                         ui::ControlKind kind, const std::string& name, int width, int height,
                         const char* tooltipName) {
    dlg.addLabel(label, {50, row, 300, 20}, TXT(labelName));
    ui::Control& c = dlg.add(kind, name, {350, row, width, height});
    c.tooltip = TXT(tooltipName);
    return c;
}

ui::Control& addCombo(ui::Window& dlg, int row, const char* name, const char* labelName,
                      const char* tooltipName, const std::vector<std::string>& items, int chosen) {
    std::string label = name;
    label.replace(0, 2, "lbl");
    ui::Control& c = addLabelled(dlg, row, label, labelName, ui::ControlKind::ComboBox, name, 300,
                                 20, tooltipName);
    c.items = items;
    c.value = items.empty() ? 0 : chosen;
    return c;
}

ui::Control& addAmount(ui::Window& dlg, int row, const char* name, const char* labelName,
                       const char* tooltipName, long long value) {
    std::string label = name;
    label.replace(0, 3, "lbl");
    ui::Control& c = addLabelled(dlg, row, label, labelName, ui::ControlKind::TextBox, name, 80, 20,
                                 tooltipName);
    c.mode = ui::TextMode::Numeric;
    c.mask = kAmountMask;
    c.number = value;
    return c;
}

// Defines the form's controls with the starting values; the combos' choices run no event.
void defineControls(ui::Window& dlg, const TransakciiChange& st, const StartValues& v,
                    const int chosen[6], int recipient) {
    addCombo(dlg, 30, kBankAccount, "CVALUELBLISPLAKJACZIRO", "CTOOLTIPZIROISPLAKJAC", st.AZIREC1,
             chosen[0]);
    addCombo(dlg, 60, kRecipient, "CVALUELBLPRIMAC", "CTOOLTIPPRIMAC", st.APREC1, recipient)
        .onChange = [] {
        auto [form, s] = findChangeForm();
        if (form && !s->reloading) FILTERZIROSMETKIPRIMACI((*form)[kRecipient].value);
    };
    addCombo(dlg, 90, kRecipientAccount, "CVALUELBLPRIMACZIRO", "CTOOLTIPZIROPRIMAC", st.AZPREC1,
             chosen[1]);
    ui::Control& income = addCombo(dlg, 120, kIncomeType, "CVALUELBLTIPOVIPRIHODI",
                                   "CTOOLTIPTIPOVIPRIHODI", st.income.ATPREC1, chosen[2]);
    income.dropWidth = 650;
    income.onChange = [] {
        auto [form, s] = findChangeForm();
        if (form)
            CHANGETIPOVIPRIHODI((*form)[kIncomeType].value, kForm, kSubtype, kEntryForm, s->income);
    };
    ui::Control& subtype = addCombo(dlg, 150, kSubtype, "CVALUELBLPOTPRIHODI", "CTOOLTIPPOTPRIHODI",
                                    st.income.APPREC1, chosen[3]);
    subtype.dropWidth = 650;
    subtype.onChange = CHANGEBRUTO;
    // Stored with the item but neither seen nor changed here.
    addCombo(dlg, 180, kCalculationType, "CVALUELBLTIPOVIKALKULACII", "CTOOLTIPTIPOVIKALKULACII",
             st.ATKREC1, chosen[4])
        .visible = false;
    dlg["lblTransakciiTipoviKalkulacii"].visible = false;
    addCombo(dlg, 180, kPaymentType, "CVALUELBLTIPOVIPLACANJA", "CTOOLTIPTIPOVIPLACANJA",
             st.APLREC1, chosen[5]);

    addAmount(dlg, 240, kAmountBoxes[0], "CVALUELBLIZNOSAVANS", "CTOOLTIPIZNOSAVANS", v.amounts[0]);
    addAmount(dlg, 270, kAmountBoxes[1], "CVALUELBLIZNOSBRUTO", "CTOOLTIPIZNOSBRUTO", v.amounts[1])
        .onLostFocus = CHANGEBRUTO;
    addAmount(dlg, 300, kAmountBoxes[2], "CVALUELBLIZNOSODBITOCI", "CTOOLTIPIZNOSODBITOCI",
              v.amounts[2]);
    addAmount(dlg, 330, kAmountBoxes[3], "CVALUELBLIZNOSDANOK", "CTOOLTIPIZNOSDANOK", v.amounts[3]);
    addAmount(dlg, 360, kAmountBoxes[4], "CVALUELBLIZNOSNETO", "CTOOLTIPIZNOSNETO", v.amounts[4]);
    dlg.addButton("btnNetoBruto", {450, 345, 180, 50}, TXT("CCAPTIONNETOBRUTO"), "img24Calc",
                  CHANGENETO)
        .tooltip = TXT("CTOOLTIPNETOBRUTO");
    addAmount(dlg, 390, kAmountBoxes[5], "CVALUELBLIZNOSDDV", "CTOOLTIPIZNOSDDV", v.amounts[5]);

    addLabelled(dlg, 420, "lblTransakciiBrojResenieDo", "CVALUELBLBROJRESENIEDO",
                ui::ControlKind::TextBox, "txtTransakciiBrojResenieDo", 200, 20,
                "CTOOLTIPBROJRESENIEDO")
        .text = v.decisionNumber;
    ui::Control& date = addLabelled(
        dlg, 450, "lblTransakciiDatumResenieDo", "CVALUELBLDATUMRESENIEDO",
        ui::ControlKind::TextBox, "txtTransakciiDatumResenieDo", 80, 20, "CTOOLTIPDATUMRESENIEDO");
    date.mode = ui::TextMode::Date;
    date.date = v.decisionDate;
    date.badDateText = TXT("CPORNEISPRAVENDATUM");
    addLabelled(dlg, 480, "lblTransakciiKomentar", "CVALUELBLKOMENTAR", ui::ControlKind::EditBox,
                "txtTransakciiKomentar", 300, 100, "CTOOLTIPKOMENTAR")
        .text = v.note;
}

// The ID of the row behind a combo's choice; empty when none is chosen.
std::string chosenID(const data::Rows& rows, const ui::Window& form, const char* combo) {
    return common::chosenID(rows, form[combo].value);
}

// Refills a combo with rows read again, choosing the row whose ID it had chosen, or nothing
// when that row is gone: a choice removed meanwhile is never replaced by another row.
void refill(ui::Control& combo, data::Rows& rows, std::vector<std::string>& items, data::Rows fresh,
            const std::string& chosen) {
    rows = std::move(fresh);
    common::NAPUNINIZIZAKOMBO(items, rows, "", true);
    combo.setItems(items);
    combo.setValue(common::positionOfKey(rows, chosen));
}

// Reads the payer's bank accounts, the recipients and the chosen recipient's accounts again
// into their combos, each keeping its choice while that row is still stored and choosing nothing
// when it is gone, so that the save is refused until the user chooses again. What an account
// found gone at the save leaves behind.
void reloadChoices(ui::Window& form, TransakciiChange& st) {
    const std::string bank = chosenID(st.AZIREC2, form, kBankAccount);
    const std::string recipient = chosenID(st.APREC2, form, kRecipient);
    const std::string account = chosenID(st.AZPREC2, form, kRecipientAccount);
    if (auto rows = data::SQL(data::DB, registers::payerAccountsComboQuery(), {st.payerID}))
        refill(form[kBankAccount], st.AZIREC2, st.AZIREC1, std::move(*rows), bank);
    auto rows = data::SQL(data::DB, registers::recipientsComboQuery());
    if (!rows) return;
    st.reloading = true;
    refill(form[kRecipient], st.APREC2, st.APREC1, std::move(*rows), recipient);
    st.reloading = false;
    // The recipient's accounts as they are now; no account chosen when hers is gone, and no
    // recipient's accounts on offer when she is gone.
    const data::Row* chosen = chosenRow(st.APREC2, form[kRecipient].value);
    if (!chosen || !readRecipientAccounts(st, chosen->at(0))) {
        st.AZPREC2.clear();
        st.AZPREC1.clear();
        st.LGRESKANEMAZIROPRIMAC = chosen != nullptr;
        form[kRecipientAccount].setItems({});
        return;
    }
    refill(form[kRecipientAccount], st.AZPREC2, st.AZPREC1, st.AZPREC2, account);
}

// The combos whose choice the save needs, each with its message when nothing is chosen (a
// reload found the chosen row gone, the recipient has no account): the focus goes to the combo
// to correct.
bool choicesMade(ui::Window& form, const TransakciiChange& st) {
    const struct {
        const char* combo;
        bool made;
        const char* message;
    } choices[] = {
        {kBankAccount, chosenRow(st.AZIREC2, form[kBankAccount].value) != nullptr,
         "CPORNEIZBRANAZIROSMETKA"},
        {kRecipient, chosenRow(st.APREC2, form[kRecipient].value) != nullptr, "CPORNEIZBRANPRIMAC"},
        {kRecipient, !st.LGRESKANEMAZIROPRIMAC, "CPORNEMAZIROSMETKAPRIMAC"},
        {kRecipientAccount, chosenRow(st.AZPREC2, form[kRecipientAccount].value) != nullptr,
         "CPORNEIZBRANATRANSAKCISKASMETKA"},
        {kSubtype, chosenRow(st.income.APPREC2, form[kSubtype].value) != nullptr,
         "CPORNEMAPOTPRIHOD"},
    };
    for (const auto& c : choices) {
        if (c.made) continue;
        ui::focusControl(form[c.combo]);
        shell::errorBox(c.message);
        return false;
    }
    return true;
}

// The two accounts the item is to be stored with, checked at the save: one removed meanwhile
// (by an import, or in its owner's dialog) gives the box, and the combos are read again.
bool chosenAccountsStored(ui::Window& form, TransakciiChange& st) {
    auto reload = [&] { reloadChoices(form, st); };
    return registers::accountStillStored(registers::payerAccounts(),
                                         chosenID(st.AZIREC2, form, kBankAccount), reload) &&
           registers::accountStillStored(registers::recipientAccounts(),
                                         chosenID(st.AZPREC2, form, kRecipientAccount), reload);
}

// The item's own columns of a payments grid row: ID, payment date and period, the amounts,
// the decision, the note and the six IDs; the others come from the tables it refers to.
const std::vector<int> kItemColumns = {col::ID,
                                       col::DatumNaPlacanje,
                                       col::DatumPeriodOd,
                                       col::DatumPeriodDo,
                                       col::IznosAvans,
                                       col::IznosBruto,
                                       col::IznosOdbitoci,
                                       col::IznosDanok,
                                       col::IznosNeto,
                                       col::IznosDDV,
                                       col::BrojResenieDo,
                                       col::DatumResenieDo,
                                       col::Komentar,
                                       col::IsplakjaciZiroSmetkiID,
                                       col::PrimaciZiroSmetkiID,
                                       col::TipoviPrihodiID,
                                       col::PotprihodiID,
                                       col::TipoviKalkulaciiID,
                                       col::TipoviPlacanjaID};

// The item as the payments list would show it now.
data::QueryResult listedItem(const std::string& id) {
    auto rows = data::SQL(data::DB, std::string(shell::STRTRANSAKCII) + " WHERE t.ID = ?", {id});
    if (rows)
        for (data::Row& r : *rows) shell::toPaymentDisplay(r);
    return rows;
}

bool insertItem(const data::Binds& values) {
    return data::MISCSQL1(
        data::DB,
        "INSERT INTO Transakcii (DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, IznosAvans, "
        "IznosBruto, IznosOdbitoci, IznosDanok, IznosNeto, IznosDDV, BrojResenieDo, "
        "DatumResenieDo, Komentar, IsplakjaciZiroSmetkiID, PrimaciZiroSmetkiID, "
        "TipoviPrihodiID, PotprihodiID, TipoviKalkulaciiID, TipoviPlacanjaID) VALUES (?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        values);
}

// An edit, in one transaction that takes the write lock first: the item is updated only while
// it is stored as the list showed it when the form opened. Another copy of the program may have
// filed it meanwhile; unpaid again by this edit, it would be filed twice. True when the update
// is committed. Changed meanwhile, the form closes, since what it shows is out of date.
bool updateItem(TransakciiChange& st, data::Binds values) {
    const std::string payer = st.payerID;
    data::Transaction tx(data::DB, "BEGIN IMMEDIATE TRANSACTION");
    if (!tx.begun()) return false;  // locked by another program: its error has been shown
    switch (registers::rowFreshness(st.listed, listedItem(st.MID), kItemColumns)) {
        case registers::Freshness::Same: break;
        case registers::Freshness::Failed: return false;
        case registers::Freshness::Gone:
            tx.rollback();
            shell::errorBox("CPORTRANSAKCIJAIZBRISANA");
            TRANSAKCIIGETDATA(payer);
            return false;
        case registers::Freshness::Changed:
            tx.rollback();
            ui::release(kForm);
            TRANSAKCIIGETDATA(payer);
            shell::errorBox("CPORSTAVKAPROMENETA");
            return false;
    }
    values.push_back(st.MID);
    const data::ChangeCount changed = data::MISCSQL1COUNT(
        data::DB,
        "UPDATE Transakcii SET DatumNaPlacanje = ?, DatumPeriodOd = ?, DatumPeriodDo = ?, "
        "IznosAvans = ?, IznosBruto = ?, IznosOdbitoci = ?, IznosDanok = ?, IznosNeto = ?, "
        "IznosDDV = ?, BrojResenieDo = ?, DatumResenieDo = ?, Komentar = ?, "
        "IsplakjaciZiroSmetkiID = ?, PrimaciZiroSmetkiID = ?, TipoviPrihodiID = ?, "
        "PotprihodiID = ?, TipoviKalkulaciiID = ?, TipoviPlacanjaID = ? WHERE ID = ?",
        values);
    return changed && *changed > 0 && tx.commit();
}

// The recipient who owns the edited item's transaction account, once the item is found still
// stored (an import replaces every item, another window may have deleted this one). Nothing,
// after the message, when either is not found.
std::optional<std::string> editedItemsRecipient(const TransakciiChange& st, const StartValues& v) {
    const std::string payer = st.payerID;
    if (!registers::rowStillStored("Transakcii", st.MID, "CPORSTAVKAIZBRISANA",
                                   [payer] { TRANSAKCIIGETDATA(payer); }))
        return std::nullopt;
    auto owner = registers::neededRows("SELECT PrimaciID, ID FROM PrimaciZiroSmetki WHERE ID = ?",
                                       "CPORPRIMACPROBLEMI", {v.ids[1]});
    if (!owner) return std::nullopt;
    return owner->front().at(0);
}

}  // namespace

std::pair<ui::Window*, TransakciiChange*> findChangeForm() {
    return ui::findWindowState<TransakciiChange>(kForm);
}

void TRANSAKCIICHANGE(bool newRow) {
    ui::Window* list = ui::findWindow(kList);
    if (!list) return;
    const ui::Control& grid = (*list)[kListGrid];
    auto target = registers::beginChange(newRow, grid);
    if (!target) return;

    auto st = std::make_shared<TransakciiChange>();
    st->newRow = newRow;
    st->MID = target->MID;
    st->LINENO = target->LINENO;
    st->payerID = listPayer();
    if (!newRow) st->listed = target->listed;
    const StartValues v = startValues(newRow, grid, target->LINENO);

    std::string recipientID;
    if (!newRow) {
        auto owner = editedItemsRecipient(*st, v);
        if (!owner) return;
        recipientID = std::move(*owner);
    }

    auto bankAccounts = registers::neededRows(registers::payerAccountsComboQuery(),
                                              "CPORNEMAZIROSMETKAISPLAKJAC", {st->payerID});
    if (!bankAccounts) return;
    st->AZIREC2 = std::move(*bankAccounts);

    auto recipients = registers::neededRows(registers::recipientsComboQuery(), "CPORPRAZNAPRIMACI");
    if (!recipients) return;
    st->APREC2 = std::move(*recipients);
    const int recipient = common::NAPUNINIZIZAKOMBO(st->APREC1, st->APREC2, recipientID, newRow);
    if (!readRecipientAccounts(*st, st->APREC2[static_cast<std::size_t>(recipient - 1)].at(0)))
        return;

    // A new item is offered the active income types only; an edit keeps an inactive one.
    auto incomeTypes = registers::neededRows(
        newRow ? registers::kActiveIncomeTypesByID : registers::kIncomeTypesByID,
        "CPORPRAZNATIPOVIPRIHODI");
    if (!incomeTypes) return;
    st->income.ATPREC2 = std::move(*incomeTypes);
    int chosen[6];
    chosen[2] = common::NAPUNINIZIZAKOMBO(st->income.ATPREC1, st->income.ATPREC2, v.ids[2], newRow);

    auto subtypes =
        registers::neededRows(kSubtypesQuery, "CPORPRAZNAPOTPRIHODI",
                              {st->income.ATPREC2[static_cast<std::size_t>(chosen[2] - 1)].at(0)});
    if (!subtypes) return;
    st->income.APPREC2 = std::move(*subtypes);

    auto calculationTypes =
        registers::neededRows(registers::kCalculationTypesByCode, "CPORPRAZNATIPOVIKALKULACII");
    if (!calculationTypes) return;
    st->ATKREC2 = std::move(*calculationTypes);

    auto paymentTypes =
        registers::neededRows(registers::kPaymentTypesByCode, "CPORPRAZNATIPOVIPLACANJA");
    if (!paymentTypes) return;
    st->APLREC2 = std::move(*paymentTypes);

    // An ID of the edited item that is not among the rows chooses the first row.
    chosen[0] = common::NAPUNINIZIZAKOMBO(st->AZIREC1, st->AZIREC2, v.ids[0], newRow);
    chosen[1] = common::NAPUNINIZIZAKOMBO(st->AZPREC1, st->AZPREC2, v.ids[1], newRow);
    chosen[3] = common::NAPUNINIZIZAKOMBO(st->income.APPREC1, st->income.APPREC2, v.ids[3], newRow);
    chosen[4] = common::NAPUNINIZIZAKOMBO(st->ATKREC1, st->ATKREC2, v.ids[4], newRow);
    chosen[5] = common::NAPUNINIZIZAKOMBO(st->APLREC1, st->APLREC2, v.ids[5], newRow);

    ui::Window& dlg = registers::defineChangeDialog(kForm, newRow, 700, 680);
    dlg.setState(st);
    defineControls(dlg, *st, v, chosen, recipient);
    registers::addConfirmCancel(dlg, {100, 610}, {500, 610}, [newRow] { TRANSAKCIISAVE(newRow); });
    registers::showDialog(dlg);
}

void FILTERZIROSMETKIPRIMACI(int recipientPosition) {
    auto [form, st] = findChangeForm();
    if (!form) return;
    ui::Control& accounts = (*form)[kRecipientAccount];
    const data::Row* recipient = chosenRow(st->APREC2, recipientPosition);
    // Whatever happens below, the accounts of the recipient chosen before are gone, so that no
    // item is stored with one recipient shown and another's account.
    const bool read = recipient && readRecipientAccounts(*st, recipient->at(0));
    if (!read) {
        st->AZPREC2.clear();
        st->AZPREC1.clear();
        st->LGRESKANEMAZIROPRIMAC = true;
        accounts.setItems({});
        return;
    }
    if (st->LGRESKANEMAZIROPRIMAC) {
        accounts.setItems({});
        shell::errorBox("CPORNEMAZIROSMETKAPRIMAC");
        return;
    }
    common::NAPUNINIZIZAKOMBO(st->AZPREC1, st->AZPREC2, "", true);
    accounts.setItems(st->AZPREC1);
    accounts.setValue(1);
}

void TRANSAKCIISAVE(bool newRow) {
    auto [form, st] = findChangeForm();
    if (!form) return;
    const ui::Window& f = *form;
    if (!choicesMade(*form, *st)) return;
    long long amounts[6];
    for (std::size_t i = 0; i < 6; ++i) amounts[i] = f[kAmountBoxes[i]].number;
    // A gross or net of 0 is one not entered: the focus goes to its box.
    for (std::size_t i : {kGross, kNet}) {
        if (amounts[i] != 0) continue;
        ui::focusControl((*form)[kAmountBoxes[i]]);
        shell::errorBox(i == kGross ? "CPORPRAZENIZNOSBRUTO" : "CPORPRAZENIZNOSNETO");
        return;
    }
    // Only a stored item read back into the form can hold such an amount: no box takes one.
    for (long long a : amounts) {
        if (a < 0 || a > kMaxAmount) {
            shell::errorBox("CPORNEISPRAVENIZNOS");
            return;
        }
    }

    if (!chosenAccountsStored(*form, *st)) return;

    const std::string& date = f["txtTransakciiDatumResenieDo"].date;
    // The payment date and the period are empty: a new or edited item is unpaid.
    data::Binds values = {"", "", ""};
    for (long long a : amounts) values.push_back(std::to_string(a));
    values.push_back(f["txtTransakciiBrojResenieDo"].text);
    values.push_back(date.empty() ? kNoDecisionDate : date);
    values.push_back(f["txtTransakciiKomentar"].text);
    values.push_back(chosenID(st->AZIREC2, f, kBankAccount));
    values.push_back(chosenID(st->AZPREC2, f, kRecipientAccount));
    values.push_back(chosenID(st->income.ATPREC2, f, kIncomeType));
    values.push_back(chosenID(st->income.APPREC2, f, kSubtype));
    values.push_back(chosenID(st->ATKREC2, f, kCalculationType));
    values.push_back(chosenID(st->APLREC2, f, kPaymentType));

    // The form's state goes with the form, which a changed item closes.
    const std::string payer = st->payerID;
    const bool stored = newRow ? insertItem(values) : updateItem(*st, std::move(values));
    registers::finishSave(kForm, stored, [payer] { TRANSAKCIIGETDATA(payer); });
}

}  // namespace payments
