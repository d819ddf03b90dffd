// The filing window's own state, shared by its handlers and its filter dialog (vpregled.cpp,
// vpregledfilter.cpp); nothing outside the filing window reads it.
#pragma once

#include "data/db.h"
#include "gridtoolbar/toolbar.h"
#include "payments/incometypes.h"
#include "registers/isplakjaci.h"
#include "ui/window.h"

#include <string>
#include <utility>
#include <vector>

namespace filing {

inline constexpr const char* kVPregled = "frmVPregled";
inline constexpr const char* kVPregledFilter = "frmVPregledFilter";
inline constexpr const char* kGrid = "grdVPregled";
inline constexpr const char* kPeriodFrom = "txtVPregledDatumPeriodOd";
inline constexpr const char* kPeriodTo = "txtVPregledDatumPeriodDo";
inline constexpr const char* kPaymentDate = "txtVPregledDatumNaPlakjanje";
inline constexpr const char* kCalculationCombo = "cbVPregledTipoviKalkulacii";

// What a listed row holds as stored, by load position: the file takes its amounts and its
// decision date from these, never from the padded or converted texts the grid shows.
struct StoredValues {
    long long advance = 0;
    long long gross = 0;
    long long vat = 0;
    std::string decisionDate;  // YYYYMMDD, 8 blanks, "" or anything else as stored
};

// The conditions of a load of the list: the payer and account, then recipient, income type,
// sub-type and payment type ("" for no condition).
struct LoadConditions {
    std::string payerID, accountID, recipientID, incomeTypeID, subtypeID, paymentTypeID;
};

// The filter conditions of the list's last load, beside its payer and account.
struct ListFilters {
    std::string recipientID, incomeTypeID, subtypeID, paymentTypeID;
};

struct VPregledState {
    gridtoolbar::GridStatePtr grid;  // ADATA, NBRKOL, ACOLORDER, AORGHEADERS, NSORTCOL, NCURFRN
    data::Rows AIREC2;               // payers: ID, ID, name and seat
    std::vector<std::string> AIREC1;
    data::Rows AZIREC2;  // the chosen payer's accounts: ID, "", account number
    std::vector<std::string> AZIREC1;
    data::Rows ATKREC2;  // calculation types: ID, code, description
    std::vector<std::string> ATKREC1;
    std::string MISPLAKJACIID;            // the payer whose items are listed
    std::string MISPLAKJACIZIROSMETKIID;  // the listed account ("" while none is)
    std::string MISPLAKJACIZIRO;          // its number
    registers::PayerReadOut payer;        // MISPLAKJACINAZIV, MDANOCENBROJ, MEMAIL
    std::string DDATUMPERIODOD, DDATUMPERIODDO, DDATUMNAPLAKJANJE;  // at opening: today
    std::vector<StoredValues> stored;  // of the listed rows, by load position
    ListFilters filters;               // what the list shows was filtered by
    bool firstLoad = true;
    bool fillingAccounts = false;  // the account combo is being refilled: its event loads nothing

    // The filter dialog's rows, read afresh every time it opens.
    data::Rows recipients;    // ID, surname name place, VAT-payer flag
    data::Rows paymentTypes;  // ID, code, description
    payments::IncomeTypeRows incomeTypes;
};

// The conditions the list shows was loaded with: the listed payer and account and the filters.
inline LoadConditions listedConditions(const VPregledState& st) {
    return {st.MISPLAKJACIID,        st.MISPLAKJACIZIROSMETKIID, st.filters.recipientID,
            st.filters.incomeTypeID, st.filters.subtypeID,       st.filters.paymentTypeID};
}

// The open filing window and its state, or {nullptr, nullptr}.
std::pair<ui::Window*, VPregledState*> findVPregled();

}  // namespace filing
