// What the installer's tests share: a temporary folder with the installer's working folder (the
// two SQL scripts of the source tree and a program file Vimarel), a home folder for the desktop,
// a run of MAIN on the headless front with a script for its window, and a picture of every file
// under the temporary folder to tell what a run wrote.
#pragma once

#include "setup/setupwindow.h"
#include "testsupport.h"
#include "ui/headless.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace setuptest {

// The bytes of the program file put into the working folder.
inline const std::string kProgramBytes = "#!/bin/sh\necho Vimarel\n";

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return dir_.file(name); }
    std::string kit() const { return path("kit"); }
    std::string home() const { return path("home"); }
    std::string desktopEntry() const { return home() + "/Desktop/Vimarel.desktop"; }
    // The folder that the window offers by default: the home's Vimarel.
    std::string defaultFolder() const { return home() + "/Vimarel"; }

    // Where the installer runs: the kit as working folder, the home with no user-dirs file, a
    // data root that does not exist, then the home.
    setup::SetupPlace place_;

    // Runs MAIN with the script for its window; gives MAIN's exit code.
    int runSetup(std::function<void(ui::Window&)> script);
    // Types both folders and confirms.
    int install(const std::string& folder, const std::string& databaseFolder);

    // Writes a file (made with its folder's parents).
    void put(const std::string& file, const std::string& text);
    static std::string contents(const std::string& file);

    // Every entry under the temporary folder: file contents, "<folder>" or "<link>".
    std::map<std::string, std::string> tree() const;

    const std::vector<ui::headless::BoxRecord>& boxes() const;

    testsupport::TempDir dir_;
};

// The failures of a database file against the program's schema (empty: it has the schema).
std::vector<std::string> schemaFailures(const std::string& databaseFile);

}  // namespace setuptest
