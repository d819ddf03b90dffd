// The about window: what it shows, which address each link hands to the desktop, its links by
// the keyboard, its resize.
#include "shellfixture.h"

#include "shell/about.h"
#include "shell/startup.h"

namespace {

TEST(AboutLinks, WebAddressesOpenAsTheyStandAnyOtherAsMail) {
    struct Case {
        const char* address;
        const char* target;
    } cases[] = {
        {"http://www.vimarel.mk", "http://www.vimarel.mk"},
        {"HTTP://WWW.VIMAREL.MK", "HTTP://WWW.VIMAREL.MK"},
        {"hTtP://x", "hTtP://x"},
        {"https://www.vimarel.mk", "https://www.vimarel.mk"},
        {"HTTPS://x.mk/a?b=c", "HTTPS://x.mk/a?b=c"},
        {"info@vimarel.mk", "mailto:info@vimarel.mk"},
        {"http:/x", "mailto:http:/x"},
        {"httpx://x", "mailto:httpx://x"},
        {" http://x", "mailto: http://x"},
        {"ftp://x", "mailto:ftp://x"},
        {"http", "mailto:http"},
        {"", "mailto:"},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::linkTarget(c.address), c.target) << c.address;
    EXPECT_EQ(shell::linkTarget(std::string(shell::CWEBLINK)), shell::CWEBLINK);  // a web address
    EXPECT_EQ(shell::CWEBLINK.substr(0, 8), "https://");
}

class About : public shelltest::ShellTest {
protected:
    // Each test gets a fresh database, settings for MK and version 1.1, which gives the label
    // "верзија: 1.1", and a scripted login with one empty name and password.
    void SetUp() override {
        ShellTest::SetUp();
        createDatabase();
        writeSettings("", "MK", "1.1");
        scriptLogin({{"", ""}});
    }
};

TEST_F(About, ShowsNameVersionAndLinksThatOpenThroughTheDesktop) {
    // Two handlers are registered for frmZaProgramata, one for each opening in the script; the
    // second closes the window by its close box.
    ui::headless::screen().onActivate("frmZaProgramata", [](ui::Window& w) {
        // The window is modal: the menu beneath it cannot open a second one.
        ui::user::menu(ui::window("frmMain"), "CMENUZAPROGRAMATA");
        EXPECT_EQ(w.title(), "За програмата Vimarel");
        EXPECT_EQ(w.kind(), ui::WindowKind::Modal);
        EXPECT_TRUE(w.spec().sizable);
        EXPECT_EQ(w.width(), 500);
        EXPECT_EQ(w.height(), 200);
        EXPECT_EQ(w["lblZaProgramataPrograma"].caption, "Програма Vimarel верзија: 1.1");
        EXPECT_EQ(w["lblZaProgramataWebLink"].caption, "Web:");
        EXPECT_EQ(w["lblZaProgramataEMail"].caption, "e-mail:");
        EXPECT_EQ(w["hplZaProgramataWebLink"].kind(), ui::ControlKind::Hyperlink);
        EXPECT_EQ(w["hplZaProgramataWebLink"].caption, "https://www.vimarel.mk");
        EXPECT_EQ(w["hplZaProgramataEMail"].caption, "info@vimarel.mk");
        EXPECT_EQ(w["hplZaProgramataWebLink"].rect, (ui::Rect{150, 50, 400, 20}));
        EXPECT_EQ(w["hplZaProgramataEMail"].rect, (ui::Rect{150, 70, 200, 20}));
        EXPECT_EQ(w["btnOK"].rect, (ui::Rect{210, 105, 100, 25}));
        EXPECT_EQ(w["btnOK"].caption, "&OK");
        EXPECT_EQ(w["btnOK"].picture, "img16OK");
        // Each link click hands its address to the desktop, where screen().opened() records it:
        // the web address as it stands, the mail address behind "mailto:".
        ui::user::click(w["hplZaProgramataWebLink"]);
        ui::user::click(w["hplZaProgramataEMail"]);
        // OK closes the modal window, so the menu call in the main script returns.
        ui::user::click(w["btnOK"]);
    });
    // Closed by its close box, the menu opens it afresh.
    ui::headless::screen().onActivate("frmZaProgramata",
                                      [](ui::Window& w) { ui::user::closeBox(w); });
    scriptMain([](ui::Window& main) {
        ui::user::menu(main, "CMENUZAPROGRAMATA");
        // Once the menu call returns, the modal window is no longer defined.
        EXPECT_FALSE(ui::isWindowDefined("frmZaProgramata"));
        ui::user::menu(main, "CMENUZAPROGRAMATA");
        // Closing the about window by its close box must not end the program.
        EXPECT_FALSE(ui::ended());
    });
    runMain();
    EXPECT_EQ(ui::headless::screen().opened(),
              (std::vector<std::string>{"https://www.vimarel.mk", "mailto:info@vimarel.mk"}));
    EXPECT_TRUE(boxes().empty());
}

// By the keyboard alone: the window opens on "&OK"; Tab reaches each link in turn, and Enter on
// a link opens its address; Tab comes round to "&OK", and Enter closes the window.
TEST_F(About, TabReachesEachLinkAndEnterOpensIt) {
    ui::headless::screen().onActivate("frmZaProgramata", [](ui::Window& w) {
        // The window opens with the focus on OK.
        EXPECT_EQ(w.focus(), &w["btnOK"]);
        for (const char* link : {"hplZaProgramataWebLink", "hplZaProgramataEMail"}) {
            ui::user::pressKey(w, ui::kKeyTab);
            ASSERT_EQ(w.focus(), &w[link]);
            ui::user::pressKey(w, ui::kKeyEnter);
            // After Enter the focus stays on the link, so the next Tab moves on to the following
            // link.
            EXPECT_EQ(w.focus(), &w[link]);
        }
        // The tab order wraps from the mail link back to OK.
        ui::user::pressKey(w, ui::kKeyTab);
        ASSERT_EQ(w.focus(), &w["btnOK"]);
        ui::user::pressKey(w, ui::kKeyEnter);
    });
    scriptMain([](ui::Window& main) {
        ui::user::menu(main, "CMENUZAPROGRAMATA");
        EXPECT_FALSE(ui::isWindowDefined("frmZaProgramata"));
    });
    runMain();
    EXPECT_EQ(ui::headless::screen().opened(),
              (std::vector<std::string>{"https://www.vimarel.mk", "mailto:info@vimarel.mk"}));
}

TEST_F(About, ResizeKeepsOkCentredNearTheBottomAndTheRestInPlace) {
    ui::headless::screen().onActivate("frmZaProgramata", [](ui::Window& w) {
        // All cases fit OK's left edge at (width − 100) / 2, rounded down, and its top at height −
        // 95: 501×300 gives 200 and 205, 300×150 gives 100 and 55.
        struct Case {
            int width, height;
            ui::Rect ok;
        } cases[] = {{800, 600, {350, 505, 100, 25}},
                     {501, 300, {200, 205, 100, 25}},
                     {300, 150, {100, 55, 100, 25}}};
        for (const Case& c : cases) {
            // The last case shrinks the window below its opening size of 500×200.
            ui::user::resize(w, c.width, c.height);
            EXPECT_EQ(w["btnOK"].rect, c.ok) << c.width << "x" << c.height;
            EXPECT_EQ(w["hplZaProgramataWebLink"].rect, (ui::Rect{150, 50, 400, 20}));
            EXPECT_EQ(w["lblZaProgramataPrograma"].rect, (ui::Rect{30, 20, 300, 20}));
        }
        ui::user::click(w["btnOK"]);
    });
    // The main script opens the about window once; its handler closes it with OK.
    scriptMain([](ui::Window& main) { ui::user::menu(main, "CMENUZAPROGRAMATA"); });
    runMain();
}

}  // namespace
