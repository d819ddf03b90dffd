// Windows on the Qt front offscreen: the modal window's nested loop, close boxes, the main
// window with its menu, status bar and MDI children, the end of the program, message boxes
// and the wait box.
#include "qtapp.h"

#include "ui/qt/windowview.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>

using namespace ui;

namespace {

class Windows : public qttest::QtTest {};

// Runs the step once the event loop that is about to start is running.
void later(std::function<void()> step) { QTimer::singleShot(0, qApp, std::move(step)); }

Window& dialog(const std::string& name, bool closeBox) {
    return defineWindow({.name = name,
                         .kind = WindowKind::Modal,
                         .title = "Дијалог",
                         .rect = {0, 0, 500, 200},
                         .closeBox = closeBox});
}

TEST_F(Windows, ModalLoopReturnsWhenTheWindowIsReleased) {
    Window& dlg = dialog("frmDlg", false);
    dlg.addTextBox("txtName", {150, 20, 200, 20});
    std::string stored;
    dlg.addButton("cmdConfirm", {30, 105, 100, 25}, "&Потврди", "img16OK", [&] {
        stored = dlg["txtName"].text;
        release("frmDlg");
    });
    dlg.centre();
    bool ran = false;
    later([&] {
        ran = true;
        QWidget* top = qt::topWidgetOf(dlg);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(qobject_cast<QDialog*>(top));
        EXPECT_EQ(top->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(top->size(), QSize(500 - qt::kFrameWidth, 200 - qt::kFrameHeight));
        top->close();  // no close box: the dialog stays
        EXPECT_TRUE(isWindowDefined("frmDlg"));
        qttest::typeChars(qt::widgetOf(dlg["txtName"]), "Ана");
        QTest::mouseClick(qobject_cast<QPushButton*>(qt::widgetOf(dlg["cmdConfirm"])),
                          Qt::LeftButton);
    });
    activate(dlg);  // returns once the button released the dialog
    EXPECT_TRUE(ran);
    EXPECT_EQ(stored, "Ана");
    EXPECT_FALSE(isWindowDefined("frmDlg"));
    qttest::settle();
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "frmDlg");
}

TEST_F(Windows, AltWithACyrillicLetterPressesTheButton) {
    Window& dlg = dialog("frmLogon", false);
    Control& name = dlg.addTextBox("txtLogonUserName", {150, 20, 200, 20});
    name.onLostFocus = [this] { log.push_back("lost"); };
    dlg.addButton("btnOK", {30, 105, 100, 25}, "&Потврди", "img16OK", [this] {
        log.push_back("ok");
        release("frmLogon");
    });
    later([&] {
        QWidget* top = qt::topWidgetOf(dlg);
        QApplication::setActiveWindow(top);
        EXPECT_TRUE(QTest::qWaitForWindowActive(top));
        // Alt+П, as a Cyrillic keyboard sends it.
        QTest::sendKeyEvent(QTest::Click, top->windowHandle(), Qt::Key(0x041F),
                            QString(QChar(0x043F)), Qt::AltModifier);
        // A button pressed by its access key clicks itself after a short animation.
        if (!QTest::qWaitFor([] { return !isWindowDefined("frmLogon"); }, 2000)) {
            ADD_FAILURE() << "Alt+П did not press the button";
            release("frmLogon");
        }
    });
    activate(dlg);
    EXPECT_EQ(log, (std::vector<std::string>{"lost", "ok"}));
}

TEST_F(Windows, ControlsAddedByTheInitEventShowToo) {
    Window& w =
        defineWindow({.name = "frmLate", .kind = WindowKind::Child, .rect = {0, 0, 300, 200}});
    w.onInit = [&] { w.addButton("btnLate", {10, 10, 100, 25}, "Подоцна", "", {}); };
    activate(w);
    qttest::settle();
    QWidget* b = qt::widgetOf(w["btnLate"]);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisibleTo(qt::topWidgetOf(w)));
    EXPECT_EQ(b->geometry(), QRect(10, 10, 100, 25));
}

