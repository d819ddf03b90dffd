// The recipients register: the natural persons to whom income is paid, each with a
// municipality, a VAT-payer flag and transaction accounts, which are edited inside the
// recipient's dialog and stored together with the recipient.
#pragma once

namespace registers {

// Entry (menu "&Примачи (физички лица)"): opens frmPrimaci; does nothing while it is open.
void PRIMACI();
// Loader: every recipient with its municipality's code and description, the VAT flag as "v"
// or blank.
void PRIMACIGETDATA();
// The add dialog (newRow true) or the edit dialog of the selected recipient; refused while
// there is no municipality.
void PRIMACICHANGE(bool newRow);
// The dialog's confirm: checks the required values, then stores the recipient and its
// accounts in one transaction. A stored recipient closes the dialog and reloads the list; a
// store that failed leaves the dialog open with everything typed.
void PRIMACISAVE(bool newRow);
// Deletes the selected recipients unless one of them owns an account.
void PRIMACIDELETE();
// Lays the window out for its current size.
void PRIMACIFORMRESIZE();

// The open recipient dialog's account grid filled with the edited recipient's stored accounts
// (nothing for a new recipient). False when they could not be read (the error has been shown).
bool PRIMACI2GETDATA(bool newRow);
// The account dialog for a new account (newRow) or the selected one of the account grid.
void PRIMACI2CHANGE(bool newRow);
// The account dialog's confirm: puts the number into row line of the account grid.
void PRIMACI2SAVE(int line, bool newRow);
// Removes the selected accounts from the account grid, unless a payment item uses one.
void PRIMACI2DELETE();

}  // namespace registers
