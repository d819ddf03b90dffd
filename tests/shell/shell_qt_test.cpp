// The shell's windows on the Qt front (QT_QPA_PLATFORM=offscreen), started through MAIN as the
// program starts them: the maximised main window with its Cyrillic menu and the login over it,
// the status bar after the login, and the about window. Saves screenshots into the folder named
// by VIMAREL_SCREENSHOTS when it is set.
#include "qtapp.h"
#include "shellfixture.h"

#include "shell/login.h"
#include "shell/startup.h"
#include "ui/qt/front.h"
#include "ui/qt/qtui.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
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

}  // namespace
