// The import window opened from the main window's menu.
#include "importfixture.h"

#include "shell/mainwindow.h"

namespace {

class ImportMenu : public importtest::ImportTest {};

TEST_F(ImportMenu, TheItemOpensTheWindowOnce) {
    ui::headless::screen().onActivate("frmLogon",
                                      [](ui::Window& d) { ui::user::click(d["btnOK"]); });
    // Runs once the main window activates, after the logon handler above has answered OK.
    ui::headless::screen().onActivate("frmMain", [&](ui::Window& main) {
        const std::string item(shell::kMenuPrefrlanje);
        ASSERT_TRUE(main.findMenuItem(item)->enabled);
        ui::user::menu(main, item);
        ASSERT_TRUE(ui::isWindowDefined("frmPrefrlanje"));
        // A text typed before the second menu choice must survive it, so the same window is
        // brought back, not rebuilt.
        ui::user::setText(ui::ctl("frmPrefrlanje", "txtFolder"), "друго");
        ui::user::menu(main, item);
        EXPECT_EQ(ui::ctl("frmPrefrlanje", "txtFolder").text, "друго");
        // The import window appears once among the shown windows.
        EXPECT_EQ(ui::headless::screen().shownWindows(),
                  (std::vector<std::string>{"frmMain", "frmLogon", "frmPrefrlanje"}));
    });
    ui::activate(shell::MAINWINDOW());
    // No box is expected during logon, menu choices or reopening.
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
