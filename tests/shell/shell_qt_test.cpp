// The shell's windows on the Qt front (QT_QPA_PLATFORM=offscreen), started through MAIN as the
// program starts them: the maximised main window with its Cyrillic menu and the login over it,
// the status bar after the login, and the about window. Saves screenshots into the folder named
// by VIMAREL_SCREENSHOTS when it is set.
#include "shellfixture.h"

#include "shell/login.h"
#include "shell/startup.h"
#include "ui/qt/front.h"
#include "ui/qt/qtui.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>

#include <functional>

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "shell_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);  // outlives every widget
    return *a;
}

void save(const QPixmap& picture, const std::string& name) {
    QByteArray folder = qgetenv("VIMAREL_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    QString path = QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromStdString(name));
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

// Runs then() from the event loop once ready() holds (polled while the program's loops run).
void when(std::function<bool()> ready, std::function<void()> then) {
    auto* timer = new QTimer(&app());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, then] {
        if (!ready()) return;
        timer->stop();
        timer->deleteLater();
        then();
    });
    timer->start();
}

bool showing(const char* name) {
    ui::Window* w = ui::findWindow(name);
    return w && w->shown() && ui::qt::topWidgetOf(*w) && ui::qt::topWidgetOf(*w)->isVisible();
}

class ShellQt : public shelltest::ShellTest {
protected:
    void SetUp() override {
        app();
        ShellTest::SetUp();
        ui::qt::install(app());
        createDatabase();
        writeSettings("", "MK", "1.1");
        addUser("ana", "тајна", "Ана Петрова");
    }
    void TearDown() override {
        ui::resetToolkit();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        ui::qt::uninstall();
        ShellTest::TearDown();
    }
};

TEST_F(ShellQt, MainWindowWithTheLoginOverItThenTheAboutWindow) {
    std::vector<std::string> steps;
    // A stuck step must not hang the test: end the program after a generous time.
    QTimer::singleShot(30000, &app(), [] {
        ADD_FAILURE() << "the windows did not show in time";
        ui::releaseAll();
    });

    when([] { return showing("frmLogon"); }, [&] {
        steps.push_back("login");
        auto* main = qobject_cast<QMainWindow*>(ui::qt::topWidgetOf(ui::window("frmMain")));
        QWidget* login = ui::qt::topWidgetOf(ui::window("frmLogon"));
        ASSERT_TRUE(main && login);
        EXPECT_TRUE(main->isMaximized());
        EXPECT_EQ(main->windowTitle(), "Kvel за Windows");
        QStringList menus;
        for (QAction* a : main->menuBar()->actions()) menus << a->text();
        EXPECT_EQ(menus, (QStringList{"&Податоци", "&Трансакции", "&Извештаи", "&Сервис", "&Најава"}));
        EXPECT_EQ(login->windowTitle(), "Најава");

        // The main window as the user sees it, with the dialog painted where it stands.
        QPixmap screen = main->grab();
        save(screen, "shell-main.png");
        QPixmap dialog = login->grab();
        save(dialog, "shell-login.png");
        QPainter p(&screen);
        p.drawPixmap(main->mapFromGlobal(login->mapToGlobal(QPoint(0, 0))), dialog);
        p.end();
        save(screen, "shell-startup.png");

        ui::user::setText(ui::ctl("frmLogon", "txtLogonUserName"), "ana");
        ui::user::setText(ui::ctl("frmLogon", "txtLogonPassword"), "тајна");
        ui::user::click(ui::ctl("frmLogon", "btnOK"));
    });

    when([] { return showing("frmMain") && !ui::isWindowDefined("frmLogon") && shell::CUSER == "ana"; }, [&] {
        steps.push_back("main");
        auto* main = qobject_cast<QMainWindow*>(ui::qt::topWidgetOf(ui::window("frmMain")));
        ASSERT_TRUE(main);
        auto* status = main->statusBar()->findChild<QLabel*>("status");
        ASSERT_TRUE(status);
        EXPECT_EQ(status->text(), "Најавен корисник: Ана Петрова");
        save(main->grab(), "shell-main-logged-in.png");

        when([] { return showing("frmZaProgramata"); }, [&] {
            steps.push_back("about");
            QWidget* about = ui::qt::topWidgetOf(ui::window("frmZaProgramata"));
            EXPECT_EQ(about->windowTitle(), "За програмата Vimarel");
            QPixmap picture = about->grab();
            EXPECT_FALSE(picture.isNull());
            save(picture, "shell-about.png");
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
