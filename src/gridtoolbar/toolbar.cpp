/*
 * Binds a list window's grid and grid state to its toolbars: the export buttons, the search and
 * navigation row, and the header-click sort actions. Each action is a closure that holds raw
 * pointers to the grid and window and, where needed, a shared pointer to the state. A header click
 * runs MA_SORTCOLUMN, which records the current row, copies the displayed cells into ADATA, sorts,
 * gives the reordered rows back to the grid and rewrites the headers. The search box selects the
 * row that searchRow finds, and the navigation buttons move a single selection. Both exports read
 * the grid in place through VCITAJODGRID.
 */
#include "gridtoolbar/toolbar.h"

#include "gridtoolbar/csvexport.h"
#include "gridtoolbar/sortsearch.h"
#include "gridtoolbar/xlsexport.h"
#include "shell/base/catalogue.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace gridtoolbar {

using shell::TXT;

GridStatePtr newGridState(const std::vector<std::string>& headers) {
    auto s = std::make_shared<GridState>();
    initGridState(*s, headers);
    return s;
}

// For n of zero or less the vector is empty; each closure captures its own i by value, so action i
// always sorts column i.
std::vector<ui::Action> CREATECHEADCLICK(int n, ui::Control& grid, const GridStatePtr& state) {
    std::vector<ui::Action> actions;
    for (int i = 1; i <= n; ++i) {
        // The grid owns these actions, so they hold the state but only point at the grid.
        ui::Control* g = &grid;
        actions.push_back([g, state, i] { MA_SORTCOLUMN(*g, *state, i); });
    }
    return actions;
}

// loadRows runs first, so the grid is handed ADATA's block as it stands after loading, not the
// caller's vector.
void LOADGRID(ui::Control& grid, GridState& state, std::vector<std::vector<std::string>> rows) {
    loadRows(state, std::move(rows));
    // The grid shows the grid state's rows: one block of texts for both.
    grid.setRows(state.ADATA.rows);
}

void LOADGRID(ui::Control& grid, GridState& state, common::TextTable&& rows) {
    loadRows(state, std::move(rows));
    grid.setRows(state.ADATA.rows);
}

namespace {

ui::Control& pictureButton(ui::Window& w, const std::string& name, ui::Rect r,
                           const std::string& picture, const std::string& tooltip,
                           ui::Action action) {
    ui::Control& b = w.addButton(name, r, "", picture, std::move(action));
    b.tooltip = tooltip;
    return b;
}

}  // namespace

// Buttons are placed from the window's right and bottom edges, 29 pixels apart; for a width of 800
// they start at columns 698, 727 and 756. _RESIZEGRIDTOOLBAR repeats these offsets and must be
// kept in step with them.
void _ADDGRIDTOOLBAR(ui::Control& grid, ui::Window& window) {
    ui::Control* g = &grid;
    ui::Window* w = &window;
    const int W = window.width(), H = window.height();
    pictureButton(window, "Csv", {W - 102, H - 95, 24, 24}, "img24Txt", TXT("CTOOLTIPEXPORTTOTXT"),
                  [g, w] { _GRID2CSV(*g, *w); });
    pictureButton(window, "Excel", {W - 73, H - 95, 24, 24}, "img24Excel",
                  TXT("CTOOLTIPEXPORTTOEXCEL"), [g, w] { _GRID2XLS(*g, *w); });
    pictureButton(window, "Print", {W - 44, H - 95, 24, 24}, "img24Print",
                  TXT("CTOOLTIPPECATITABELA"), [g, w] { _GRIDPRINT(*g, *w); });
}

void _RESIZEGRIDTOOLBAR(ui::Window& window) {
    const int W = window.width(), H = window.height();
    window["Csv"].setPlace(H - 95, W - 102);
    window["Excel"].setPlace(H - 95, W - 73);
    window["Print"].setPlace(H - 95, W - 44);
}

// The search row is anchored to the right edge at a fixed top. The View button is added with an
// empty action.
void _ADDSEARCH(ui::Control& grid, ui::Window& window, const GridStatePtr& state, ui::Action add,
                ui::Action del) {
    ui::Control* g = &grid;
    ui::Window* w = &window;
    const int W = window.width();
    pictureButton(window, "Next", {W - 252, 12, 16, 16}, "img16Next", TXT("CTOOLTIPSLEDENRED"),
                  [g] { GONEXT(*g); });
    pictureButton(window, "Previous", {W - 231, 12, 16, 16}, "img16Previous",
                  TXT("CTOOLTIPPRETHODENRED"), [g] { GOPREVIOUS(*g); });
    pictureButton(window, "First", {W - 210, 12, 16, 16}, "img16First", TXT("CTOOLTIPPRVRED"),
                  [g] { GOFIRST(*g); });
    pictureButton(window, "Last", {W - 189, 12, 16, 16}, "img16Last", TXT("CTOOLTIPPOSLEDENRED"),
                  [g] { GOLAST(*g); });
    ui::Control& search = window.addTextBox("tbSearch", {W - 153, 10, 100, 20});
    search.tooltip = TXT("CTOOLTIPSEARCH");
    ui::Control* s = &search;
    // Each change passes the box's whole text, so every keystroke searches again from the full
    // text rather than from the last match.
    search.onChange = [g, s, state] { MA_SEARCH(*g, *state, s->text); };
    search.onGotFocus = [w] { MA_GOTFOCUS(*w); };
    // add and del are captured by value, so they are bound again each time the box loses focus,
    // after MA_GOTFOCUS released both keys while typing.
    search.onLostFocus = [w, add, del] { MA_LOSTFOCUS(*w, add, del); };
    window.addButton("View", {W - 48, 12, 16, 16}, "", "img16View", {});
}

