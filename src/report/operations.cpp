// Paid to unpaid and copy as new: the same steps around one statement per selected row.
#include "report/operations.h"

#include "data/db.h"
#include "report/izvestaj.h"
#include "shell/base/catalogue.h"
#include "shell/base/errorbox.h"
#include "shell/base/payments.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

#include <functional>

namespace report {

using shell::TXT;

namespace {

// One selected row's statement; false when it failed (its error shown) or changed no row.
using RowStatement = std::function<bool(const gridtoolbar::DisplayRows& rows, std::size_t row)>;

struct Operation {
    const char* question;  // the question's first line
    const char* success;   // the success box's text
    RowStatement statement;
};

// True when the statement changed exactly one row: an item that another window deleted
// meanwhile changes none and must not count as done.
bool changedOneRow(std::string_view statement, const data::Binds& binds) {
    const data::ChangeCount n = data::MISCSQL1COUNT(data::DB, statement, binds);
    return n && *n == 1;
}

std::string cell(const gridtoolbar::DisplayRows& rows, std::size_t row, int column) {
    return std::string(rows.cell(row, static_cast<std::size_t>(column - 1)));
}

bool toUnpaid(const gridtoolbar::DisplayRows& rows, std::size_t row) {
    return changedOneRow(
        "UPDATE Transakcii SET DatumPeriodOd = ?, DatumPeriodDo = ?, DatumNaPlacanje = ? WHERE "
        "ID = ?",
        {"", "", "", cell(rows, row, shell::col::ID)});
}

// The copy takes what the row shows: the amounts as their whole numbers (so that they are
// stored as integers), the decision date back as YYYYMMDD or 8 blanks, an empty sub-type as
// NULL, as an item without sub-type holds it. It is added only while the original is there.
bool copyAsNew(const gridtoolbar::DisplayRows& rows, std::size_t row) {
    data::Binds binds = {"", "", ""};
    for (int c = shell::col::IznosAvans; c <= shell::col::IznosDDV; ++c)
        binds.push_back(std::to_string(shell::amountValue(rows.cell(row, c - 1))));
    binds.push_back(cell(rows, row, shell::col::BrojResenieDo));
    binds.push_back(
        shell::storedDate(rows.cell(row, shell::col::DatumResenieDo - 1)).value_or("        "));
    binds.push_back(cell(rows, row, shell::col::Komentar));
    // The six IDs of the item, from its payer account to its payment type.
    for (int c = shell::col::IsplakjaciZiroSmetkiID; c <= shell::col::TipoviPlacanjaID; ++c)
        binds.push_back(cell(rows, row, c));
    binds.push_back(cell(rows, row, shell::col::ID));
    return changedOneRow(
        "INSERT INTO Transakcii (DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, IznosAvans, "
        "IznosBruto, IznosOdbitoci, IznosDanok, IznosNeto, IznosDDV, BrojResenieDo, "
        "DatumResenieDo, Komentar, IsplakjaciZiroSmetkiID, PrimaciZiroSmetkiID, TipoviPrihodiID, "
        "PotprihodiID, TipoviKalkulaciiID, TipoviPlacanjaID) SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, NULLIF(?, ''), ?, ? WHERE EXISTS (SELECT 1 FROM Transakcii WHERE ID = "
        "?)",
        binds);
}

void run(const std::string& window, const std::string& grid, const Operation& op) {
    ui::Window* w = ui::findWindow(window);
    if (!w || !w->hasState()) return;
    IzvestajState& st = w->state<IzvestajState>();
    if (st.MPLATENI != kPaid) {
        shell::errorBox("CPORSAMOPLATENI");
        return;
    }
    const std::vector<int> selected = (*w)[grid].selection;
    if (selected.empty()) {
        shell::errorBox("CPORNITUEDENREDSELEKTIRAN");
        return;
    }
    // The totals of the selection, into the window's boxes and the question.
    ONSELECTGRIDIZVESTAJ(window, grid);
    const long long count = (*w)["txtVkupnoVir"].number;
    const long long sum = (*w)["txtVkupenIznos"].number;
    // The selected rows as shown: ADATA in display order is the grid's order.
    const gridtoolbar::DisplayRows& rows = st.grid->ADATA;

    if (!ui::MSGYESNO(shell::totalsQuestion(TXT(op.question), count, sum), "")) return;

    {
        data::Transaction transaction(data::DB);
        if (transaction.begun()) {
            bool done = true;
            for (int r : selected) {
                if (!op.statement(rows, static_cast<std::size_t>(r - 1))) {
                    done = false;
                    break;
                }
            }
            // A commit the database refused leaves the transaction open: it is rolled back
            // like a failed row, and nothing is reported as done.
            if (done) done = transaction.commit("END TRANSACTION");
            if (done) {
                ui::MSGINFO(TXT(op.success), TXT("CPORUSPEH"));
            } else {
                transaction.rollback();
                shell::errorBox("CPORPROBLEMIPRIUPDATE");
            }
        }
    }
    ui::release(window);
}

}  // namespace

void PLATENIVONEPLATENI(const std::string& window, const std::string& grid) {
    run(window, grid, {"CPORPLATENINEPLATENI", "CPORUSPEHPLATENINEPLATENI", toUnpaid});
}

void PLATENIVONOVI(const std::string& window, const std::string& grid) {
    run(window, grid, {"CPORPLATENIVONOVI", "CPORUSPEHPLATENIVONOVI", copyAsNew});
}

}  // namespace report
