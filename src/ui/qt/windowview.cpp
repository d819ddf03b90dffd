// One model window on screen: see windowview.h.
#include "ui/qt/windowview.h"

#include "ui/qt/desktopkeys.h"
#include "ui/qt/front.h"
#include "ui/qt/gridview.h"
#include "ui/toolkit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ui::qt {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
QColor qcolor(const Color& c) { return QColor(c.red, c.green, c.blue); }
}  // namespace

WindowView::WindowView(QtFront& front, Window& window) : front_(&front), window_(&window) {}

WindowView::~WindowView() {
    if (top_) delete top_.data();
}

ControlWidget* WindowView::find(const Control& control) const {
    auto it = controls_.find(&control);
    return it == controls_.end() ? nullptr : it->second.get();
}

void WindowView::userInput(ControlWidget& cw, const std::function<void()>& action) {
    if (dead_ || updating_) return;
    QPointer<WindowView> self(this);
    cw.fromWidget = true;
    runGuarded(action);
    // The action may have released the window; the view lives on until the event loop
    // deletes it, but the model window and its controls may be gone already.
    if (self && !dead_) cw.fromWidget = false;
}

void WindowView::silently(const std::function<void()>& update) {
    bool was = updating_;
    updating_ = true;
    update();
    updating_ = was;
}

void WindowView::watch(QWidget* widget, Control& control) {
    owners_[widget] = &control;
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        owners_[child] = &control;
        child->installEventFilter(this);
    }
}

void WindowView::applyTabPages(const Control& tab) {
    for (auto& [control, cw] : controls_)
        if (control->tabName == tab.name() && cw->widget)
            cw->widget->setVisible(effectivelyVisible(*control));
}

namespace {

// The title-bar buttons a main or child window asks for: those its spec gives it.
Qt::WindowFlags titleBarFlags(Qt::WindowFlags kind, const WindowSpec& spec) {
    Qt::WindowFlags f = kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (spec.closeBox) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (spec.minimiseBox) f |= Qt::WindowMinimizeButtonHint;
    if (spec.maximiseBox) f |= Qt::WindowMaximizeButtonHint;
    return f;
}

}  // namespace

void WindowView::buildMainFrame(const WindowSpec& spec) {
    auto* main = new QMainWindow;
    auto* mdi = new QMdiArea(main);
    mdi->setObjectName("mdi");
    // A child wider or taller than the area is reached by scrolling, as in the platform's MDI
    // frame: its title-bar buttons and its far side are never out of reach.
    mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (spec.hasBackground) mdi->setBackground(qcolor(spec.background));
    main->setCentralWidget(mdi);
    main->setWindowFlags(titleBarFlags(Qt::Window, spec));
    top_ = main;
    client_ = mdi->viewport();
}

void WindowView::buildChildFrame(const WindowSpec& spec) {
    auto* client = new QWidget;
    // A list window's status hint sits in a bar of its own below the controls.
    QWidget* frame = client;
    if (window_->hasStatusBar) {
        frame = new QWidget;
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(client, 1);
        childStatus_ = new QStatusBar(frame);
        childStatus_->setSizeGripEnabled(false);
        layout->addWidget(childStatus_);
    }
    if (QMdiArea* mdi = front_->mdiArea()) {
        QMdiSubWindow* sub = mdi->addSubWindow(frame, titleBarFlags(Qt::SubWindow, spec));
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        QPixmap blank(16, 16);  // no toolkit logo in the child's title bar
        blank.fill(Qt::transparent);
        sub->setWindowIcon(QIcon(blank));
        top_ = sub;
    } else {
        frame->setWindowFlags(Qt::Window);
        top_ = frame;
    }
    client_ = client;
}

void WindowView::buildDialogFrame(const WindowSpec& spec) {
    auto* dlg = new QDialog(front_->dialogParent());
    // Without a close box (nor a maximise box) the dialog asks for a title bar with no button
    // and no system menu: on X, Qt's Motif hints then allow moving and resizing only, which the
    // common window managers honour.
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (spec.closeBox) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (spec.maximiseBox && spec.sizable) f |= Qt::WindowMaximizeButtonHint;
    dlg->setWindowFlags(f);
    dlg->setWindowModality(Qt::ApplicationModal);
    dlg->setSizeGripEnabled(false);
    top_ = dlg;
    client_ = dlg;
}

