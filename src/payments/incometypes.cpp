// The refill of a sub-type combo from the income type chosen beside it.
#include "payments/incometypes.h"

#include "common/combo.h"
#include "shell/base/errorbox.h"
#include "ui/toolkit.h"

namespace payments {

namespace {

// No sub-type rows, and a combo without items whose choice is none. No change event runs:
// there is nothing to calculate with.
void emptySubtypes(ui::Control& combo, IncomeTypeRows& rows) {
    rows.APPREC2.clear();
    rows.APPREC1.clear();
    combo.setItems({});  // with no item the choice is none
}

}  // namespace

void CHANGETIPOVIPRIHODI(int position, const std::string& window, const std::string& subtypeCombo,
                         int mode, IncomeTypeRows& rows) {
    ui::Control& combo = ui::ctl(window, subtypeCombo);
    const int row = position - mode;
    if (row < 1 || row > static_cast<int>(rows.ATPREC2.size())) {
        emptySubtypes(combo, rows);
        return;
    }
    auto found = data::SQL(data::DB, kSubtypesQuery,
                           {rows.ATPREC2[static_cast<std::size_t>(row - 1)].at(0)});
    if (!found) {
        // The error has been shown. The sub-types of the type chosen before must not stay on
        // offer beside this one: with none, a save is refused until a type is chosen again.
        emptySubtypes(combo, rows);
        return;
    }
    if (found->empty()) {
        shell::errorBox("CPORPRAZNAPOTPRIHODI");
        emptySubtypes(combo, rows);
        return;
    }
    rows.APPREC2 = std::move(*found);
    if (mode == kFilterDialog)
        rows.APPREC1 = common::blankFirstItems(rows.APPREC2);
    else
        common::NAPUNINIZIZAKOMBO(rows.APPREC1, rows.APPREC2, "", true);
    combo.setItems(rows.APPREC1);
    combo.setValue(1);  // runs the combo's change event
}

}  // namespace payments
