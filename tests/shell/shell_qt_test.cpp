// The shell's windows on the Qt front (QT_QPA_PLATFORM=offscreen), started through MAIN as the
// program starts them: the maximised main window with its Cyrillic menu and the login over it,
// the status bar after the login, and the about window. Saves screenshots into the folder named
// by VIMAREL_SCREENSHOTS when it is set. The main menu by the keyboard, with real key events.
#include "qtapp.h"
#include "schemacheck.h"
#include "shellfixture.h"

#include "shell/login.h"
#include "shell/startup.h"
#include "ui/qt/front.h"
#include "ui/qt/qtui.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class ShellQt : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        qttest::startFront();
        createDatabase();
        writeSettings("", "MK", "1.1");
        addUser("ana", "тајна", "Ана Петрова");
    }
    void TearDown() override {
        qttest::stopFront();
        ShellTest::TearDown();
    }
};

TEST_F(ShellQt, MainWindowWithTheLoginOverItThenTheAboutWindow) {
    std::vector<std::string> steps;
    // A stuck step must not hang the test: end the program after a generous time.
    QTimer::singleShot(30000, &qttest::app(), [] {
        ADD_FAILURE() << "the windows did not show in time";
        ui::releaseAll();
    });

    qttest::when(
        [] { return qttest::showing("frmLogon"); },
        [&] {
            steps.push_back("login");
            auto* main = qobject_cast<QMainWindow*>(ui::qt::topWidgetOf(ui::window("frmMain")));
            QWidget* login = ui::qt::topWidgetOf(ui::window("frmLogon"));
            ASSERT_TRUE(main && login);
            EXPECT_TRUE(main->isMaximized());
            EXPECT_EQ(main->windowTitle(), "Kvel за Windows");
            QStringList menus;
            for (QAction* a : main->menuBar()->actions()) menus << a->text();
            EXPECT_EQ(menus,
                      (QStringList{"&Податоци", "&Трансакции", "&Извештаи", "&Сервис", "&Најава"}));
            EXPECT_EQ(login->windowTitle(), "Најава");

            // The main window as the user sees it, with the dialog painted where it stands.
            QPixmap screen = main->grab();
            qttest::screenshot(screen, "shell-main.png");
            QPixmap dialog = login->grab();
            qttest::screenshot(dialog, "shell-login.png");
            QPainter p(&screen);
            p.drawPixmap(main->mapFromGlobal(login->mapToGlobal(QPoint(0, 0))), dialog);
            p.end();
            qttest::screenshot(screen, "shell-startup.png");

            ui::user::setText(ui::ctl("frmLogon", "txtLogonUserName"), "ana");
            ui::user::setText(ui::ctl("frmLogon", "txtLogonPassword"), "тајна");
            ui::user::click(ui::ctl("frmLogon", "btnOK"));
        });

    qttest::when(
        [] {
            return qttest::showing("frmMain") && !ui::isWindowDefined("frmLogon") &&
                   shell::CUSER == "ana";
        },
        [&] {
            steps.push_back("main");
            auto* main = qobject_cast<QMainWindow*>(ui::qt::topWidgetOf(ui::window("frmMain")));
            ASSERT_TRUE(main);
            auto* status = main->statusBar()->findChild<QLabel*>("status");
            ASSERT_TRUE(status);
            EXPECT_EQ(status->text(), "Најавен корисник: Ана Петрова");
            qttest::screenshot(main->grab(), "shell-main-logged-in.png");

            qttest::when([] { return qttest::showing("frmZaProgramata"); },
                         [&] {
                             steps.push_back("about");
                             QWidget* about = ui::qt::topWidgetOf(ui::window("frmZaProgramata"));
                             EXPECT_EQ(about->windowTitle(), "За програмата Vimarel");
                             QPixmap picture = about->grab();
                             EXPECT_FALSE(picture.isNull());
                             qttest::screenshot(picture, "shell-about.png");
                             ui::user::click(ui::ctl("frmZaProgramata", "btnOK"));
                         });
            ui::user::menu(ui::window("frmMain"), "CMENUZAPROGRAMATA");  // returns when it closed
            steps.push_back("exit");
            ui::user::menu(ui::window("frmMain"), "CMENUIZLEZ");
        });

    EXPECT_EQ(runMain(), shell::kExitNormal);
    EXPECT_TRUE(ui::ended());
    EXPECT_EQ(steps, (std::vector<std::string>{"login", "main", "about", "exit"}));
    EXPECT_TRUE(boxes().empty());
}

