// The filing window frmVPregled: the unpaid payment items of one payer account, narrowed by the
// filter dialog frmVPregledFilter, selected and exported to the tax authority's XML file, then
// marked paid (period, calculation type and payment date) in one transaction.
#pragma once

#include <string>

namespace ui {
class Window;
class Control;
}  // namespace ui

namespace filing {

// Entry (menu "&Креирај xml фајл"): does nothing while the window is open; refuses to open,
// with its message, without a payer, while the first payer (by name and seat) has no account,
// or without a calculation type; otherwise opens the window on the first payer's first account
// with the three dates today, and lists that account's unpaid items.
void VPREGLED();

// The payer combo's change: position is the chosen item. Reloads the account combo and lists
// the first account's items once, without filters. A payer without an account empties the
// account combo and the list (after its message), so that nothing of the payer listed before
// can be exported under the new payer's name.
void FILTERZIROSMETKIISPLAKJACI(int position);

// Loads the list: the unpaid items of account accountID (of payer payerID) that meet the four
// conditions (recipient, income type, sub-type, payment type; an empty ID is no condition), in
// ID order. An empty accountID lists nothing. A query that fails leaves the list as it was. An
// account no longer stored is reported, and the account combo is filled again and its first
// account listed.
void VPREGLEDGETDATA(const std::string& payerID, const std::string& accountID,
                     const std::string& recipientID, const std::string& incomeTypeID,
                     const std::string& subtypeID, const std::string& paymentTypeID);

// The filter dialog (btnFilter) and its confirm.
void VPREGLEDFILTER();
void VPREGLEDOK();

// The grid's selection change: the count and the sum of gross plus VAT of the selected rows.
void ONSELECTGRID(ui::Window& window, ui::Control& grid);

// Lays the window out for its current size.
void VPREGLEDFORMRESIZE();

// Export (btnConfirm): the selected items and the payer are read again (a changed, filed or
// deleted item reloads the list with a message, and nothing is written); the first
// confirmation; the file's name; then, under the database's write lock, the items checked once
// more and marked, the file written, the second confirmation and the commit (or the rollback);
// then the window closes. Where nothing was written the window stays open. An account of the
// list no longer stored is reported and the account combo filled again: nothing is asked.
void GENERIRAJXML(ui::Window& window, ui::Control& grid);

}  // namespace filing