TEST_F(Windows, CloseBoxRunsItsHandlerAndReleasesTheWindow) {
    Window& dlg = dialog("frmParametri", true);
    dlg.onCloseBox = [this] { log.push_back("close box"); };
    later([&] { qt::topWidgetOf(dlg)->close(); });
    activate(dlg);
    EXPECT_EQ(log, (std::vector<std::string>{"close box"}));
    EXPECT_FALSE(isWindowDefined("frmParametri"));
}

// A close request as the window manager sends it (its close button, Alt+F4): a dialog with a
// close box runs its close box; one without asks for no title-bar button at all, and a close
// request that comes all the same leaves it as its cancel button does, or, with no cancel
// button to click, leaves it open.
TEST_F(Windows, ACloseRequestToADialogWithoutACloseBoxClicksItsCancelButton) {
    struct Case {
        bool closeBox;
        bool cancelEnabled;
        std::vector<std::string> log;
        bool stays;
    } cases[] = {
        {false, true, {"lost", "cancel"}, false},  // the cancel button, after the lost focus
        {false, false, {}, true},                  // its cancel button takes no input: it stays
        {true, true, {"close box"}, false},        // the close box, as ever
    };
    const Qt::WindowFlags buttons = Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "close box " << c.closeBox << ", cancel enabled " << c.cancelEnabled);
        log.clear();
        Window& dlg = defineWindow({.name = "frmDlg",
                                    .kind = WindowKind::Modal,
                                    .title = "Дијалог",
                                    .rect = {0, 0, 500, 200},
                                    .closeBox = c.closeBox,
                                    .minimiseBox = false,
                                    .maximiseBox = false});
        Control& box = dlg.addTextBox("txtNaziv", {150, 20, 200, 20});
        box.onLostFocus = [this] { log.push_back("lost"); };
        Control& cancel =
            dlg.addButton("cmdCancel", {370, 105, 100, 25}, "&Откажи", "img16Cancel", [this] {
                log.push_back("cancel");
                release("frmDlg");
            });
        cancel.enabled = c.cancelEnabled;
        cancel.cancels = true;
        dlg.onCloseBox = [this] { log.push_back("close box"); };
        dlg.centre();
        bool stayed = false;
        later([&] {
            QWidget* top = qt::topWidgetOf(dlg);
            const Qt::WindowFlags flags = top->windowFlags();
            EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
            EXPECT_TRUE(flags & Qt::WindowTitleHint);
            if (c.closeBox)
                EXPECT_TRUE(flags & Qt::WindowCloseButtonHint && flags & Qt::WindowSystemMenuHint);
            else
                EXPECT_FALSE(flags & buttons);
            top->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(top));
            qttest::typeChars(qt::widgetOf(box), "Ана");
            top->windowHandle()->close();  // what the window manager's close request does
            stayed = isWindowDefined("frmDlg");
            if (stayed) release("frmDlg");
        });
        activate(dlg);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(stayed, c.stays);
        qttest::settle();
    }
}