void WindowView::buildFrame() {
    const WindowSpec& spec = window_->spec();
    switch (window_->kind()) {
        case WindowKind::Main: buildMainFrame(spec); break;
        case WindowKind::Child: buildChildFrame(spec); break;
        case WindowKind::Modal: buildDialogFrame(spec); break;
    }
    top_->setObjectName(qs(window_->name()));
    if (spec.hasBackground && window_->kind() != WindowKind::Main) {
        client_->setAutoFillBackground(true);
        QPalette pal = client_->palette();
        pal.setColor(QPalette::Window, qcolor(spec.background));
        client_->setPalette(pal);
    }
    top_->setWindowTitle(qs(spec.title));
    top_->installEventFilter(this);
}

void WindowView::buildMenu() {
    auto* main = qobject_cast<QMainWindow*>(top_.data());
    if (main && !window_->menu.empty()) {
        std::function<void(QWidget*, std::vector<MenuItem>&)> fill =
            [&](QWidget* into, std::vector<MenuItem>& items) {
                for (MenuItem& item : items) {
                    if (item.separator) {
                        if (auto* m = qobject_cast<QMenu*>(into)) m->addSeparator();
                        continue;
                    }
                    if (!item.items.empty()) {
                        auto* sub = new QMenu(qs(item.caption), into);
                        sub->setObjectName(qs(item.name));
                        connect(sub, &QMenu::aboutToShow, this, [this, sub] { refreshMenu(sub); });
                        fill(sub, item.items);
                        into->addAction(sub->menuAction());
                        continue;
                    }
                    auto* a = new QAction(qs(item.caption), into);
                    a->setObjectName(qs(item.name));
                    a->setData(qs(item.name));
                    a->setEnabled(item.enabled);
                    std::string name = item.name;
                    connect(a, &QAction::triggered, this, [this, name] {
                        if (dead_ || updating_) return;
                        runGuarded([&] { user::menu(*window_, name); });
                    });
                    into->addAction(a);
                }
            };
        fill(main->menuBar(), window_->menu);
    }
    // QMainWindow::statusBar() makes the bar: a main window without one must not ask for it.
    QStatusBar* bar = !window_->hasStatusBar ? nullptr
                      : main                 ? main->statusBar()
                                             : childStatus_.data();
    if (bar) {
        status_ = new QLabel(qs(window_->statusText));
        status_->setObjectName("status");
        bar->addWidget(status_, 1);
        if (main) bar->setSizeGripEnabled(window_->spec().sizable);
    }
}

void WindowView::refreshMenu(QMenu* menu) {
    if (dead_) return;
    for (QAction* a : menu->actions()) {
        if (a->data().isNull()) continue;
        if (MenuItem* item = window_->findMenuItem(a->data().toString().toStdString()))
            a->setEnabled(item->enabled);
    }
}

void WindowView::applyGeometry() {
    const Rect& r = window_->rect();
    silently([&] {
        if (qobject_cast<QMdiSubWindow*>(top_.data())) {
            // Inside the MDI area the sub-window's geometry is its outer size. A maximised or
            // minimised one has the place and size the MDI area gives it.
            if (top_->isMaximized() || top_->isMinimized()) return;
            if (!window_->spec().sizable) top_->setFixedSize(r.width, r.height);
            if (top_->geometry() != QRect(r.col, r.row, r.width, r.height))
                top_->setGeometry(r.col, r.row, r.width, r.height);
            return;
        }
        int w = std::max(1, r.width - kFrameWidth), h = std::max(1, r.height - kFrameHeight);
        if (top_->isVisible() && top_->size() == QSize(w, h) && top_->pos() == QPoint(r.col, r.row))
            return;  // the frame shows it already (the model took it over from there)
        if (!window_->spec().sizable && window_->kind() != WindowKind::Main)
            top_->setFixedSize(w, h);
        else
            top_->resize(w, h);
        top_->move(r.col, r.row);
    });
}

void WindowView::build() {
    buildFrame();
    buildMenu();
    applyGeometry();
    syncControls();
    silently([&] {
        if (window_->kind() == WindowKind::Main && window_->maximised)
            top_->showMaximized();
        else
            top_->show();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(top_.data())) sub->widget()->show();
        top_->raise();
        top_->activateWindow();
    });
    // A child opened while another one is maximised shows maximised too: the size it shows at
    // is its size, and its size event lays it out for it (now, and once the MDI area settled).
    if (auto* sub = qobject_cast<QMdiSubWindow*>(top_.data())) {
        fitIntoArea(*sub);
        frameChanged();
        QTimer::singleShot(0, this, [this] {
            if (!dead_) runGuarded([this] { frameChanged(); });
        });
    }
}

