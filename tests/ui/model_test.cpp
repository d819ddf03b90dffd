// The behaviour rules of the window model, driven as a user would drive them.
#include "testsupport.h"
#include "ui/headless.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace ui;

namespace {

class Model : public testsupport::WindowTest {
protected:
    Window& child(const std::string& name = "frmTest") {
        return defineWindow(
            {.name = name, .kind = WindowKind::Child, .title = "T", .rect = {0, 0, 600, 400}});
    }
    std::vector<std::string> log;
};

TEST_F(Model, ComboChangeEventRunsOnProgramSetButNotAtDefinition) {
    Window& w = child();
    Control& cb = w.add(ControlKind::ComboBox, "cbX", {10, 10, 100, 20});
    cb.items = {"a", "b", "c"};
    cb.value = 2;  // starting value at definition
    cb.onChange = [&] { log.push_back("change " + std::to_string(cb.value)); };
    activate(w);
    EXPECT_TRUE(log.empty());
    cb.setValue(3);
    user::choose(cb, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"change 3", "change 1"}));
    cb.setValue(9);  // no such item: none chosen
    EXPECT_EQ(cb.value, 0);
}

TEST_F(Model, AComboOrRadioChoiceChosenAgainRunsNoChangeEvent) {
    Window& w = child();
    Control& cb = w.add(ControlKind::ComboBox, "cbX", {10, 10, 100, 20});
    cb.items = {"a", "b"};
    cb.value = 1;
    cb.onChange = [&] { log.push_back("combo " + std::to_string(cb.value)); };
    Control& rg = w.add(ControlKind::RadioGroup, "rgX", {10, 40, 100, 50});
    rg.items = {"x", "y"};
    rg.value = 2;
    rg.onChange = [&] { log.push_back("radio " + std::to_string(rg.value)); };
    activate(w);
    user::choose(cb, 1);  // the starting choice counts as chosen
    cb.setValue(1);
    user::choose(rg, 2);
    EXPECT_TRUE(log.empty());
    user::choose(cb, 2);
    user::choose(cb, 2);
    // A list set anew: the same place is another choice, as the forms that refill a combo and
    // choose its first item rely on.
    cb.setItems({"c", "d"});
    cb.setValue(2);
    cb.setValue(2);
    EXPECT_EQ(log, (std::vector<std::string>{"combo 2", "combo 2"}));
}

TEST_F(Model, LostFocusRunsBeforeTheButtonAction) {
    Window& w = child();
    Control& t = w.addTextBox("txtBruto", {10, 10, 100, 20}, TextMode::Numeric);
    t.onLostFocus = [&] { log.push_back("lost " + std::to_string(t.number)); };
    w.addButton("btnOK", {10, 40, 100, 25}, "&Потврди", "img16OK", [&] { log.push_back("ok"); });
    activate(w);
    user::typeNumber(t, "1235");
    user::click(w["btnOK"]);
    EXPECT_EQ(log, (std::vector<std::string>{"lost 1235", "ok"}));
}

