// The recipients window frmPrimaci and its dialog frmPrimaciChange with the transaction
// accounts.
#include "registers/primaci.h"

#include "common/combo.h"
#include "common/flags.h"
#include "common/text.h"
#include "data/schema.h"
#include "registers/accounts.h"
#include "registers/register.h"
#include "shell/base/catalogue.h"
#include "ui/toolkit.h"

namespace registers {

using shell::TXT;

namespace {

// The list window's name: every handler finds its window and state by it, and PRIMACI tests it to
// open the window only once.
constexpr const char* kWindow = "frmPrimaci";
constexpr const char* kDialog = "frmPrimaciChange";
// The width of a personal number in the dialog: a new number starts as this many blanks, and a
// stored number is padded with padRight to it.
constexpr std::size_t kEmbgLength = 13;

// The dialog's state: the line and ID it edits, what it read, and the municipalities behind its
// combo box.
struct PrimaciChange : OwnerChange {
    // PRIMACISAVE reads the combo's value v as row v - 1 of these rows and takes its first cell as
    // the municipality ID; for example, value 3 gives the third municipality's ID.
    data::Rows AOPSTINIREC2;                // ID, description, code, in description order
    std::vector<std::string> AOPSTINIREC1;  // the combo items made from them
};

// The list's query, and a recipient's own row as the list shows it: the same query for its ID.
constexpr std::string_view kListQuery =
    "SELECT  p.ID, p.Ime, p.Prezime, p.Adresa, p.Mesto, O.Sifra, o.Opis, p.EMBG, p.DDVObvrznik, "
    "p.OpstiniID   FROM Primaci AS p  LEFT OUTER JOIN Opstini AS o ON p.OpstiniID = o.ID";

// The VAT flag in its grid form.
void toListForm(data::Row& r) {
    // Index 8 is the ninth selected column, p.DDVObvrznik: its stored number becomes the grid's
    // check character, and a row with fewer cells is left as read.
    if (r.size() > 8) r[8] = common::CHKINTTOCH(common::flagNumber(r[8]));
}

// One recipient read by the list's own query and shaped by the same toListForm, so a save can
// compare it cell by cell with the grid line the dialog read.
data::QueryResult listedRecipient(const std::string& id) {
    return listedByID(kListQuery, "p.ID", id, toListForm);
}

// The ten widths match the ten columns of kListQuery: the first (the row ID) and the last
// (OpstiniID) have width 0 and are not shown.
RegisterForm recipientsForm() {
    using J = ui::Justify;
    return {.window = kWindow,
            .title = TXT("CTITPRIMACI"),
            .width = 1000,
            .height = 600,
            .createStatements = {std::string(data::schema::kPrimaci),
                                 std::string(data::schema::kPrimaci2),
                                 std::string(data::schema::kPrimaciZiroSmetki),
                                 std::string(data::schema::kPrimaciZiroSmetki1)},
            .grid = "grdPrimaci",
            .headers = shell::HEADERS("AHEADERSPRIMACI"),
            .widths = {0, 150, 180, 150, 130, 60, 140, 130, 50, 0},
            .justify = std::vector<J>(10, J::Left),
            .buttonRowFromBottom = 98};
}

}  // namespace

// A second call while the window is open returns at once; otherwise the window gets a fresh state
// and the actions the buttons, keys and double click run.
void PRIMACI() {
    if (registerOpen(kWindow)) return;
    auto st = std::make_shared<RegisterState>(newRegisterState(recipientsForm()));
    openRegister(st, {.load = PRIMACIGETDATA,
                      .add = [] { PRIMACICHANGE(true); },
                      .edit = [] { PRIMACICHANGE(false); },
                      .remove = PRIMACIDELETE,
                      .resize = PRIMACIFORMRESIZE});
}

void PRIMACIGETDATA() {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    // Reads every recipient in one block, each row passed through toListForm so the VAT cell is
    // already in grid form.
    auto rows = data::SQLTABLE(data::DB, kListQuery, {}, toListForm);
    if (!rows) return;  // the error has been shown; the list stays as it was
    fillRegister(*w, *st, std::move(*rows));
    PRIMACIFORMRESIZE();
}

void PRIMACICHANGE(bool newRow) {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    const ui::Control& grid = registerGrid(*w, *st);
    auto target = beginChange(newRow, grid);
    if (!target) return;
    // An edit goes on only while ownerStillStored accepts the selected ID; the loader is handed to
    // it as the reload.
    if (!newRow && !ownerStillStored(recipientAccounts(), target->MID, PRIMACIGETDATA)) return;

    // Municipalities are required: with none, or when the read fails, neededRows has shown its box
    // and no dialog is defined.
    auto municipalities = neededRows("select ID, Opis, Sifra from opstini order by Opis collate MK",
                                     "CPORPRAZNAOPSTINI");
    if (!municipalities) return;  // none, or they could not be read: the box has been shown

    // For a new row this is the line count + 1; for an edit it is the first selected line.
    const int line = target->LINENO;
    // A new personal number starts as blanks in its 13 positions, as the tax number of a new
    // payer does: so the box's caret starts at its first position however the box gets the
    // focus, and what is typed goes in from there.
    std::string ime, prezime, adresa, mesto, embg(kEmbgLength, ' '), opstiniID;
    bool ddv = false;
    auto change = std::make_shared<PrimaciChange>();
    change->target = *target;
    if (!newRow) {
        // Cells are 1-based in list order: 2 to 5 are name, surname, address and place; 6 and 7
        // (the municipality's code and description) are skipped; 8 is EMBG, 9 is the VAT mark, 10
        // is OpstiniID.
        ime = grid.cell(line, 2);
        prezime = grid.cell(line, 3);
        adresa = grid.cell(line, 4);
        mesto = grid.cell(line, 5);
        embg = common::padRight(grid.cell(line, 8), kEmbgLength);
        ddv = common::CHKCHTOBOOL(grid.cell(line, 9));
        opstiniID = grid.cell(line, 10);
    }
    change->AOPSTINIREC2 = std::move(*municipalities);
    // chosen is the combo value that shows the municipality whose ID was read; for a new row that
    // ID is empty.
    const int chosen =
        common::NAPUNINIZIZAKOMBO(change->AOPSTINIREC1, change->AOPSTINIREC2, opstiniID, newRow);

    const int W = 800, H = 500;
    ui::Window& dlg = defineChangeDialog(kDialog, newRow, W, H);
    dlg.setState(change);
    const AccountNames& k = recipientAccounts();
    addOwnerTab(dlg, k);
    using K = ui::ControlKind;
    // The entries give boxes in this order, and the assignments below index them 0 to 6, so
    // reordering the entries means reindexing those lines.
    const std::vector<ui::Control*> boxes =
        addGeneralPage(dlg, k,
                       {{"lblPrimaciIme", "CVALUELBLIME", "lblPrimaciImeObavezno", K::TextBox,
                         "txtPrimaciIme", 250, "CTOOLTIPIME"},
                        {"lblPrimaciPrezime", "CVALUELBLPREZIME", "lblPrimaciPrezimeObavezno",
                         K::TextBox, "txtPrimaciPrezime", 250, "CTOOLTIPPREZIME"},
                        {"lblPrimaciAdresa", "CVALUELBLADRESA", nullptr, K::TextBox,
                         "txtPrimaciAdresa", 250, "CTOOLTIPADRESA"},
                        {"lblPrimaciMesto", "CVALUELBLMESTO", "lblPrimaciMestoObavezno", K::TextBox,
                         "txtPrimaciMesto", 250, "CTOOLTIPMESTO"},
                        {"lblPrimaciOpstiniID", "CVALUELBLOPSTINA", nullptr, K::ComboBox,
                         "cbPrimaciOpstini", 250, "CTOOLTIPOPSTINA"},
                        {"lblPrimaciEMBG", "CVALUELBLEMBG", "lblPrimaciEMBGObavezno", K::TextBox,
                         "txtPrimaciEMBG", 150, "CTOOLTIPEMBG", true},
                        {nullptr, nullptr, nullptr, K::CheckBox, "cbPrimaciDDVObvrznik", 300,
                         "CTOOLTIPDDVOBVRZNIK"}});
    boxes[0]->text = ime;
    boxes[1]->text = prezime;
    boxes[2]->text = adresa;
    boxes[3]->text = mesto;
    boxes[4]->items = change->AOPSTINIREC1;
    boxes[4]->value = chosen;
    boxes[5]->text = embg;
    boxes[6]->caption = TXT("CCAPTIONDDVOBVRZNIK");
    boxes[6]->checked = ddv;
    addAccountsPage(
        dlg, k, 2, [] { PRIMACI2CHANGE(true); }, [] { PRIMACI2CHANGE(false); }, PRIMACI2DELETE);
    // With H = 500 both buttons stand at row 405: confirm at column 30, cancel at column 660 (W -
    // 140).
    addConfirmCancel(dlg, {30, H - 95}, {W - 140, H - 95}, [newRow] { PRIMACISAVE(newRow); });

    // The accounts are read before the dialog is shown; when they cannot be read the defined
    // dialog is released and never appears.
    if (!PRIMACI2GETDATA(newRow)) {
        ui::release(kDialog);
        return;
    }
    showDialog(dlg);
}

bool PRIMACI2GETDATA(bool newRow) {
    ui::Window* dlg = ui::findWindow(kDialog);
    if (!dlg) return false;
    // The PrimaciChange set on the dialog in PRIMACICHANGE is what loadAccounts fills and reads.
    return loadAccounts(recipientAccounts(), newRow, dlg->state<PrimaciChange>());
}

// The account handlers delegate to the shared account helpers, given the recipients' account
// names, so they all work on the same account grid.
void PRIMACI2CHANGE(bool newRow) { changeAccount(recipientAccounts(), newRow, PRIMACI2SAVE); }

void PRIMACI2SAVE(int line, bool newRow) { putAccount(recipientAccounts(), line, newRow); }

void PRIMACI2DELETE() { removeAccounts(recipientAccounts()); }

void PRIMACISAVE(bool newRow) {
    ui::Window* dlg = ui::findWindow(kDialog);
    if (!dlg) return;
    const PrimaciChange& change = dlg->state<PrimaciChange>();
    // The combo value maps back to a municipality ID only when it is from 1 to the row count. For
    // example, value 2 gives AOPSTINIREC2[1][0]; value 0 or a value out of range gives an empty
    // ID.
    const int chosen = (*dlg)["cbPrimaciOpstini"].value;
    const std::string opstiniID =
        chosen >= 1 && chosen <= static_cast<int>(change.AOPSTINIREC2.size())
            ? change.AOPSTINIREC2[static_cast<std::size_t>(chosen - 1)].at(0)
            : std::string();
    // The order matches the INSERT's column list and the UPDATE's placeholders before WHERE ID;
    // values[5] is the EMBG, used below as the lookup key.
    const data::Binds values = {
        (*dlg)["txtPrimaciIme"].text,
        (*dlg)["txtPrimaciPrezime"].text,
        (*dlg)["txtPrimaciAdresa"].text,
        (*dlg)["txtPrimaciMesto"].text,
        opstiniID,
        (*dlg)["txtPrimaciEMBG"].text,
        std::to_string(common::CHKBOOLTOINT((*dlg)["cbPrimaciDDVObvrznik"].checked))};
    // The place carries the required mark, but an empty place is accepted.
    if (!requireFieldsTitled(*dlg, "CPORGRESKA",
                             {{"txtPrimaciIme", "CPORPRAZENIME"},
                              {"txtPrimaciPrezime", "CPORPRAZENPREZIME"},
                              {"txtPrimaciEMBG", "CPORPRAZENEMBG"}}))
        return;

    // For an edit, the UPDATE's last placeholder is the recipient's ID (MID); the lookup finds a
    // recipient by its EMBG, the same value given as key.
    OwnerStore s{.newRow = newRow,
                 .id = change.target.MID,
                 .insert =
                     "INSERT INTO Primaci (Ime, Prezime, Adresa, Mesto, OpstiniID, EMBG, "
                     "DDVObvrznik) VALUES (?, ?, ?, ?, ?, ?, ?)",
                 .update =
                     "UPDATE Primaci SET Ime = ?, Prezime = ?, Adresa = ?, Mesto = ?, "
                     "OpstiniID = ?, EMBG = ?, DDVObvrznik = ? WHERE ID = ?",
                 .values = values,
                 .lookup = "SELECT ID, EMBG FROM Primaci WHERE EMBG = ?",
                 .key = values[5],
                 .lookupFailedMessage = "CPORGRESKAZIROSMETKI",
                 .storeFailedMessage = "CPORGRESKAZIROSMETKI",
                 .goneMessage = "CPORPRIMACIZBRISAN",
                 .reloadList = PRIMACIGETDATA,
                 .asRead = &change,
                 .listedNow = listedRecipient,
                 // The municipality's code and description come from its own table.
                 .ownColumns = {1, 2, 3, 4, 5, 8, 9, 10},
                 .changedMessage = "CPORPRIMACIPROMENET"};
    // Only a successful store closes the dialog and reads the list again; otherwise the dialog
    // stays open with what was typed.
    finishSave(kDialog, storeWithAccounts(recipientAccounts(), s), PRIMACIGETDATA);
}

void PRIMACIDELETE() {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    // The guard from ownerDeleteGuard is checked before any selected Primaci row is deleted; the
    // list is then read again by the loader.
    deleteSelected(*w, *st, "Primaci", ownerDeleteGuard(recipientAccounts()), PRIMACIGETDATA);
}

void PRIMACIFORMRESIZE() {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    resizeRegister(*w, *st);
}

}  // namespace registers
