// The income-type combo of every form and filter dialog refills the sub-type combo beside it:
// the payment entry form (mode 0) and the filter dialogs of the filing window and the report
// (mode 1, whose income-type combo starts with a blank item meaning any income type).
#pragma once

#include "data/db.h"

#include <string>
#include <string_view>
#include <vector>

namespace payments {

// The rows behind a window's income-type and sub-type combos, with their items. The calling
// window keeps them in its own state and hands them over, so that several windows never share
// them.
struct IncomeTypeRows {
    data::Rows ATPREC2;                // income types: ID, code, description
    std::vector<std::string> ATPREC1;  // their combo items (in mode 1 the blank item first)
    data::Rows APPREC2;                // the chosen income type's sub-types: ID, code, description,
                                       // deductions percentage, personal-tax flag
    std::vector<std::string> APPREC1;  // their combo items
};

// The sub-types of one income type (bound), in code order.
inline constexpr std::string_view kSubtypesQuery =
    "select ID, Sifra, Opis, ProcentOdbitoci, SePlakjaPD from Potprihodi where TipoviPrihodiID = "
    "? order by Sifra";

// Mode of CHANGETIPOVIPRIHODI.
inline constexpr int kEntryForm = 0;
inline constexpr int kFilterDialog = 1;

// The change event of an income-type combo: position is the 1-based choice in that combo; the
// sub-type combo subtypeCombo of window is refilled from rows.
// - kFilterDialog with position 1 (the blank item): no sub-type rows, and the combo holds no
//   item at all, which the filter dialogs read as no sub-type filter.
// - Otherwise the income type is row position - mode of rows.ATPREC2. Its sub-types are read;
//   with none, "Табелата со подвидови на приходи е празна!!" is shown (titled "Грешка!!!") and
//   rows and combo are emptied, so that no sub-type is chosen. Otherwise the combo gets one item
//   per sub-type (kEntryForm: code, hyphen, description; kFilterDialog: a blank item first,
//   then trimmed code, "-", trimmed description) and its first item is chosen, which runs the
//   combo's change event (the entry form recalculates from the gross).
// A position that names no income type empties the sub-types as a blank item does; so does a
// query that fails (its error shown), so that no sub-type of another income type stays chosen.
void CHANGETIPOVIPRIHODI(int position, const std::string& window, const std::string& subtypeCombo,
                         int mode, IncomeTypeRows& rows);

}  // namespace payments
