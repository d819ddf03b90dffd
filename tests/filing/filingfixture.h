// What the filing tests share: the payment tests' database (payers, accounts, recipients, code
// lists), today fixed, the database folder in the test's folder, the filing window and its
// steps, the file read back and the loads of the list counted.
#pragma once

#include "paymentfixture.h"

#include "common/today.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace filingtest {

// Today in every filing test.
inline constexpr const char* kToday = "20240315";

class FilingTest : public paymenttest::PaymentsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ui::Window& win() { return ui::window("frmVPregled"); }
    ui::Control& grid() { return win()["grdVPregled"]; }
    ui::Control& payerCombo() { return win()["cbVPregledIsplakjaci"]; }
    ui::Control& accountCombo() { return win()["cbVPregledIsplakjaciZiroSmetki"]; }
    bool open() const { return ui::isWindowDefined("frmVPregled"); }
    // The grid's column (1-based), top to bottom.
    std::vector<std::string> gridColumn(int col) {
        return column("frmVPregled", "grdVPregled", col);
    }

    // Sets the three date pickers (dd.mm.yyyy) and the calculation type's item.
    void setDates(const std::string& from, const std::string& to, const std::string& payment);
    // Export of the selected rows with the answers given to the two questions and the file
    // chosen (nothing: the dialog cancelled). An answer that is not asked stays unused and
    // fails the test.
    void exportTo(std::optional<std::string> file, bool first = true,
                  std::optional<bool> second = true);

    // The XML folder and a file in it.
    std::string xmlDir() const;
    std::string xmlPath(const std::string& name) const { return xmlDir() + "/" + name; }

    // The payment dates, periods and calculation types of the items: ID, DatumNaPlacanje,
    // DatumPeriodOd, DatumPeriodDo, TipoviKalkulaciiID.
    data::Rows marks();
    // How many times the list's query ran while work ran.
    int loadsDuring(const std::function<void()>& work);

    std::unique_ptr<common::FixedToday> today_;
};

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace filingtest