void WindowView::fitIntoArea(QMdiSubWindow& sub) {
    // A child larger than the main window's area opens within it, made smaller as the user
    // would make it by hand: its size event places its controls for that size. On a screen
    // where it fits it opens as defined.
    if (!sub.mdiArea() || sub.isMaximized() || sub.isMinimized() || !window_->spec().sizable)
        return;
    const QSize area = sub.mdiArea()->viewport()->size();
    const QRect g = sub.geometry();
    if (g.width() <= area.width() && g.height() <= area.height()) return;
    const int w = std::min(g.width(), area.width()), h = std::min(g.height(), area.height());
    sub.setGeometry(std::clamp(g.x(), 0, area.width() - w), std::clamp(g.y(), 0, area.height() - h),
                    w, h);
}

void WindowView::syncControls() {
    bool added = false;
    for (const auto& c : window_->controls()) {
        if (controls_.count(c.get())) continue;
        controls_[c.get()] = createControlWidget(*c, client_, *this);
        added = true;
    }
    if (!added) return;
    // Controls on tab pages stand over the tab control, whatever order they were defined in.
    for (auto& [control, cw] : controls_)
        if (!control->tabName.empty() && cw->widget) cw->widget->raise();
}

void WindowView::release() {
    if (dead_) return;
    dead_ = true;
    for (auto& [control, cw] : controls_) {
        if (cw->grid) cw->grid->gridModel()->detach();
        cw->control = nullptr;
    }
    owners_.clear();
    if (top_) {
        top_->removeEventFilter(this);
        top_->hide();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(top_.data())) {
            if (sub->mdiArea()) sub->mdiArea()->removeSubWindow(sub);
        }
    }
    deleteLater();
}

void WindowView::controlChanged(Control& control, Change what) {
    if (dead_) return;
    ControlWidget* cw = find(control);
    if (!cw) {
        syncControls();
        cw = find(control);
        if (!cw) return;
    }
    applyChange(*cw, what, *this);
}

void WindowView::windowChanged(Change what) {
    if (dead_ || !top_) return;
    if (what == Change::Geometry) {
        if (framing_) return;  // the model takes the frame's own place over
        if (!(window_->kind() == WindowKind::Main && top_->isMaximized())) applyGeometry();
        return;
    }
    top_->setWindowTitle(qs(window_->title()));
    if (status_) status_->setText(qs(window_->statusText));
}

bool WindowView::eventFilter(QObject* watched, QEvent* event) {
    if (dead_) return false;
    // Nothing may be thrown back into Qt's event delivery: a fault shows the stop box.
    bool filtered = false;
    runGuarded([&] {
        if (watched == top_) {
            filtered = frameEvent(event);
            return;
        }
        auto it = owners_.find(watched);
        if (it != owners_.end()) filtered = controlEvent(*it.value(), event);
    });
    return filtered;
}

bool WindowView::frameEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::Close: {
            // The close box goes through the model: a window with one runs its close-box
            // handler and is released by the model. A dialog without one asks the window
            // manager for no close button, but a close request still comes where it draws one
            // all the same, or from Alt+F4: the dialog is left as its cancel button leaves it,
            // as Esc leaves it; a window with neither stays.
            event->ignore();
            if (updating_) return true;
            if (window_->spec().closeBox)
                user::closeBox(*window_);
            else if (Control* cancel = cancelButtonOf(*window_))
                user::click(*cancel);
            return true;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            // Escape would close a dialog behind the model's back.
            if (k->key() == Qt::Key_Escape && window_->kind() == WindowKind::Modal) return true;
            // Insert and Delete reach the frame when no control had the focus: still the
            // window's hot keys (not for the main window, whose frame also sees its children's).
            int key = k->key() == Qt::Key_Insert   ? kKeyInsert
                      : k->key() == Qt::Key_Delete ? kKeyDelete
                                                   : 0;
            if (key && k->modifiers() == Qt::NoModifier && window_->kind() != WindowKind::Main &&
                window_->hasKey(key) && !updating_) {
                user::pressKey(*window_, key);
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::LeftButton) refreshTitleBarHover(m->position().toPoint());
            return false;
        }
        case QEvent::Move:
        case QEvent::Resize: frameChanged(); return false;
        default: return false;
    }
}