TEST_F(Model, NumericBoxHoldsTheWholeNumberItShowsAndReadsEmptyAsZero) {
    // Each text is given to a box that holds 5: a text the box refuses leaves it at 5, with no
    // change event, so the value read is always the value the box shows.
    struct Case {
        const char* mask;
        const char* typed;
        std::optional<long long> value;  // nothing: refused
    } cases[] = {
        {"99999999", "", 0},
        {"99999999", "12", 12},
        {"99999999", "007", 7},
        {"99999999", "99999999", 99999999},
        {"99999999", "999999999", std::nullopt},  // more digits than the mask
        {"99999999", "000000001", std::nullopt},  // leading zeros take places too
        {"99,999,999", "99,999,999", 99999999},
        {"99999999", "1,000", 1000},    // a comma before a group of three
        {"999", "12,5", std::nullopt},  // never read as a group, nor as a decimal comma
        {"999", "1,00", std::nullopt},
        {"99999999", "2.5", std::nullopt},  // a whole-number box takes no point
        {"99999999", "7.", std::nullopt},
        {"99999999", "-1", std::nullopt},  // nor a sign: its values are never negative
        {"99999999", "+1", std::nullopt},
        {"99999999", "-0", std::nullopt},
        {"99999999", " 12", std::nullopt},
        {"99999999", "12abc", std::nullopt},
        {"99999999", "x", std::nullopt},
        {"99999999", "0x10", std::nullopt},
        {"99999999", "1e3", std::nullopt},
        // Without a mask, as many digits as the value holds exactly.
        {"", "999999999999999999", 999999999999999999},
        {"", "1000000000000000000", std::nullopt},
        {"", "99999999999999999999999", std::nullopt},
    };
    Window& w = child();
    Control& t = w.addTextBox("txtN", {0, 0, 10, 10}, TextMode::Numeric);
    int events = 0;
    t.onChange = [&] { ++events; };
    activate(w);
    for (const auto& c : cases) {
        t.mask = c.mask;
        t.setNumber(5);
        const int before = events;
        user::typeNumber(t, c.typed);
        EXPECT_EQ(t.number, c.value.value_or(5)) << c.mask << " " << c.typed;
        EXPECT_EQ(events - before, c.value ? 1 : 0) << c.mask << " " << c.typed;
        EXPECT_EQ(numericBoxValue(c.typed, c.mask), c.value) << c.mask << " " << c.typed;
    }
    const int before = events;
    t.setNumber(5);  // by program: no event
    EXPECT_EQ(events, before);
}

TEST_F(Model, NumericBoxTakesNoKeyItRefuses) {
    struct Case {
        const char* mask;
        const char* keys;
        long long value;  // what the box shows and holds after the keys
    } cases[] = {
        {"999", "12,5", 125},       // the comma stands before no group of three: not taken
        {"99999999", "-250", 250},  // no minus sign
        {"99999999", "12.5", 125},  // no point
        {"999", "1234", 123},       // no digit beyond the mask
        {"99999999", "1a2 3", 123},
    };
    Window& w = child();
    Control& t = w.addTextBox("txtN", {0, 0, 10, 10}, TextMode::Numeric);
    std::vector<long long> seen;
    t.onChange = [&] { seen.push_back(t.number); };
    activate(w);
    for (const auto& c : cases) {
        t.mask = c.mask;
        seen.clear();
        user::type(t, c.keys);
        EXPECT_EQ(t.number, c.value) << c.keys;
        EXPECT_EQ(seen.size(), std::to_string(c.value).size()) << c.keys;  // one event a digit
    }
}

TEST_F(Model, NumericBoxGivenMoreDigitsThanItsMaskKeepsThemAll) {
    Window& w = child();
    Control& t = w.addTextBox("txtIznosDDV", {0, 0, 10, 10}, TextMode::Numeric);
    t.mask = "99999999";
    int events = 0;
    t.onChange = [&] { ++events; };
    activate(w);
    t.setNumber(123456789);  // the program may give more digits than the mask: never cut
    EXPECT_EQ(t.number, 123456789);
    EXPECT_EQ(events, 0);
}

TEST_F(Model, CharacterMaskAndDateBoxes) {
    Window& w = child();
    Control& m = w.addTextBox("txtEMBG", {0, 0, 10, 10}, TextMode::CharMask);
    m.mask = "9999999999999";
    Control& acc = w.addTextBox("txtSmetka", {0, 0, 10, 10}, TextMode::CharMask);
    acc.mask = "999-99";
    Control& d = w.addTextBox("txtDatum", {0, 0, 10, 10}, TextMode::Date);
    Control& p = w.add(ControlKind::DatePicker, "dpDatum", {0, 0, 10, 10});
    activate(w);
    user::setText(m, " 0123 ");
    EXPECT_EQ(m.text, " 0123 ");
    m.setText(std::string(13, ' '));  // a new record's blanks
    user::type(m, "01x01");           // a letter finds no place in a digit position
    EXPECT_EQ(m.text, "0101         ");
    user::type(m, "99999999999999");  // typed over from the start; no more than the mask
    EXPECT_EQ(m.text, "9999999999999");
    user::type(acc, "12345");  // the mask's literal is stepped over
    EXPECT_EQ(acc.text, "123-45");
    user::typeDate(d, "31.01.2026");
    EXPECT_EQ(d.date, "20260131");
    EXPECT_EQ(d.dateDisplay(), "31.01.2026");
    user::typeDate(d, "");
    EXPECT_EQ(d.date, "");
    user::typeDate(d, "31.02.2026");  // no such day
    EXPECT_EQ(d.date, "");
    p.setDate("20261216");
    p.setDate("");  // a picker always holds a date
    EXPECT_EQ(p.date, "20261216");
}

