// The payment report frmIzvestaj: the payment items of one payer, filtered through its filter
// dialog frmIzvestajFilter by payment dates, payer account, recipient, income type, sub-type,
// payment type and paid state, with the count and the gross-plus-VAT sum of the selected rows.
// Its two buttons run the operations of operations.h on the selected rows.
#pragma once

#include "data/db.h"
#include "gridtoolbar/toolbar.h"
#include "ui/window.h"

#include <string>
#include <utility>
#include <vector>

namespace report {

inline constexpr const char* kWindow = "frmIzvestaj";
inline constexpr const char* kGrid = "grdIzvestaj";
inline constexpr const char* kFilter = "frmIzvestajFilter";

// Paid choice of the filter (rgIzvestajPlateni): 1 paid, 2 unpaid, 3 all; 0 (none) lists all.
inline constexpr int kPaid = 1, kUnpaid = 2, kAll = 3;

// The window's state, owned by the window from its opening to its release.
struct IzvestajState {
    gridtoolbar::GridStatePtr grid;   // ADATA, NBRKOL, ACOLORDER, AORGHEADERS, NSORTCOL, NCURFRN
    data::Rows AIREC2;                // payers: ID, ID, name and seat joined by a blank
    std::vector<std::string> AIREC1;  // their combo items
    std::string MISPLAKJACIID;        // the payer whose items the grid lists
    // The filter's remembered dates (YYYYMMDD, "" for no bound) and paid choice; only the
    // filter's confirmation changes them.
    std::string MDATUMOD, MDATUMDO;
    int MPLATENI = kAll;
    // False until the first load has run: that one leaves the totals boxes empty.
    bool loaded = false;
};

// Entry (menu "&Извештај"): opens the report of the first payer (by name and seat) with every
// item of that payer; does nothing while the report is open. Without any payer it says
// "Табелата со исплаќачи е празна!!" and opens no window.
void IZVESTAJ();

// Loads the grid with the items of payer payerID that meet every given condition (an empty
// value sets none): payment date from and to (YYYYMMDD, compared as text, so an unpaid item's
// empty date is below every date), payer account, recipient (any of its accounts), income type,
// sub-type, payment type, and the paid choice (kPaid, kUnpaid; kAll or 0 for both), ordered by
// item ID. The shown payer becomes payerID; a failed query (its error shown) changes nothing.
void IZVESTAJGETDATA(const std::string& from, const std::string& to, const std::string& payerID,
                     const std::string& accountID, const std::string& recipientID,
                     const std::string& incomeTypeID, const std::string& subtypeID,
                     const std::string& paymentTypeID, int paid);

// Opens the filter dialog over the report, its combos built anew from the registers, its dates
// and paid choice the remembered ones.
void IZVESTAJFILTER();

// The filter's confirmation: remembers its dates and paid choice, loads the grid with the
// chosen conditions and closes the dialog. A chosen account no longer stored is reported and
// the dialog stays open with its accounts read again.
void IZVESTAJOK();

// Puts the count of the grid's selected rows and the sum of their gross and VAT into the
// totals boxes of the window.
void ONSELECTGRIDIZVESTAJ(const std::string& window, const std::string& grid);

// Lays the report out for its current size.
void IZVESTAJFORMRESIZE();

// The open report and its state, or {nullptr, nullptr}.
std::pair<ui::Window*, IzvestajState*> findReport();

}  // namespace report
