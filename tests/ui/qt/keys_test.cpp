// The keys of a desktop user on the Qt front offscreen, sent as real key events to the window:
// Esc in a dialog, Ctrl+F4 in a list window, Tab onto a tab bar and Ctrl+Tab between its pages,
// Tab onto a hyperlink and Enter or Space on it, access keys shared by a window's button and the
// main menu, Alt on its own then a letter.
#include "qtapp.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace ui;

namespace {

class Keys : public qttest::QtTest {};

void later(std::function<void()> step) { QTimer::singleShot(0, qApp, std::move(step)); }

// A key as the keyboard sends it, to the window that has the focus.
void press(QWidget* top, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           const QString& text = {}) {
    QTest::sendKeyEvent(QTest::Click, top->window()->windowHandle(), key, text, mods);
    QApplication::processEvents();
}

// Alt and a Cyrillic letter (its capital is the key code), as a Cyrillic keyboard sends them.
void alt(QWidget* top, char16_t small) {
    const QChar letter(small);
    press(top, Qt::Key(letter.toUpper().unicode()), Qt::AltModifier, QString(letter));
}

void activeWindow(QWidget* top) {
    QApplication::setActiveWindow(top->window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(top->window()));
}

std::string focusName() {
    QWidget* f = QApplication::focusWidget();
    while (f && (f->objectName().isEmpty() || f->objectName().startsWith("qt_")))
        f = f->parentWidget();
    return f ? f->objectName().toStdString() : "";
}

// A dialog with a box, a confirm and a cancel button.
Window& dialog(const std::string& name, bool closeBox, bool cancelButton,
               std::vector<std::string>& log) {
    Window& dlg = defineWindow({.name = name,
                                .kind = WindowKind::Modal,
                                .title = "Дијалог",
                                .rect = {0, 0, 500, 200},
                                .closeBox = closeBox});
    Control& box = dlg.addTextBox("txtNaziv", {150, 20, 200, 20});
    box.onLostFocus = [&log] { log.push_back("lost"); };
    dlg.addButton("cmdConfirm", {30, 105, 100, 25}, "&Потврди", "img16OK", [&log, name] {
        log.push_back("confirm");
        release(name);
    });
    if (cancelButton)
        dlg.addButton("cmdCancel", {370, 105, 100, 25}, "&Откажи", "img16Cancel",
                      [&log, name] {
                          log.push_back("cancel");
                          release(name);
                      })
            .cancels = true;
    dlg.onCloseBox = [&log] { log.push_back("close box"); };
    dlg.centre();
    return dlg;
}

}  // namespace

TEST_F(Keys, EscapeLeavesADialogAsItsCancelButtonOrItsCloseBoxWould) {
    struct Case {
        bool closeBox, cancelButton;
        std::vector<std::string> log;
        bool stays;
    } cases[] = {
        {false, true, {"lost", "cancel"}, false},  // the cancel button, after the lost focus
        {true, false, {"close box"}, false},       // no cancel button: the close box
        {false, false, {}, true},                  // neither: the dialog stays
    };
    for (const Case& c : cases) {
        log.clear();
        Window& dlg = dialog("frmDlg", c.closeBox, c.cancelButton, log);
        bool stayed = false;
        later([&] {
            QWidget* top = qt::topWidgetOf(dlg);
            activeWindow(top);
            qttest::typeChars(qt::widgetOf(dlg["txtNaziv"]), "Ана");
            press(qt::widgetOf(dlg["txtNaziv"]), Qt::Key_Escape);
            stayed = isWindowDefined("frmDlg");
            if (stayed) release("frmDlg");
        });
        activate(dlg);
        EXPECT_EQ(log, c.log) << c.closeBox << c.cancelButton;
        EXPECT_EQ(stayed, c.stays) << c.closeBox << c.cancelButton;
    }
}