TEST_F(Model, GridSelectionIsAscendingAndBringsFirstRowIntoView) {
    Window& w = child();
    Control& g = w.addGrid("grdX", {0, 40, 500, 300}, {"ID", "Име"}, {0, 100});
    activate(w);
    for (int i = 1; i <= 10; ++i) g.addRow({std::to_string(i), "ред " + std::to_string(i)});
    g.setSelection({7, 3, 3, 42});
    EXPECT_EQ(g.selection, (std::vector<int>{3, 7}));
    EXPECT_EQ(g.topRow, 3);
    EXPECT_EQ(g.cell(3, 2), "ред 3");
    EXPECT_EQ(g.cell(11, 1), "");
    g.deleteRow(3);
    EXPECT_EQ(g.selection, (std::vector<int>{6}));
    EXPECT_EQ(g.rowCount(), 9);
    g.setHeader(2, "Име ^");
    EXPECT_EQ(g.header(2), "Име ^");
    EXPECT_EQ(g.widths[0], 0);  // hidden column keeps its values
    EXPECT_EQ(g.cell(1, 1), "1");
    g.clearRows();
    EXPECT_TRUE(g.selection.empty());
}

TEST_F(Model, GridEvents) {
    Window& w = child();
    Control& g = w.addGrid("grdX", {0, 40, 500, 300}, {"ID", "A", "B"}, {0, 10, 10});
    for (int c = 1; c <= 3; ++c)
        g.onHeaderClick.push_back([&, c] { log.push_back("header " + std::to_string(c)); });
    g.onDblClick = [&] { log.push_back("dbl"); };
    g.onSelectionChange = [&] { log.push_back("sel"); };
    activate(w);
    g.addRow({"1", "a", "b"});
    user::headerClick(g, 2);
    user::select(g, {1});
    user::doubleClick(g);
    user::headerClick(g, 4);  // no such column
    EXPECT_EQ(log, (std::vector<std::string>{"header 2", "sel", "dbl"}));
}

TEST_F(Model, HotKeysBindReleaseAndFallThroughToTheFocusedControl) {
    Window& w = child();
    w.addGrid("grdX", {0, 40, 500, 300}, {"ID"}, {0});  // takes the focus first
    Control& t = w.addTextBox("tbSearch", {0, 0, 10, 10});
    w.bindKey(kKeyInsert, [&] { log.push_back("insert"); });
    w.bindKey(kKeyDelete, [&] { log.push_back("delete"); });
    t.onGotFocus = [&] {
        w.releaseKey(kKeyInsert);
        w.releaseKey(kKeyDelete);
    };
    activate(w);
    user::pressKey(w, kKeyInsert);
    user::focus(t);
    user::pressKey(w, kKeyDelete);  // acts in the box only
    EXPECT_EQ(log, (std::vector<std::string>{"insert"}));
}

