// The main window: its frame, its menu with the catalogue captions, the disabled items of
// windows not built yet, the entries given at run time, the status bar, and the two ways its
// release ends the program.
#include "shellfixture.h"

#include "shell/base/catalogue.h"
#include "shell/login.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

namespace {

class MainWindow : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        createDatabase();
        writeSettings();
    }
    void TearDown() override {
        resetEntries();
        ShellTest::TearDown();
    }
    // Gives every item saved by saveEntries() its entry back.
    void resetEntries() {
        for (const auto& [name, entry] : saved_) shell::setMenuEntry(name, entry);
    }
    void saveEntries() {
        for (const std::string& name : shell::menuItemNames())
            saved_.emplace_back(name, shell::menuEntry(name));
    }
    std::vector<std::pair<std::string, ui::Action>> saved_;
};

// The single attempt with an empty name and password gets past the login, and with no user
// description the status text stops right after the label.
TEST_F(MainWindow, FrameMenuAndStatusBar) {
    scriptLogin({{"", ""}});
    runMain();
    ui::Window& w = ui::window("frmMain");
    EXPECT_EQ(w.kind(), ui::WindowKind::Main);
    EXPECT_EQ(w.title(), "Kvel за Windows");
    EXPECT_EQ(w.rect(), ui::screen());  // maximised
    EXPECT_FALSE(w.spec().sizable);
    EXPECT_FALSE(w.spec().minimiseBox);
    EXPECT_TRUE(w.spec().maximiseBox);
    EXPECT_TRUE(w.spec().closeBox);
    EXPECT_EQ(w.spec().background, (ui::Color{128, 128, 128}));
    EXPECT_TRUE(w.hasStatusBar);
    EXPECT_EQ(w.statusText, "Најавен корисник: ");

    // Popups and items in order: name, caption ("-" for a separator).
    std::vector<std::string> menu;
    // The menu is flattened into one line per popup and item, with items indented by two spaces,
    // so that the whole layout, order included, is checked by one comparison.
    for (const ui::MenuItem& popup : w.menu) {
        menu.push_back(popup.name + " " + popup.caption);
        for (const ui::MenuItem& item : popup.items)
            menu.push_back(item.separator ? "  -" : "  " + item.name + " " + item.caption);
    }
    EXPECT_EQ(menu, (std::vector<std::string>{
                        "CMENUPODATOCI &Податоци",
                        "  CMENUISPLAKJACI &Исплаќачи",
                        "  CMENUPRIMACI &Примачи (физички лица)",
                        "  CMENUOPSTINI &Општини",
                        "  CMENUTIPOVIPRIHODI Видови на &приходи",
                        "  CMENUPOTPRIHODI П&одвидови на приходи",
                        "  CMENUTIPOVIKALKULACII Видови на &калкулации",
                        "  CMENUTIPOVIPLACANJA Видови на &плаќања",
                        "  -",
                        "  CMENUIZLEZ И&злез",
                        "CMENUTRANSAKCII &Трансакции",
                        "  CMENUSTAVKIZAPLAKJANJE &Ставки за плаќање",
                        "  CMENUKREIRAJFAJL &Креирај xml фајл",
                        "CMENUIZVESTAI &Извештаи",
                        "  CMENUIZVESTAJ &Извештај",
                        "CMENUSERVIS &Сервис",
                        "  CMENUPARAMETRI &Параметри",
                        "  CMENUKORISNICI &Корисници",
                        "  CMENUZAPROGRAMATA &За програмата",
                        "  mnuPrefrlanje &Префрлање податоци од qv",
                        "CMENULOGIN &Најава",
                        "  CMENUPOVTORNOLOGIRANJE &Повторна најава",
                    }));
    // An item is usable exactly when its window has an entry; the shell's own always do.
    for (const std::string& name : shell::menuItemNames()) {
        // Every name that the shell knows must be found in the built menu, so an item missing from
        // the menu fails here, named in the message.
        const ui::MenuItem* item = w.findMenuItem(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->enabled, static_cast<bool>(shell::menuEntry(name))) << name;
        // The item's action is set exactly when it is enabled, so a disabled item has nothing to
        // run.
        EXPECT_EQ(item->enabled, static_cast<bool>(item->action)) << name;
    }
    for (const char* own : {"CMENUIZLEZ", "CMENUZAPROGRAMATA", "CMENUPOVTORNOLOGIRANJE"})
        EXPECT_TRUE(w.findMenuItem(own)->enabled) << own;
}