TEST_F(Keys, TabReachesTheTabBarAndCtrlTabSwitchesThePages) {
    Window& dlg = dialog("frmIsplakjaciChange", false, true, log);
    Control& tab = dlg.add(ControlKind::Tab, "tabIsplakjaci", {10, 10, 480, 90});
    tab.items = {"Општи податоци", "Жиро сметки"};
    tab.value = 1;
    auto onPage = [&](Control& c, int page) {
        c.tabName = "tabIsplakjaci";
        c.tabPage = page;
    };
    onPage(dlg.addTextBox("txtAdresa", {150, 50, 200, 20}), 1);
    onPage(dlg.addGrid("grdSmetki", {20, 40, 300, 50}, {"ID", "Сметка"}, {0, 200}), 2);
    std::vector<int> pages;
    tab.onChange = [&] { pages.push_back(tab.value); };
    later([&] {
        QWidget* top = qt::topWidgetOf(dlg);
        activeWindow(top);
        EXPECT_EQ(focusName(), "txtNaziv");  // the window opens on its first box, not the tab
        auto* tabs = qobject_cast<QTabWidget*>(qt::widgetOf(tab));
        ASSERT_NE(tabs, nullptr);
        // A click on the blank of the page leaves the focus in the box.
        QTest::mouseClick(tabs->currentWidget(), Qt::LeftButton, {}, QPoint(400, 60));
        EXPECT_EQ(focusName(), "txtNaziv");
        EXPECT_TRUE(log.empty());
        // Tab from the box through the buttons onto the tab bar.
        for (const char* next : {"cmdConfirm", "cmdCancel", "tabIsplakjaci", "txtAdresa"}) {
            press(top, Qt::Key_Tab);
            EXPECT_EQ(focusName(), next);
            EXPECT_EQ(dlg.focus()->name(), next);
        }
        struct Step {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            int page;
        } steps[] = {
            {Qt::Key_Tab, Qt::ControlModifier, 2},
            {Qt::Key_Tab, Qt::ControlModifier, 1},  // round to the first again
            {Qt::Key_PageDown, Qt::ControlModifier, 2},
            {Qt::Key_PageUp, Qt::ControlModifier, 1},
            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
        };
        for (const Step& s : steps) {
            press(top, s.key, s.mods);
            EXPECT_EQ(tab.value, s.page);
            EXPECT_EQ(tabs->currentIndex(), s.page - 1);
            EXPECT_EQ(dlg.focus(), &tab);  // the tab bar has the focus, on both sides
            EXPECT_EQ(focusName(), "tabIsplakjaci");
        }
        EXPECT_TRUE(qt::widgetOf(dlg["grdSmetki"])->isVisible());
        press(top, Qt::Key_Tab);  // onto the shown page
        EXPECT_EQ(focusName(), "grdSmetki");
        press(top, Qt::Key_Escape);
    });
    activate(dlg);
    EXPECT_EQ(pages, (std::vector<int>{2, 1, 2, 1, 2}));
    EXPECT_EQ(log, (std::vector<std::string>{"lost", "cancel"}));
}