TEST_F(Model, EnterMovesTheFocusOnInDefinitionOrder) {
    Window& w = child();
    Control& a = w.addTextBox("txtA", {0, 0, 10, 10});
    w.addLabel("lblX", {0, 0, 10, 10}, "x");
    Control& link = w.add(ControlKind::Hyperlink, "hplX", {0, 0, 10, 10});
    link.onClick = [&] { log.push_back("link"); };
    Control& dis = w.addTextBox("txtDisabled", {0, 0, 10, 10});
    dis.enabled = false;
    Control& b = w.add(ControlKind::ComboBox, "cbB", {0, 0, 10, 10});
    Control& ok = w.addButton("btnOK", {0, 0, 10, 10}, "OK", "", [&] { log.push_back("ok"); });
    a.onLostFocus = [&] { log.push_back("lost a"); };
    activate(w);
    EXPECT_EQ(w.focus(), &a);  // the first control takes the focus
    user::pressKey(w, kKeyEnter);
    EXPECT_EQ(w.focus(), &link);   // past the label: a hyperlink is a tab stop
    user::pressKey(w, kKeyEnter);  // Enter on a hyperlink opens it, as on a button
    EXPECT_EQ(w.focus(), &link);
    user::pressKey(w, kKeyTab);
    EXPECT_EQ(w.focus(), &b);  // past the disabled box
    user::pressKey(w, kKeyEnter);
    EXPECT_EQ(w.focus(), &ok);
    user::pressKey(w, kKeyEnter);  // Enter on a button presses it
    user::click(link);             // a click takes the focus to the hyperlink
    EXPECT_EQ(w.focus(), &link);
    EXPECT_EQ(log, (std::vector<std::string>{"lost a", "link", "ok", "link"}));
}

TEST_F(Model, ModalActivationReturnsWhenReleased) {
    Window& owner = child();
    activate(owner);
    headless::screen().onActivate("frmDlg", [&](Window& dlg) {
        log.push_back("in dialog");
        user::setText(dlg["txtName"], "Ана");
        user::click(dlg["cmdConfirm"]);
    });
    Window& dlg = defineWindow({.name = "frmDlg",
                                .kind = WindowKind::Modal,
                                .title = "D",
                                .rect = {0, 0, 700, 300},
                                .closeBox = false});
    dlg.addTextBox("txtName", {0, 0, 10, 10});
    std::string stored;
    dlg.addButton("cmdConfirm", {0, 0, 10, 10}, "&Потврди", "img16OK", [&] {
        stored = dlg["txtName"].text;
        release("frmDlg");
    });
    dlg.centre();
    activate(dlg);
    log.push_back("returned");
    EXPECT_EQ(stored, "Ана");
    EXPECT_FALSE(isWindowDefined("frmDlg"));
    EXPECT_EQ(log, (std::vector<std::string>{"in dialog", "returned"}));
}

