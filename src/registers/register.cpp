// The steps every register window shares: opening, loading, layout, the dialogs' frame and
// buttons, the rows a dialog needs, the required-field checks and the delete.
#include "registers/register.h"

#include "common/text.h"

#include "gridtoolbar/checks.h"
#include "registers/statusbar.h"
#include "shell/base/catalogue.h"
#include "shell/base/errorbox.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

namespace registers {

using shell::TXT;

// Tests only whether a window of this name is defined; its state is not looked at.
bool registerOpen(const std::string& window) { return ui::isWindowDefined(window); }

// The grid state is built from form.headers before form is moved into st, because the move would
// leave those headers unusable.
RegisterState newRegisterState(RegisterForm form) {
    RegisterState st;
    st.grid = gridtoolbar::newGridState(form.headers);
    st.form = std::move(form);
    return st;
}

namespace {

// captionName and tooltipName are catalogue names, turned into shown text with TXT.
ui::Control& addButton(ui::Window& w, const std::string& name, ui::Rect r,
                       const std::string& captionName, const std::string& picture,
                       const std::string& tooltipName, ui::Action action) {
    ui::Control& b = w.addButton(name, r, TXT(captionName), picture, std::move(action));
    b.tooltip = TXT(tooltipName);
    return b;
}

// The grid starts 40 below the top, 10 narrower and 140 shorter than the window; for example, 1000
// x 600 gives {0, 40, 990, 460}.
ui::Rect gridRect(int W, int H) { return {0, 40, W - 10, H - 140}; }

// Each button's row is H - buttonRowFromBottom; for example, H 600 and 98 give row 502, at the
// default columns 30, 180 and 330.
std::array<ui::Rect, 3> buttonRects(const RegisterForm& f, int H) {
    std::array<ui::Rect, 3> r;
    for (std::size_t i = 0; i < 3; ++i)
        r[i] = {f.buttons[i].col, H - f.buttonRowFromBottom, f.buttons[i].width,
                f.buttons[i].height};
    return r;
}

// The same names are used when the buttons are added and when resizeRegister finds them again, so
// the two must agree.
constexpr const char* kListButtons[] = {"btnDodaj", "btnIzmeni", "btnIzbrisi"};

}  // namespace

std::array<ui::Control*, 3> addListButtons(ui::Window& window,
                                           const std::array<ui::Rect, 3>& places, int pictureSize,
                                           ui::Action add, ui::Action edit, ui::Action remove) {
    // The picture prefix comes from the size: 16 gives img16Add, img16Edit and img16Delete.
    const std::string img = "img" + std::to_string(pictureSize);
    return {&addButton(window, kListButtons[0], places[0], "CCAPTIONDODAJNOV", img + "Add",
                       "CTOOLTIPDODAJNOV", std::move(add)),
            &addButton(window, kListButtons[1], places[1], "CCAPTIONIZMENI", img + "Edit",
                       "CTOOLTIPIZMENI", std::move(edit)),
            &addButton(window, kListButtons[2], places[2], "CCAPTIONIZBRISI", img + "Delete",
                       "CTOOLTIPIZBRISI", std::move(remove))};
}

namespace detail {

void openRegister(RegisterState& st, const RegisterActions& actions, const RegisterHooks& hooks,
                  const std::function<void(ui::Window&)>& own) {
    const RegisterForm& f = st.form;

    ui::showWait(TXT("CPORSEPREZEMAATPODATOCITEODBAZA"));
    // The creation statements run at every opening, and their results are not checked here.
    for (const std::string& statement : f.createStatements) data::MISCSQL1(data::DB, statement);
    ui::hideWait();

    // A refusal comes after the tables are created and before any window is defined, so nothing
    // has to be released.
    if (hooks.ready && !hooks.ready()) return;

    ui::Window& w = ui::defineWindow({.name = f.window,
                                      .kind = ui::WindowKind::Child,
                                      .title = f.title,
                                      .rect = {0, 0, f.width, f.height},
                                      .sizable = true,
                                      .closeBox = true,
                                      .minimiseBox = true,
                                      .maximiseBox = true});
    // The state is put on the window first, so the loader (run as on-init) and every handler can
    // find it through findRegister.
    own(w);
    w.onInit = actions.load;
    w.onSize = actions.resize;

    STATUSBARB(w);
    if (hooks.beforeGrid) hooks.beforeGrid(w);

    ui::Control& grid =
        w.addGrid(f.grid, gridRect(f.width, f.height), f.headers, f.widths, f.justify);
    grid.onHeaderClick = gridtoolbar::CREATECHEADCLICK(st.grid->NBRKOL, grid, st.grid);
    grid.onDblClick = actions.edit;

    addListButtons(w, buttonRects(f, f.height), f.pictureSize, actions.add, actions.edit,
                   actions.remove);
    if (hooks.afterButtons) hooks.afterButtons(w);

    gridtoolbar::_ADDGRIDTOOLBAR(grid, w);
    gridtoolbar::_ADDSEARCH(grid, w, st.grid, actions.add, actions.remove);

    // Lays out the grid, buttons and toolbar once for the opening size, before the keys are bound
    // and the window is shown.
    if (actions.resize) actions.resize();

    w.bindKey(ui::kKeyInsert, actions.add);
    w.bindKey(ui::kKeyDelete, actions.remove);

    w.centre();
    ui::activate(w);
}

}  // namespace detail

data::QueryResult listedByID(std::string_view listQuery, std::string_view idColumn,
                             const std::string& id, const data::RowShape& shape) {
    // The WHERE is appended to the list query, so that query must end where a WHERE may follow: no
    // WHERE, GROUP BY or ORDER BY of its own. The ID is passed as a bound value.
    auto rows = data::SQL(
        data::DB, std::string(listQuery) + " WHERE " + std::string(idColumn) + " = ?", {id});
    // Each row gets the same shaping the loader gave the list, so its cells compare with the
    // grid's as they are shown.
    if (rows && shape)
        for (data::Row& r : *rows) shape(r);
    return rows;
}

void fillRegister(ui::Window& window, RegisterState& st, common::TextTable rows) {
    gridtoolbar::LOADGRID(registerGrid(window, st), *st.grid, std::move(rows));
}

void resizeRegister(ui::Window& window, const RegisterState& st) {
    // Uses the window's current size, not the form's opening size, so the layout follows the
    // user's resizing.
    const int W = window.width(), H = window.height();
    registerGrid(window, st).setRect(gridRect(W, H));
    const std::array<ui::Rect, 3> places = buttonRects(st.form, H);
    for (std::size_t i = 0; i < 3; ++i) window[kListButtons[i]].setRect(places[i]);
    gridtoolbar::_RESIZEGRIDTOOLBAR(window);
    gridtoolbar::_RESIZESEARCH(window);
}

ui::Control& registerGrid(ui::Window& window, const RegisterState& st) {
    return window[st.form.grid];
}

// PROVERIGRID decides whether a dialog may open, for example with no line selected for an edit.
std::optional<ChangeTarget> beginChange(bool newRow, const ui::Control& grid) {
    if (!gridtoolbar::PROVERIGRID(newRow, grid.rowCount(), grid)) return std::nullopt;
    ChangeTarget t;
    if (newRow) {
        t.LINENO = grid.rowCount() + 1;
    } else {
        t.LINENO = grid.selection.front();
        // Column 1 is the hidden row ID; the listed copy takes 0-based index LINENO - 1 of the
        // grid's rows.
        t.MID = grid.cell(t.LINENO, 1);
        t.listed = grid.rows.at(static_cast<std::size_t>(t.LINENO - 1));
    }
    return t;
}

ui::Window& defineDialog(const std::string& name, const std::string& title, int width, int height,
                         DialogFrame frame) {
    // Every dialog is modal and has no minimise or maximise box; only closeBox and sizable come
    // from the frame.
    return ui::defineWindow({.name = name,
                             .kind = ui::WindowKind::Modal,
                             .title = title,
                             .rect = {0, 0, width, height},
                             .sizable = frame.sizable,
                             .closeBox = frame.closeBox,
                             .minimiseBox = false,
                             .maximiseBox = false});
}

ui::Window& defineChangeDialog(const std::string& name, bool newRow, int width, int height) {
    return defineDialog(name, TXT(newRow ? "CTITDODAJNOVZAPIS" : "CTITEDITIRAJZAPIS"), width,
                        height);
}

void addConfirmCancel(ui::Window& dialog, std::pair<int, int> confirmAt,
                      std::pair<int, int> cancelAt, ui::Action confirm) {
    addButton(dialog, "cmdConfirm", {confirmAt.first, confirmAt.second, 100, 25}, "CCAPTIONPOTVRDI",
              "img16OK", "CTOOLTIPPOTVRDI", std::move(confirm));
    // The name is copied into the cancel action, which releases the dialog by that name.
    const std::string name = dialog.name();
    addButton(dialog, "cmdCancel", {cancelAt.first, cancelAt.second, 100, 25}, "CCAPTIONOTKAZI",
              "img16Cancel", "CTOOLTIPOTKAZI", [name] { ui::release(name); });
    dialog["cmdCancel"].cancels = true;
}

void showDialog(ui::Window& dialog) {
    dialog.centre();
    ui::activate(dialog);
}

std::optional<data::Rows> neededRows(std::string_view query, std::string_view messageName,
                                     const data::Binds& binds) {
    // A failed query returns nothing without a second box, because the database error has already
    // been shown; only an empty result shows messageName.
    auto rows = data::SQL(data::DB, query, binds);
    if (!rows) return std::nullopt;  // the error has been shown
    if (rows->empty()) {
        shell::errorBox(messageName);
        return std::nullopt;
    }
    return rows;
}

namespace {

// Checks the required boxes in order: the first one not entered gets the focus, and show tells
// the user its message. True when all are entered.
bool checkRequired(ui::Window& dialog, std::initializer_list<RequiredField> fields,
                   const std::function<void(const std::string&)>& show) {
    for (const RequiredField& f : fields) {
        ui::Control& box = dialog[std::string(f.box)];
        // Blank-only text counts as not entered, the same as empty text.
        if (!common::isBlankText(box.text)) continue;
        ui::focusControl(box);
        show(TXT(f.message));
        return false;
    }
    return true;
}

}  // namespace

bool requireFields(ui::Window& dialog, std::initializer_list<RequiredField> fields) {
    // The message appears in a plain box with no title.
    return checkRequired(dialog, fields, [](const std::string& text) { ui::MSGBOX(text); });
}

bool requireFieldsTitled(ui::Window& dialog, std::string_view titleName,
                         std::initializer_list<RequiredField> fields) {
    return checkRequired(dialog, fields, [titleName](const std::string& text) {
        ui::MSGINFO(text, TXT(titleName));
    });
}

bool rowStillStored(std::string_view table, const std::string& id, const char* message,
                    const std::function<void()>& reload) {
    // The table name is joined into the statement text, while the ID is a bound value.
    auto found =
        data::SQL(data::DB, "SELECT ID FROM " + std::string(table) + " WHERE ID = ?", {id});
    if (!found) return false;
    // One row found means the row is still stored; only an empty result shows the message and runs
    // reload.
    if (!found->empty()) return true;
    shell::errorBox(message);
    if (reload) reload();
    return false;
}

Freshness rowFreshness(const data::Row& listed, const data::QueryResult& now,
                       const std::vector<int>& columns) {
    if (!now) return Freshness::Failed;
    if (now->empty()) return Freshness::Gone;
    const data::Row& stored = now->front();
    // Columns are 1-based, and a column past a row's end reads as empty, so a column missing from
    // both rows compares equal.
    auto at = [](const data::Row& row, int col) -> std::string_view {
        return col >= 1 && static_cast<std::size_t>(col) <= row.size()
                   ? std::string_view(row[static_cast<std::size_t>(col - 1)])
                   : std::string_view();
    };
    // Any one differing column gives Changed; for example, with columns {1, 2}, a listed {"7",
    // "Ana"} against a stored {"7", "Ana "} is Changed.
    for (int col : columns)
        if (at(listed, col) != at(stored, col)) return Freshness::Changed;
    return Freshness::Same;
}

bool storeEdit(const RowEdit& e) {
    if (!e.target) return false;
    // BEGIN IMMEDIATE takes the write lock before the check, so no other writer can change the row
    // between the comparison and the UPDATE.
    data::Transaction tx(data::DB, "BEGIN IMMEDIATE TRANSACTION");
    if (!tx.begun()) return false;  // locked by another program: its error has been shown
    switch (rowFreshness(e.target->listed, e.listedNow(e.target->MID), e.ownColumns)) {
        case Freshness::Same: break;
        case Freshness::Failed: return false;
        case Freshness::Gone:
            tx.rollback();
            shell::errorBox(e.goneMessage);
            if (e.reloadList) e.reloadList();
            return false;
        case Freshness::Changed:
            tx.rollback();
            // On Changed the dialog is released first, then the list is read again and the message
            // is shown over it.
            ui::release(e.dialog);
            if (e.reloadList) e.reloadList();
            shell::errorBox(e.changedMessage);
            return false;
    }
    data::Binds binds = e.values;
    // The ID is bound last, for the UPDATE's closing WHERE ID = ?.
    binds.push_back(e.target->MID);
    if (!data::MISCSQL1(data::DB, e.update, binds)) return false;
    // True only when the commit succeeds; a failed UPDATE returns before the commit.
    return tx.commit();
}

void finishSave(const std::string& dialog, bool stored, const ui::Action& reload) {
    if (!stored) return;
    // The dialog is released before the reload, so the list is read again once the dialog is
    // closed.
    ui::release(dialog);
    if (reload) reload();
}

void deleteSelected(ui::Window& window, const RegisterState& st, const std::string& table,
                    const std::optional<DeleteGuard>& guard, const ui::Action& reload) {
    ui::Control& grid = registerGrid(window, st);
    // When a guard is given and refuses, nothing is deleted and the list is not read again.
    if (guard && !gridtoolbar::PROVERIPREDBRISENJE(guard->table, grid, *st.grid, guard->column,
                                                   guard->message))
        return;
    // The line TABLEDELETE gives is kept across the reload, so the selection is set on the list as
    // read again.
    std::optional<int> line = gridtoolbar::TABLEDELETE(table, grid, *st.grid);
    if (reload) reload();
    gridtoolbar::selectAfterDelete(grid, line);
}

}  // namespace registers
