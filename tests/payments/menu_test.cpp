// The payments list opened from the main window's menu.
#include "paymentfixture.h"

#include "shell/mainwindow.h"

namespace {

class PaymentsMenu : public paymenttest::PaymentsTest {};

// The logon handler confirms with OK, and the main window's handler does the checks; both are
// registered before the main window is activated at the end. Choosing the item a second time must
// neither change totalChanges() nor open a second list, since the shown windows hold each name
// once.
TEST_F(PaymentsMenu, TheItemOpensTheListOnce) {
    ui::headless::screen().onActivate("frmLogon",
                                      [](ui::Window& d) { ui::user::click(d["btnOK"]); });
    ui::headless::screen().onActivate("frmMain", [&](ui::Window& main) {
        EXPECT_TRUE(main.findMenuItem("CMENUSTAVKIZAPLAKJANJE")->enabled);
        ui::user::menu(main, "CMENUSTAVKIZAPLAKJANJE");
        ASSERT_TRUE(ui::isWindowDefined("frmTransakcii"));
        EXPECT_EQ(ui::window("frmTransakcii").title(), "Ставки за плаќање");
        const int changes = totalChanges();
        ui::user::menu(main, "CMENUSTAVKIZAPLAKJANJE");
        EXPECT_EQ(totalChanges(), changes);
        EXPECT_EQ(ui::headless::screen().shownWindows(),
                  (std::vector<std::string>{"frmMain", "frmLogon", "frmTransakcii"}));
    });
    ui::activate(shell::MAINWINDOW());
}

}  // namespace
