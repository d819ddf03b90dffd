// What the report tests share: the payment tests' database, the report window and its grid,
// and the filter dialog filled and confirmed as a user does it.
#pragma once

#include "paymentfixture.h"

#include <functional>
#include <string>
#include <vector>

namespace reporttest {

class ReportTest : public paymenttest::PaymentsTest {
protected:
    ui::Window& report() { return ui::window("frmIzvestaj"); }
    ui::Control& grid() { return report()["grdIzvestaj"]; }
    // The item IDs the grid lists, top to bottom.
    std::vector<std::string> listed() { return column("frmIzvestaj", "grdIzvestaj", 1); }
    // The two totals boxes: count and sum; -1 for a box that shows nothing.
    std::vector<long long> totals();
    // Opens the filter dialog, lets fill choose and type in it, then confirms it.
    void filter(std::function<void(ui::Window&)> fill);
};

// The filter dialog's steps: a date typed as dd.mm.yyyy into the from or to box, a combo's
// item, the paid choice (1 Платени, 2 Неплатени, 3 Сите).
void from(ui::Window& dlg, const std::string& ddmmyyyy);
void to(ui::Window& dlg, const std::string& ddmmyyyy);
void choose(ui::Window& dlg, const std::string& combo, int item);
void paid(ui::Window& dlg, int choice);

}  // namespace reporttest
