// The payers window frmIsplakjaci, its dialog frmIsplakjaciChange with the bank accounts, and
// the payer read-out.
#include "registers/isplakjaci.h"

#include "common/text.h"
#include "data/schema.h"
#include "registers/accounts.h"
#include "registers/register.h"
#include "shell/base/catalogue.h"
#include "ui/toolkit.h"

namespace registers {

using shell::TXT;

namespace {

// The name of the payers' list window; ISPLAKJACI opens it only once, and the other functions find
// it by this name and do nothing while it is not open.
constexpr const char* kWindow = "frmIsplakjaci";
constexpr const char* kDialog = "frmIsplakjaciChange";
// A payer's tax number fills exactly these 13 positions: the dialog pads it to match the
// 13-position digit mask of its box, and the read-out cuts and pads it to this length.
constexpr std::size_t kTaxNumberLength = 13;

// The six values of a payer, in the order of the grid, the dialog and the statements.
constexpr const char* kBoxes[] = {"txtIsplakjaciNaziv",       "txtIsplakjaciAdresaUlica",
                                  "txtIsplakjaciAdresaBroj",  "txtIsplakjaciSediste",
                                  "txtIsplakjaciDanocenBroj", "txtIsplakjaciEMail"};

// The list's query; a payer's own row as the list shows it is the same query for its ID.
constexpr std::string_view kListQuery =
    "SELECT  ID, Naziv, AdresaUlica, AdresaBroj, Sediste, DanocenBroj, EMail  FROM Isplakjaci";

// Serves as listedNow of the save: the list's own query for one ID gives the payer's row as the
// list would show it now, so that the save can compare it with the row the dialog read.
data::QueryResult listedPayer(const std::string& id) {
    return listedByID(kListQuery, "ID", id);
}

// The list's layout: seven columns matching kListQuery, the first (ID) with width 0, and the
// schema's four statements for the payers' and their accounts' tables.
RegisterForm payersForm() {
    using J = ui::Justify;
    return {.window = kWindow,
            .title = TXT("CTITISPLAKJACI"),
            .width = 1000,
            .height = 600,
            .createStatements = {std::string(data::schema::kIsplakjaci),
                                 std::string(data::schema::kIsplakjaci2),
                                 std::string(data::schema::kIsplakjaciZiroSmetki),
                                 std::string(data::schema::kIsplakjaciZiroSmetki1)},
            .grid = "grdIsplakjaci",
            .headers = shell::HEADERS("AHEADERSISPLAKJACI"),
            .widths = {0, 280, 150, 80, 120, 120, 300},
            .justify = std::vector<J>(7, J::Left),
            .buttonRowFromBottom = 98};
}

}  // namespace

// Every handler finds the window again by kWindow, so the lambdas need capture nothing but newRow.
void ISPLAKJACI() {
    if (registerOpen(kWindow)) return;
    auto st = std::make_shared<RegisterState>(newRegisterState(payersForm()));
    openRegister(st, {.load = ISPLAKJACIGETDATA,
                      .add = [] { ISPLAKJACICHANGE(true); },
                      .edit = [] { ISPLAKJACICHANGE(false); },
                      .remove = ISPLAKJACIDELETE,
                      .resize = ISPLAKJACIFORMRESIZE});
}

// On a failed query the grid keeps its old rows, and the resize below is skipped.
void ISPLAKJACIGETDATA() {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    auto rows = data::SQLTABLE(data::DB, kListQuery);
    if (!rows) return;  // the error has been shown; the list stays as it was
    fillRegister(*w, *st, std::move(*rows));
    ISPLAKJACIFORMRESIZE();
}

// The order matters: an edit first checks that the payer is still stored, which may reload the
// list instead of opening the dialog; the accounts are read only after the dialog is defined,
// because loadAccounts finds it by name.
void ISPLAKJACICHANGE(bool newRow) {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    const ui::Control& grid = registerGrid(*w, *st);
    auto target = beginChange(newRow, grid);
    if (!target) return;
    if (!newRow && !ownerStillStored(payerAccounts(), target->MID, ISPLAKJACIGETDATA)) return;

    // The dialog owns this state; the save hands it to storeWithAccounts as asRead, to compare
    // with what is stored then.
    auto change = std::make_shared<OwnerChange>();
    change->target = *target;
    std::string values[6];
    // A new payer's tax box starts as 13 blanks; an edit takes the list's columns 2 to 7, as
    // column 1 holds the ID, and pads the tax number, e.g. a 10-digit one gets 3 trailing blanks.
    if (newRow) {
        values[4] = std::string(kTaxNumberLength, ' ');
    } else {
        for (int i = 0; i < 6; ++i) values[i] = grid.cell(target->LINENO, i + 2);
        values[4] = common::padRight(values[4], kTaxNumberLength);
    }

    const int W = 800, H = 500;
    ui::Window& dlg = defineChangeDialog(kDialog, newRow, W, H);
    dlg.setState(change);
    const AccountNames& k = payerAccounts();
    addOwnerTab(dlg, k);
    using K = ui::ControlKind;
    const std::vector<ui::Control*> boxes = addGeneralPage(
        dlg, k,
        {{"lblIsplakjaciNaziv", "CVALUELBLIME", "lblIsplakjaciNazivObavezno", K::TextBox, kBoxes[0],
          250, "CTOOLTIPIMEFIRMA"},
         {"lblIsplakjaciAdresaUlica", "CVALUELBLADRESAULICA", nullptr, K::TextBox, kBoxes[1], 250,
          "CTOOLTIPADRESAULICA"},
         {"lblIsplakjaciAdresaBroj", "CVALUELBLADRESABROJ", nullptr, K::TextBox, kBoxes[2], 70,
          "CTOOLTIPADRESABROJ"},
         {"lblIsplakjaciSediste", "CVALUELBLSEDISTE", "lblIsplakjaciSedisteObavezno", K::TextBox,
          kBoxes[3], 250, "CTOOLTIPSEDISTE"},
         {"lblIsplakjaciDanocenBroj", "CVALUELBLDANOCENBROJ", "lblIsplakjaciDanocenBrojObavezno",
          K::TextBox, kBoxes[4], 150, "CTOOLTIPEDB", true},
         {"lblIsplakjaciEMail", "CVALUELBLEMAIL", "lblIsplakjaciEMailObavezno", K::TextBox,
          kBoxes[5], 250, "CTOOLTIPEMAIL"}});
    // addGeneralPage gives the boxes in the order of its rows, which is the order of kBoxes and of
    // values.
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->text = values[i];
    addAccountsPage(
        dlg, k, 2, [] { ISPLAKJACI2CHANGE(true); }, [] { ISPLAKJACI2CHANGE(false); },
        ISPLAKJACI2DELETE);
    addConfirmCancel(dlg, {30, H - 95}, {W - 140, H - 95}, [newRow] { ISPLAKJACISAVE(newRow); });

    // If the stored accounts cannot be read, the defined dialog is released unshown, since a save
    // from it would delete the accounts the grid lacks.
    if (!ISPLAKJACI2GETDATA(newRow)) {
        ui::release(kDialog);
        return;
    }
    showDialog(dlg);
}

bool ISPLAKJACI2GETDATA(bool newRow) {
    ui::Window* dlg = ui::findWindow(kDialog);
    if (!dlg) return false;
    return loadAccounts(payerAccounts(), newRow, dlg->state<OwnerChange>());
}

void ISPLAKJACI2CHANGE(bool newRow) { changeAccount(payerAccounts(), newRow, ISPLAKJACI2SAVE); }

void ISPLAKJACI2SAVE(int line, bool newRow) { putAccount(payerAccounts(), line, newRow); }

void ISPLAKJACI2DELETE() { removeAccounts(payerAccounts()); }

// Only name, seat, tax number and e-mail are required; the two address values may stay empty.
void ISPLAKJACISAVE(bool newRow) {
    ui::Window* dlg = ui::findWindow(kDialog);
    if (!dlg) return;
    data::Binds values;
    for (const char* box : kBoxes) values.push_back((*dlg)[box].text);
    if (!requireFieldsTitled(*dlg, "CPORGRESKA",
                             {{kBoxes[0], "CPORPRAZENNAZIV"},
                              {kBoxes[3], "CPORPRAZENSEDISTE"},
                              {kBoxes[4], "CPORPRAZENDANOCENBROJ"},
                              {kBoxes[5], "CPORPRAZENEMAIL"}}))
        return;

    const OwnerChange& change = dlg->state<OwnerChange>();
    // The lookup finds a new payer's ID by its tax number (key), so a tax number stored for more
    // than one payer makes the save fail with lookupFailedMessage and roll back.
    OwnerStore s{.newRow = newRow,
                 .id = change.target.MID,
                 .insert =
                     "INSERT INTO Isplakjaci (Naziv, AdresaUlica, AdresaBroj, Sediste, "
                     "DanocenBroj, EMail) VALUES (?, ?, ?, ?, ?, ?)",
                 .update =
                     "UPDATE Isplakjaci SET Naziv = ?, AdresaUlica = ?, AdresaBroj = ?, "
                     "Sediste = ?, DanocenBroj = ?, EMail = ? WHERE ID = ?",
                 .values = values,
                 .lookup = "SELECT ID, DanocenBroj FROM Isplakjaci WHERE DanocenBroj = ?",
                 .key = values[4],
                 .lookupFailedMessage = "CPORPROBLEMIPRIUPDATE",
                 .storeFailedMessage = "CPORPROBLEMIPRIUPDATE",
                 .goneMessage = "CPORISPLAKJACIZBRISAN",
                 .reloadList = ISPLAKJACIGETDATA,
                 .asRead = &change,
                 .listedNow = listedPayer,
                 .ownColumns = {1, 2, 3, 4, 5, 6, 7},
                 .changedMessage = "CPORISPLAKJACIPROMENET"};
    // finishSave gets the store's result together with the list's reload.
    finishSave(kDialog, storeWithAccounts(payerAccounts(), s), ISPLAKJACIGETDATA);
}

void ISPLAKJACIDELETE() {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    // The guard refuses to delete a payer while it still owns a bank account.
    deleteSelected(*w, *st, "Isplakjaci", ownerDeleteGuard(payerAccounts()), ISPLAKJACIGETDATA);
}

void ISPLAKJACIFORMRESIZE() {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    resizeRegister(*w, *st);
}

// out is reset first, so a failed query, a missing payer or a short row leaves every field empty.
void ISPLAKJACICITAJ(const std::string& id, PayerReadOut& out) {
    out = {};
    auto rows = data::SQL(data::DB,
                          "SELECT ID, Naziv, AdresaUlica, AdresaBroj, Sediste, DanocenBroj, EMail "
                          "FROM Isplakjaci WHERE ID = ?",
                          {id});
    if (!rows || rows->empty() || rows->front().size() < 7) return;
    const data::Row& r = rows->front();
    out.MISPLAKJACINAZIV = r[1];
    // Cut to its first 13 characters and then padded, the tax number always has exactly 13
    // positions; e.g. 15 characters keep their first 13.
    out.MDANOCENBROJ =
        common::padRight(common::firstCharacters(r[5], kTaxNumberLength), kTaxNumberLength);
    out.MEMAIL = r[6];
}

}  // namespace registers
