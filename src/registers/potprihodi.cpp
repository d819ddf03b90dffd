// The income sub-types window frmPotprihodi and its dialog frmPotprihodiChange.
#include "registers/potprihodi.h"

#include "common/combo.h"
#include "common/flags.h"
#include "common/number.h"
#include "data/schema.h"
#include "registers/register.h"
#include "registers/simpleforms.h"
#include "shell/base/catalogue.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

namespace registers {

using shell::TXT;

namespace {

constexpr const char* kWindow = "frmPotprihodi";
// POTPRIHODISAVE finds the open dialog by this name and takes both its controls and its
// PotprihodiChange state from it, so the two functions share this one name.
constexpr const char* kDialog = "frmPotprihodiChange";

// The list's query; a sub-type as the list shows it is the same query for its ID.
constexpr std::string_view kQuery =
    " select pp.ID,  pp.Opis, pp.Sifra, tp.Opis, tp.Sifra, pp.ProcentOdbitoci, pp.SePlakjaPD, "
    "pp.Status, pp.TipoviPrihodiID   from Potprihodi as pp  JOIN TipoviPrihodi AS tp ON "
    "pp.TipoviPrihodiID = tp.ID ";

// A row of the query in the list's form: the flag "se plakja PD" as the grid's check mark.
void toListed(data::Row& r) {
    // Zero-based column 6 is SePlakjaPD; it becomes the check mark that POTPRIHODICHANGE reads
    // back from one-based grid column 7 with CHKCHTOBOOL. Rows too short to have that column are
    // left as they are.
    if (r.size() > 6) r[6] = common::CHKINTTOCH(common::flagNumber(r[6]));
}

// Re-reads one sub-type through the list's own query and toListed, so the row storeEdit gets is in
// the same form as the grid line it compares it with.
data::QueryResult listedSubType(const std::string& id) {
    return listedByID(kQuery, "pp.ID", id, toListed);
}

// The dialog's state: the line and ID it edits and the income types behind its combo box.
struct PotprihodiChange {
    ChangeTarget target;
    // Its order is the combo's order: combo value n (counted from 1) stands for ATPREC2[n-1],
    // whose column 0 is the ID that gets stored.
    data::Rows ATPREC2;                // ID, code, description of every income type
    std::vector<std::string> ATPREC1;  // the combo items built from them
};

RegisterForm subTypesForm() {
    using J = ui::Justify;
    // The width-0 columns, the sub-type ID and TipoviPrihodiID, stay out of view, but the dialog
    // still reads TipoviPrihodiID from the hidden last column.
    return {.window = kWindow,
            .title = TXT("CTITPOTPRIHODI"),
            .width = 900,
            .height = 600,
            .createStatements = {std::string(data::schema::kPotprihodi)},
            .grid = "grdPotprihodi",
            .headers = shell::HEADERS("AHEADERSPOTPRIHODI"),
            .widths = {0, 300, 55, 300, 55, 50, 50, 50, 0},
            .justify = {J::Left, J::Left, J::Left, J::Left, J::Left, J::Right, J::Center, J::Center,
                        J::Left},
            .buttonRowFromBottom = 98};
}

}  // namespace

void POTPRIHODI() {
    if (registerOpen(kWindow)) return;
    auto st = std::make_shared<RegisterState>(newRegisterState(subTypesForm()));
    openRegister(st, {.load = POTPRIHODIGETDATA,
                      .add = [] { POTPRIHODICHANGE(true); },
                      .edit = [] { POTPRIHODICHANGE(false); },
                      .remove = POTPRIHODIDELETE,
                      .resize = POTPRIHODIFORMRESIZE});
}

void POTPRIHODIGETDATA() {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    // Every row goes through toListed before the grid gets it, in ascending ID order.
    auto rows = data::SQLTABLE(data::DB, std::string(kQuery) + " order by pp.ID", {}, toListed);
    if (!rows) return;  // the error has been shown; the list stays as it was
    fillRegister(*w, *st, std::move(*rows));
    POTPRIHODIFORMRESIZE();
}

void POTPRIHODICHANGE(bool newRow) {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    ui::Control& grid = registerGrid(*w, *st);
    auto target = beginChange(newRow, grid);
    if (!target) return;
    const int line = target->LINENO;

    std::string sifra, opis, tipID;
    long long procent = 0;
    bool sePlakja = true;
    int status = 1;
    // The edit dialog starts from the grid line. Columns 4 and 5 are skipped because they are the
    // income type's own description and code, which the combo shows.
    if (!newRow) {
        opis = grid.cell(line, 2);
        sifra = grid.cell(line, 3);
        procent = common::numberOr(grid.cell(line, 6));
        sePlakja = common::CHKCHTOBOOL(grid.cell(line, 7));
        status = static_cast<int>(common::flagNumber(grid.cell(line, 8)));
        tipID = grid.cell(line, 9);
    }

    auto types = neededRows(kIncomeTypesByCode, "CPORPRAZNATIPOVIPRIHODI");
    // Returning here also means ATPREC2 holds at least one row, so front() below is safe to call.
    if (!types) return;  // no income type, or none could be read: the box has been shown
    auto change = std::make_shared<PotprihodiChange>();
    change->target = *target;
    change->ATPREC2 = std::move(*types);
    // A new sub-type starts with the first income type selected.
    if (newRow) tipID = change->ATPREC2.front()[0];
    const int chosen = common::NAPUNINIZIZAKOMBO(change->ATPREC1, change->ATPREC2, tipID, newRow);

    const int W = 900, H = 340;
    ui::Window& dlg = defineChangeDialog(kDialog, newRow, W, H);
    dlg.setState(change);

    dlg.addLabel("lblPotprihodiSifra", {100, 20, 150, 20}, TXT("CVALUELBLSIFRA"));
    ui::Control& code = dlg.addTextBox("txtPotprihodiSifra", {280, 20, 50, 20});
    code.tooltip = TXT("CTOOLTIPSIFRAPOTPRIHODI");
    code.text = sifra;

    dlg.addLabel("lblPotprihodiOpis", {100, 50, 150, 20}, TXT("CVALUELBLOPIS"));
    ui::Control& desc = dlg.add(ui::ControlKind::EditBox, "txtPotprihodiOpis", {280, 50, 350, 50});
    desc.tooltip = TXT("CTOOLTIPOPISPOTPRIHODI");
    desc.text = opis;

    dlg.addLabel("lblPotprihodiTipoviPrihodi", {100, 110, 190, 20}, TXT("CVALUELBLTIPOVIPRIHODI"));
    ui::Control& combo =
        dlg.add(ui::ControlKind::ComboBox, "cbPotprihodiTipoviPrihodi", {280, 110, 600, 20});
    combo.items = change->ATPREC1;
    // The index returned by NAPUNINIZIZAKOMBO becomes the combo's value, and POTPRIHODISAVE maps
    // it back through ATPREC2.
    combo.value = chosen;
    combo.tooltip = TXT("CTOOLTIPTIPOVIPRIHODI");

    dlg.addLabel("lblPotprihodiProcentOdbitoci", {100, 140, 190, 20},
                 TXT("CVALUELBLPROCENTODBITOCI"));
    ui::Control& pct =
        dlg.addTextBox("txtPotprihodiProcentOdbitoci", {280, 140, 50, 20}, ui::TextMode::Numeric);
    // POTPRIHODISAVE still refuses any percentage outside 0–100, whatever the box accepts.
    pct.mask = "999";
    pct.number = procent;
    pct.tooltip = TXT("CTOOLTIPPROCENTODBITOCI");

    ui::Control& flag =
        dlg.add(ui::ControlKind::CheckBox, "cbPotprihodiSePlakjaPD", {280, 170, 250, 20});
    flag.caption = TXT("CCAPTIONSEPLAKJAPD");
    flag.checked = sePlakja;
    flag.tooltip = TXT("CTOOLTIPSEPLAKJAPD");

    dlg.addLabel("lblSimpleFormsStatus", {100, 210, 180, 20}, TXT("CVALUELBLSTATUS"));
    ui::Control& rg =
        dlg.add(ui::ControlKind::RadioGroup, "rgPotprihodiStatus", {280, 210, 150, 50});
    rg.items = {TXT("COPTAKTIVEN"), TXT("COPTNEAKTIVEN")};
    // A stored status other than 1 or 2 gives the group value 0. If the user leaves it untouched,
    // 0 is what gets saved.
    rg.value = status == 1 || status == 2 ? status : 0;
    rg.tooltip = TXT("CTOOLTIPSTATUS");

    // With H = 340 and W = 900, both buttons sit at y 245; Confirm is at x 30 and Cancel at x 760.
    addConfirmCancel(dlg, {30, H - 95}, {W - 140, H - 95},
                     [line, newRow] { POTPRIHODISAVE(line, newRow); });
    showDialog(dlg);
}

// The line is not used here. The target line and ID come from the dialog's state, which was set
// when the dialog opened.
void POTPRIHODISAVE(int /*line*/, bool newRow) {
    ui::Window* dlg = ui::findWindow(kDialog);
    if (!dlg) return;
    const PotprihodiChange& change = dlg->state<PotprihodiChange>();
    const std::string sifra = (*dlg)["txtPotprihodiSifra"].text;
    const std::string opis = (*dlg)["txtPotprihodiOpis"].text;
    const int chosen = (*dlg)["cbPotprihodiTipoviPrihodi"].value;
    // Example: with three income types and combo value 2, the value stored is ATPREC2[1][0]. Any
    // value outside 1..3 binds an empty ID.
    const std::string tipID = chosen >= 1 && chosen <= static_cast<int>(change.ATPREC2.size())
                                  ? change.ATPREC2[static_cast<std::size_t>(chosen - 1)][0]
                                  : std::string();
    const long long procent = (*dlg)["txtPotprihodiProcentOdbitoci"].number;
    const int sePlakja = common::CHKBOOLTOINT((*dlg)["cbPotprihodiSePlakjaPD"].checked);
    const int status = (*dlg)["rgPotprihodiStatus"].value;

    // The required fields are checked before the percentage, so only the first failing check is
    // reported.
    if (!requireFields(*dlg, {{"txtPotprihodiSifra", "CPORPRAZENSIFRA"},
                              {"txtPotprihodiOpis", "CPORPRAZENOPIS"}}))
        return;
    if (procent < 0 || procent > 100) {
        ui::focusControl((*dlg)["txtPotprihodiProcentOdbitoci"]);
        ui::MSGBOX(TXT("CPORCNEISPRAVENPROCENTODBITOCI"));
        return;
    }

    // The order of these values matches the placeholders of both the INSERT and the UPDATE below.
    const data::Binds values = {
        sifra, opis, std::to_string(procent), std::to_string(sePlakja), std::to_string(status),
        tipID};
    const bool stored =
        newRow ? data::MISCSQL1(data::DB,
                                "INSERT INTO Potprihodi (Sifra, Opis, ProcentOdbitoci, SePlakjaPD, "
                                "Status, TipoviPrihodiID) VALUES (?, ?, ?, ?, ?, ?)",
                                values)
               : storeEdit({.dialog = kDialog,
                            .target = &change.target,
                            .listedNow = listedSubType,
                            .ownColumns = {1, 2, 3, 6, 7, 8, 9},
                            .update = "UPDATE Potprihodi SET Sifra = ?, Opis = ?, "
                                      "ProcentOdbitoci = ?, SePlakjaPD = ?, Status = ?, "
                                      "TipoviPrihodiID = ? WHERE ID = ?",
                            .values = values,
                            .changedMessage = "CPORZAPISPROMENET",
                            .goneMessage = "CPORZAPISIZBRISAN",
                            .reloadList = POTPRIHODIGETDATA});
    // Whether the dialog closes and the list reloads depends on stored. A failed store leaves the
    // dialog open.
    finishSave(kDialog, stored, POTPRIHODIGETDATA);
}

void POTPRIHODIDELETE() {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    // Deletion is tied to Transakcii rows through PotprihodiID. When one is in use, the message
    // CPORNEBRISEPOTPRIHODI is the one passed in.
    deleteSelected(*w, *st, "Potprihodi",
                   DeleteGuard{"Transakcii", "PotprihodiID", TXT("CPORNEBRISEPOTPRIHODI")},
                   POTPRIHODIGETDATA);
}

void POTPRIHODIFORMRESIZE() {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    // Lays the window out for its current size, the same way the other registers do.
    resizeRegister(*w, *st);
}

}  // namespace registers
