// The filing window opened from the main window's menu.
#include "filingfixture.h"

#include "shell/mainwindow.h"

namespace {

class FilingMenu : public filingtest::FilingTest {};

// The logon dialog is answered OK, then the main window's handler opens the filing item twice.
// shownWindows still lists a single frmVPregled, so the second menu click opens no second window.
TEST_F(FilingMenu, TheItemOpensTheWindowOnce) {
    addItem();
    ui::headless::screen().onActivate("frmLogon",
                                      [](ui::Window& d) { ui::user::click(d["btnOK"]); });
    ui::headless::screen().onActivate("frmMain", [&](ui::Window& main) {
        EXPECT_TRUE(main.findMenuItem("CMENUKREIRAJFAJL")->enabled);
        ui::user::menu(main, "CMENUKREIRAJFAJL");
        ASSERT_TRUE(open());
        EXPECT_EQ(win().title(), "Креирање на xml фајл");
        EXPECT_EQ(grid().rowCount(), 1);
        ui::user::menu(main, "CMENUKREIRAJFAJL");
        EXPECT_EQ(ui::headless::screen().shownWindows(),
                  (std::vector<std::string>{"frmMain", "frmLogon", "frmVPregled"}));
    });
    // Activating the main window is what sets off the logon and main handlers above.
    ui::activate(shell::MAINWINDOW());
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
