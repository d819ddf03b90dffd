// The shape every register window shares (users, code lists, income sub-types, payers,
// recipients, and the payments list): a child window with a multi-select grid whose first
// column is the hidden row ID, the buttons add / change / delete along the bottom, Insert and
// Delete as window keys, double click to change, the grid toolbar, and a modal add/edit dialog
// that confirms or cancels.
//
// The steps that are the same for every register are written here once. A register gives its
// own values in a RegisterForm (window, title, size, tables, grid layout, button places) and
// its own functions in RegisterActions (loader, add, change, delete, resize); everything else
// comes from here. The window owns its state (a RegisterState inside whatever struct the
// register keeps), from its opening to its release.
#pragma once

#include "data/db.h"
#include "gridtoolbar/toolbar.h"
#include "ui/window.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace registers {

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
    // The three buttons stand at row H - buttonRowFromBottom, at these columns.
    int buttonRowFromBottom = 98;
    std::array<int, 3> buttonCols = {30, 180, 330};
};

// What each register does itself. All of them are run with the window open.
struct RegisterActions {
    ui::Action load;    // the loader: the window's on-init action, and after every change
    ui::Action add;     // the add dialog: btnDodaj and Insert
    ui::Action edit;    // the edit dialog of the selected line: btnIzmeni and double click
    ui::Action remove;  // delete the selected lines: btnIzbrisi and Delete
    ui::Action resize;  // the window's on-size action
};

// The part of a register window's state that the shared steps work on.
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

// Opens the list window: creates its tables under the wait box, defines the window with the
// status hint, the grid, the three buttons and the controls addControls adds (may be empty),
// hands the grid to the toolbar, lays it out, binds Insert and Delete, centres and shows it;
// the loader runs as its on-init action. own is called right after the window is defined and
// must give the window its state (the struct that holds st), so that the state lives exactly
// as long as the window.
void openRegister(RegisterState& st, const RegisterActions& actions,
                  const std::function<void(ui::Window&)>& own,
                  const std::function<void(ui::Window&)>& addControls = {});

// Loads the rows a loader read (already in display form) into the grid and the grid state:
// load positions, all sort states 0, sort mark and search column kept.
void fillRegister(ui::Window& window, RegisterState& st, data::Rows rows);

// Lays out the grid, the three buttons and the toolbar for the window's current size.
void resizeRegister(ui::Window& window, const RegisterState& st);

// The grid of the list window.
ui::Control& registerGrid(ui::Window& window, const RegisterState& st);

// ---- The add/edit dialog -------------------------------------------------------------------

// The dialog's own state: the grid line being edited (line count + 1 for a new row) and the ID
// of the row being edited (empty for a new row).
struct ChangeTarget {
    int LINENO = 0;
    std::string MID;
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

// Checks required values in order and stops at the first one not entered, with its message
// (catalogue name) in a plain box without title. True when all are entered.
bool requireFields(std::initializer_list<std::pair<std::string_view, std::string_view>> valueAndMessage);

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