// A key as the keyboard sends it, to the window that has the focus (an open menu is one).
void press(QWidget* to, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           const QString& text = {}) {
    QTest::sendKeyEvent(QTest::Click, to->window()->windowHandle(), key, text, mods);
    QApplication::processEvents();
}

// A Cyrillic letter as a Cyrillic keyboard sends it (its capital is the key code).
void letter(QWidget* to, char16_t small, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QChar c(small);
    press(to, Qt::Key(c.toUpper().unicode()), mods, QString(c));
}

// Alt pressed and released on its own, as the X server reports it: the press without the Alt
// modifier, the release with it (Qt's key event then reads the modifier as it is after the key).
void altAlone(QWidget& to) {
    QWindow* handle = to.window()->windowHandle();
    QTest::simulateEvent(handle, true, Qt::Key_Alt, Qt::NoModifier, QString(), false);
    QTest::simulateEvent(handle, false, Qt::Key_Alt, Qt::AltModifier, QString(), false);
}

// Logs "ana" in, then runs the steps in the main window made the active window; then the
// program ends.
void afterTheLogin(const std::function<void(QMainWindow&)>& steps) {
    // A stuck step must not hang the test: the program ends after a generous time.
    QPointer<QTimer> guard = new QTimer(&qttest::app());
    guard->setSingleShot(true);
    QObject::connect(guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "the windows did not show in time";
        ui::releaseAll();
    });
    guard->start(30000);
    qttest::when([] { return qttest::showing("frmLogon"); },
                 [] {
                     ui::user::setText(ui::ctl("frmLogon", "txtLogonUserName"), "ana");
                     ui::user::setText(ui::ctl("frmLogon", "txtLogonPassword"), "тајна");
                     ui::user::click(ui::ctl("frmLogon", "btnOK"));
                 });
    qttest::when([] { return qttest::showing("frmMain") && !ui::isWindowDefined("frmLogon"); },
                 [steps, guard] {
                     auto* main =
                         qobject_cast<QMainWindow*>(ui::qt::topWidgetOf(ui::window("frmMain")));
                     if (main) steps(*main);
                     EXPECT_TRUE(main);
                     delete guard.data();
                     ui::user::menu(ui::window("frmMain"), "CMENUIZLEZ");
                 });
}

