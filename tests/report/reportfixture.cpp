// The report tests' steps.
#include "reportfixture.h"

#include "report/izvestaj.h"

namespace reporttest {

// Reads the count box first, then the sum box. A blank box gives -1, so a box that was never
// filled differs from one showing 0.
std::vector<long long> ReportTest::totals() {
    std::vector<long long> out;
    for (const char* box : {"txtVkupnoVir", "txtVkupenIznos"}) {
        const ui::Control& c = report()[box];
        out.push_back(c.numberBlank ? -1 : c.number);
    }
    return out;
}

void ReportTest::filter(std::function<void(ui::Window&)> fill) {
    // The script is registered before IZVESTAJFILTER opens the dialog, so it is in place when the
    // dialog shows.
    scriptDialog("frmIzvestajFilter", std::move(fill));
    report::IZVESTAJFILTER();
}

void from(ui::Window& dlg, const std::string& ddmmyyyy) {
    ui::user::typeDate(dlg["txtIzvestajDatumNaPlacanje1"], ddmmyyyy);
}

void to(ui::Window& dlg, const std::string& ddmmyyyy) {
    ui::user::typeDate(dlg["txtIzvestajDatumNaPlacanje2"], ddmmyyyy);
}

void choose(ui::Window& dlg, const std::string& combo, int item) {
    ui::user::choose(dlg[combo], item);
}

void paid(ui::Window& dlg, int choice) { ui::user::choose(dlg["rgIzvestajPlateni"], choice); }

}  // namespace reporttest
