/*
 * Builds the world of each installer test and drives the installer in it. SetUp resets the toolkit
 * and the headless screen, fills the working folder kit with the two SQL scripts and an executable
 * program file, makes the home, and points place_ at them. runSetup and install then run MAIN with
 * a script for its window, while tree and contents record what a run wrote. TearDown fails a test
 * whose scripted window never appeared, then resets the toolkit and screen for the next test.
 */
#include "setupfixture.h"

#include "data/db.h"
#include "schemacheck.h"
#include "sqlitetool.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace setuptest {

namespace fs = std::filesystem;

void SetupTest::SetUp() {
    ui::resetToolkit();
    ui::headless::screen().clear();
    ui::headless::boxes().clear();
    testsupport::installUnexpectedBoxHook();
    // Anything unexpected on the headless screen becomes a test failure instead of passing
    // unnoticed.
    ui::headless::screen().onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };

    fs::create_directory(kit());
    for (const char* script : {"dbskripta.sql", "ocistitabele.sql"})
        fs::copy_file(testsupport::sqlScriptFolder() + "/" + script, kit() + "/" + script);
    put(kit() + "/Vimarel", kProgramBytes);
    // 0755 makes the program file executable, as a real program file would be.
    fs::permissions(kit() + "/Vimarel", fs::perms(0755));
    fs::create_directory(home());

    place_.workingFolder = kit();
    place_.home = home();
    place_.configHome = home() + "/.config";
    // The first root, "nema" under the temporary folder, does not exist, so a default folder has
    // to come from the second root, the home; each root ends in "/".
    place_.defaultRoots = {path("nema") + "/", home() + "/"};
}

void SetupTest::TearDown() {
    // A handler registered by onActivate that is still pending means the window its script waited
    // for never showed.
    EXPECT_EQ(ui::headless::screen().pendingHandlers(), 0u) << "a scripted window did not show";
    ui::resetToolkit();
    ui::headless::screen().clear();
    ui::headless::boxes().clear();
}

int SetupTest::runSetup(std::function<void(ui::Window&)> script) {
    // The toolkit is reset first so that windows from an earlier run in the same test are gone;
    // the script runs when frmMain activates, inside MAIN.
    ui::resetToolkit();
    ui::headless::screen().onActivate("frmMain", std::move(script));
    return setup::MAIN(place_);
}

int SetupTest::install(const std::string& folder, const std::string& databaseFolder) {
    // Capturing folder and databaseFolder by reference holds because MAIN runs the script before
    // runSetup returns.
    return runSetup([&](ui::Window& w) {
        ui::user::setText(w["txtFolder"], folder);
        ui::user::setText(w["txtFolderBaza"], databaseFolder);
        ui::user::click(w["cmdConfirm"]);
    });
}

void SetupTest::put(const std::string& file, const std::string& text) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string SetupTest::contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> SetupTest::tree() const {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(dir_.path())) {
        const std::string name = fs::relative(e.path(), dir_.path()).string();
        // Links are tested first because is_directory follows a link, so a link to a folder would
        // otherwise be recorded as "<folder>".
        if (e.is_symlink())
            entries[name] = "<link>";
        else if (e.is_directory())
            entries[name] = "<folder>";
        else
            entries[name] = contents(e.path().string());
    }
    return entries;
}

const std::vector<ui::headless::BoxRecord>& SetupTest::boxes() const {
    return ui::headless::boxes().shown();
}

std::vector<std::string> schemaFailures(const std::string& databaseFile) {
    // A missing file and a file that does not open each give one message; otherwise the list is
    // the schema comparison's, empty when the schema matches.
    if (!fs::is_regular_file(databaseFile)) return {databaseFile + " is not there"};
    data::Connection db = data::OpenDatabase(databaseFile);
    if (db.empty()) return {databaseFile + " does not open"};
    std::vector<std::string> failures = testsupport::schemaDifferences(db, true);
    db.close();
    return failures;
}

}  // namespace setuptest