// A hyperlink is a tab stop: Tab reaches it and goes on from it, Enter and Space open it.
TEST_F(Keys, TabReachesAHyperlinkAndEnterOrSpaceOpensIt) {
    Window& dlg = defineWindow({.name = "frmZaProgramata",
                                .kind = WindowKind::Modal,
                                .title = "За програмата",
                                .rect = {0, 0, 500, 200},
                                .closeBox = true});
    dlg.addLabel("lblWeb", {30, 50, 100, 20}, "Web:");
    Control& web = dlg.add(ControlKind::Hyperlink, "hplWeb", {150, 50, 400, 20});
    web.caption = "https://www.vimarel.mk";
    web.onClick = [this] { log.push_back("web"); };
    Control& mail = dlg.add(ControlKind::Hyperlink, "hplEMail", {150, 70, 200, 20});
    mail.caption = "info@vimarel.mk";
    mail.onClick = [this] { log.push_back("mail"); };
    dlg.addButton("btnOK", {200, 105, 100, 25}, "&OK", "img16OK", [this] {
        log.push_back("ok");
        release("frmZaProgramata");
    });
    later([&] {
        QWidget* top = qt::topWidgetOf(dlg);
        activeWindow(top);
        user::focus(dlg["btnOK"]);
        struct Step {
            Qt::Key key;
            const char* focus;
            std::vector<std::string> log;
        } steps[] = {
            {Qt::Key_Tab, "hplWeb", {}},
            {Qt::Key_Return, "hplWeb", {"web"}},
            {Qt::Key_Space, "hplWeb", {"web", "web"}},
            {Qt::Key_Tab, "hplEMail", {"web", "web"}},
            {Qt::Key_Space, "hplEMail", {"web", "web", "mail"}},
            {Qt::Key_Enter, "hplEMail", {"web", "web", "mail", "mail"}},
            {Qt::Key_Tab, "btnOK", {"web", "web", "mail", "mail"}},
        };
        [&] {
            for (const Step& s : steps) {
                press(top, s.key, Qt::NoModifier, s.key == Qt::Key_Space ? " " : "");
                ASSERT_EQ(dlg.focus()->name(), s.focus);
                EXPECT_EQ(focusName(), s.focus);
                EXPECT_EQ(log, s.log);
            }
            press(top, Qt::Key_Return);  // the button: the window goes
        }();
        if (isWindowDefined("frmZaProgramata")) release("frmZaProgramata");
    });
    activate(dlg);
    EXPECT_EQ(log, (std::vector<std::string>{"web", "web", "mail", "mail", "ok"}));
}

namespace {

// The main window with the menu "&Извештаи" and a list window whose button "&Измени" shares
// its access key; "&Податоци" has one of its own.
struct MainWithList {
    std::vector<std::string>& log;
    Window* main = nullptr;
    Window* list = nullptr;

    explicit MainWithList(std::vector<std::string>& l) : log(l) {
        main = &defineWindow({.name = "frmMain",
                              .kind = WindowKind::Main,
                              .title = "Главен",
                              .rect = {0, 0, 1024, 768}});
        main->menu = {{.name = "mnuData",
                       .caption = "&Податоци",
                       .items = {{.name = "mnuA", .caption = "&А", .action = [] {}}}},
                      {.name = "mnuReports",
                       .caption = "&Извештаи",
                       .items = {{.name = "mnuB", .caption = "&Б", .action = [] {}}}}};
        list = &defineWindow({.name = "frmLista",
                              .kind = WindowKind::Child,
                              .title = "Листа",
                              .rect = {10, 10, 500, 300}});
        list->addTextBox("tbSearch", {10, 10, 200, 20});
        list->addButton("btnIzmeni", {10, 200, 100, 25}, "&Измени", "",
                        [this] { log.push_back("edit"); });
        list->onCloseBox = [this] { log.push_back("close box"); };
    }
    QMenu* menu(const char* name) const { return qt::topWidgetOf(*main)->findChild<QMenu*>(name); }
    // Opens the list window with the focus in its box; the main window's frame.
    QWidget* openList() const {
        activate(*list);
        QWidget* frame = qt::topWidgetOf(*main);
        activeWindow(frame);
        qt::widgetOf((*list)["tbSearch"])->setFocus();
        QApplication::processEvents();
        return frame;
    }
};

}  // namespace

TEST_F(Keys, ASharedAccessKeyActsAtOnceInTheActiveWindowThenInTheMenu) {
    MainWithList app(log);
    later([&] {
        QWidget* frame = app.openList();
        alt(frame, u'и');  // the list window's button, at once, on the first press
        EXPECT_EQ(log, (std::vector<std::string>{"edit"}));
        EXPECT_FALSE(app.menu("mnuReports")->isVisible());
        alt(frame, u'п');  // no control of the window has it: the menu opens
        EXPECT_TRUE(QTest::qWaitFor([&] { return app.menu("mnuData")->isVisible(); }, 2000));
        app.menu("mnuData")->hide();
        QApplication::processEvents();

        // Without a list window the menu has the key to itself.
        qt::widgetOf((*app.list)["tbSearch"])->setFocus();
        press(frame, Qt::Key_F4, Qt::ControlModifier);  // Ctrl+F4 closes the list window
        EXPECT_FALSE(isWindowDefined("frmLista"));
        EXPECT_EQ(log, (std::vector<std::string>{"edit", "close box"}));
        alt(frame, u'и');
        EXPECT_TRUE(QTest::qWaitFor([&] { return app.menu("mnuReports")->isVisible(); }, 2000));
        app.menu("mnuReports")->hide();
        release("frmMain");
    });
    activate(*app.main);
    EXPECT_TRUE(ended());
}

