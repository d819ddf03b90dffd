// Faults in handlers on the Qt front offscreen: what a handler throws never reaches Qt's event
// delivery; a stop box tells the user and the window goes on taking input.
#include "qtapp.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace ui;

namespace {

class Faults : public qttest::QtTest {};

QMessageBox* openBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

QPushButton* button(Control& c) { return qobject_cast<QPushButton*>(qt::widgetOf(c)); }

// Once a message box shows: notes its icon and text, then presses its OK.
void closeNextBox(std::vector<std::string>& seen, std::function<void()> then = {}) {
    qttest::when([] { return openBox() != nullptr; },
                 [&seen, then] {
                     QMessageBox* box = openBox();
                     seen.push_back((box->icon() == QMessageBox::Critical ? "stop: " : "box: ") +
                                    box->text().toStdString());
                     box->findChild<QPushButton*>("OK")->click();
                     if (then) then();
                 });
}

TEST_F(Faults, AClickWhoseHandlerThrowsShowsTheStopBoxAndTheDialogGoesOn) {
    Window& dlg = defineWindow({.name = "frmDlg",
                                .kind = WindowKind::Modal,
                                .title = "Дијалог",
                                .rect = {0, 0, 400, 200},
                                .closeBox = false});
    dlg.addButton("btnSave", {20, 20, 100, 25}, "&Потврди", "",
                  [] { throw std::out_of_range("window frmDlg has no control txtNema"); });
    dlg.addButton("btnCancel", {140, 20, 100, 25}, "&Откажи", "", [this] {
        log.push_back("cancel");
        release("frmDlg");
    });
    std::vector<std::string> seen;
    QTimer::singleShot(0, qApp, [&] {
        closeNextBox(seen, [&] { QTest::mouseClick(button(dlg["btnCancel"]), Qt::LeftButton); });
        QTest::mouseClick(button(dlg["btnSave"]), Qt::LeftButton);
    });
    activate(dlg);  // returns once Cancel released the dialog
    EXPECT_EQ(seen, std::vector<std::string>{
                        "stop: " + eventFailureText("window frmDlg has no control txtNema")});
    EXPECT_EQ(log, std::vector<std::string>{"cancel"});
}

// A handler that shows a box is still running while the box is open; an event that the front
// delivers then (the user drags the window's frame) and fails is caught by the front itself.
TEST_F(Faults, AFaultWhileAHandlersBoxIsOpenIsCaughtByTheFront) {
    Window& dlg = defineWindow({.name = "frmDlg",
                                .kind = WindowKind::Modal,
                                .title = "Дијалог",
                                .rect = {0, 0, 400, 200},
                                .closeBox = false});
    dlg.addButton("btnInfo", {20, 20, 100, 25}, "&Инфо", "", [this] {
        MSGINFO("Записот е зачуван.", "Успех!!!");
        log.push_back("after info");
    });
    dlg.addButton("btnCancel", {140, 20, 100, 25}, "&Откажи", "", [] { release("frmDlg"); });
    dlg.onSize = [] { throw std::runtime_error("resize failed"); };
    std::vector<std::string> seen;
    QTimer::singleShot(0, qApp, [&] {
        qttest::when(
            [] { return openBox() != nullptr; },
            [&] {
                QMessageBox* info = openBox();
                closeNextBox(seen);
                qt::topWidgetOf(dlg)->resize(500, 300);  // delivered while the info box is open
                EXPECT_TRUE(QTest::qWaitFor([&] { return !seen.empty(); }, 5000));
                seen.push_back("info: " + info->text().toStdString());
                dlg.onSize = {};
                info->findChild<QPushButton*>("OK")->click();
                QTimer::singleShot(
                    0, qApp, [&] { QTest::mouseClick(button(dlg["btnCancel"]), Qt::LeftButton); });
            });
        QTest::mouseClick(button(dlg["btnInfo"]), Qt::LeftButton);
    });
    activate(dlg);
    EXPECT_EQ(seen, (std::vector<std::string>{"stop: " + eventFailureText("resize failed"),
                                              "info: Записот е зачуван."}));
    EXPECT_EQ(log, std::vector<std::string>{"after info"});
}

}  // namespace
