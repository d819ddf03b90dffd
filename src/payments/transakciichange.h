// The payment entry form frmTransakciiChange: adds one payment item, or edits the one selected
// in the payments list, for the payer chosen there. Every item it stores is unpaid.
#pragma once

#include "data/db.h"
#include "payments/incometypes.h"
#include "ui/window.h"

#include <string>
#include <utility>
#include <vector>

namespace payments {

// The form's state, from its opening to its release.
struct TransakciiChange {
    bool newRow = true;
    std::string MID;      // the edited item's ID; empty for a new item
    int LINENO = 0;       // the edited row of the list's grid; row count + 1 for a new item
    std::string payerID;  // the list window's payer, whose accounts are offered
    data::Rows AZIREC2;   // the payer's bank accounts: ID, "", account number
    std::vector<std::string> AZIREC1;
    data::Rows APREC2;  // the recipients: ID, surname name place, VAT flag
    std::vector<std::string> APREC1;
    data::Rows AZPREC2;  // the chosen recipient's transaction accounts: ID, "", account number
    std::vector<std::string> AZPREC1;
    IncomeTypeRows income;  // income types and the chosen one's sub-types
    data::Rows ATKREC2;     // calculation types: ID, code, description
    std::vector<std::string> ATKREC1;
    data::Rows APLREC2;  // payment types: ID, code, description
    std::vector<std::string> APLREC1;
    // True while the chosen recipient has no transaction account: the save refuses then.
    bool LGRESKANEMAZIROPRIMAC = false;
    // An edit: the list's row of the item as it was when the form opened, which the save
    // compares with the item as stored then.
    data::Row listed;
    // The combos are being read again by the program: the recipient's change event reads
    // nothing of its own.
    bool reloading = false;
};

// The open entry form and its state, or {nullptr, nullptr}.
std::pair<ui::Window*, TransakciiChange*> findChangeForm();

// Opens the form for a new item (newRow) or for the row selected in the list's grid, which
// needs exactly one selected row. The form does not open, after its message, when the edited
// item is no longer stored (the list is then read again), when its recipient cannot be found
// or when one of the lists it needs is empty (in this order:
// the payer's bank accounts, recipients, income types, sub-types of the starting income type,
// calculation types, payment types). A new item is offered only the active income types.
void TRANSAKCIICHANGE(bool newRow);

// The recipient combo's change event: the transaction accounts of the recipient at this 1-based
// position, the first of them chosen; a recipient without one is reported at once and leaves the
// account combo empty.
void FILTERZIROSMETKIPRIMACI(int recipientPosition);

// "&Потврди": checks (no bank account, recipient or transaction account chosen, a recipient
// without a transaction account, no sub-type chosen, gross 0, net 0, an amount outside 0 to
// 99999999), then inserts the item or updates the edited one, in either case unpaid (payment
// date and period empty), with the decision date as YYYYMMDD or 8 blanks. A gross or net of 0
// puts the focus in its box. Before storing, the chosen bank and transaction accounts are
// checked: one removed meanwhile is reported and the form's accounts and recipients are read
// again, each combo keeping its choice while that row is stored and choosing nothing when it is
// gone. An edit takes the database's write lock and compares the item as stored with the row the
// list showed when the form opened: an item changed meanwhile (by another program, say, that
// filed it) is not written; the form closes, the list is read again and a box says so. A stored
// item closes the form and reloads the list. A refused check, a gone account, a locked database
// or a statement the database refused (its error shown) and an edit of an item deleted meanwhile
// keep the form open with everything typed; only the last reloads the list, which no longer
// shows the item.
void TRANSAKCIISAVE(bool newRow);

}  // namespace payments