TEST_F(Windows, ANestedModalWindowAndAResizeByTheUser) {
    Window& outer = dialog("frmOuter", false);
    outer.addButton("btnOK", {30, 105, 100, 25}, "OK", "", {});
    outer.onSize = [&] { outer["btnOK"].setPlace(outer.height() - 95, 30); };
    outer["btnOK"].onClick = [&] {
        Window& inner = dialog("frmInner", false);
        inner.addButton("btnClose", {10, 10, 100, 25}, "x", "", [] { release("frmInner"); });
        later([&] {
            QWidget* top = qt::topWidgetOf(inner);
            EXPECT_EQ(top->parentWidget(), qt::topWidgetOf(outer));  // modal over the outer one
            QTest::mouseClick(qobject_cast<QPushButton*>(qt::widgetOf(inner["btnClose"])),
                              Qt::LeftButton);
        });
        activate(inner);
        log.push_back("inner returned");
        release("frmOuter");
    };
    later([&] {
        QWidget* top = qt::topWidgetOf(outer);
        top->resize(600, 400 - qt::kFrameHeight);  // as dragging the frame does
        EXPECT_EQ(outer.width(), 600 + qt::kFrameWidth);
        EXPECT_EQ(outer.height(), 400);
        EXPECT_EQ(qt::widgetOf(outer["btnOK"])->pos(), QPoint(30, 305));
        QTest::mouseClick(qobject_cast<QPushButton*>(qt::widgetOf(outer["btnOK"])), Qt::LeftButton);
    });
    activate(outer);
    EXPECT_EQ(log, (std::vector<std::string>{"inner returned"}));
}

TEST_F(Windows, MainWindowMenuStatusBarChildrenAndTheEnd) {
    Window& main = defineWindow({.name = "frmMain",
                                 .kind = WindowKind::Main,
                                 .title = "Kvel за Windows",
                                 .rect = {5, 5, 640, 480},
                                 .minimiseBox = false,
                                 .background = {128, 128, 128},
                                 .hasBackground = true});
    main.maximised = true;
    main.hasStatusBar = true;
    main.statusText = "Најавен корисник: ";
    main.menu = {{.name = "mnuData",
                  .caption = "&Податоци",
                  .items = {{.name = "mnuList",
                             .caption = "&Исплаќачи",
                             .action =
                                 [&] {
                                     Window& c = defineWindow({.name = "frmList",
                                                               .kind = WindowKind::Child,
                                                               .title = "Исплаќачи",
                                                               .rect = {10, 10, 400, 300}});
                                     c.hasStatusBar = true;
                                     c.statusText = "Ins: Додај нов";
                                     activate(c);
                                 }},
                            {.separator = true},
                            {.name = "mnuExit", .caption = "И&злез", .action = [] {
                                 release("frmMain");
                             }}}}};
    later([&] {
        auto* frame = qobject_cast<QMainWindow*>(qt::topWidgetOf(main));
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isMaximized());
        EXPECT_EQ(frame->windowTitle(), "Kvel за Windows");
        auto* status = frame->statusBar()->findChild<QLabel*>("status");
        ASSERT_NE(status, nullptr);
        main.setStatusText("Најавен корисник: Ана");
        EXPECT_EQ(status->text(), "Најавен корисник: Ана");
        QMenu* data = frame->menuBar()->findChild<QMenu*>("mnuData");
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->title(), "&Податоци");
        EXPECT_EQ(data->actions().size(), 3);
        EXPECT_TRUE(data->actions()[1]->isSeparator());
        QApplication::setActiveWindow(frame);
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        QTest::sendKeyEvent(QTest::Click, frame->windowHandle(), Qt::Key(0x041F),
                            QString(QChar(0x043F)),
                            Qt::AltModifier);  // Alt+П opens "&Податоци"
        EXPECT_TRUE(QTest::qWaitFor([&] { return data->isVisible(); }, 2000));
        data->hide();
        data->findChild<QAction*>("mnuList")->trigger();
        auto* sub = qobject_cast<QMdiSubWindow*>(qt::topWidgetOf(window("frmList")));
        ASSERT_NE(sub, nullptr);  // a child window lives in the main window's MDI area
        EXPECT_EQ(sub->mdiArea(), frame->centralWidget());
        EXPECT_EQ(sub->geometry(), QRect(10, 10, 400, 300));
        auto* hint = sub->findChild<QLabel*>("status");  // a child window's own status bar
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text(), "Ins: Додај нов");
        EXPECT_TRUE(hint->isVisible());
        qttest::screenshot(frame, "qt-main.png");
        sub->resize(500, 350);  // the user drags the child's frame
        EXPECT_EQ(window("frmList").width(), 500);
        // Maximised, the child takes the MDI area's size and stays maximised; restored, it
        // has its own size and place again.
        sub->showMaximized();
        QApplication::processEvents();
        EXPECT_TRUE(sub->isMaximized());
        EXPECT_EQ(sub->size(), frame->centralWidget()->size());
        EXPECT_EQ(window("frmList").width(), sub->width());
        EXPECT_EQ(window("frmList").height(), sub->height());
        sub->showNormal();
        QApplication::processEvents();
        EXPECT_EQ(sub->geometry(), QRect(10, 10, 500, 350));
        EXPECT_EQ(window("frmList").width(), 500);
        EXPECT_EQ(window("frmList").height(), 350);
        data->findChild<QAction*>("mnuExit")->trigger();
    });
    activate(main);  // the program's loop, until everything is released
    EXPECT_TRUE(ended());
    EXPECT_FALSE(isWindowDefined("frmList"));
}