void makeActive(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

std::string activeItem(const QMenu* menu) {
    return menu && menu->activeAction() ? menu->activeAction()->text().toStdString() : "";
}

// Leaves an open menu of the main menu and the menu bar, as Esc twice does.
void closeMenu(QMainWindow& main, QMenu* menu) {
    if (menu->isVisible()) press(menu, Qt::Key_Escape);
    press(&main, Qt::Key_Escape);
}

// Esc is the keyboard's close of a dialog. In the repeated login it does what the close box
// does: the dialog goes, the session and the main window stay. At start-up the login's close box
// ends the program, and so does Esc there.
TEST_F(ShellQt, EscInTheRepeatedLoginKeepsTheSessionAndAtStartUpEndsTheProgram) {
    QPointer<QTimer> guard = new QTimer(&qttest::app());
    guard->setSingleShot(true);
    QObject::connect(guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "the program did not end";
        ui::releaseAll();
    });
    guard->start(30000);
    auto escapeLogin = [] {
        makeActive(ui::qt::topWidgetOf(ui::window("frmLogon")));
        press(ui::qt::widgetOf(ui::ctl("frmLogon", "txtLogonPassword")), Qt::Key_Escape);
    };
    std::vector<std::string> seen;
    qttest::when([] { return qttest::showing("frmLogon"); },
                 [] {
                     ui::user::setText(ui::ctl("frmLogon", "txtLogonUserName"), "ana");
                     ui::user::setText(ui::ctl("frmLogon", "txtLogonPassword"), "тајна");
                     ui::user::click(ui::ctl("frmLogon", "btnOK"));
                 });
    qttest::when([] { return qttest::showing("frmMain") && !ui::isWindowDefined("frmLogon"); },
                 [&] {
                     qttest::when([] { return qttest::showing("frmLogon"); }, escapeLogin);
                     ui::user::menu(ui::window("frmMain"), "CMENUPOVTORNOLOGIRANJE");
                     // The menu's login has returned: what is left after its Esc.
                     if (!ui::isWindowDefined("frmMain")) return seen.push_back("program ended");
                     seen.push_back(shell::CUSER + "|" + ui::window("frmMain").statusText);
                     seen.push_back(ui::isWindowDefined("frmLogon") ? "login open" : "login gone");
                     ui::releaseAll();
                 });
    EXPECT_EQ(runMain(), shell::kExitNormal);
    EXPECT_EQ(seen, (std::vector<std::string>{"ana|Најавен корисник: Ана Петрова", "login gone"}));

    // At start-up: Esc ends the program without a session.
    qttest::stopFront();
    qttest::startFront();
    shell::CUSER.clear();
    bool escaped = false;
    qttest::when([] { return qttest::showing("frmLogon"); },
                 [&] {
                     escaped = true;
                     escapeLogin();
                 });
    EXPECT_EQ(runMain(), shell::kExitNormal);
    delete guard.data();
    EXPECT_TRUE(escaped);
    EXPECT_TRUE(ui::ended());
    EXPECT_EQ(shell::CUSER, "");
}

// A menu opened by its access key has its first item active, so that Enter runs it: "&Сервис"
// by Alt+С, and by Alt pressed and released then С, runs "&Параметри".
TEST_F(ShellQt, AltAndTheLetterOfAMenuThenEnterRunItsFirstItem) {
    std::vector<std::string> shown;
    afterTheLogin([&](QMainWindow& main) {
        QMenu* servis = main.findChild<QMenu*>("CMENUSERVIS");
        ASSERT_TRUE(servis);
        const std::function<void()> opens[] = {
            [&] { letter(&main, u'с', Qt::AltModifier); },
            [&] {
                altAlone(main);
                letter(&main, u'с');
            },
        };
        for (const auto& open : opens) {
            SCOPED_TRACE(&open == &opens[0] ? "Alt+С" : "Alt, then С");
            makeActive(&main);
            open();
            EXPECT_TRUE(QTest::qWaitFor([&] { return servis->isVisible(); }, 2000));
            EXPECT_EQ(activeItem(servis), "&Параметри");
            qttest::when([] { return qttest::showing("frmParametri"); },
                         [&] {
                             shown.push_back("frmParametri");
                             ui::user::click(ui::ctl("frmParametri", "cmdCancel"));
                         });
            // Returns once the dialog is left; the menu still open means that Enter did nothing.
            press(servis, Qt::Key_Return);
            if (servis->isVisible()) closeMenu(main, servis);
        }
        EXPECT_FALSE(ui::isWindowDefined("frmParametri"));
    });
    EXPECT_EQ(runMain(), shell::kExitNormal);
    EXPECT_EQ(shown, (std::vector<std::string>{"frmParametri", "frmParametri"}));
    EXPECT_TRUE(boxes().empty());
}

