// The shape every register window shares (users, code lists, income sub-types, payers,
// recipients, and the payments list): a child window with a multi-select grid whose first
// column is the hidden row ID, the buttons add / change / delete along the bottom, Insert and
// Delete as window keys, double click to change, the grid toolbar, and a modal add/edit dialog
// that confirms or cancels.
//
// The steps that are the same for every register are written here once. A register gives its
// own values in a RegisterForm (window, title, size, tables, grid layout, button places) and
// its own functions in RegisterActions (loader, add, change, delete, resize) and what it adds
// to the opening in RegisterHooks (a refusal before the window, controls above the grid);
// everything else comes from here. The window owns its state (a RegisterState, or a struct
// derived from it that holds what else the register keeps), from its opening to its release.
#pragma once

#include "data/db.h"
#include "gridtoolbar/toolbar.h"
#include "ui/toolkit.h"
#include "ui/window.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace registers {

// One of the three buttons along the bottom of a list window: its column and size.
struct ListButton {
    int col = 30;
    int width = 105;
    int height = 25;
};

// What differs between the list windows of the registers.
struct RegisterForm {
    std::string window;  // frmKorisnici, ...
    std::string title;   // the window title as shown
    int width = 600;
    int height = 400;
    // Creation statements run (under the wait box) at every opening.
    std::vector<std::string> createStatements;
    std::string grid;  // grdKorisnici, ...
    std::vector<std::string> headers;
    std::vector<int> widths;
    std::vector<ui::Justify> justify;
    // The buttons add, change and delete stand at row H - buttonRowFromBottom, each at its own
    // column and in its own size; their pictures are img16Add ... or img24Add ....
    int buttonRowFromBottom = 98;
    std::array<ListButton, 3> buttons = {ListButton{30}, ListButton{180}, ListButton{330}};
    int pictureSize = 16;
};

// What each register does itself. All of them are run with the window open.
struct RegisterActions {
    ui::Action load;    // the loader: the window's on-init action, and after every change
    ui::Action add;     // the add dialog: btnDodaj and Insert
    ui::Action edit;    // the edit dialog of the selected line: btnIzmeni and double click
    ui::Action remove;  // delete the selected lines: btnIzbrisi and Delete
    ui::Action resize;  // the window's on-size action
};

// What a register adds to the opening of its window; each may be left empty.
struct RegisterHooks {
    // Runs after the tables are created and before the window is defined. False refuses the
    // opening: it has shown its message, and no window is defined (the tables stay created).
    // It may fill the register's state, e.g. with the rows behind a combo box of the window.
    std::function<bool()> ready;
    // Defines the controls that stand above the grid: after the status hint and before the
    // grid, so that they come first in the focus order.
    std::function<void(ui::Window&)> beforeGrid;
    // Runs once the grid and the three buttons are defined, before the toolbar is attached.
    std::function<void(ui::Window&)> afterButtons;
};

// The part of a register window's state that the shared steps work on. A register that keeps
// more derives its window state from it.
struct RegisterState {
    RegisterForm form;
    gridtoolbar::GridStatePtr grid;  // ADATA, NBRKOL, ACOLORDER, AORGHEADERS, NSORTCOL, NCURFRN
};

// ---- The list window -----------------------------------------------------------------------

// True when the window is open: an entry then returns at once and runs nothing.
bool registerOpen(const std::string& window);

// A new state for a window that is about to open: the form and a fresh grid state over its
// headers.
RegisterState newRegisterState(RegisterForm form);

// The open list window of that name and its state (of the type the register opened it with),
// or {nullptr, nullptr} when no such window is open. Every handler of a register starts here,
// so it works on its own window's state only.
template <class State = RegisterState>
std::pair<ui::Window*, State*> findRegister(const std::string& window) {
    static_assert(std::is_base_of_v<RegisterState, State>);
    return ui::findWindowState<State>(window);
}