// The centre of a button of an MDI child's title bar, as the style places it.
QPoint titleBarButton(QMdiSubWindow* sub, QStyle::SubControl button) {
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = int(sub->windowState()) | int(QStyle::State_Active);
    opt.state |= QStyle::State_Active;
    opt.text = sub->windowTitle();
    opt.rect =
        QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, button, sub).center();
}

// A list window inside the main window, laid out by its size event as the registers are: the
// grid below the search row, the buttons along the bottom. Whatever changes its size (the
// title-bar buttons, the MDI area's tiling) runs the size event once with the new size.
TEST_F(Windows, AListWindowMaximisedMinimisedRestoredAndTiledIsLaidOutForItsNewSize) {
    Window& main = defineWindow({.name = "frmMain",
                                 .kind = WindowKind::Main,
                                 .title = "Kvel за Windows",
                                 .rect = {0, 0, 1024, 768}});
    Window& list = defineWindow({.name = "frmLista",
                                 .kind = WindowKind::Child,
                                 .title = "Видови на плаќања",
                                 .rect = {20, 20, 600, 400}});
    list.hasStatusBar = true;
    list.statusText = "Ins: Додај нов";
    Control& grid = list.addGrid("grdLista", {0, 40, 590, 260}, {"ID", "Опис"}, {0, 300});
    for (const char* name : {"btnDodaj", "btnIzmeni", "btnIzbrisi"})
        list.addButton(name, {30, 302, 105, 25}, name, "", {});
    std::vector<QSize> sizes;  // what each run of the size event saw
    list.onSize = [&] {
        const int W = list.width(), H = list.height();
        sizes.emplace_back(W, H);
        grid.setRect({0, 40, W - 10, H - 140});
        list["btnDodaj"].setPlace(H - 98, 30);
        list["btnIzmeni"].setPlace(H - 98, 180);
        list["btnIzbrisi"].setPlace(H - 98, 330);
    };
    auto laidOutFor = [&](QSize s) {
        EXPECT_EQ(qt::widgetOf(grid)->geometry(), QRect(0, 40, s.width() - 10, s.height() - 140));
        EXPECT_EQ(qt::widgetOf(list["btnDodaj"])->pos(), QPoint(30, s.height() - 98));
        EXPECT_EQ(qt::widgetOf(list["btnIzbrisi"])->pos(), QPoint(330, s.height() - 98));
    };
    auto steps = [&] {
        activate(list);
        auto* sub = qobject_cast<QMdiSubWindow*>(qt::topWidgetOf(list));
        ASSERT_NE(sub, nullptr);
        QMdiArea* mdi = sub->mdiArea();
        QApplication::processEvents();
        sizes.clear();

        // Dragged by its caption: the model takes the new place over, the size stays.
        const QPoint caption(200, titleBarButton(sub, QStyle::SC_TitleBarMaxButton).y());
        QTest::mouseMove(sub, caption);
        QTest::mousePress(sub, Qt::LeftButton, {}, caption);
        QTest::mouseMove(sub, caption + QPoint(40, 30));
        QTest::mouseRelease(sub, Qt::LeftButton, {}, caption);  // the window moved along
        EXPECT_EQ(sub->pos(), QPoint(60, 50));
        EXPECT_EQ(list.rect(), (Rect{60, 50, 600, 400}));
        EXPECT_TRUE(sizes.empty());

        // The mouse goes from the caption straight onto the maximise button: the first click
        // maximises.
        const QPoint max = titleBarButton(sub, QStyle::SC_TitleBarMaxButton);
        QTest::mouseMove(sub, max);
        QTest::mouseClick(sub, Qt::LeftButton, {}, max);
        QApplication::processEvents();
        ASSERT_TRUE(sub->isMaximized());
        const QSize full = sub->size();
        EXPECT_EQ(full, mdi->viewport()->size());
        EXPECT_EQ(sizes, (std::vector<QSize>{full}));
        laidOutFor(full);
        qttest::screenshot(qt::topWidgetOf(main), "qt-list-maximised.png");

        // Minimised and back: the window had that size already, so nothing runs.
        sub->showMinimized();
        QApplication::processEvents();
        sub->showMaximized();
        QApplication::processEvents();
        EXPECT_EQ(sizes, (std::vector<QSize>{full}));
        laidOutFor(full);

        // Restored: where it was dragged to, with its own size.
        sub->showNormal();
        QApplication::processEvents();
        EXPECT_EQ(sub->geometry(), QRect(60, 50, 600, 400));
        EXPECT_EQ(list.rect(), (Rect{60, 50, 600, 400}));
        EXPECT_EQ(sizes, (std::vector<QSize>{full, QSize(600, 400)}));
        laidOutFor({600, 400});

        // The MDI area tiles its one window over all of it.
        mdi->tileSubWindows();
        QApplication::processEvents();
        EXPECT_EQ(sub->size(), mdi->viewport()->size());
        EXPECT_EQ(sizes, (std::vector<QSize>{full, {600, 400}, sub->size()}));
        laidOutFor(sub->size());
    };
    later([&] {
        steps();
        release("frmMain");
    });
    activate(main);
    EXPECT_TRUE(ended());
}