TEST_F(Model, AWindowCentresOnTheScreenAndOneLargerThanItKeepsItsTitleBarOnIt) {
    setScreen({0, 0, 1280, 800});
    struct Case {
        int width, height, col, row;
    } cases[] = {
        {700, 300, 290, 250},  // centred
        {1330, 600, 0, 100},   // wider than the screen: its left edge at the screen's
        {700, 900, 290, 0},    // higher: its title bar at the top
        {1400, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        Window& w = child("frmBig");
        w.setRect({5, 5, c.width, c.height});
        w.centre();
        EXPECT_EQ(w.rect().col, c.col) << c.width << "x" << c.height;
        EXPECT_EQ(w.rect().row, c.row) << c.width << "x" << c.height;
        release("frmBig");
    }
}

TEST_F(Model, AnOpenModalWindowTakesAllInput) {
    Window& main =
        defineWindow({.name = "frmMain", .kind = WindowKind::Main, .rect = {5, 5, 640, 480}});
    main.menu = {{.name = "mnuData",
                  .caption = "&Податоци",
                  .items = {{.name = "mnuOpen", .caption = "&Отвори", .action = [&] {
                                 log.push_back("menu");
                             }}}}};
    Window& list = child("frmList");
    Control& add = list.addButton("btnAdd", {0, 0, 10, 10}, "&Додај нов", "img24Add",
                                  [&] { log.push_back("add"); });
    Control& name = list.addTextBox("txtSearch", {0, 20, 10, 10});
    list.bindKey(kKeyInsert, [&] { log.push_back("insert"); });
    list.onCloseBox = [&] { log.push_back("close"); };
    headless::screen().onActivate("frmMain", [&](Window& w) {
        activate(list);
        Window& dlg =
            defineWindow({.name = "frmDlg", .kind = WindowKind::Modal, .rect = {0, 0, 300, 200}});
        dlg.addButton("cmdConfirm", {0, 0, 10, 10}, "&Потврди", "img16OK", [&] {
            log.push_back("confirm");
            release("frmDlg");
        });
        headless::screen().onActivate("frmDlg", [&](Window& d) {
            // Everything beneath the dialog is out of reach while it is open.
            user::menu(w, "mnuOpen");
            user::click(add);
            user::setText(name, "x");
            user::pressKey(list, kKeyInsert);
            user::closeBox(list);
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(name.text, "");
            EXPECT_NE(list.focus(), &name);
            user::click(d["cmdConfirm"]);
        });
        activate(dlg);
        // Closed again, the windows beneath answer as before.
        user::menu(w, "mnuOpen");
        user::click(add);
        user::pressKey(list, kKeyInsert);
        release("frmMain");
    });
    activate(main);
    EXPECT_EQ(log, (std::vector<std::string>{"confirm", "menu", "add", "insert"}));
}

TEST_F(Model, CloseBoxTellsACloseFromARelease) {
    Window& with =
        defineWindow({.name = "frmA", .kind = WindowKind::Child, .rect = {0, 0, 10, 10}});
    with.onCloseBox = [&] { log.push_back("close box"); };
    Window& without = defineWindow(
        {.name = "frmB", .kind = WindowKind::Child, .rect = {0, 0, 10, 10}, .closeBox = false});
    activate(with);
    activate(without);
    user::closeBox(without);  // has none: stays
    EXPECT_TRUE(isWindowDefined("frmB"));
    release("frmB");  // by program: no close-box event
    user::closeBox(with);
    EXPECT_FALSE(isWindowDefined("frmA"));
    EXPECT_EQ(log, (std::vector<std::string>{"close box"}));
}

TEST_F(Model, ReleasingTheMainWindowEndsTheProgram) {
    Window& main =
        defineWindow({.name = "frmMain", .kind = WindowKind::Main, .rect = {5, 5, 640, 480}});
    main.maximised = true;
    main.menu = {{.name = "mnuData",
                  .caption = "&Податоци",
                  .items = {{.name = "mnuExit", .caption = "И&злез", .action = [] {
                                 release("frmMain");
                             }}}}};
    child("frmList");
    headless::screen().onActivate("frmMain", [&](Window& w) {
        activate(window("frmList"));
        EXPECT_EQ(w.rect(), screen());  // maximised
        user::menu(w, "mnuExit");
    });
    activate(main);
    EXPECT_TRUE(ended());
    EXPECT_FALSE(isWindowDefined("frmList"));
}

TEST_F(Model, AHandlerMayReleaseItsOwnWindow) {
    Window& w = child();
    w.addButton("btnClose", {0, 0, 10, 10}, "x", "", [&] {
        release("frmTest");
        log.push_back(w.released() ? "released" : "open");  // the object is still there
    });
    activate(w);
    user::click(w["btnClose"]);
    EXPECT_EQ(log, (std::vector<std::string>{"released"}));
}

// While the program's loop runs, windows opened and closed by the user are destroyed when the
// event that closed them has ended, not kept to the end of the program; a modal window stays
// readable by the handler that activated it until that handler has finished.
TEST_F(Model, ReleasedWindowsGoWhenTheirEventEndsWhileTheProgramRuns) {
    struct Rows {
        std::vector<std::string> many;
    };
    std::weak_ptr<Rows> childState, dialogState;
    std::string typed;
    Window& main =
        defineWindow({.name = "frmMain", .kind = WindowKind::Main, .rect = {0, 0, 640, 480}});
    main.menu = {
        {.name = "mnuData",
         .caption = "&Податоци",
         .items = {
             {.name = "mnuList",
              .caption = "&Листа",
              .action =
                  [&] {
                      Window& c = child("frmList");
                      auto s = std::make_shared<Rows>();
                      childState = s;
                      c.setState(s);
                      activate(c);
                  }},
             {.name = "mnuDialog", .caption = "&Дијалог", .action = [&] {
                  Window& d = defineWindow({.name = "frmDlg",
                                            .kind = WindowKind::Modal,
                                            .rect = {0, 0, 300, 200},
                                            .closeBox = false});
                  d.addTextBox("txtName", {0, 0, 10, 10});
                  d.addButton("cmdConfirm", {0, 0, 10, 10}, "OK", "", [] { release("frmDlg"); });
                  auto s = std::make_shared<Rows>();
                  dialogState = s;
                  d.setState(s);
                  activate(d);
                  typed = d["txtName"].text;  // still there after its activation
                  EXPECT_FALSE(dialogState.expired());
              }}}}};
    headless::screen().onActivate("frmDlg", [](Window& d) {
        user::setText(d["txtName"], "Ана");
        user::click(d["cmdConfirm"]);
    });
    headless::screen().onActivate("frmMain", [&](Window& w) {
        user::menu(w, "mnuList");
        EXPECT_FALSE(childState.expired());
        user::closeBox(window("frmList"));
        EXPECT_TRUE(childState.expired());  // gone with the event that closed it
        user::menu(w, "mnuDialog");
        EXPECT_TRUE(dialogState.expired());
        release("frmMain");
    });
    activate(main);
    EXPECT_EQ(typed, "Ана");
    EXPECT_TRUE(ended());
}

TEST_F(Model, ResizeRunsTheSizeEventAndControlsArePlacedAtRunTime) {
    Window& w = child();
    Control& b = w.addButton("btnOK", {0, 0, 100, 25}, "&OK", "img16OK", {});
    w.onSize = [&] { b.setPlace(w.height() - 95, w.width() / 2 - 50); };
    activate(w);
    user::resize(w, 800, 600);
    EXPECT_EQ(b.rect, (Rect{350, 505, 100, 25}));
}

TEST_F(Model, ControlsOnAHiddenTabPageCannotBeUsed) {
    Window& w = child();
    Control& tab = w.add(ControlKind::Tab, "tabX", {0, 0, 300, 200});
    tab.items = {"Општо", "Сметки"};
    tab.value = 1;
    Control& b = w.addButton("btnAdd", {0, 0, 10, 10}, "+", "", [&] { log.push_back("add"); });
    b.tabName = "tabX";
    b.tabPage = 2;
    activate(w);
    user::click(b);
    user::showPage(tab, 2);
    user::click(b);
    EXPECT_EQ(log, (std::vector<std::string>{"add"}));
}

TEST_F(Model, UnknownNamesAreProgrammingFaults) {
    Window& w = child();
    EXPECT_THROW(w["nema"], std::out_of_range);
    EXPECT_THROW(window("frmNema"), std::out_of_range);
    EXPECT_THROW(child(), std::logic_error);  // same name twice
}

TEST_F(Model, FileDialogsAndDesktopAreScripted) {
    headless::screen().answerSaveFile(std::string("/tmp/x.csv"));
    headless::screen().answerSaveFile(std::nullopt);
    EXPECT_EQ(saveFileDialog({.title = "Save"}), std::optional<std::string>("/tmp/x.csv"));
    EXPECT_EQ(saveFileDialog({.title = "Save"}), std::nullopt);
    EXPECT_EQ(headless::screen().saveRequests().size(), 2u);
    EXPECT_TRUE(openWithDesktop("mailto:a@b.mk"));
    EXPECT_EQ(headless::screen().opened(), (std::vector<std::string>{"mailto:a@b.mk"}));
    showWait("Се преземаат податоците од базата ...");
    EXPECT_TRUE(headless::screen().waitShowing());
    hideWait();
    EXPECT_FALSE(headless::screen().waitShowing());
}

TEST_F(Model, TheSaveFileDialogAddsOnlyASuffixTheRequestAsksFor) {
    struct Case {
        std::string chosen, suffix, returned;
    } cases[] = {
        {"/tmp/izvoz", "", "/tmp/izvoz"},
        {"/tmp/izvoz", "pdf", "/tmp/izvoz.pdf"},
        {"/tmp/izvoz.txt", "pdf", "/tmp/izvoz.txt"},
        {"/tmp/a.b/izvoz", "pdf", "/tmp/a.b/izvoz.pdf"},  // a dot in a folder name counts not
        {"/tmp", "pdf", "/tmp"},                          // an existing folder gets none
        {"izvoz", "csv", "izvoz.csv"},
    };
    for (const Case& c : cases) {
        headless::screen().answerSaveFile(c.chosen);
        EXPECT_EQ(saveFileDialog({.title = "Save", .defaultSuffix = c.suffix}), c.returned)
            << c.chosen << " " << c.suffix;
    }
}

TEST(Boxes, RecordedAndAnsweredFromTheScript) {
    auto& b = headless::boxes();
    b.clear();
    std::vector<std::string> unexpected;
    b.onUnexpected = [&](const std::string& w) { unexpected.push_back(w); };
    MSGSTOP("s");
    MSGBOX("p");
    MSGINFO("i", "Грешка!!!");
    b.answerNext(true);
    EXPECT_TRUE(MSGYESNO("q", "T"));
    EXPECT_FALSE(MSGYESNO("q2", ""));  // not scripted: No, and reported
    EXPECT_EQ(unexpected.size(), 1u);
    using R = headless::BoxRecord;
    EXPECT_EQ(b.shown(), (std::vector<R>{{BoxKind::Stop, "", "s"},
                                         {BoxKind::Plain, "", "p"},
                                         {BoxKind::Info, "Грешка!!!", "i"},
                                         {BoxKind::YesNo, "T", "q"},
                                         {BoxKind::YesNo, "", "q2"}}));
    b.clear();
    b.onUnexpected = nullptr;
}

}  // namespace