// addUser stores the password hashed, and the login checks "тајна" against it; the status bar then
// shows the user's Opis column, not the user name.
TEST_F(MainWindow, StatusBarShowsTheLoggedInUsersDescription) {
    addUser("ana", "тајна", "Ана Петрова");
    scriptLogin({{"ana", "тајна"}});
    runMain();
    EXPECT_EQ(ui::window("frmMain").statusText, "Најавен корисник: Ана Петрова");
}

TEST_F(MainWindow, ExitAndTheCloseBoxEndTheProgramWithChildWindowsOpen) {
    // Both rounds run in one test. resetToolkit at the top of each round lets the second round
    // start again after the first has ended the toolkit.
    for (const char* how : {"exit", "close box"}) {
        SCOPED_TRACE(how);
        ui::resetToolkit();
        scriptLogin({{"", ""}});
        scriptMain([how](ui::Window& main) {
            // A child window is left open on purpose, to show that ending the program also takes
            // away windows other than the main one.
            ui::activate(ui::defineWindow(
                {.name = "frmList", .kind = ui::WindowKind::Child, .rect = {0, 0, 300, 200}}));
            if (std::string(how) == "exit")
                ui::user::menu(main, "CMENUIZLEZ");
            else
                ui::user::closeBox(main);
        });
        EXPECT_EQ(runMain(), shell::kExitNormal);
        EXPECT_TRUE(ui::ended());
        EXPECT_FALSE(ui::isWindowDefined("frmList"));
        EXPECT_FALSE(ui::isWindowDefined("frmMain"));
    }
    // Neither way of ending shows a message box, so the program ends without asking for
    // confirmation.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MainWindow, AnEntryGivenAtRunTimeEnablesItsItem) {
    // The entries are saved before the first setMenuEntry, so that TearDown can put back the
    // catalogue's own entries, including the empty ones.
    saveEntries();
    std::vector<std::string> calls;
    // An entry given before runMain is in place when the menu is built, so the item starts out
    // enabled.
    shell::setMenuEntry("CMENUISPLAKJACI", [&] { calls.push_back("ISPLAKJACI"); });
    scriptLogin({{"", ""}});
    scriptMain([&](ui::Window& main) {
        EXPECT_TRUE(main.findMenuItem("CMENUISPLAKJACI")->enabled);
        ui::user::menu(main, "CMENUISPLAKJACI");
        // Given while the window shows: the item becomes usable at once.
        shell::setMenuEntry("CMENUIZVESTAJ", [&] { calls.push_back("IZVESTAJ"); });
        ui::user::menu(main, "CMENUIZVESTAJ");
        // Taken away: the item is disabled and does nothing.
        shell::setMenuEntry("CMENUIZVESTAJ", nullptr);
        EXPECT_FALSE(main.findMenuItem("CMENUIZVESTAJ")->enabled);
        // The click on the disabled item adds nothing, which leaves calls with its two earlier
        // entries.
        ui::user::menu(main, "CMENUIZVESTAJ");
    });
    runMain();
    EXPECT_EQ(calls, (std::vector<std::string>{"ISPLAKJACI", "IZVESTAJ"}));
    // An unknown item name is rejected with std::out_of_range and is not added as a new entry.
    EXPECT_THROW(shell::setMenuEntry("CMENUNEMA", nullptr), std::out_of_range);
}

}  // namespace
