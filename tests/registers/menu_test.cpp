// The registers opened from the main window's menu, as a user opens them: each item shows its
// window, a second choice of an open window's item changes nothing, and a user stored by the
// users register logs in.
#include "registerfixture.h"

#include "shell/login.h"
#include "shell/mainwindow.h"

using registertest::typeInto;

namespace {

// Fixture for the menu tests; each test passes its checks to runMain, so they run inside the main
// window with every table already created.
class Menu : public registertest::RegisterTest {
protected:
    // Shows the main window, passes the login (no users yet), then runs loop in it.
    void runMain(std::function<void(ui::Window&)> loop) {
        // Created before anything is shown, so the login and every window the menu opens find
        // their tables.
        createTables();  // every table, as the installer's database has
        // No user is stored yet, so clicking OK alone passes the login; the handler must be
        // registered before activate, which shows the login first.
        ui::headless::screen().onActivate("frmLogon",
                                          [](ui::Window& d) { ui::user::click(d["btnOK"]); });
        ui::headless::screen().onActivate("frmMain", std::move(loop));
        // The loop runs inside this call as the main window's handler, so a test's checks placed
        // after runMain see the state once the main window is done.
        ui::activate(shell::MAINWINDOW());
    }
};

TEST_F(Menu, EachItemOpensItsWindowOnceAndASecondChoiceChangesNothing) {
    struct Case {
        const char* item;
        const char* window;
        const char* title;
    } cases[] = {
        {"CMENUKORISNICI", "frmKorisnici", "Корисници"},
        {"CMENUPOTPRIHODI", "frmPotprihodi", "Подвидови на приходи"},
        {"CMENUOPSTINI", "frmSimpleForms", "Општини"},
        {"CMENUISPLAKJACI", "frmIsplakjaci", "Исплаќачи"},
        {"CMENUPRIMACI", "frmPrimaci", "Примачи (физички лица)"},
    };
    // Each case checks that the item is enabled before choosing it, then that its window exists
    // with the expected title; the municipalities item opens the shared frmSimpleForms under its
    // own title.
    runMain([&](ui::Window& main) {
        for (const Case& c : cases) {
            EXPECT_TRUE(main.findMenuItem(c.item)->enabled) << c.item;
            ui::user::menu(main, c.item);
            ASSERT_TRUE(ui::isWindowDefined(c.window)) << c.item;
            EXPECT_EQ(ui::window(c.window).title(), c.title);
        }
        // With every window open, no item runs a statement or opens a second window.
        exec("DROP TABLE Korisnici");
        // With these tables and indexes gone, a second choice that sent any statement to them
        // would fail or change the schema, so the checks below catch any work the choice does.
        exec("DROP TABLE Potprihodi");
        exec("DROP INDEX Isplakjaci2");
        exec("DROP INDEX PrimaciZiroSmetki1");
        // Taken after the drops, so the drops themselves are not counted as changes.
        const int changes = totalChanges();
        const auto before = schema();
        const auto shownBefore = ui::headless::screen().shownWindows();
        // The list also holds the three code-list items that were not opened above; frmSimpleForms
        // is already open for the municipalities, so choosing them must neither open a window nor
        // retitle it, as the title check after the loop confirms.
        for (const char* item :
             {"CMENUKORISNICI", "CMENUPOTPRIHODI", "CMENUOPSTINI", "CMENUTIPOVIPRIHODI",
              "CMENUTIPOVIKALKULACII", "CMENUTIPOVIPLACANJA", "CMENUISPLAKJACI", "CMENUPRIMACI"})
            ui::user::menu(main, item);
        EXPECT_EQ(totalChanges(), changes);
        EXPECT_EQ(schema(), before);
        EXPECT_EQ(ui::headless::screen().shownWindows(), shownBefore);
        EXPECT_EQ(ui::window("frmSimpleForms").title(), "Општини");
    });
    // Checked once runMain has returned: no message box was shown during the whole run, the drops
    // included.
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
}

TEST_F(Menu, TheFourCodeListItemsOpenTheirOwnList) {
    runMain([&](ui::Window& main) {
        const std::pair<const char*, const char*> items[] = {
            {"CMENUOPSTINI", "Opstini"},
            {"CMENUTIPOVIPRIHODI", "TipoviPrihodi"},
            {"CMENUTIPOVIKALKULACII", "TipoviKalkulacii"},
            {"CMENUTIPOVIPLACANJA", "TipoviPlacanja"},
        };
        // Each item opens frmSimpleForms over its own table, and the window is closed at the end
        // of each pass so that the next item opens it anew.
        for (const auto& [item, table] : items) {
            ui::user::menu(main, item);
            // Set up before Insert is pressed, since the change dialog opens inside that key
            // press.
            scriptDialog("frmSimpleFormsChange", [](ui::Window& d) {
                typeInto(d, "txtSimpleFormsSifra", "01");
                typeInto(d, "txtSimpleFormsOpis", "прв");
            });
            ui::user::pressKey(ui::window("frmSimpleForms"), ui::kKeyInsert);
            // A single row holding 01 shows the insert reached this item's table; an insert into
            // an earlier item's table would leave a count other than one there.
            EXPECT_EQ(query(std::string("SELECT Sifra FROM ") + table), (data::Rows{{"01"}}))
                << table;
            ui::user::closeBox(ui::window("frmSimpleForms"));
        }
    });
}

TEST_F(Menu, ParametersOpenFromTheMenu) {
    runMain([&](ui::Window& main) {
        // Registered before the item is chosen, since the parameters dialog opens inside the menu
        // choice; typing 9 and confirming must store it.
        ui::headless::screen().onActivate("frmParametri", [](ui::Window& d) {
            ui::user::typeNumber(d["txtParametriProcentZaPD"], "9");
            ui::user::click(d["cmdConfirm"]);
        });
        ui::user::menu(main, "CMENUPARAMETRI");
    });
    // Checked after runMain returns: Parametri holds exactly one row, and its ProcentZaPD is 9.
    EXPECT_EQ(query("SELECT ProcentZaPD FROM Parametri"), (data::Rows{{"9"}}));
}

TEST_F(Menu, AUserStoredByTheRegisterLogsIn) {
    runMain([&](ui::Window& main) {
        ui::user::menu(main, "CMENUKORISNICI");
        // Scripted before btnDodaj is clicked; the password contains an apostrophe, so logging in
        // with it afterwards shows the value was stored and matched unchanged.
        scriptDialog("frmKorisniciChange", [](ui::Window& d) {
            typeInto(d, "txtKorisniciUserName", "ана");
            typeInto(d, "txtKorisniciPassword", "та'јна");
            typeInto(d, "txtKorisniciOpis", "Ана Петрова");
        });
        ui::user::click(ui::window("frmKorisnici")["btnDodaj"]);
        // This handler serves the relogin item: it types the name and password just stored instead
        // of the empty login used at start.
        ui::headless::screen().onActivate("frmLogon", [](ui::Window& d) {
            typeInto(d, "txtLogonUserName", "ана");
            typeInto(d, "txtLogonPassword", "та'јна");
            ui::user::click(d["btnOK"]);
        });
        ui::user::menu(main, "CMENUPOVTORNOLOGIRANJE");
        // Both the current user and the status line come from the stored row; the status line
        // shows its Opis, not the user name.
        EXPECT_EQ(shell::CUSER, "ана");
        EXPECT_EQ(main.statusText, "Најавен корисник: Ана Петрова");
    });
    // No message box was shown at any point: not by the store, and not by the second login.
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
