// The edit dialog of an owner with accounts, as the payers and the recipients registers share
// it: a payer with its bank accounts, a recipient with its transaction accounts.
//
// The dialog has two tab pages: the owner's own values, and the account grid, whose rows
// (account ID, number) are the dialog's working copy of the owner's accounts: an account added
// in the dialog has an empty ID. The grid is edited through the small account dialog and the
// removal below; only the owner's save brings it to the database, together with the owner's
// own row, in one transaction (storeWithAccounts). Cancelling the owner's dialog discards it.
#pragma once

#include "data/db.h"
#include "registers/register.h"
#include "ui/window.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace registers {

// What differs between the payers' and the recipients' accounts: the names of the dialogs,
// controls, tables and texts. Table and column names reach SQL only from these two sets.
struct AccountNames {
    // The owner's list table and its edit dialog with the account page.
    const char* ownerTable;     // Isplakjaci
    const char* dialog;         // frmIsplakjaciChange
    const char* tab;            // tabIsplakjaci
    const char* pageCaption;    // CVALUETABZIROSMETKI
    const char* grid;           // grdIsplakjaci2
    const char* headers;        // AHEADERSZIRO
    const char* gridLabel;      // lblIsplakjaciSmetkiNaOrganizacijata
    const char* gridLabelText;  // CVALUELBLSOPSTVENIZIROSMETKI
    // The account dialog.
    const char* accountDialog;     // frmIsplakjaci2Change
    const char* accountLabel;      // lblIsplakjaci2ZiroSmetka
    const char* accountLabelText;  // CVALUELBLZIROSMETKA
    const char* accountBox;        // txtIsplakjaci2ZiroSmetka
    const char* accountTooltip;    // CTOOLTIPZIROISPLAKJAC
    // The accounts' table; its owner column, the payment items' column that uses an account
    // and the refusal to remove a used one come from the program's delete checks.
    const char* table;  // IsplakjaciZiroSmetki
    // An account number stored for another owner, shown once after all rows.
    const char* otherOwnerMessage;  // CPORISPLAKJACZIROVECPOSTOJI
    // An unused account corrected to a number stored for another owner: the save is refused,
    // and the box names the number.
    const char* correctedToOtherOwnerMessage;  // CPORISPLAKJACZIROKAJDRUG
    // The owner the list shows is no longer stored when its dialog is to open.
    const char* ownerGoneMessage;  // CPORISPLAKJACIZBRISANLISTA
};

const AccountNames& payerAccounts();
const AccountNames& recipientAccounts();

// The queries of the rows behind the combos that other windows fill from these registers, one
// each, so that every window offers payers, recipients and their accounts alike:
// - the payers: ID, ID, name and seat, in the Macedonian alphabetical order of name and seat;
// - a payer's bank accounts (its ID bound): ID, "", number, in the order the database gives;
// - the recipients: ID, surname, name and place, VAT flag, in the alphabetical order of the
//   second value;
// - a recipient's transaction accounts (its ID bound): ID, "", number.
std::string_view payersComboQuery();
std::string_view payerAccountsComboQuery();
std::string_view recipientsComboQuery();
std::string_view recipientAccountsComboQuery();

// The check of a window that holds the ID of an account read earlier (the row behind one of its
// combos), made when it uses the ID: true while the account is stored. When it is gone (removed
// or corrected in its owner's dialog, or replaced by an import, meanwhile), the box
// CPORSMETKAIZBRISANA says so, reload refills the window's combo, and false is given: the caller
// stops the step. False without reload when the query failed (its error has been shown).
bool accountStillStored(const AccountNames& k, const std::string& accountId,
                        const std::function<void()>& reload);

// Whether the owner the list shows is still stored when its edit dialog is to open (an import
// replaces every recipient, another window may have deleted a payer): when it is gone the box
// ownerGoneMessage says so, reload reads the list again and false is given; false too when the
// query failed (its error has been shown). The dialog opens only on true.
bool ownerStillStored(const AccountNames& k, const std::string& ownerId,
                      const std::function<void()>& reload);

// The guard of the owner list's delete: no owner is deleted while it owns an account.
DeleteGuard ownerDeleteGuard(const AccountNames& k);

// The owner dialog's tab control, 700 x 380 at column 20, row 20, with the general page "Општи
// податоци" and the account page, showing the general page.
ui::Control& addOwnerTab(ui::Window& dialog, const AccountNames& k);