TEST_F(Model, GridRowsSharedByTwoHoldersChangeOnlyForTheOneThatChangesThem) {
    Window& w = child();
    Control& g = w.addGrid("grdX", {0, 40, 500, 300}, {"ID", "Име"}, {0, 100});
    activate(w);
    const GridRows loaded(GridRows::Rows{{"1", "Ана"}, {"2", "Бојана"}, {"3", "Зоран"}});
    g.setRows(loaded);
    EXPECT_TRUE(g.rows.sameAs(loaded));  // one block of texts for both
    EXPECT_EQ(g.cellView(2, 2), "Бојана");

    // Each change of the grid leaves the other holder's rows as they were.
    g.setRow(2, {"2", "Билјана"});
    g.addRow({"4", "Марија"});
    g.deleteRow(1);
    EXPECT_FALSE(g.rows.sharesTextsWith(loaded));
    EXPECT_EQ(g.rows, (GridRows::Rows{{"2", "Билјана"}, {"3", "Зоран"}, {"4", "Марија"}}));
    EXPECT_EQ(loaded, (GridRows::Rows{{"1", "Ана"}, {"2", "Бојана"}, {"3", "Зоран"}}));

    // A new order of the same rows copies no text.
    GridRows reordered = loaded;
    reordered.setOrder({2, 0, 1});
    EXPECT_TRUE(reordered.sharesTextsWith(loaded));
    EXPECT_EQ(reordered.toRows(), (GridRows::Rows{{"3", "Зоран"}, {"1", "Ана"}, {"2", "Бојана"}}));
    EXPECT_EQ(loaded.front(), (GridRows::Row{"1", "Ана"}));

    // Many replacements of a row of its own never make the block grow without end.
    for (int i = 0; i < 1000; ++i) g.setRow(1, {"2", "Име " + std::to_string(i)});
    EXPECT_LT(g.rows.texts().size(), 100u);
    EXPECT_EQ(g.cell(1, 2), "Име 999");
}