// "&Податоци" by Alt+П has "&Исплаќачи" active: Enter opens the payers.
TEST_F(ShellQt, AltAndTheLetterOfTheDataMenuThenEnterOpenThePayers) {
    {
        data::Connection db = data::OpenDatabase(dbPath());
        testsupport::createAllTables(db);
    }
    afterTheLogin([&](QMainWindow& main) {
        QMenu* podatoci = main.findChild<QMenu*>("CMENUPODATOCI");
        ASSERT_TRUE(podatoci);
        makeActive(&main);
        letter(&main, u'п', Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return podatoci->isVisible(); }, 2000));
        EXPECT_EQ(activeItem(podatoci), "&Исплаќачи");
        press(podatoci, Qt::Key_Return);
        EXPECT_TRUE(qttest::showing("frmIsplakjaci"));
        closeMenu(main, podatoci);
    });
    EXPECT_EQ(runMain(), shell::kExitNormal);
    EXPECT_TRUE(boxes().empty());
}

// A failed login puts the focus into the password box with its text selected: what is typed
// next replaces the wrong password, with real keys from the name to the second "&Потврди".
TEST_F(ShellQt, AFailedLoginPutsTheFocusOnThePasswordItsTextSelected) {
    qttest::BoxAnswerer boxes;
    std::string selected;
    bool seen = false;
    qttest::when([] { return qttest::showing("frmLogon"); },
                 [&] {
                     seen = true;
                     ui::Window& w = ui::window("frmLogon");
                     QWidget* login = ui::qt::topWidgetOf(w);
                     makeActive(login);
                     auto* password =
                         qobject_cast<QLineEdit*>(ui::qt::widgetOf(w["txtLogonPassword"]));
                     ASSERT_NE(password, nullptr);
                     qttest::typeChars(ui::qt::widgetOf(w["txtLogonUserName"]), "ana");
                     press(login, Qt::Key_Tab);
                     qttest::typeChars(password, "погрешна");
                     letter(login, u'п', Qt::AltModifier);
                     ASSERT_TRUE(ui::isWindowDefined("frmLogon"));
                     ASSERT_TRUE(QTest::qWaitForWindowActive(login));
                     EXPECT_EQ(QApplication::focusWidget(), password);
                     selected = password->selectedText().toStdString();
                     qttest::typeChars(password, "тајна");
                     letter(login, u'п', Qt::AltModifier);
                     if (ui::isWindowDefined("frmLogon")) {
                         ADD_FAILURE() << "the second attempt did not log in";
                         ui::releaseAll();
                     }
                 });
    qttest::when([] { return qttest::showing("frmMain") && !ui::isWindowDefined("frmLogon"); },
                 [] { ui::user::menu(ui::window("frmMain"), "CMENUIZLEZ"); });
    EXPECT_EQ(runMain(), shell::kExitNormal);
    EXPECT_TRUE(seen);
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"Невозможна комбинација, најавата е неуспешна!!"});
    EXPECT_EQ(selected, "погрешна");
    EXPECT_EQ(shell::CUSER, "ana");
}

// In "&Сервис" opened by Alt+С, the letter П that "&Параметри" and "&Префрлање податоци од qv"
// share moves on from the active item to the next of the two, round again, and runs neither.
TEST_F(ShellQt, ALetterTwoItemsShareMovesOnFromTheFirstItem) {
    afterTheLogin([&](QMainWindow& main) {
        QMenu* servis = main.findChild<QMenu*>("CMENUSERVIS");
        ASSERT_TRUE(servis);
        makeActive(&main);
        letter(&main, u'с', Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return servis->isVisible(); }, 2000));
        for (const char* next :
             {"&Префрлање податоци од qv", "&Параметри", "&Префрлање податоци од qv"}) {
            letter(servis, u'п');
            EXPECT_EQ(activeItem(servis), next);
        }
        EXPECT_TRUE(servis->isVisible());
        closeMenu(main, servis);
        EXPECT_FALSE(ui::isWindowDefined("frmPrefrlanje"));
        EXPECT_FALSE(ui::isWindowDefined("frmParametri"));
    });
    EXPECT_EQ(runMain(), shell::kExitNormal);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
