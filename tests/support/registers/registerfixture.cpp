// The shared fixture of the register tests.
#include "registerfixture.h"

#include "schemacheck.h"
#include "shell/base/catalogue.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

namespace registertest {

// Runs the database fixture's setup first, so data::DB is open before the catalogue is filled. It
// then resets the toolkit and clears the headless screen, so no window or scripted handler from an
// earlier case is left, and turns any window the test did not script into a failure.
void RegisterTest::SetUp() {
    DbTest::SetUp();
    shell::FILLCATALOGUE("MK", "1.0");
    ui::resetToolkit();
    ui::headless::screen().clear();
    ui::headless::screen().onUnexpected = [](const std::string& w) { ADD_FAILURE() << w; };
}

// Pending handlers are counted before resetToolkit, since the reset would drop them. The database
// closes last, after every window is gone.
void RegisterTest::TearDown() {
    EXPECT_EQ(ui::headless::screen().pendingHandlers(), 0u) << "scripted dialogs never opened";
    ui::resetToolkit();
    DbTest::TearDown();
}

void RegisterTest::createTables() { testsupport::createAllTables(data::DB); }

void RegisterTest::reopenDatabase() {
    data::DB.close();
    data::DB = data::OpenDatabase(dbPath_);
    ASSERT_FALSE(data::DB.empty()) << dbPath_;
    exec("PRAGMA foreign_keys = ON;");
}

// The toolkit is reset before the close, so no window is left from the old connection. The file is
// removed so that createDatabaseFile starts from nothing.
void RegisterTest::newDatabaseWithTables() {
    ui::resetToolkit();
    data::DB.close();
    std::filesystem::remove(dbPath_);
    testsupport::createDatabaseFile(dbPath_);
    reopenDatabase();
    createTables();
}

// After cmdConfirm, released() tells whether the dialog closed; a refused save leaves it open.
// Whether then was given decides which of the two outcomes is the failure.
void RegisterTest::scriptDialog(const std::string& dialog, std::function<void(ui::Window&)> fill,
                                std::function<void(ui::Window&)> then) {
    ui::headless::screen().onActivate(dialog, [dialog, fill, then](ui::Window& w) {
        if (fill) fill(w);
        ui::user::click(w["cmdConfirm"]);
        if (w.released()) {
            if (then) ADD_FAILURE() << dialog << " closed, but the save should have been refused";
            return;
        }
        if (then) {
            then(w);
        } else {
            ADD_FAILURE() << dialog << " stayed open after cmdConfirm";
            // Cancelling closes the dialog, so the modal activation returns instead of leaving the
            // test waiting on an open window.
            ui::user::click(w["cmdCancel"]);
        }
    });
}

void RegisterTest::peekDialog(const std::string& dialog, std::function<void(ui::Window&)> look) {
    ui::headless::screen().onActivate(dialog, [look](ui::Window& w) {
        look(w);
        ui::user::click(w["cmdCancel"]);
    });
}

std::vector<std::string> RegisterTest::boxTexts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes()) out.push_back(b.text);
    return out;
}

int RegisterTest::totalChanges() const { return sqlite3_total_changes(data::DB.handle()); }

std::vector<std::string> RegisterTest::schema() {
    std::vector<std::string> out;
    for (const auto& r : query("SELECT type, name, sql FROM sqlite_master"))
        out.push_back(r[0] + " " + r[1] + " " + r[2]);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> RegisterTest::column(const std::string& window, const std::string& grid,
                                              int col) {
    std::vector<std::string> out;
    ui::Control& g = ui::ctl(window, grid);
    // Rows run from 1 through rowCount inclusive, so an empty grid gives an empty vector.
    for (int r = 1; r <= g.rowCount(); ++r) out.push_back(g.cell(r, col));
    return out;
}

void typeInto(ui::Window& dialog, const std::string& box, const std::string& text) {
    ui::user::setText(dialog[box], text);
}

}  // namespace registertest
