// The keys a desktop user relies on in every window: see desktopkeys.h.
#include "ui/qt/desktopkeys.h"

#include "ui/qt/front.h"
#include "ui/toolkit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace ui::qt {

namespace {

// The letter that an "&" marks in a caption, in capitals; a null character for none ("&&"
// stands for an "&" itself).
QChar accessKeyOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

// The letter of a key press, in capitals, or a null character.
QChar letterOf(const QKeyEvent& k) {
    if (!k.text().isEmpty() && k.text()[0].isLetterOrNumber()) return k.text()[0].toUpper();
    const int key = k.key();
    if (key > 0x20 && key < 0xffff && QChar(key).isLetterOrNumber()) return QChar(key).toUpper();
    return {};
}

bool showsAndTakesInput(const Control& c) {
    const QWidget* w = widgetOf(c);
    return w && w->isVisible() && w->isEnabled() && c.enabled;
}

// The buttons and check boxes of the window whose access key is the letter.
std::vector<Control*> controlsWithKey(const Window& window, QChar letter) {
    std::vector<Control*> found;
    for (const auto& c : window.controls()) {
        if (c->kind() != ControlKind::Button && c->kind() != ControlKind::CheckBox) continue;
        if (accessKeyOf(QString::fromStdString(c->caption)) == letter && showsAndTakesInput(*c))
            found.push_back(c.get());
    }
    return found;
}

// Alt and a letter in a window: the one control with that access key acts (several take the
// focus in turn, as on that platform); false when the window has none.
bool windowAccessKey(Window& window, QChar letter) {
    const std::vector<Control*> found = controlsWithKey(window, letter);
    if (found.empty()) return false;
    if (found.size() == 1) {
        runGuarded([&] { user::click(*found.front()); });
        return true;
    }
    auto at = std::find(found.begin(), found.end(), window.focus());
    Control* next = at == found.end() || at + 1 == found.end() ? found.front() : *(at + 1);
    runGuarded([&] { user::focus(*next); });
    return true;
}

// The main menu's bar while nothing modal holds the program.
QMenuBar* reachableMenuBar() {
    if (QApplication::activeModalWidget()) return nullptr;
    QMainWindow* main = qtFront().mainWindow();
    return main ? main->menuBar() : nullptr;
}

// A menu opened from the keyboard has its first item active, as Qt's own menu bar opens it
// for its access key: Enter runs that item, the arrows go on from it, and a letter that several
// items share moves to the next of them.
void activateFirstItem(QMenu& menu) {
    for (QAction* item : menu.actions()) {
        if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
            menu.setActiveAction(item);
            return;
        }
    }
}

// Opens the main menu's menu whose access key is the letter; false when there is none.
bool openMenu(QChar letter) {
    QMenuBar* bar = reachableMenuBar();
    if (!bar) return false;
    for (QAction* a : bar->actions()) {
        if (a->isVisible() && a->isEnabled() && a->menu() && accessKeyOf(a->text()) == letter) {
            bar->setActiveAction(a);
            activateFirstItem(*a->menu());
            return true;
        }
    }
    return false;
}

// Esc in a dialog: its cancel button, else its close box, as a click on them would.
bool escape(Window& window) {
    if (window.kind() != WindowKind::Modal) return false;
    if (Control* cancel = cancelButtonOf(window)) {
        runGuarded([&] { user::click(*cancel); });
        return true;
    }
    if (!window.spec().closeBox) return false;
    runGuarded([&] { user::closeBox(window); });
    return true;
}

// Alt+- : the window menu of the active child window (restore, move, size, minimise, maximise,
// close), as the desktop opens it for a document window; from the main window, of its active
// child. False when there is no child window to take it.
bool childWindowMenu(Window& window) {
    QMdiSubWindow* sub = nullptr;
    if (window.kind() == WindowKind::Child)
        sub = qobject_cast<QMdiSubWindow*>(topWidgetOf(window));
    else if (window.kind() == WindowKind::Main && qtFront().mdiArea())
        sub = qtFront().mdiArea()->activeSubWindow();
    if (!sub || !sub->systemMenu()) return false;
    sub->showSystemMenu();
    return true;
}

