// An exception that escapes a handler: the event stops where it failed, one stop box tells the
// user, and the program goes on taking input.
#include "testsupport.h"
#include "ui/headless.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ui;

namespace {

// Fixture for the fault tests. It adds helpers that read the boxes the headless screen recorded
// and build the stop box a failed event should show, plus a log that handlers append to so a test
// can see which handlers ran and in what order.
class Faults : public testsupport::WindowTest {
protected:
    static const std::vector<headless::BoxRecord>& shown() { return headless::boxes().shown(); }
    // Builds the expected record as a Stop box with an empty title and whatever text
    // eventFailureText makes from the message, so the tests never fix that wording themselves.
    static headless::BoxRecord stop(const std::string& what) {
        return {BoxKind::Stop, "", eventFailureText(what)};
    }
    std::vector<std::string> log;
};

// One throwing action reused by every case; its message comes back in the expected stop box.
const Action fault = [] { throw std::runtime_error("vector::_M_range_check"); };

TEST_F(Faults, EveryKindOfUserActionShowsTheStopBoxAndTheProgramGoesOn) {
    Window& w = defineWindow(
        {.name = "frmList", .kind = WindowKind::Child, .title = "Листа", .rect = {0, 0, 600, 400}});
    Control& text = w.addTextBox("txtX", {0, 0, 100, 20});
    Control& combo = w.add(ControlKind::ComboBox, "cbX", {0, 30, 100, 20});
    combo.items = {"a", "b"};
    Control& grid = w.addGrid("grdX", {0, 60, 500, 200}, {"ID", "Име"}, {0, 100});
    Control& tab = w.add(ControlKind::Tab, "tabX", {0, 300, 300, 50});
    tab.items = {"1", "2"};
    Control& ok = w.addButton("btnOK", {0, 360, 80, 20}, "OK", "", [this] { log.push_back("ok"); });
    activate(w);
    // Added after activation, this gives the grid a row 1 for the select and doubleClick cases.
    grid.addRow({"1", "Ана"});

    struct Case {
        const char* what;
        std::function<void()> arm;  // makes the handler of the action fail
        std::function<void()> act;  // the user's action
    } cases[] = {
        {"click", [&] { ok.onClick = fault; }, [&] { user::click(ok); }},
        {"setText", [&] { text.onChange = fault; }, [&] { user::setText(text, "a"); }},
        {"type", [&] { text.onChange = fault; }, [&] { user::type(text, "ab"); }},
        {"focus",
         [&] {
             // The focus starts on the grid, so focusing the text box is a change and runs its
             // got-focus handler; the next case then moves the focus away again to reach the
             // lost-focus handler.
             w.setFocus(&grid);
             text.onGotFocus = fault;
         },
         [&] { user::focus(text); }},
        {"lost focus", [&] { text.onLostFocus = fault; }, [&] { user::focus(grid); }},
        {"choose", [&] { combo.onChange = fault; }, [&] { user::choose(combo, 2); }},
        {"select", [&] { grid.onSelectionChange = fault; }, [&] { user::select(grid, {1}); }},
        {"doubleClick", [&] { grid.onDblClick = fault; }, [&] { user::doubleClick(grid); }},
        {"headerClick",
         [&] {
             // One handler per column; a click on header 2 reaches the second entry.
             grid.onHeaderClick = {fault, fault};
         },
         [&] { user::headerClick(grid, 2); }},
        {"showPage", [&] { tab.onChange = fault; }, [&] { user::showPage(tab, 2); }},
        {"pressKey", [&] { w.bindKey(kKeyInsert, fault); }, [&] { user::pressKey(w, kKeyInsert); }},
        {"resize", [&] { w.onSize = fault; }, [&] { user::resize(w, 700, 500); }},
        {"closeBox", [&] { w.onCloseBox = fault; }, [&] { user::closeBox(w); }},
    };
    // All cases share one window, and the handlers armed by earlier cases stay armed; clearing the
    // boxes before each action makes the single-stop-box check cover that action alone.
    for (const Case& c : cases) {
        headless::boxes().clear();
        c.arm();
        // The fault must not leave the user's action: the toolkit catches it and shows the stop
        // box instead.
        EXPECT_NO_THROW(c.act()) << c.what;
        EXPECT_EQ(shown(), std::vector<headless::BoxRecord>{stop("vector::_M_range_check")})
            << c.what;
    }
    // The window whose close-box handler failed stays; everything still takes input.
    ASSERT_TRUE(isWindowDefined("frmList"));
    // Drops the last case's box, so the check below proves the working click shows none.
    headless::boxes().clear();
    // Replaces the failing handler that the click case armed.
    ok.onClick = [this] { log.push_back("ok"); };
    user::click(ok);
    EXPECT_EQ(log, std::vector<std::string>{"ok"});
    EXPECT_TRUE(shown().empty());
}

TEST_F(Faults, TheWholeEventStopsAtTheFaultAndItsWaitBoxGoes) {
    Window& w =
        defineWindow({.name = "frmList", .kind = WindowKind::Child, .rect = {0, 0, 600, 400}});
    Control& inner = w.addButton("btnInner", {0, 0, 80, 20}, "", "", [this] {
        log.push_back("inner");
        throw std::out_of_range("window frmList has no control txtNema");
    });
    w.addButton("btnOuter", {0, 30, 80, 20}, "", "", [&] {
        showWait("Се преземаат податоците од базата ...");
        // The fault goes out through this handler, so the two lines below never run.
        user::click(inner);  // a handler's own action passes the fault on
        log.push_back("after inner");
        hideWait();
    });
    activate(w);
    user::click(w["btnOuter"]);
    // Only "inner": the outer handler stopped at the nested click.
    EXPECT_EQ(log, std::vector<std::string>{"inner"});
    // One stop box for the whole event, not one for each nested handler.
    EXPECT_EQ(shown(),
              std::vector<headless::BoxRecord>{stop("window frmList has no control txtNema")});
    // The wait box is gone although hideWait was never reached.
    EXPECT_FALSE(headless::screen().waitShowing());
}

TEST_F(Faults, InAModalWindowTheDialogGoesOnAndAnythingThrownGetsTheBareText) {
    Window& main =
        defineWindow({.name = "frmList", .kind = WindowKind::Child, .rect = {0, 0, 600, 400}});
    main.addButton("btnOpen", {0, 0, 80, 20}, "", "", [this] {
        Window& dlg = defineWindow({.name = "frmDlg",
                                    .kind = WindowKind::Modal,
                                    .rect = {0, 0, 300, 200},
                                    .closeBox = false});
        // An int carries no message, so the failure text is made from an empty string.
        dlg.addButton("btnSave", {0, 0, 80, 20}, "", "", [] { throw 42; });
        dlg.addButton("btnCancel", {0, 30, 80, 20}, "", "", [] { release("frmDlg"); });
        activate(dlg);
        log.push_back("dialog closed");
    });
    activate(main);
    // Runs inside activate(dlg) in place of the user, while the dialog is open.
    headless::screen().onActivate("frmDlg", [](Window& dlg) {
        user::click(dlg["btnSave"]);
        EXPECT_EQ(shown(), std::vector<headless::BoxRecord>{stop("")});
        user::click(dlg["btnCancel"]);  // the dialog still takes input
    });
    user::click(main["btnOpen"]);
    // The log line proves that activate(dlg) returned once the cancel button released the dialog.
    EXPECT_EQ(log, std::vector<std::string>{"dialog closed"});
    // Only the box from the save click was shown.
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_EQ(eventFailureText(""), "Неочекувана грешка во програмата, повикајте го сервисерот!");
}

TEST_F(Faults, AWindowWhoseInitFailedIsReleasedAndHoldsNobody) {
    Window& main =
        defineWindow({.name = "frmList", .kind = WindowKind::Child, .rect = {0, 0, 600, 400}});
    main.addButton("btnOpen", {0, 0, 80, 20}, "", "", [] {
        Window& dlg =
            defineWindow({.name = "frmDlg", .kind = WindowKind::Modal, .rect = {0, 0, 300, 200}});
        // The failure happens while the dialog is being activated, before it takes any input.
        dlg.onInit = [] { throw std::runtime_error("no such table: Korisnici"); };
        activate(dlg);
    });
    main.addButton("btnOther", {0, 30, 80, 20}, "", "", [this] { log.push_back("other"); });
    activate(main);
    user::click(main["btnOpen"]);
    EXPECT_EQ(shown(), std::vector<headless::BoxRecord>{stop("no such table: Korisnici")});
    // The toolkit released the dialog whose init failed.
    EXPECT_FALSE(isWindowDefined("frmDlg"));
    // This click would be out of reach if the dialog still lay over the list.
    user::click(main["btnOther"]);  // no modal window lies over the list any more
    EXPECT_EQ(log, std::vector<std::string>{"other"});
}

}  // namespace