// Wraps the actions already installed, so it must run after CREATECHEADCLICK's actions and
// _ADDSEARCH's controls exist. then runs after the original action, even when that action is
// empty. Calling it twice makes then run twice.
void followSelection(ui::Window& window, ui::Control& grid, const ui::Action& then) {
    const auto andThen = [then](ui::Action action) -> ui::Action {
        return [action = std::move(action), then] {
            if (action) action();
            then();
        };
    };
    for (ui::Action& a : grid.onHeaderClick) a = andThen(std::move(a));
    for (const char* name : {"First", "Previous", "Next", "Last"})
        window[name].onClick = andThen(window[name].onClick);
    window["tbSearch"].onChange = andThen(window["tbSearch"].onChange);
}

// Only the column moves on resize; each control keeps its row. The offsets must match those used
// in _ADDSEARCH.
void _RESIZESEARCH(ui::Window& window) {
    const int W = window.width();
    const std::pair<const char*, int> places[] = {{"Next", W - 252},     {"Previous", W - 231},
                                                  {"First", W - 210},    {"Last", W - 189},
                                                  {"tbSearch", W - 153}, {"View", W - 48}};
    for (const auto& [name, col] : places) {
        ui::Control& c = window[name];
        c.setPlace(c.rect.row, col);
    }
}

void MA_GOTFOCUS(ui::Window& window) {
    window.releaseKey(ui::kKeyInsert);
    window.releaseKey(ui::kKeyDelete);
}

void MA_LOSTFOCUS(ui::Window& window, const ui::Action& add, const ui::Action& del) {
    if (add) window.bindKey(ui::kKeyInsert, add);
    if (del) window.bindKey(ui::kKeyDelete, del);
}

void GOFIRST(ui::Control& grid) {
    if (grid.rowCount() > 0) grid.setSelection({1});
}

void GOLAST(ui::Control& grid) {
    if (grid.rowCount() > 0) grid.setSelection({grid.rowCount()});
}

void GONEXT(ui::Control& grid) {
    // Acts only with exactly one row selected and not on the last row. With several rows selected,
    // or none, nothing moves.
    if (grid.selection.size() == 1 && grid.selection[0] < grid.rowCount())
        grid.setSelection({grid.selection[0] + 1});
}

void GOPREVIOUS(ui::Control& grid) {
    if (grid.selection.size() == 1 && grid.selection[0] > 1)
        grid.setSelection({grid.selection[0] - 1});
}

void MA_SETFRN(ui::Control& grid, GridState& state) { setCurrentRow(state, grid.selection); }

void MA_GRD2DATA(ui::Control& grid, GridState& state) {
    MA_SETFRN(grid, state);
    storeDisplayedRows(state, grid.rows);
}

// An out-of-range column returns before any state changes, so sortColumn never throws from here.
// MA_GRD2DATA runs first so that the sort sees the displayed texts and NCURFRN holds the row that
// must stay selected.
void MA_SORTCOLUMN(ui::Control& grid, GridState& state, int column) {
    if (column < 1 || column > state.NBRKOL) return;
    MA_GRD2DATA(grid, state);
    SortOutcome outcome = sortColumn(state, column, grid.selection);
    // The grid shows ADATA in its new order: the same block of texts, nothing copied.
    grid.setRows(state.ADATA.rows);
    if (outcome.selectRow) grid.setSelection({*outcome.selectRow});
    // Bounded by both NBRKOL and the outcome's length; grid headers past either bound keep their
    // text.
    for (int c = 1; c <= state.NBRKOL && c <= static_cast<int>(outcome.headers.size()); ++c)
        grid.headers[static_cast<std::size_t>(c - 1)] =
            outcome.headers[static_cast<std::size_t>(c - 1)];
    // The headers were assigned directly, so the grid is told explicitly that they changed.
    grid.changed(ui::Change::Headers);
}

void MA_SEARCH(ui::Control& grid, const GridState& state, const std::string& text) {
    if (auto row = searchRow(state, text)) grid.setSelection({*row});
}

// A negative count is clamped to zero: a count of -3 gives a reading of the headers only.
Reading VCITAJODGRID(const ui::Control& grid, int rowCount) {
    return Reading(grid.headers, grid.rows, static_cast<std::size_t>(std::max(rowCount, 0)));
}