bool isChildWindowMenuKey(const QKeyEvent& k) {
    return k.key() == Qt::Key_Minus && (k.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

// Ctrl+Tab and its kin: the next or the previous page of the window's tab control, which
// takes the focus.
bool switchPage(Window& window, int step) {
    for (const auto& c : window.controls()) {
        if (c->kind() != ControlKind::Tab || !showsAndTakesInput(*c) || c->items.empty()) continue;
        const int count = static_cast<int>(c->items.size());
        const int page = ((c->value - 1 + step) % count + count) % count + 1;
        Control& tab = *c;
        runGuarded([&] {
            user::showPage(tab, page);
            if (window.find(tab.name()) == &tab) user::focus(tab);
        });
        return true;
    }
    return false;
}

// The page step of Ctrl+Tab, Ctrl+PgDn (1) and Ctrl+Shift+Tab, Ctrl+PgUp (-1), else 0.
int pageStep(const QKeyEvent& k) {
    const Qt::KeyboardModifiers mods = k.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        if (k.key() == Qt::Key_Tab || k.key() == Qt::Key_PageDown) return 1;
        if (k.key() == Qt::Key_PageUp) return -1;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) &&
        (k.key() == Qt::Key_Backtab || k.key() == Qt::Key_Tab))
        return -1;
    return 0;
}

// What the key does in the window; false when it is not one of these keys there.
bool windowKey(Window& window, const QKeyEvent& k) {
    const Qt::KeyboardModifiers mods = k.modifiers() & ~Qt::KeypadModifier;
    if (k.key() == Qt::Key_Escape && mods == Qt::NoModifier) return escape(window);
    if (k.key() == Qt::Key_F4 && mods == Qt::ControlModifier) {
        if (window.kind() != WindowKind::Child || !window.spec().closeBox) return false;
        runGuarded([&] { user::closeBox(window); });
        return true;
    }
    if (const int step = pageStep(k)) return switchPage(window, step);
    if (isChildWindowMenuKey(k)) return childWindowMenu(window);
    if (mods == Qt::AltModifier) {
        const QChar letter = letterOf(k);
        if (letter.isNull()) return false;
        // A letter that is no access key here does nothing: the focused box would type it.
        if (!windowAccessKey(window, letter)) openMenu(letter);
        return true;
    }
    return false;
}

// Whether the key is one that windowKey would take in the window (asked before Qt's own
// shortcuts run, so that an access key the menu shares does not only move the focus).
bool takesKey(Window& window, const QKeyEvent& k) {
    const Qt::KeyboardModifiers mods = k.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::AltModifier) return false;
    if (isChildWindowMenuKey(k)) return window.kind() != WindowKind::Modal;
    const QChar letter = letterOf(k);
    if (letter.isNull()) return false;
    if (!controlsWithKey(window, letter).empty()) return true;
    QMenuBar* bar = reachableMenuBar();
    if (!bar) return false;
    for (QAction* a : bar->actions())
        if (a->isVisible() && a->isEnabled() && a->menu() && accessKeyOf(a->text()) == letter)
            return true;
    return false;
}

}  // namespace

Control* cancelButtonOf(Window& window) {
    if (window.kind() != WindowKind::Modal) return nullptr;
    for (const auto& c : window.controls())
        if (c->cancels && c->kind() == ControlKind::Button && showsAndTakesInput(*c)) return c.get();
    return nullptr;
}

DesktopKeys& desktopKeys() {
    static DesktopKeys keys;
    return keys;
}

void DesktopKeys::install() {
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

void DesktopKeys::uninstall() {
    if (qApp) qApp->removeEventFilter(this);
}

bool DesktopKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A click, or another window taking over (Alt+Tab of the window manager), ends what Alt
    // began.
    if (type == QEvent::MouseButtonPress || type == QEvent::WindowDeactivate)
        menuArmed_ = altAlone_ = false;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    // A popup (a combo's list, a calendar, an open menu) takes its keys itself.
    if (QApplication::activePopupWidget()) {
        menuArmed_ = altAlone_ = false;
        return false;
    }
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->isAutoRepeat() && k->key() == Qt::Key_Alt) return false;
    Window* window = modelWindowOf(watched);
    if (type == QEvent::KeyRelease) {
        if (k->key() == Qt::Key_Alt && altAlone_ && reachableMenuBar()) menuArmed_ = true;
        altAlone_ = false;
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        if (!window || !takesKey(*window, *k)) return false;
        event->accept();  // the key press comes to this filter instead of Qt's shortcuts
        return true;
    }
    // A key press, once for each widget it may travel up to: the first one decides.
    altAlone_ = k->key() == Qt::Key_Alt && k->modifiers() == Qt::AltModifier;
    if (k->key() == Qt::Key_Alt) return false;
    if (menuArmed_) {
        menuArmed_ = false;
        const QChar letter = letterOf(*k);
        if (k->modifiers() == Qt::NoModifier && !letter.isNull() && openMenu(letter)) return true;
        if (k->key() == Qt::Key_Escape) return true;  // leaves the menu without a menu
    }
    if (!window) return false;
    bool taken = false;
    runGuarded([&] { taken = windowKey(*window, *k); });
    return taken;
}

}  // namespace ui::qt
