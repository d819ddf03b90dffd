// The child of the crash test: imports a worker table into a database file, as the window's
// confirm does after the question, and ends with 0 when the import was committed.
//
//   import_crash_child <database> <worker table> <index file> <today YYYYMMDD>
#include "common/today.h"
#include "data/db.h"
#include "import/payrollimport.h"
#include "shell/base/catalogue.h"

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    shell::FILLCATALOGUE("MK", "1.0");
    common::FixedToday today(argv[4]);
    data::DB = data::OpenDatabase(argv[1]);
    if (data::DB.empty() || !data::MISCSQL1(data::DB, "PRAGMA foreign_keys = ON;")) return 2;
    const bool ok = payroll::importWorkers({.tablePath = argv[2],
                                            .indexPath = argv[3],
                                            .payerAccountID = "2",
                                            .gross = 1000,
                                            .tax = 100,
                                            .net = 900});
    return ok ? 0 : 1;
}
