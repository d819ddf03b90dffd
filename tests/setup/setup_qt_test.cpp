// The installer's window on the Qt front (QT_QPA_PLATFORM=offscreen), started through MAIN as
// the program starts it: the window with its controls, a folder typed in Cyrillic, the
// confirmation and the success box over the window. Saves screenshots into the folder named by
// VIMAREL_SCREENSHOTS when it is set.
#include "qtapp.h"
#include "setupfixture.h"

#include "ui/qt/front.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <filesystem>

namespace {

// Starts the Qt front after the base SetUp, which resets the toolkit and clears the headless
// screen, and stops it before the base TearDown resets them again.
class SetupQt : public setuptest::SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        qttest::startFront();
    }
    void TearDown() override {
        qttest::stopFront();
        SetupTest::TearDown();
    }
};

// qobject_cast gives nullptr when the control's widget is not a T, which is why most callers
// assert the result before using it.
template <class T>
T* widget(const char* control) {
    return qobject_cast<T*>(ui::qt::widgetOf(ui::ctl("frmMain", control)));
}

TEST_F(SetupQt, WindowTypedIntoAndConfirmedShowsTheSuccessBox) {
    const std::string folder = path("Нова инсталација");
    std::vector<std::string> steps;
    // Watchdog: if MAIN is still running after 30 s it records a failure and calls ui::releaseAll,
    // so MAIN can return instead of hanging the run.
    QTimer::singleShot(30000, &qttest::app(), [] {
        ADD_FAILURE() << "the installer did not end in time";
        ui::releaseAll();
    });

    // qttest::when runs its action once the condition holds; here the whole script runs inside
    // MAIN, after frmMain shows.
    qttest::when(
        [] { return qttest::showing("frmMain"); },
        [&] {
            steps.push_back("window");
            QWidget* top = ui::qt::topWidgetOf(ui::window("frmMain"));
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->windowTitle(), "Инсталација за Vimarel верзија: 1.1");
            // A window without a status bar: none takes room under the buttons.
            EXPECT_EQ(top->findChild<QStatusBar*>(), nullptr);
            auto* label = widget<QLabel>("lblPatekaBaza");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), "Фолдер за базата на податоци:");
            // The label's text fits beside its browse button.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
            auto* check = widget<QCheckBox>("cbKreiraShortCut");
            ASSERT_NE(check, nullptr);
            EXPECT_TRUE(check->isChecked());
            EXPECT_EQ(widget<QComboBox>("cbJazik")->currentText(), "македонски");
            auto* box = widget<QLineEdit>("txtFolder");
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text().toStdString(), defaultFolder());
            // Every control lies inside the window's client area.
            for (const char* name : {"txtFolder", "txtFolderBaza", "cmdConfirm", "cmdCancel"}) {
                QWidget* w = ui::qt::widgetOf(ui::ctl("frmMain", name));
                // mapTo gives the control's top-left corner in the window's coordinates; with the
                // control's size this is the rectangle tested against the window's own.
                QRect inTop(w->mapTo(top, QPoint(0, 0)), w->size());
                EXPECT_TRUE(top->rect().contains(inTop)) << name;
            }
            qttest::screenshot(top, "setup-window.png");

            // Selecting all first makes the typed characters replace the default folder instead of
            // being added to it.
            box->setFocus();
            box->selectAll();
            qttest::typeChars(box, QString::fromStdString(folder));
            // Checks that the Cyrillic keystrokes reached the toolkit's model of the control, not
            // only the QLineEdit.
            EXPECT_EQ(ui::ctl("frmMain", "txtFolder").text, folder);
            // The database folder is the installation folder itself, so Vimarel.db is expected
            // beside the program at the end.
            ui::user::setText(ui::ctl("frmMain", "txtFolderBaza"), folder);
            qttest::screenshot(top, "setup-window-typed.png");

            // Registered before the click on cmdConfirm, so the watcher is already in place when
            // the modal success box appears during that click.
            qttest::when(
                [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                [&, top] {
                    steps.push_back("box");
                    auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    EXPECT_EQ(message->icon(), QMessageBox::Information);
                    EXPECT_EQ(message->windowTitle(), "Успешна инсталација!");
                    EXPECT_EQ(message->text().toStdString(),
                              "Програмата Vimarel е инсталирана во фолдерот: " + folder);
                    // The box is its own top-level window, so grabbing the main window leaves it
                    // out; its picture is painted in at its global position mapped into the
                    // window's coordinates.
                    QPixmap screen = top->grab();
                    QPixmap picture = message->grab();
                    QPainter p(&screen);
                    p.drawPixmap(top->mapFromGlobal(message->mapToGlobal(QPoint(0, 0))), picture);
                    p.end();
                    qttest::screenshot(screen, "setup-installed.png");
                    // Closing the box with OK lets the confirm click finish and MAIN end.
                    message->findChild<QPushButton*>("OK")->click();
                });
            widget<QPushButton>("cmdConfirm")->click();
        });

    EXPECT_EQ(setup::MAIN(place_), setup::kExitNormal);
    EXPECT_TRUE(ui::ended());
    // Both steps in this order prove that each watcher ran exactly once, the window's before the
    // box's.
    EXPECT_EQ(steps, (std::vector<std::string>{"window", "box"}));
    EXPECT_TRUE(std::filesystem::exists(folder + "/Vimarel"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/Vimarel.db"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/Vimarel.mem"));
    // The desktop entry is expected because cbKreiraShortCut was checked.
    EXPECT_TRUE(std::filesystem::exists(desktopEntry()));
}

}  // namespace