namespace detail {
void openRegister(RegisterState& st, const RegisterActions& actions, const RegisterHooks& hooks,
                  const std::function<void(ui::Window&)>& own);
}

// Opens the list window: creates its tables under the wait box, lets hooks.ready refuse,
// defines the window with the status hint, the controls of hooks.beforeGrid, the grid and the
// three buttons, runs hooks.afterButtons, hands the grid to the toolbar, lays the window out,
// binds Insert and Delete, centres and shows it; the loader runs as its on-init action. The
// window owns st from its definition to its release.
template <class State>
void openRegister(std::shared_ptr<State> st, const RegisterActions& actions,
                  const RegisterHooks& hooks = {}) {
    static_assert(std::is_base_of_v<RegisterState, State>);
    RegisterState& base = *st;
    detail::openRegister(base, actions, hooks, [st](ui::Window& w) { w.setState(st); });
}

// The row of a register's list query whose ID column (as the query names it) holds id, in the
// list's form (shape, when given, turns each row into it): what storeEdit compares the edited
// row with. Empty when the row is gone; std::nullopt when the query failed (its error shown).
data::QueryResult listedByID(std::string_view listQuery, std::string_view idColumn,
                             const std::string& id, const data::RowShape& shape = {});

// Loads the rows a loader read in one block (data::SQLTABLE, already in display form) into the
// grid and the grid state, held once by both: load positions, all sort states 0, sort mark and
// search column kept.
void fillRegister(ui::Window& window, RegisterState& st, common::TextTable rows);

// Lays out the grid, the three buttons and the toolbar for the window's current size.
void resizeRegister(ui::Window& window, const RegisterState& st);

// The grid of the list window.
ui::Control& registerGrid(ui::Window& window, const RegisterState& st);

// The buttons btnDodaj, btnIzmeni and btnIzbrisi with their captions, tooltips and the
// pictures img16Add, img16Edit, img16Delete (img24... for pictureSize 24), at these places,
// running add, edit and remove. Gives the three controls, e.g. to put them on a tab page.
std::array<ui::Control*, 3> addListButtons(ui::Window& window,
                                           const std::array<ui::Rect, 3>& places, int pictureSize,
                                           ui::Action add, ui::Action edit, ui::Action remove);

// ---- Dialogs -------------------------------------------------------------------------------

// The frame of a modal dialog.
struct DialogFrame {
    bool closeBox = false;  // false: no system menu and no close box; left through its buttons
    bool sizable = true;    // may be resized; its controls keep their places
};

// Defines a modal dialog with this title and size (centred when shown).
ui::Window& defineDialog(const std::string& name, const std::string& title, int width, int height,
                         DialogFrame frame = {});

// The dialog's own state: the grid line being edited (line count + 1 for a new row), the ID
// of the row being edited and that line as the list showed it (both empty for a new row).
struct ChangeTarget {
    int LINENO = 0;
    std::string MID;
    data::Row listed;
};

// The check before the dialog opens and the choice of line and ID; nothing when the check
// refused (its message has been shown).
std::optional<ChangeTarget> beginChange(bool newRow, const ui::Control& grid);

// Defines the modal add/edit dialog: titled for a new row or an edit, no close box (it is left
// through its two buttons), resizable with its controls in place.
ui::Window& defineChangeDialog(const std::string& name, bool newRow, int width, int height);

// Adds cmdConfirm at confirmAt (column, row) running confirm, and cmdCancel at cancelAt, which
// closes the dialog and stores nothing.
void addConfirmCancel(ui::Window& dialog, std::pair<int, int> confirmAt,
                      std::pair<int, int> cancelAt, ui::Action confirm);

// Centres the dialog and shows it; returns when it is closed.
void showDialog(ui::Window& dialog);

// The rows a window or dialog needs before it opens. Nothing when the query failed (the
// database error has been shown) or found no row; then an information box shows the message
// (catalogue name) under the title CPORGRESKA "Грешка!!!".
std::optional<data::Rows> neededRows(std::string_view query, std::string_view messageName,
                                     const data::Binds& binds = {});

