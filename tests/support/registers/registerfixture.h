// What the register tests share: a fresh database with the catalogue filled, the headless
// screen reset for each case, every table of the program when a test wants them, a restart of
// the connection, scripted add/edit dialogs, and a look at the database's change counter and
// schema to prove that something ran nothing.
#pragma once

#include "testsupport.h"
#include "ui/headless.h"
#include "ui/toolkit.h"

#include <functional>
#include <string>
#include <vector>

namespace registertest {

class RegisterTest : public testsupport::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates every table of the program, as the installer's database holds them.
    void createTables();
    // Closes the database file and opens it again with foreign keys on, as a new start of the
    // program does.
    void reopenDatabase();
    // Replaces the database file with a new one holding every table and nothing else, opened
    // as reopenDatabase opens it, with no window left from before.
    void newDatabaseWithTables();

    // Scripts the next activation of the modal dialog: fill types and chooses, then cmdConfirm
    // is clicked. Without then, the dialog must close (the test fails and cancels otherwise);
    // with then, the save must be refused: the dialog must stay open, and then runs on it.
    void scriptDialog(const std::string& dialog, std::function<void(ui::Window&)> fill,
                      std::function<void(ui::Window&)> then = nullptr);
    // Scripts the next activation of the dialog: what it shows is handed to look, then it is
    // cancelled.
    void peekDialog(const std::string& dialog, std::function<void(ui::Window&)> look);

    // The boxes' texts, in order.
    std::vector<std::string> boxTexts() const;
    // sqlite3_total_changes of the connection: rows changed since it was opened.
    int totalChanges() const;
    // Every "type name sql" line of sqlite_master, sorted.
    std::vector<std::string> schema();
    // The list window's grid column (1-based), top to bottom.
    std::vector<std::string> column(const std::string& window, const std::string& grid, int col);
};

// A dialog handler's step that types a text into a box as a user would.
void typeInto(ui::Window& dialog, const std::string& box, const std::string& text);

}  // namespace registertest