// Alt with a letter that is no access key of the window, nor of a menu in reach, does nothing:
// the focused box types no letter and no button acts. A button on a hidden tab page has no key.
TEST_F(Keys, AltWithALetterThatIsNoAccessKeyTypesNothing) {
    MainWithList app(log);
    later([&] {
        QWidget* frame = app.openList();
        for (char16_t letter : {u'т', u'ш', u'ж'}) alt(frame, letter);
        EXPECT_EQ((*app.list)["tbSearch"].text, "");
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(app.menu("mnuData")->isVisible());
        EXPECT_FALSE(app.menu("mnuReports")->isVisible());

        Window& dlg = dialog("frmDlg", false, true, log);
        Control& tab = dlg.add(ControlKind::Tab, "tabX", {10, 40, 480, 60});
        tab.items = {"Општи податоци", "Жиро сметки"};
        tab.value = 1;
        Control& add = dlg.addButton("btnDodaj", {20, 70, 100, 25}, "&Додај нов", "img16Add",
                                     [this] { log.push_back("add"); });
        add.tabName = "tabX";
        add.tabPage = 2;
        later([&] {
            QWidget* top = qt::topWidgetOf(dlg);
            activeWindow(top);
            qttest::typeChars(qt::widgetOf(dlg["txtNaziv"]), "Ана");
            for (char16_t letter : {u'д', u'ж', u'т', u'ш'}) alt(top, letter);
            EXPECT_EQ(dlg["txtNaziv"].text, "Ана");
            EXPECT_EQ(focusName(), "txtNaziv");
            EXPECT_TRUE(log.empty());
            alt(top, u'п');  // an access key still acts
        });
        activate(dlg);
        EXPECT_EQ(log, (std::vector<std::string>{"lost", "confirm"}));
        release("frmMain");
    });
    activate(*app.main);
    EXPECT_TRUE(ended());
}

TEST_F(Keys, AltPressedAndReleasedThenTheLetterOpensTheMenu) {
    MainWithList app(log);
    later([&] {
        QWidget* frame = app.openList();
        // As the X server reports Alt on its own: the press without the Alt modifier, the
        // release with it (Qt's key event reads the modifier as it is after the key).
        QWindow* handle = frame->windowHandle();
        QTest::simulateEvent(handle, true, Qt::Key_Alt, Qt::NoModifier, QString(), false);
        QTest::simulateEvent(handle, false, Qt::Key_Alt, Qt::AltModifier, QString(), false);
        press(frame, Qt::Key(0x0418), Qt::NoModifier, QString(QChar(0x0438)));  // и
        EXPECT_TRUE(QTest::qWaitFor([&] { return app.menu("mnuReports")->isVisible(); }, 2000));
        EXPECT_TRUE(log.empty());                       // the menu, not the list window's button
        press(app.menu("mnuReports"), Qt::Key_Escape);  // the menu closes
        EXPECT_TRUE(QTest::qWaitFor([&] { return !app.menu("mnuReports")->isVisible(); }, 2000));
        press(frame, Qt::Key_Escape);  // and the menu bar lets go
        qt::widgetOf((*app.list)["tbSearch"])->setFocus();
        QApplication::processEvents();
        // Without Alt before it, the letter is typed into the box.
        press(frame, Qt::Key(0x0418), Qt::NoModifier, QString(QChar(0x0438)));
        EXPECT_FALSE(app.menu("mnuReports")->isVisible());
        EXPECT_EQ((*app.list)["tbSearch"].text, "и");
        release("frmMain");
    });
    activate(*app.main);
    EXPECT_TRUE(ended());
}