// One row of the general page: a label, the red "*" of a required value, and the box.
struct GeneralRow {
    const char* label;      // lblIsplakjaciNaziv; nullptr for a box without label
    const char* labelText;  // its catalogue text
    const char* mark;       // lblIsplakjaciNazivObavezno; nullptr when not marked required
    ui::ControlKind kind;   // text box, combo box or check box
    const char* box;        // txtIsplakjaciNaziv
    int width;
    const char* tooltip;     // catalogue name
    bool keyNumber = false;  // the 13-position digit box of a tax or personal number
};

// Adds the rows top to bottom on the general page (page 1) and gives their boxes in order.
std::vector<ui::Control*> addGeneralPage(ui::Window& dialog, const AccountNames& k,
                                         std::initializer_list<GeneralRow> rows);

// The account page (page number page of the dialog's tab control): the label above the grid,
// the grid 350 x 90 at column 150, row 170, and to its right the buttons btnDodaj, btnIzmeni
// and btnIzbrisi running add, edit and remove; a double click on the grid runs edit.
void addAccountsPage(ui::Window& dialog, const AccountNames& k, int page, ui::Action add,
                     ui::Action edit, ui::Action remove);

// The state of an owner's dialog: the line and ID it edits, and what it read when it opened,
// which its save compares with what is stored then (another copy of the program may have saved
// the same owner meanwhile): the owner's row as the list showed it (in target) and the stored
// accounts.
struct OwnerChange {
    ChangeTarget target;
    data::Rows accounts;  // an edit: (ID, number) of each stored account, as read
};

// Fills the account grid of the open owner's dialog with the stored accounts of the owner it
// edits (change.target.MID), in the order the database gives them, and keeps them in change as
// read; a new owner (newRow) has none. False when they could not be read (the database's error
// has been shown): the dialog must not open then, or a save would take the missing accounts for
// removed ones.
bool loadAccounts(const AccountNames& k, bool newRow, OwnerChange& change);

// The account dialog for a new account (newRow) or for the selected row of the account grid,
// after the checks before change on that grid. Its confirm runs save with the row (row count
// + 1 for a new account) and newRow.
void changeAccount(const AccountNames& k, bool newRow, void (*save)(int line, bool newRow));

// The account dialog's confirm: the number typed (refused when blank or already in another row
// of the grid) replaces row line's number, or is appended as a new account (newRow). Only the
// working copy changes.
void putAccount(const AccountNames& k, int line, bool newRow);

// Removes the selected rows from the account grid after the question; refused when nothing is
// selected or when a payment item uses any of them. Only the working copy changes.
void removeAccounts(const AccountNames& k);

// How the owner's own row is stored.
struct OwnerStore {
    bool newRow = false;
    std::string id;      // the edited owner's ID (an edit)
    std::string insert;  // the owner's INSERT, taking values
    std::string update;  // the owner's UPDATE ... WHERE ID = ?, taking values, then id
    data::Binds values;  // the owner's values, in the statements' order
    std::string lookup;  // a new owner's ID by its unique number: SELECT ID, ... WHERE ... = ?
    std::string key;     // that unique number
    const char* lookupFailedMessage;  // the look-up did not give exactly one row
    const char* storeFailedMessage;   // the commit failed
    const char* goneMessage;          // the edited owner is no longer stored
    ui::Action reloadList;            // then (or when changed) the list is read again
    // An edit: what the dialog read, the owner's row as the list would show it now (read by its
    // ID), the columns of that row that hold the owner's own values, and the message when the
    // owner or its accounts were changed meanwhile.
    const OwnerChange* asRead = nullptr;
    std::function<data::QueryResult(const std::string& id)> listedNow;
    std::vector<int> ownColumns;
    const char* changedMessage = nullptr;
};

// Stores the owner and the accounts of its account grid in one transaction, which takes the
// database's write lock at once: for an edit, first the check that the owner and its accounts
// are stored as the dialog read them (when not, nothing is written, the dialog closes, the list
// is read again and changedMessage says why; a locked database gives its error and the dialog
// stays open), then the owner's insert
// (a new owner) or update, the deletion of the owner's stored accounts whose number is no longer
// in the grid and that no payment item uses, and an insert of every number of the grid that is
// not stored yet. A stored account whose number is still in the grid keeps its row and its ID.
// A new number stored for another owner is left to that owner and reported once after all rows,
// and the rest is stored; an unused account corrected to such a number refuses the whole save,
// naming the number. True when the transaction committed. False when anything failed or was
// refused (the database's box or the message has been shown): everything is rolled back, and the
// database holds what it held before.
bool storeWithAccounts(const AccountNames& k, const OwnerStore& s);

}  // namespace registers