// The order is dialog, name check, overwrite confirmation, then the empty-grid check. An empty
// grid is therefore reported only after a file was chosen. Only a Written result is shown as
// information; every other result is shown as an error.
void _GRID2CSV(ui::Control& grid, ui::Window&) {
    const std::string title = TXT("CTOOLTIPEXPORTTOCSV");
    ui::SaveFileRequest request;
    request.title = title;
    request.filters = {{"Comma Separated Value Files (*.csv)", "*.csv"}};
    request.promptOverwrite = true;
    auto chosen = ui::saveFileDialog(request);
    if (!chosen) return;
    auto name = csvFileName(*chosen);
    if (!name) return;
    std::error_code ec;
    if (std::filesystem::exists(*name, ec)) {
        if (!ui::MSGYESNO(TXT("CPORDALIPREKUSTARA"), title)) return;
    }
    if (grid.rowCount() == 0) {
        ui::MSGINFO(TXT("CPORNEMAPODATOCIZAEKSPORT"), "");
        return;
    }
    CsvResult result = writeCsvFile(*name, VCITAJODGRID(grid, grid.rowCount()));
    if (result == CsvResult::Written)
        ui::MSGINFO(csvResultText(result, *name), "");
    else
        ui::MSGSTOP(csvResultText(result, *name));
}

namespace {

// Offers to save the workbook that no program opened, under a name the user chooses; the
// name it was saved under, if any.
std::optional<std::string> keepWorkbook(const std::string& title, const Reading& reading) {
    const std::string question = TXT("CTOOLTIPEXPORTTOEXCEL");
    if (!ui::MSGYESNO(TXT("CPORNEMAPROGRAMAZATABELA"), question)) return std::nullopt;
    ui::SaveFileRequest request;
    request.title = TXT("CTITZACUVAJTABELA");
    request.filters = {{"Excel датотеки (*.xlsx)", "*.xlsx"}};
    // The default name is the title with each '/' turned into '-': "Sales 1/2" gives "Sales
    // 1-2.xlsx", and an empty title gives "Vimarel.xlsx".
    std::string name = title.empty() ? "Vimarel" : title;
    for (char& c : name)
        if (c == '/') c = '-';
    request.defaultName = name + ".xlsx";
    request.defaultSuffix = "xlsx";
    request.promptOverwrite = true;
    const auto chosen = ui::saveFileDialog(request);
    // A name made only of spaces and tabs is treated like a cancel.
    if (!chosen || chosen->find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    std::error_code ec;
    if (std::filesystem::exists(*chosen, ec) && !ui::MSGYESNO(TXT("CPORDALIPREKUSTARA"), question))
        return std::nullopt;
    const SpreadsheetOutcome out = writeSpreadsheet(*chosen, title, reading);
    if (!out) {
        ui::MSGSTOP("The file " + *chosen + " can't be created! " + out.error);
        return std::nullopt;
    }
    ui::MSGINFO(TXT("CPORTABELATAEZACUVANA") + *chosen, "");
    return chosen;
}

}  // namespace

// The empty-grid check comes first here, so no temporary file is made for nothing.
void _GRID2XLS(ui::Control& grid, ui::Window& window) {
    if (grid.rowCount() == 0) {
        ui::MSGINFO("Нема податоци за експорт!", "");
        return;
    }
    const Reading reading = VCITAJODGRID(grid, grid.rowCount());
    // A new workbook for the user to save or discard: written under a fresh temporary name.
    const TemporaryWorkbook book = newTemporaryWorkbook();
    if (!book.created) {
        ui::MSGSTOP("The file " + book.path + " can't be created! " + book.error);
        return;
    }
    SpreadsheetOutcome out = writeSpreadsheet(book.path, window.title(), reading);
    if (!out) {
        std::error_code ec;
        // On a failed write the temporary file is removed. A positive unwritableRow names the
        // reading row whose text was refused, and that number is shown to the user.
        std::filesystem::remove(book.path, ec);
        if (out.unwritableRow > 0)
            ui::MSGSTOP(TXT("CPORNEISPRAVNIZNACIVORED") + std::to_string(out.unwritableRow));
        else
            ui::MSGSTOP("The file " + book.path + " can't be created! " + out.error);
        return;
    }
    // Opened, the workbook stays where it is: the spreadsheet program may have it open. When
    // no program opened it (the desktop may say so only seconds later), the user may keep it
    // in a file of their choice, and the temporary one goes.
    // The callback may run seconds later, after the grid changed: it keeps the headers and the
    // rows as exported (the rows share their texts with the grid until one of them changes).
    const std::function<void()> failed = [title = window.title(), headers = grid.headers,
                                          rows = grid.rows, path = book.path] {
        const auto kept = keepWorkbook(title, Reading(headers, rows));
        std::error_code ec;
        // The temporary file is kept only when the user saved onto that very file. If equivalent
        // fails, it reports false, so the file is removed.
        if (!kept || !std::filesystem::equivalent(*kept, path, ec))
            std::filesystem::remove(path, ec);
    };
    // When the desktop refuses at once, failed runs here. Otherwise the desktop may call it later,
    // which is why it holds copies of the title, headers, rows and path.
    if (!ui::openWithDesktop(book.path, failed)) failed();
}

void _GRIDPRINT(ui::Control& grid, ui::Window&) { ui::printGridDialog(grid); }

}  // namespace gridtoolbar
