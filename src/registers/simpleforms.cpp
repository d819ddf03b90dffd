// The code-list window frmSimpleForms and its dialog frmSimpleFormsChange.
#include "registers/simpleforms.h"

#include "gridtoolbar/toolbar.h"

#include "common/flags.h"
#include "data/schema.h"
#include "registers/register.h"
#include "shell/base/catalogue.h"
#include "ui/toolkit.h"

#include <algorithm>

namespace registers {

using shell::TXT;

namespace {

// One window name serves all four code lists, so only one list can be shown at a time. openWindow
// tells the lists apart by the table kept in the state.
constexpr const char* kWindow = "frmSimpleForms";
// SIMPLEFORMSSAVE finds the add or edit dialog by this name and reads the ChangeTarget stored on
// it.
constexpr const char* kDialog = "frmSimpleFormsChange";

// The window's state: the grid and the list it was opened with.
struct SimpleFormsState : RegisterState {
    // This is the code list the window was opened with. Each entry point compares it with its own
    // table argument before it acts.
    std::string table;
    // Holds the referencing table, column and message given at opening. SIMPLEFORMSDELETE builds
    // its guard again from its own arguments.
    DeleteGuard guard;
};

// Table names are spliced into SQL text by listQuery, the INSERT and the UPDATE. Only a name found
// by exact string comparison in the schema's code-list tables passes.
bool isCodeList(const std::string& table) {
    const auto& tables = data::schema::codeListTables();
    return std::find(tables.begin(), tables.end(), table) != tables.end();
}

// True when the reference is one of the program's delete checks of this code list.
bool isOwnReference(const std::string& table, const std::string& refTable,
                    const std::string& refColumn) {
    // A null check means the column has no delete check, which gives false. Example: ("Opstini",
    // "Primaci", "OpstiniID") passes only if the check for Primaci.OpstiniID names Opstini as its
    // table.
    const data::schema::DeleteCheck* c = data::schema::findDeleteCheck(refTable, refColumn);
    return c && c->table == table;
}

// The open window's state when it shows this table.
std::pair<ui::Window*, SimpleFormsState*> openWindow(const std::string& table) {
    // When the window is open but shows another table, the pair is nulled. Actions captured for
    // one table then do nothing while another list is shown.
    auto found = findRegister<SimpleFormsState>(kWindow);
    if (!found.first || found.second->table != table) return {nullptr, nullptr};
    return found;
}

// There is one create statement from the schema for this table and four columns. The first column,
// ID, has width 0. There are three list buttons.
RegisterForm codeListForm(const std::string& table, const std::string& title) {
    return {.window = kWindow,
            .title = title,
            .width = 700,
            .height = 400,
            .createStatements = {data::schema::codeListStatement(table)},
            .grid = "grdSimpleForms",
            .headers = shell::HEADERS("AHEADERSSIMPLEFORMS"),
            .widths = {0, 150, 400, 50},
            .justify = {ui::Justify::Left, ui::Justify::Left, ui::Justify::Left, ui::Justify::Left},
            .buttonRowFromBottom = 95,
            .buttons = {ListButton{30}, ListButton{150}, ListButton{270}}};
}

// The list's query of a code list; a row as the list shows it is the same query for its ID.
std::string listQuery(const std::string& table) {
    // The column order ID, Sifra, Opis, Status gives grid columns 1 to 4. SIMPLEFORMSCHANGE reads
    // cells 2, 3 and 4, and the edit check compares ownColumns 1 to 4.
    return "SELECT ID, Sifra, Opis, Status FROM " + table;
}

}  // namespace

void SIMPLEFORMS(const std::string& table, const std::string& title, const std::string& refTable,
                 const std::string& refColumn, const std::string& refMessage) {
    // The check is on the window name, not the table. Asking for another list while any list is
    // open returns silently.
    if (registerOpen(kWindow)) return;
    // Both the table and its delete reference must be the program's own, or nothing opens.
    if (!isCodeList(table) || !isOwnReference(table, refTable, refColumn)) return;
    // The state joins the register base built from codeListForm with the table and the guard.
    auto st = std::make_shared<SimpleFormsState>(SimpleFormsState{
        newRegisterState(codeListForm(table, title)), table, {refTable, refColumn, refMessage}});
    RegisterHooks hooks;
    hooks.afterButtons = [grid = st->grid](ui::Window& w) {
        // The list records its current row on every change of the selection.
        ui::Control* g = &w["grdSimpleForms"];
        g->onSelectionChange = [g, grid] { gridtoolbar::MA_SETFRN(*g, *grid); };
    };
    // Each action captures the table, and remove also captures the reference, by value. The
    // loaders and dialogs therefore always target the list this window was opened for.
    openRegister(
        st,
        {.load = [table] { SIMPLEFORMSGETDATA(table); },
         .add = [table] { SIMPLEFORMSCHANGE(true, table); },
         .edit = [table] { SIMPLEFORMSCHANGE(false, table); },
         .remove = [table, refTable, refColumn,
                    refMessage] { SIMPLEFORMSDELETE(table, refTable, refColumn, refMessage); },
         .resize = SIMPLEFORMSFORMRESIZE},
        hooks);
}

void SIMPLEFORMSGETDATA(const std::string& table) {
    // This is also the reload after a save and after a delete.
    auto [w, st] = openWindow(table);
    if (!w || !isCodeList(table)) return;
    // The whole list is read again, sorted by ID.
    auto rows = data::SQLTABLE(data::DB, listQuery(table) + " ORDER BY ID");
    if (!rows) return;  // the error has been shown; the list stays as it was
    fillRegister(*w, *st, std::move(*rows));
    // Lays the window out again once the new rows are in the grid.
    SIMPLEFORMSFORMRESIZE();
}

void SIMPLEFORMSCHANGE(bool newRow, const std::string& table) {
    auto [w, st] = openWindow(table);
    if (!w) return;
    ui::Control& grid = registerGrid(*w, *st);
    // With no target from beginChange, no dialog opens.
    auto target = beginChange(newRow, grid);
    if (!target) return;
    const int line = target->LINENO;
    // A new entry starts with an empty code and description and status 1. An edit copies cells 2
    // to 4 of the chosen line.
    const std::string sifra = newRow ? "" : grid.cell(line, 2);
    const std::string opis = newRow ? "" : grid.cell(line, 3);
    // flagNumber turns the shown Status cell back into a number.
    const int status = newRow ? 1 : static_cast<int>(common::flagNumber(grid.cell(line, 4)));

    // W and H also place the buttons: confirm at (30, 155) and cancel at (460, 155).
    const int W = 600, H = 250;
    ui::Window& dlg = defineChangeDialog(kDialog, newRow, W, H);
    // The dialog keeps its own copy of the target, which SIMPLEFORMSSAVE reads back with
    // state<ChangeTarget>.
    dlg.setState(std::make_shared<ChangeTarget>(*target));
    dlg.addLabel("lblSimpleFormsSifra", {30, 20, 150, 20}, TXT("CVALUELBLSIFRA"));
    ui::Control& code = dlg.addTextBox("txtSimpleFormsSifra", {200, 20, 150, 20});
    code.tooltip = TXT("CTOOLTIPSIFRANAZAPISOT");
    code.text = sifra;
    dlg.addLabel("lblSimpleFormsOpis", {30, 50, 100, 20}, TXT("CVALUELBLOPIS"));
    ui::Control& desc = dlg.addTextBox("txtSimpleFormsOpis", {200, 50, 300, 20});
    desc.tooltip = TXT("CTOOLTIPOPISNAZAPISOT");
    desc.text = opis;
    dlg.addLabel("lblSimpleFormsStatus", {30, 90, 180, 20}, TXT("CVALUELBLSTATUS"));
    ui::Control& rg =
        dlg.add(ui::ControlKind::RadioGroup, "rgSimpleFormsStatus", {200, 90, 150, 50});
    rg.items = {TXT("COPTAKTIVEN"), TXT("COPTNEAKTIVEN")};
    // Only 1 and 2 are carried over as a choice. Any other stored status gives value 0, which a
    // save would write as "0" unless the user picks an option.
    rg.value = status == 1 || status == 2 ? status : 0;
    rg.tooltip = TXT("CTOOLTIPSTATUS");
    addConfirmCancel(dlg, {30, H - 95}, {W - 140, H - 95},
                     [line, newRow, table] { SIMPLEFORMSSAVE(line, newRow, table); });
    showDialog(dlg);
}

void SIMPLEFORMSSAVE(int /*line*/, bool newRow, const std::string& table) {
    ui::Window* dlg = ui::findWindow(kDialog);
    if (!dlg || !isCodeList(table)) return;
    // The values come from the dialog found by name, not from the arguments.
    const ChangeTarget& target = dlg->state<ChangeTarget>();
    const std::string sifra = (*dlg)["txtSimpleFormsSifra"].text;
    const std::string opis = (*dlg)["txtSimpleFormsOpis"].text;
    // The status is saved as the radio group's number in text, so value 2 becomes "2".
    const std::string status = std::to_string((*dlg)["rgSimpleFormsStatus"].value);

    // When a field is missing, this returns before finishSave, so the dialog is not released here.
    if (!requireFields(*dlg, {{"txtSimpleFormsSifra", "CPORPRAZENSIFRA"},
                              {"txtSimpleFormsOpis", "CPORPRAZENOPIS"}}))
        return;

    // storeEdit and finishSave share the same reload.
    const ui::Action reload = [table] { SIMPLEFORMSGETDATA(table); };
    // A new row inserts only code, description and status, with no ID. An edit gives storeEdit a
    // way to read the row as the list shows it now. It also gives the columns the dialog owns and
    // the messages for a row changed or deleted meanwhile.
    bool stored =
        newRow ? data::MISCSQL1(data::DB,
                                "INSERT INTO " + table + " (Sifra, Opis, Status) VALUES (?, ?, ?)",
                                {sifra, opis, status})
               : storeEdit({.dialog = kDialog,
                            .target = &target,
                            .listedNow =
                                [table](const std::string& id) {
                                    return listedByID(listQuery(table), "ID", id);
                                },
                            .ownColumns = {1, 2, 3, 4},
                            .update = "UPDATE " + table +
                                      " SET Sifra = ?, Opis = ?, Status = ? WHERE ID = ?",
                            .values = {sifra, opis, status},
                            .changedMessage = "CPORZAPISPROMENET",
                            .goneMessage = "CPORZAPISIZBRISAN",
                            .reloadList = reload});
    // finishSave gets whether the row was stored, together with the reload.
    finishSave(kDialog, stored, reload);
}

void SIMPLEFORMSDELETE(const std::string& table, const std::string& refTable,
                       const std::string& refColumn, const std::string& refMessage) {
    auto [w, st] = openWindow(table);
    // Nothing is deleted unless the reference is the program's delete check for this table.
    if (!w || !isOwnReference(table, refTable, refColumn)) return;
    deleteSelected(*w, *st, table, DeleteGuard{refTable, refColumn, refMessage},
                   [table] { SIMPLEFORMSGETDATA(table); });
}

void SIMPLEFORMSFORMRESIZE() {
    // This has no table argument, so it uses findRegister directly and lays out whichever list is
    // shown.
    auto [w, st] = findRegister<SimpleFormsState>(kWindow);
    if (!w) return;
    resizeRegister(*w, *st);
}

void SIMPLEFORMSMENU(const std::string& menuItem) {
    struct Entry {
        const char* item;
        const char* table;
        const char* title;
        const char* refTable;
        const char* refColumn;
        const char* message;
    };
    // Each entry maps a menu item to its table, title key, referencing table and column, and
    // message key. The title and message are translated by TXT only when chosen. Two entries share
    // Transakcii as the referencing table, each with its own column.
    static const Entry entries[] = {
        {"CMENUOPSTINI", "Opstini", "CTITOPSTINI", "Primaci", "OpstiniID", "CPORNEBRISEOPSTINA"},
        {"CMENUTIPOVIPRIHODI", "TipoviPrihodi", "CTITTIPOVIPRIHODI", "Potprihodi",
         "TipoviPrihodiID", "CPORNEBRISETIPOVIPRIHODI"},
        {"CMENUTIPOVIKALKULACII", "TipoviKalkulacii", "CTITTIPOVIKALKULACII", "Transakcii",
         "TipoviKalkulaciiID", "CPORNEBRISETIPOVIKALKULACII"},
        {"CMENUTIPOVIPLACANJA", "TipoviPlacanja", "CTITTIPOVIPLACANJA", "Transakcii",
         "TipoviPlacanjaID", "CPORNEBRISETIPOVIPLACANJA"},
    };
    // An unknown item matches no entry and does nothing.
    for (const Entry& e : entries)
        if (menuItem == e.item)
            SIMPLEFORMS(e.table, TXT(e.title), e.refTable, e.refColumn, TXT(e.message));
}

}  // namespace registers
