// The process the crash test kills: it opens the filing window on a database, selects every
// listed item, writes the XML file to the given path and marks the items, answering Yes to
// both questions, as a user would.
//
//   filing_crash_child <database> <database folder> <file>
#include "common/today.h"
#include "data/db.h"
#include "filing/vpregled.h"
#include "shell/base/catalogue.h"
#include "shell/base/session.h"
#include "ui/headless.h"
#include "ui/toolkit.h"

#include <numeric>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    shell::FILLCATALOGUE("MK", "1.0");
    shell::CFOLDERNAINSTALACIJABAZA = argv[2];
    common::FixedToday today("20240315");
    data::DB = data::OpenDatabase(argv[1]);
    if (data::DB.empty() || !data::MISCSQL1(data::DB, "PRAGMA foreign_keys = ON;")) return 3;
    filing::VPREGLED();
    ui::Window* w = ui::findWindow("frmVPregled");
    if (!w) return 4;
    ui::Control& grid = (*w)["grdVPregled"];
    std::vector<int> all(static_cast<std::size_t>(grid.rowCount()));
    std::iota(all.begin(), all.end(), 1);
    ui::user::select(grid, all);
    ui::headless::boxes().answerNext(true);
    ui::headless::screen().answerSaveFile(argv[3]);
    ui::headless::boxes().answerNext(true);
    ui::user::click((*w)["btnConfirm"]);
    // The window closes after a marking that ran; a box other than the three expected (the
    // question, the success, the second question) means that something failed.
    return !ui::findWindow("frmVPregled") && ui::headless::boxes().shown().size() == 3 ? 0 : 5;
}
