// The payers register: the organisations that pay income, each with its bank accounts, which
// are edited inside the payer's dialog and stored together with the payer; and the read-out of
// one payer that the filing takes its header from.
#pragma once

#include <string>

namespace registers {

// Entry (menu "&Исплаќачи"): opens frmIsplakjaci; does nothing while it is open.
void ISPLAKJACI();
// Loader: every payer, in the order the database gives them.
void ISPLAKJACIGETDATA();
// The add dialog (newRow true) or the edit dialog of the selected payer, with its accounts.
void ISPLAKJACICHANGE(bool newRow);
// The dialog's confirm: checks the required values, then stores the payer and its accounts in
// one transaction. A stored payer closes the dialog and reloads the list; a store that failed
// leaves the dialog open with everything typed.
void ISPLAKJACISAVE(bool newRow);
// Deletes the selected payers unless one of them owns an account.
void ISPLAKJACIDELETE();
// Lays the window out for its current size.
void ISPLAKJACIFORMRESIZE();

// The open payer dialog's account grid filled with the edited payer's stored accounts (nothing
// for a new payer). False when they could not be read (the error has been shown).
bool ISPLAKJACI2GETDATA(bool newRow);
// The account dialog for a new account (newRow) or the selected one of the account grid.
void ISPLAKJACI2CHANGE(bool newRow);
// The account dialog's confirm: puts the number into row line of the account grid (a new row
// for a new account).
void ISPLAKJACI2SAVE(int line, bool newRow);
// Removes the selected accounts from the account grid, unless a payment item uses one.
void ISPLAKJACI2DELETE();

// What the filing takes of one payer, kept by the window that asked for it.
struct PayerReadOut {
    std::string MISPLAKJACINAZIV;  // name
    std::string MDANOCENBROJ;      // tax number, filled with blanks or cut to 13 characters
    std::string MEMAIL;
};

// Sets out to the payer whose ID is id. When no payer has that ID, or the payer could not be
// read (the database's error has been shown), all three are empty.
void ISPLAKJACICITAJ(const std::string& id, PayerReadOut& out);

}  // namespace registers
