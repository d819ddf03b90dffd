// What the tests of the start-up, the main window, the login and the about window share: a
// working folder with a settings file and a database file, users stored as the users register
// stores them, scripted login dialogs, and a run of MAIN on the headless front.
#pragma once

#include "data/db.h"
#include "testsupport.h"
#include "ui/headless.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {

// One try in the login dialog: what is typed into the two boxes before "&Потврди".
struct Attempt {
    std::string name;
    std::string password;
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string folder() const { return dir_.path().string(); }
    std::string dbPath() const { return dir_.file("Vimarel.db"); }

    // Writes Vimarel.mem into the working folder; the database folder defaults to it.
    void writeSettings(const std::string& databaseFolder = "", const std::string& cjazik = "MK",
                       const std::string& cverzija = "1.1");
    // Creates a database file in the working folder that holds one of the program's tables
    // (the municipalities), as every database the installer builds does; the start-up refuses
    // a file without any. The login and the parameters load create their own tables in it.
    void createDatabase();
    // Runs statements on the database file through a connection of its own, failing the test
    // when one fails.
    void execOnFile(const std::vector<std::string>& statements);
    // Stores a user as the users register does (salted hash; a low cost keeps the tests fast).
    void addUser(const std::string& name, const std::string& password, const std::string& opis);
    // Stores a user whose Password column holds the given text as it stands.
    void addRawUser(const std::string& name, const std::string& storedPassword);

    // Scripts the next login dialog: types each attempt and presses "&Потврди" until the
    // dialog is gone or the program ended; then, when still open, runs finish (by default it
    // fails the test, as the dialog should have closed).
    void scriptLogin(std::vector<Attempt> attempts,
                     std::function<void(ui::Window&)> finish = nullptr);
    // Scripts the main window's loop.
    void scriptMain(std::function<void(ui::Window&)> loop);

    int runMain();

    const std::vector<ui::headless::BoxRecord>& boxes() const;
    // The texts of the boxes shown, in order.
    std::vector<std::string> boxTexts() const;

    testsupport::TempDir dir_;
};

}  // namespace shelltest
