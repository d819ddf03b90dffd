// List windows in the main window's MDI area on the Qt front offscreen: a window opened while
// another is maximised, a window larger than the area, and the child's window menu by Alt+-.
#include "qtapp.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace ui;

namespace {

class Mdi : public qttest::QtTest {};

// A list window laid out by its size event: the grid over the window, the button at the
// bottom. sizes gets the size of each run of the size event.
Window& listWindow(const std::string& name, int width, int height, std::vector<QSize>& sizes) {
    Window& list = defineWindow(
        {.name = name, .kind = WindowKind::Child, .title = name, .rect = {10, 10, width, height}});
    list.addGrid("grdLista", {0, 40, width - 10, height - 140}, {"ID", "Опис"}, {0, 300});
    list.addButton("btnDodaj", {30, height - 98, 105, 25}, "&Додај", "", {});
    list.onSize = [&list, &sizes] {
        const int W = list.width(), H = list.height();
        sizes.emplace_back(W, H);
        list["grdLista"].setRect({0, 40, W - 10, H - 140});
        list["btnDodaj"].setPlace(H - 98, 30);
    };
    return list;
}

Window& mainWindow(int width, int height) {
    return defineWindow({.name = "frmMain",
                         .kind = WindowKind::Main,
                         .title = "Главен",
                         .rect = {0, 0, width, height}});
}

}  // namespace

TEST_F(Mdi, AWindowOpenedOverAMaximisedOneIsLaidOutAtTheSizeItShows) {
    Window& main = mainWindow(1280, 1000);
    std::vector<QSize> firstSizes, secondSizes;
    Window& first = listWindow("frmIsplakjaci", 600, 400, firstSizes);
    QTimer::singleShot(0, qApp, [&] {
        activate(first);
        auto* sub = qobject_cast<QMdiSubWindow*>(qt::topWidgetOf(first));
        ASSERT_NE(sub, nullptr);
        sub->showMaximized();
        QApplication::processEvents();
        ASSERT_TRUE(sub->isMaximized());

        Window& second = listWindow("frmPrimaci", 1150, 550, secondSizes);
        activate(second);
        QApplication::processEvents();
        auto* other = qobject_cast<QMdiSubWindow*>(qt::topWidgetOf(second));
        ASSERT_NE(other, nullptr);
        ASSERT_TRUE(other->isMaximized());
        const QSize full = other->size();
        EXPECT_EQ(full, other->mdiArea()->viewport()->size());
        EXPECT_EQ(second.width(), full.width());
        EXPECT_EQ(second.height(), full.height());
        ASSERT_FALSE(secondSizes.empty());
        EXPECT_EQ(secondSizes.back(), full);
        EXPECT_EQ(qt::widgetOf(second["grdLista"])->geometry(),
                  QRect(0, 40, full.width() - 10, full.height() - 140));
        EXPECT_EQ(qt::widgetOf(second["btnDodaj"])->pos(), QPoint(30, full.height() - 98));
        qttest::screenshot(qt::topWidgetOf(main), "qt-list-over-maximised.png");
        release("frmMain");
    });
    activate(main);
    EXPECT_TRUE(ended());
}

// A window larger than the area opens fitted into it, laid out by its size event as when the
// user makes it smaller by hand: its far side and its title-bar buttons are on the screen and
// the area needs no scroll bar. A window that fits opens as it is defined.
TEST_F(Mdi, AWindowLargerThanTheAreaOpensFittedIntoIt) {
    Window& main = mainWindow(1280, 1000);
    std::vector<QSize> sizes, fitSizes;
    Window& payments = listWindow("frmTransakcii", 1330, 1100, sizes);
    Window& small = listWindow("frmOpstini", 600, 400, fitSizes);
    QTimer::singleShot(0, qApp, [&] {
        auto* frame = qobject_cast<QMainWindow*>(qt::topWidgetOf(main));
        ASSERT_NE(frame, nullptr);
        auto* mdi = qobject_cast<QMdiArea*>(frame->centralWidget());
        ASSERT_NE(mdi, nullptr);
        const QSize area = mdi->viewport()->size();
        ASSERT_LT(area.width(), 1330);
        ASSERT_LT(area.height(), 1100);
        activate(payments);
        QApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(qt::topWidgetOf(payments));
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->geometry(), QRect(QPoint(0, 0), area));
        EXPECT_EQ(payments.width(), area.width());
        EXPECT_EQ(payments.height(), area.height());
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.back(), area);
        EXPECT_EQ(qt::widgetOf(payments["grdLista"])->geometry(),
                  QRect(0, 40, area.width() - 10, area.height() - 140));
        EXPECT_FALSE(mdi->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(mdi->verticalScrollBar()->isVisible());
        qttest::screenshot(qt::topWidgetOf(main), "qt-list-fitted.png");

        activate(small);
        QApplication::processEvents();
        EXPECT_EQ(qt::topWidgetOf(small)->geometry(), QRect(10, 10, 600, 400));
        EXPECT_TRUE(fitSizes.empty());
        release("frmMain");
    });
    activate(main);
    EXPECT_TRUE(ended());
}

// Alt+- opens the active child window's window menu, from a control of the child or from the
// main window; its items then work from the keyboard (here: Maximise).
TEST_F(Mdi, AltMinusOpensTheChildWindowsMenu) {
    Window& main = mainWindow(1280, 1000);
    std::vector<QSize> sizes;
    Window& list = listWindow("frmOpstini", 600, 400, sizes);
    QTimer::singleShot(0, qApp, [&] {
        activate(list);
        QApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(qt::topWidgetOf(list));
        ASSERT_NE(sub, nullptr);
        QWidget* grid = qt::widgetOf(list["grdLista"]);
        for (QWidget* from : {grid, qt::topWidgetOf(main)}) {
            QTest::keyClick(from, Qt::Key_Minus, Qt::AltModifier);
            QMenu* menu = sub->systemMenu();
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(menu->isVisible()) << (from == grid ? "from the grid" : "from the main");
            EXPECT_EQ(QApplication::activePopupWidget(), menu);
            menu->close();
            QApplication::processEvents();
        }
        QTest::keyClick(grid, Qt::Key_Minus, Qt::AltModifier);
        QMenu* menu = sub->systemMenu();
        QAction* maximise = nullptr;
        for (QAction* a : menu->actions())
            if (a->isEnabled() && a->isVisible() && a->text() == "&Зголеми") maximise = a;
        ASSERT_NE(maximise, nullptr);
        menu->setActiveAction(maximise);
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(sub->isMaximized());
        EXPECT_EQ(list.width(), sub->width());
        release("frmMain");
    });
    activate(main);
    EXPECT_TRUE(ended());
}