void WindowView::frameChanged() {
    if (updating_ || framing_) return;
    QRect g;
    if (qobject_cast<QMdiSubWindow*>(top_.data())) {
        // Inside the MDI area the sub-window's geometry is the outer place and size; it is
        // hidden while it maximises or is restored, and that new size counts. A minimised
        // child shows its title bar only: it keeps its size until it is shown again.
        if (top_->isMinimized()) return;
        g = top_->geometry();
    } else {
        // A top-level frame counts once it shows; Qt sizes its client area.
        if (!top_->isVisible() || top_->isMinimized()) return;
        g = QRect(top_->x(), top_->y(), top_->width() + kFrameWidth, top_->height() + kFrameHeight);
    }
    Rect r = window_->rect();
    const bool moved = g.x() != r.col || g.y() != r.row;
    const bool sized = g.width() != r.width || g.height() != r.height;
    if (!moved && !sized) return;
    if (moved) {
        // The place first, with the size the model had (no size event), not applied back to
        // the frame, which has its new size already.
        r.col = g.x();
        r.row = g.y();
        framing_ = true;
        window_->setRect(r);
        framing_ = false;
    }
    // The model's rect is then the frame's: nothing goes back to the frame unless the size
    // event itself sets another one.
    if (sized && !dead_) user::resize(*window_, g.width(), g.height());
}

void WindowView::refreshTitleBarHover(const QPoint& at) {
    // A QMdiSubWindow presses the title-bar button that its last mouse move found under the
    // mouse, but a move that starts while it still counts a move of the window (the mouse was
    // last over the caption, as right after the window was dragged) finds nothing: the first
    // click on the maximise button then presses the caption and does nothing. Two moves to the
    // press's place without a button leave it right: the first ends that state, the second
    // finds the button.
    auto* sub = qobject_cast<QMdiSubWindow*>(top_.data());
    if (!sub || refreshingHover_ || !sub->widget() || at.y() >= sub->widget()->y()) return;
    refreshingHover_ = true;
    for (int i = 0; i < 2; ++i) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), sub->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(sub, &move);
    }
    refreshingHover_ = false;
}

bool WindowView::controlEvent(Control& control, QEvent* event) {
    ControlWidget* cw = find(control);
    if (!cw) return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            // The program is driven by the keyboard (Enter moves the focus on): the control
            // with the focus always shows it as the style draws a focus moved by the keyboard,
            // also a button or a check box that Enter or the program moved it to.
            if (cw->widget && cw->widget->window())
                cw->widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            if (!updating_) userInput(*cw, [&] { user::focus(control); });
            return false;
        case QEvent::FocusOut:
            // Numeric and date boxes show the value the model made of the typed text.
            if (control.kind() == ControlKind::TextBox &&
                (control.mode == TextMode::Numeric || control.mode == TextMode::Date))
                showValue(*cw, *this);
            return false;
        case QEvent::MouseButtonRelease:
            if (control.kind() == ControlKind::Hyperlink) {
                userInput(*cw, [&] { user::click(control); });
                return true;
            }
            return false;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
            // Space opens a hyperlink as it presses a button (Enter: the model's, below).
            if (control.kind() == ControlKind::Hyperlink && k->key() == Qt::Key_Space &&
                mods == Qt::NoModifier) {
                userInput(*cw, [&] { user::click(control); });
                return true;
            }
            int key = 0;
            if (mods == Qt::NoModifier) {
                switch (k->key()) {
                    case Qt::Key_Insert: key = kKeyInsert; break;
                    case Qt::Key_Delete: key = kKeyDelete; break;
                    case Qt::Key_Return:
                    case Qt::Key_Enter: key = kKeyEnter; break;
                    case Qt::Key_Tab: key = kKeyTab; break;
                    default: break;
                }
            }
            if (key == 0) return false;
            if ((key == kKeyInsert || key == kKeyDelete) && !window_->hasKey(key))
                return false;  // the key acts in the control
            if (key == kKeyEnter && !window_->hasKey(key) && control.kind() == ControlKind::EditBox)
                return false;  // a new line
            userInput(*cw, [&] { user::pressKey(*window_, key); });
            return true;
        }
        default: return false;
    }
}

}  // namespace ui::qt
