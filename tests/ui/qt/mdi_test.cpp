// List windows in the main window's MDI area on the Qt front offscreen: a window opened while
// another is maximised, and a window wider than the area.
#include "qtapp.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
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

TEST_F(Mdi, AWindowWiderThanTheAreaIsReachedByScrolling) {
    Window& main = mainWindow(1280, 1000);
    std::vector<QSize> sizes;
    Window& payments = listWindow("frmTransakcii", 1330, 600, sizes);
    QTimer::singleShot(0, qApp, [&] {
        auto* frame = qobject_cast<QMainWindow*>(qt::topWidgetOf(main));
        ASSERT_NE(frame, nullptr);
        auto* mdi = qobject_cast<QMdiArea*>(frame->centralWidget());
        ASSERT_NE(mdi, nullptr);
        activate(payments);
        QApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(qt::topWidgetOf(payments));
        ASSERT_NE(sub, nullptr);
        ASSERT_LT(mdi->viewport()->width(), sub->width());
        QScrollBar* bar = mdi->horizontalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        // Scrolled to its end, the window's right edge (its title-bar buttons) is in view.
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        EXPECT_LE(sub->geometry().right(), mdi->viewport()->width());
        EXPECT_EQ(payments.width(), 1330);  // scrolling changes no size
        release("frmMain");
    });
    activate(main);
    EXPECT_TRUE(ended());
}
