// The Qt front: window lifecycle, the program's and the modal windows' event loops, and the
// routing of the model's change notifications to the window views.
#include "ui/qt/front.h"

#include "ui/qt/desktopkeys.h"
#include "ui/qt/qtui.h"
#include "ui/qt/windowview.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace ui::qt {

void installTranslations(QApplication& app);  // dialogs.cpp

namespace {
// What the model window keeps of its view: a guarded pointer, since the view is deleted by
// the event loop after the window was released.
struct ViewRef {
    QPointer<WindowView> view;
};
}  // namespace

WindowView* viewOf(const Window& window) {
    auto* ref = static_cast<ViewRef*>(window.frontData.get());
    return ref ? ref->view.data() : nullptr;
}

QWidget* topWidgetOf(const Window& window) {
    WindowView* v = viewOf(window);
    return v ? v->top() : nullptr;
}

QWidget* widgetOf(const Control& control) {
    WindowView* v = viewOf(control.window());
    ControlWidget* cw = v ? v->find(control) : nullptr;
    return cw ? cw->widget.data() : nullptr;
}

Window* modelWindowOf(QObject* object) {
    for (auto* w = qobject_cast<QWidget*>(object); w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) {
            Window* window = findWindow(w->objectName().toStdString());
            if (window && !window->released() && topWidgetOf(*window) == w) return window;
        }
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

QtFront& qtFront() {
    static QtFront front;
    return front;
}

QWidget* QtFront::dialogParent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return main_;
}

void QtFront::show(Window& window) {
    auto* view = new WindowView(*this, window);
    window.frontData = std::make_shared<ViewRef>(ViewRef{view});
    view->build();
    // Controls a window's init event adds show too.
    QTimer::singleShot(0, view, [view] {
        if (!view->dead()) runGuarded([view] { view->syncControls(); });
    });
    if (window.kind() == WindowKind::Main) {
        main_ = qobject_cast<QMainWindow*>(view->top());
        mdi_ = main_ ? qobject_cast<QMdiArea*>(main_->centralWidget()) : nullptr;
    }
}

void QtFront::runModal(Window& window) {
    WindowView* view = viewOf(window);
    if (!view || window.released() || ended()) return;
    view->syncControls();
    QEventLoop loop;
    view->loop = &loop;
    modalLoops_.push_back(&loop);
    loop.exec(QEventLoop::DialogExec);
    modalLoops_.erase(std::remove(modalLoops_.begin(), modalLoops_.end(), &loop),
                      modalLoops_.end());
}

void QtFront::runMain(Window& window) {
    if (ended() || window.released()) return;
    if (WindowView* view = viewOf(window)) view->syncControls();
    QEventLoop loop;
    mainLoop_ = &loop;
    loop.exec();
    mainLoop_ = nullptr;
}

void QtFront::released(Window& window) {
    WindowView* view = viewOf(window);
    window.frontData.reset();
    if (!view) return;
    if (view->loop) {
        view->loop->quit();
        view->loop = nullptr;
    }
    if (window.kind() == WindowKind::Main) {
        main_ = nullptr;
        mdi_ = nullptr;
    }
    view->release();
}

void QtFront::controlChanged(Control& control, Change what) {
    if (WindowView* view = viewOf(control.window())) view->controlChanged(control, what);
}

void QtFront::windowChanged(Window& window, Change what) {
    if (WindowView* view = viewOf(window)) view->windowChanged(what);
}

void QtFront::quit() {
    for (QEventLoop* loop : modalLoops_) loop->quit();
    if (mainLoop_) mainLoop_->quit();
}

void install(QApplication& app) {
    // The windows are laid out in pixels for a font of Arial's widths: Liberation Sans has
    // them, with Cyrillic; DejaVu Sans, a little wider, is the fallback.
    for (const char* family : {"Liberation Sans", "DejaVu Sans"}) {
        if (!QFontDatabase::families().contains(family)) continue;
        QFont f(family);
        f.setPointSize(9);
        app.setFont(f);
        break;
    }
    app.setQuitOnLastWindowClosed(false);  // the model ends the program
    installTranslations(app);
    desktopKeys().install();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect g = s->availableGeometry();
        setScreen({g.x(), g.y(), g.width(), g.height()});
    }
    setFront(&qtFront());
    setBoxFront(&qtBoxFront());
}

void uninstall() {
    desktopKeys().uninstall();
    setFront(nullptr);
    setBoxFront(nullptr);
}

}  // namespace ui::qt
