// The steps every register window shares: opening, loading, layout, the add/edit dialog's
// frame and buttons, the required-field checks and the delete.
#include "registers/register.h"

#include "common/text.h"

#include "gridtoolbar/checks.h"
#include "registers/statusbar.h"
#include "shell/base/catalogue.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

namespace registers {

using shell::TXT;

bool registerOpen(const std::string& window) { return ui::isWindowDefined(window); }

RegisterState newRegisterState(RegisterForm form) {
    RegisterState st;
    st.grid = gridtoolbar::newGridState(form.headers);
    st.form = std::move(form);
    return st;
}

namespace {

ui::Control& addButton(ui::Window& w, const std::string& name, ui::Rect r,
                       const std::string& captionName, const std::string& picture,
                       const std::string& tooltipName, ui::Action action) {
    ui::Control& b = w.addButton(name, r, TXT(captionName), picture, std::move(action));
    b.tooltip = TXT(tooltipName);
    return b;
}

ui::Rect gridRect(int W, int H) { return {0, 40, W - 10, H - 140}; }

ui::Rect buttonRect(const RegisterForm& f, int H, int i) {
    return {f.buttonCols[static_cast<std::size_t>(i)], H - f.buttonRowFromBottom, 105, 25};
}

}  // namespace

void openRegister(RegisterState& st, const RegisterActions& actions,
                  const std::function<void(ui::Window&)>& own,
                  const std::function<void(ui::Window&)>& addControls) {
    const RegisterForm& f = st.form;

    ui::showWait(TXT("CPORSEPREZEMAATPODATOCITEODBAZA"));
    for (const std::string& statement : f.createStatements) data::MISCSQL1(data::DB, statement);
    ui::hideWait();

    ui::Window& w = ui::defineWindow({.name = f.window,
                                      .kind = ui::WindowKind::Child,
                                      .title = f.title,
                                      .rect = {0, 0, f.width, f.height},
                                      .sizable = true,
                                      .closeBox = true,
                                      .minimiseBox = true,
                                      .maximiseBox = true});
    own(w);
    w.onInit = actions.load;
    w.onSize = actions.resize;

    STATUSBARB(w);

    ui::Control& grid = w.addGrid(f.grid, gridRect(f.width, f.height), f.headers, f.widths, f.justify);
    grid.onHeaderClick = gridtoolbar::CREATECHEADCLICK(st.grid->NBRKOL, grid, st.grid);
    grid.onDblClick = actions.edit;

    addButton(w, "btnDodaj", buttonRect(f, f.height, 0), "CCAPTIONDODAJNOV", "img16Add",
              "CTOOLTIPDODAJNOV", actions.add);
    addButton(w, "btnIzmeni", buttonRect(f, f.height, 1), "CCAPTIONIZMENI", "img16Edit",
              "CTOOLTIPIZMENI", actions.edit);
    addButton(w, "btnIzbrisi", buttonRect(f, f.height, 2), "CCAPTIONIZBRISI", "img16Delete",
              "CTOOLTIPIZBRISI", actions.remove);
    if (addControls) addControls(w);

    gridtoolbar::_ADDGRIDTOOLBAR(grid, w);
    gridtoolbar::_ADDSEARCH(grid, w, st.grid, actions.add, actions.remove);

    if (actions.resize) actions.resize();

    w.bindKey(ui::kKeyInsert, actions.add);
    w.bindKey(ui::kKeyDelete, actions.remove);

    w.centre();
    ui::activate(w);
}

void fillRegister(ui::Window& window, RegisterState& st, data::Rows rows) {
    gridtoolbar::LOADGRID(registerGrid(window, st), *st.grid, std::move(rows));
}

void resizeRegister(ui::Window& window, const RegisterState& st) {
    const int W = window.width(), H = window.height();
    registerGrid(window, st).setRect(gridRect(W, H));
    const char* buttons[] = {"btnDodaj", "btnIzmeni", "btnIzbrisi"};
    for (int i = 0; i < 3; ++i) window[buttons[i]].setRect(buttonRect(st.form, H, i));
    gridtoolbar::_RESIZEGRIDTOOLBAR(window);
    gridtoolbar::_RESIZESEARCH(window);
}

ui::Control& registerGrid(ui::Window& window, const RegisterState& st) {
    return window[st.form.grid];
}

std::optional<ChangeTarget> beginChange(bool newRow, const ui::Control& grid) {
    if (!gridtoolbar::PROVERIGRID(newRow, grid.rowCount(), grid)) return std::nullopt;
    ChangeTarget t;
    if (newRow) {
        t.LINENO = grid.rowCount() + 1;
    } else {
        t.LINENO = grid.selection.front();
        t.MID = grid.cell(t.LINENO, 1);
    }
    return t;
}

ui::Window& defineChangeDialog(const std::string& name, bool newRow, int width, int height) {
    return ui::defineWindow({.name = name,
                             .kind = ui::WindowKind::Modal,
                             .title = TXT(newRow ? "CTITDODAJNOVZAPIS" : "CTITEDITIRAJZAPIS"),
                             .rect = {0, 0, width, height},
                             .sizable = true,
                             .closeBox = false,
                             .minimiseBox = false,
                             .maximiseBox = false});
}

void addConfirmCancel(ui::Window& dialog, std::pair<int, int> confirmAt,
                      std::pair<int, int> cancelAt, ui::Action confirm) {
    addButton(dialog, "cmdConfirm", {confirmAt.first, confirmAt.second, 100, 25},
              "CCAPTIONPOTVRDI", "img16OK", "CTOOLTIPPOTVRDI", std::move(confirm));
    const std::string name = dialog.name();
    addButton(dialog, "cmdCancel", {cancelAt.first, cancelAt.second, 100, 25}, "CCAPTIONOTKAZI",
              "img16Cancel", "CTOOLTIPOTKAZI", [name] { ui::release(name); });
}

void showDialog(ui::Window& dialog) {
    dialog.centre();
    ui::activate(dialog);
}

bool requireFields(
    std::initializer_list<std::pair<std::string_view, std::string_view>> valueAndMessage) {
    for (const auto& [value, message] : valueAndMessage) {
        if (common::isBlankText(value)) {
            ui::MSGBOX(TXT(message));
            return false;
        }
    }
    return true;
}

void finishSave(const std::string& dialog, bool stored, const ui::Action& reload) {
    if (!stored) return;
    ui::release(dialog);
    if (reload) reload();
}

void deleteSelected(ui::Window& window, const RegisterState& st, const std::string& table,
                    const std::optional<DeleteGuard>& guard, const ui::Action& reload) {
    ui::Control& grid = registerGrid(window, st);
    if (guard && !gridtoolbar::PROVERIPREDBRISENJE(guard->table, grid, *st.grid, guard->column,
                                                   guard->message))
        return;
    std::optional<int> line = gridtoolbar::TABLEDELETE(table, grid, *st.grid);
    if (reload) reload();
    gridtoolbar::selectAfterDelete(grid, line);
}

}  // namespace registers