TEST_F(Windows, MessageBoxesInMacedonianAndModal) {
    std::string title, text, buttons;
    later([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle().toStdString();
        text = box->text().toStdString();
        for (QAbstractButton* b : box->buttons()) buttons += b->text().toStdString() + "|";
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        box->findChild<QPushButton*>("Yes")->click();
    });
    EXPECT_TRUE(MSGYESNO("Дали сте сигурни?", "Бришење"));
    EXPECT_EQ(title, "Бришење");
    EXPECT_EQ(text, "Дали сте сигурни?");
    EXPECT_NE(buttons.find("&Да|"), std::string::npos);
    EXPECT_NE(buttons.find("&Не|"), std::string::npos);

    QMessageBox::Icon icon{};
    later([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        title = box->windowTitle().toStdString();
        buttons = box->buttons().front()->text().toStdString();
        box->findChild<QPushButton*>("OK")->click();
    });
    MSGSTOP("Грешка во базата");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(title, "");  // no title given: an empty one
    EXPECT_EQ(buttons, "OK");
    later([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        box->findChild<QPushButton*>("OK")->click();
    });
    MSGINFO("Успешно", "Успех!!!");
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_TRUE(headless::boxes().shown().empty());  // the Qt boxes, not the headless ones
}

TEST_F(Windows, WaitBoxShowsAtOnceAndHides) {
    showWait("Се преземаат податоците од базата ...");
    QWidget* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "waitBox" && w->isVisible()) box = w;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(box->findChild<QLabel*>("waitText")->text(), "Се преземаат податоците од базата ...");
    qttest::screenshot(box, "qt-wait.png");
    hideWait();
    EXPECT_FALSE(box->isVisible());
}

}  // namespace