// A box of the dialog whose text is required, and the catalogue name of the message shown when
// it is not entered.
struct RequiredField {
    std::string_view box;
    std::string_view message;
};

// Checks the required boxes of the dialog in order and stops at the first one not entered
// (empty or blanks only): its message in a plain box without title, and the focus in that box
// (on its tab page), its text selected, so that the user can type the value at once. True when
// all are entered.
bool requireFields(ui::Window& dialog, std::initializer_list<RequiredField> fields);

// The same check, with the message in an information box titled by the catalogue text
// titleName (CPORGRESKA "Грешка!!!" in the payers' and recipients' dialogs).
bool requireFieldsTitled(ui::Window& dialog, std::string_view titleName,
                         std::initializer_list<RequiredField> fields);

// Whether the row of table (one of the program's own table names, never user input) with this
// ID is still stored, when a window is to use the ID it read earlier: when it is gone (another
// window or program deleted it, an import replaced it), the information box message (catalogue
// name) titled "Грешка!!!" says so, reload runs (it reads the window's list or combo again) and
// false is given. False without reload when the query failed (its error has been shown).
bool rowStillStored(std::string_view table, const std::string& id, const char* message,
                    const std::function<void()>& reload);

// What a save finds of the row its dialog read, under the write lock: still as read, changed
// by another window or program meanwhile, deleted meanwhile, or not known (the query failed and
// its error has been shown).
enum class Freshness { Same, Changed, Gone, Failed };

// Compares the row a list showed when the dialog opened (listed, its cells in the list's form)
// with the same row read again in that form (now: the query's rows for its ID), on the given
// 1-based columns: those of the row's own values, not of what other tables add to the list.
Freshness rowFreshness(const data::Row& listed, const data::QueryResult& now,
                       const std::vector<int>& columns);

// How an edit stores the one row its dialog changes, when the row has nothing else stored
// with it.
struct RowEdit {
    std::string dialog;
    const ChangeTarget* target = nullptr;  // the row's ID and its line as the list showed it
    // The row as the list would show it now, read by its ID, and the columns of the row's own
    // values among the list's.
    std::function<data::QueryResult(const std::string& id)> listedNow;
    std::vector<int> ownColumns;
    std::string update;  // UPDATE ... WHERE ID = ?, taking values, then the ID
    data::Binds values;
    const char* changedMessage = nullptr;  // the row was changed meanwhile
    const char* goneMessage = nullptr;     // the row was deleted meanwhile
    ui::Action reloadList;
};

// Stores an edit in one transaction, which takes the database's write lock at once, only while
// the row is stored as the list showed it when the dialog opened. Changed meanwhile, nothing is
// written, the dialog closes over the list read again and changedMessage says why, titled
// "Грешка!!!"; deleted meanwhile, goneMessage says so and the list is read again. A locked
// database or a refused statement gives the database's box and leaves the dialog as it is. True
// when the update is committed.
bool storeEdit(const RowEdit& e);

// After the save's statement: a store that ran closes the dialog and reloads the list; a store
// the database refused (its box has been shown) leaves the dialog open with everything typed,
// so the user can correct it or cancel.
void finishSave(const std::string& dialog, bool stored, const ui::Action& reload);

// ---- Delete --------------------------------------------------------------------------------

// What forbids deleting a row: a row of table whose column holds its ID; message is the text
// shown then.
struct DeleteGuard {
    std::string table;
    std::string column;
    std::string message;
};

// Deletes the selected lines of the list: the guard first (on refusal nothing is deleted or
// reloaded), then the shared delete on table, the reload, and the selection of the line the
// delete gave.
void deleteSelected(ui::Window& window, const RegisterState& st, const std::string& table,
                    const std::optional<DeleteGuard>& guard, const ui::Action& reload);

}  // namespace registers
