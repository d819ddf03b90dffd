#include "ui/toolkit.h"

#include "common/text.h"
#include "ui/boxes.h"
#include "ui/headless.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace ui {

namespace detail {
// What the toolkit changes of a window that nobody else may.
struct WindowAccess {
    static void markShown(Window& w) { w.shown_ = true; }
    static void markReleased(Window& w) { w.released_ = true; }
    static void setRect(Window& w, Rect r) { w.spec_.rect = r; }
    static void setFocus(Window& w, Control* c) { w.focus_ = c; }
};
}  // namespace detail

using detail::WindowAccess;

namespace {

struct Released {
    std::shared_ptr<Window> window;
    // The window is destroyed once the event depth is back at this depth or below.
    int keepDepth;
};

struct Registry {
    std::vector<std::shared_ptr<Window>> windows;  // in definition order
    // Released windows live on until the event that released them has finished (so that a
    // handler may release its own window), and until the handler that activated them has
    // finished (so that it may still look at the window after its activation returned).
    // Events dispatched by an event loop of a modal or the main window end at that loop's
    // depth, so windows opened and closed while the program runs do not pile up.
    std::vector<Released> released;
    std::map<const Window*, int> activatedAt;  // event depth of the caller of activate()
    std::vector<int> loops;                    // event depth of each running loop
    int depth = 0;
    bool ended = false;
    Rect screen{0, 0, 1280, 800};
    Front* front = nullptr;
};

Registry& reg() {
    static Registry r;
    return r;
}

// Marks one event being handled; released windows are destroyed when the last one ends.
struct Dispatch {
    Dispatch() { ++reg().depth; }
    ~Dispatch() {
        int depth = --reg().depth;
        auto& list = reg().released;
        if (list.empty()) return;
        // Moved out first: destroying a window must not disturb the list being walked.
        std::vector<Released> gone;
        for (auto it = list.begin(); it != list.end();) {
            if (depth == 0 || depth <= it->keepDepth) {
                gone.push_back(std::move(*it));
                it = list.erase(it);
            } else {
                ++it;
            }
        }
        for (const Released& r : gone) reg().activatedAt.erase(r.window.get());
    }
};

// Runs the front's loop for a window, marking the depth that the loop's events start from.
template <class F>
void runLoop(F&& loop) {
    struct Mark {
        Mark() { reg().loops.push_back(reg().depth); }
        ~Mark() { reg().loops.pop_back(); }
    } mark;
    loop();
}

// The event depth at which the events of the innermost running loop start.
int loopBase() { return reg().loops.empty() ? 0 : reg().loops.back(); }

// Tells the user of a fault that escaped an event. Never throws: it runs where nothing else
// would catch.
void reportFailure(const std::exception_ptr& fault) noexcept {
    std::string what;
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {}
    try {
        front().hideWait();  // the failed event's wait box would stay over the windows
        MSGSTOP(eventFailureText(what));
    } catch (...) {}
}

// The catch of a user's action: the event that the action started has failed and is reported;
// an action that a handler ran passes the fault on to the event the handler runs in, so that the
// whole event stops where it failed.
void eventFailed() {
    if (reg().depth != loopBase()) throw;
    reportFailure(std::current_exception());
}

bool alive(const Window& w) { return !w.released() && !reg().ended; }

void releaseWindow(const std::shared_ptr<Window>& w) {
    WindowAccess::markReleased(*w);
    if (w->shown()) front().released(*w);
    // Kept through the event running in the innermost loop (outside any loop: until the
    // outermost event ends), and through the handler that activated the window.
    int keep = reg().loops.empty() ? 0 : reg().loops.back();
    auto act = reg().activatedAt.find(w.get());
    if (act != reg().activatedAt.end()) keep = std::min(keep, act->second - 1);
    reg().released.push_back({w, keep});
}

}  // namespace

void setFront(Front* f) { reg().front = f; }

Front& front() { return reg().front ? *reg().front : headless::screen(); }

Window& defineWindow(WindowSpec spec) {
    if (findWindow(spec.name)) throw std::logic_error("window " + spec.name + " defined twice");
    auto w = std::make_shared<Window>(std::move(spec));
    reg().windows.push_back(w);
    return *w;
}

bool isWindowDefined(const std::string& name) { return findWindow(name) != nullptr; }

Window* findWindow(const std::string& name) {
    for (auto& w : reg().windows)
        if (w->name() == name) return w.get();
    return nullptr;
}

Window& window(const std::string& name) {
    Window* w = findWindow(name);
    if (!w) throw std::out_of_range("no window " + name);
    return *w;
}

Control& ctl(const std::string& windowName, const std::string& controlName) {
    return window(windowName)[controlName];
}

void activate(Window& w) {
    if (!w.released() && !w.shown()) reg().activatedAt[&w] = reg().depth;
    Dispatch d;
    if (w.released() || w.shown()) return;
    if (w.maximised) WindowAccess::setRect(w, reg().screen);
    WindowAccess::markShown(w);
    front().show(w);
    if (w.onInit) {
        try {
            w.onInit();
        } catch (...) {
            // A window whose init event failed is not left half made (a modal one would hold
            // the user): it goes, and the fault goes on to whoever opened it.
            if (w.kind() != WindowKind::Main && !w.released()) release(w.name());
            throw;
        }
    }
    if (!alive(w)) return;
    // The first control takes the focus as the window shows, with its got-focus event; a tab
    // control is a tab stop, but the window opens with the focus on the first box of its page.
    if (w.focus() == nullptr) {
        Control* first = w.nextFocusable(nullptr);
        if (first && first->kind() == ControlKind::Tab) first = w.nextFocusable(first);
        w.setFocus(first);
    }
    if (!alive(w)) return;
    switch (w.kind()) {
        case WindowKind::Modal: runLoop([&] { front().runModal(w); }); break;
        case WindowKind::Main: runLoop([&] { front().runMain(w); }); break;
        case WindowKind::Child: break;
    }
}

void release(const std::string& name) {
    Dispatch d;
    auto& ws = reg().windows;
    for (auto it = ws.begin(); it != ws.end(); ++it) {
        if ((*it)->name() != name) continue;
        if ((*it)->kind() == WindowKind::Main) {
            releaseAll();
            return;
        }
        auto w = *it;
        ws.erase(it);
        releaseWindow(w);
        return;
    }
}

void releaseAll() {
    Dispatch d;
    reg().ended = true;
    auto ws = std::move(reg().windows);
    reg().windows.clear();
    for (auto it = ws.rbegin(); it != ws.rend(); ++it) releaseWindow(*it);
    front().quit();
}

bool ended() { return reg().ended; }

void resetToolkit() {
    auto ws = std::move(reg().windows);
    reg().windows.clear();
    for (auto& w : ws) {
        WindowAccess::markReleased(*w);
        if (w->shown()) front().released(*w);
    }
    ws.clear();
    if (reg().depth == 0) {
        reg().released.clear();
        reg().activatedAt.clear();
    }
    reg().ended = false;
}

Rect screen() { return reg().screen; }
void setScreen(Rect r) { reg().screen = r; }

void showWait(const std::string& text) { front().showWait(text); }
void hideWait() { front().hideWait(); }
std::optional<std::string> saveFileDialog(const SaveFileRequest& request) {
    return front().saveFile(request);
}
std::string withDefaultSuffix(const std::string& chosen, const std::string& suffix) {
    if (suffix.empty() || chosen.empty()) return chosen;
    const std::size_t slash = chosen.find_last_of('/');
    const std::size_t lastPart = slash == std::string::npos ? 0 : slash + 1;
    if (chosen.find('.', lastPart) != std::string::npos) return chosen;
    std::error_code ec;
    if (std::filesystem::is_directory(chosen, ec)) return chosen;
    return chosen + "." + suffix;
}
std::optional<std::string> browseFolderDialog(const std::string& title,
                                              const std::string& initialFolder) {
    return front().browseFolder(title, initialFolder);
}
bool openWithDesktop(const std::string& target, std::function<void()> failedLater) {
    return front().openWithDesktop(target, failedLater);
}
void printGridDialog(Control& grid) { front().printGrid(grid); }

void focusControl(Control& c) {
    if (!c.focusable() || !c.enabled || !c.visible) return;
    if (!c.tabName.empty()) {
        if (Control* tab = c.window().find(c.tabName)) tab->setValue(c.tabPage);
    }
    c.window().setFocus(&c);
}

void runGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        reportFailure(std::current_exception());
    }
}

bool handlingEvent() { return reg().depth > loopBase(); }

std::string eventFailureText(const std::string& what) {
    std::string text = "Неочекувана грешка во програмата, повикајте го сервисерот!";
    if (!what.empty()) text += "\n" + what;
    return text;
}

namespace {

// The modal window that holds the user now: the last one shown that is still open. While it is
// open every other window, the main window's menu included, takes no input.
const Window* blockingModal() {
    const auto& ws = reg().windows;
    for (auto it = ws.rbegin(); it != ws.rend(); ++it)
        if ((*it)->kind() == WindowKind::Modal && (*it)->shown() && !(*it)->released())
            return it->get();
    return nullptr;
}

// True when the user can reach the window: it is open and no modal window lies over it.
bool reachable(const Window& w) {
    if (!alive(w)) return false;
    const Window* modal = blockingModal();
    return modal == nullptr || modal == &w;
}

}  // namespace

namespace user {

namespace {
bool usable(const Control& c) {
    if (!c.enabled || !c.visible || !reachable(c.window())) return false;
    if (!c.tabName.empty()) {
        Control* tab = c.window().find(c.tabName);
        if (tab && tab->value != c.tabPage) return false;
    }
    return true;
}

// Appends one UTF-8 character at a time.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = common::characterLength(text, i);
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// The user leaves a date box holding a date that is no date for `to`: a short message, and the
// focus stays in the box (the front puts it back), so that the screen never shows a date other
// than the one the program holds. True when the focus may not move.
bool leavingRefused(Window& w, const Control* to) {
    Control* box = w.focus();
    if (!box || !box->holdsUnfinishedDate(to)) return false;
    MSGSTOP(box->badDateText);
    if (alive(w) && w.focus() == box) box->changed(Change::Focus);
    return true;
}

// A date the user typed into a date box: the date when it is one; otherwise no date, and what
// was typed is kept as the box shows it (nothing typed but the mask's blanks is no date too).
void takeTypedDate(Control& c, const std::string& text) {
    const std::string date = dateFromDisplay(text);
    c.setDate(date);
    if (date.empty() && c.kind() == ControlKind::TextBox &&
        text.find_first_not_of(" .") != std::string::npos)
        c.typedDate = text;
}
}  // namespace

void focus(Control& c) try {
    Dispatch d;
    if (!usable(c) || !c.focusable()) return;
    if (leavingRefused(c.window(), &c)) return;
    c.window().setFocus(&c);
} catch (...) {
    eventFailed();
}

namespace {
// Focus to the control before the user acts in it; false when the focus could not leave the
// control that has it.
bool focusFirst(Control& c) {
    focus(c);
    const Control* f = c.window().focus();
    return !(f && f->holdsUnfinishedDate(&c));
}
}  // namespace

void setText(Control& c, const std::string& text) try {
    Dispatch d;
    if (!focusFirst(c) || !usable(c) || c.readOnly) return;
    if (c.mode == TextMode::Numeric) {
        // A text the box refuses changes nothing: the box keeps the value it shows.
        const std::optional<long long> n = numericBoxValue(text, c.mask);
        if (!n) return;
        c.setNumber(*n);
    } else if (c.mode == TextMode::Date || c.kind() == ControlKind::DatePicker) {
        takeTypedDate(c, text);
    } else {
        c.setText(text);
    }
    if (alive(c.window()) && c.onChange) c.onChange();
} catch (...) {
    eventFailed();
}

// A character mask's positions that take a typed character (the others are literals).
bool maskTakes(char m) { return m == '9' || m == 'A' || m == 'N' || m == 'X' || m == '!'; }

// Typing into a character-mask box: the caret starts at the first position and each
// character overwrites the next position that takes one; the box keeps the mask's length.
void typeMasked(Control& c, const std::string& text) {
    std::vector<std::string> cells = characters(c.text);
    cells.resize(c.mask.size(), " ");
    for (std::size_t i = 0; i < c.mask.size(); ++i)
        if (!maskTakes(c.mask[i])) cells[i] = std::string(1, c.mask[i]);
    std::size_t pos = 0;
    for (const std::string& ch : characters(text)) {
        if (!alive(c.window())) return;
        while (pos < c.mask.size() && !maskTakes(c.mask[pos])) ++pos;
        if (pos >= c.mask.size()) return;  // the box is full
        if (c.mask[pos] == '9' && !(ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9')) continue;
        cells[pos++] = ch;
        std::string joined;
        for (const std::string& cell : cells) joined += cell;
        c.setText(joined);
        if (c.onChange) c.onChange();
    }
}

void type(Control& c, const std::string& text) try {
    Dispatch d;
    if (!focusFirst(c) || !usable(c) || c.readOnly) return;
    if (c.mode == TextMode::CharMask && !c.mask.empty()) {
        typeMasked(c, text);
        return;
    }
    std::string typed = c.mode == TextMode::Numeric ? std::string() : c.text;
    for (const std::string& ch : characters(text)) {
        if (!alive(c.window())) return;
        if (c.mode == TextMode::Numeric) {
            // A key the box refuses (a sign, a point, a comma before no group of three, a digit
            // beyond the mask) is not taken, as in the Qt front.
            const std::optional<long long> n = numericBoxValue(typed + ch, c.mask);
            if (!n) continue;
            typed += ch;
            c.setNumber(*n);
        } else {
            typed += ch;
            c.setText(typed);
        }
        if (c.onChange) c.onChange();
    }
} catch (...) {
    eventFailed();
}

void typeNumber(Control& c, const std::string& typed) { setText(c, typed); }

void typeDate(Control& c, const std::string& ddmmyyyy) { setText(c, ddmmyyyy); }

void click(Control& c) try {
    Dispatch d;
    if (!usable(c)) return;
    if (c.focusable()) {
        if (leavingRefused(c.window(), &c)) return;
        c.window().setFocus(&c);
        if (!usable(c)) return;
    }
    if (c.kind() == ControlKind::CheckBox) {
        c.setChecked(!c.checked);
        if (c.onChange) c.onChange();
        if (!usable(c)) return;
    }
    if (c.onClick) c.onClick();
} catch (...) {
    eventFailed();
}

void choose(Control& c, int n) try {
    Dispatch d;
    if (!focusFirst(c) || !usable(c)) return;
    c.setValue(n);
} catch (...) {
    eventFailed();
}

void select(Control& grid, std::vector<int> rowNumbers) try {
    Dispatch d;
    if (!focusFirst(grid) || !usable(grid)) return;
    grid.setSelection(std::move(rowNumbers));
    if (grid.onSelectionChange) grid.onSelectionChange();
} catch (...) {
    eventFailed();
}

void doubleClick(Control& grid) try {
    Dispatch d;
    if (focusFirst(grid) && usable(grid) && grid.onDblClick) grid.onDblClick();
} catch (...) {
    eventFailed();
}

void headerClick(Control& grid, int column) try {
    Dispatch d;
    if (!usable(grid) || column < 1 || column > static_cast<int>(grid.onHeaderClick.size())) return;
    Action a = grid.onHeaderClick[static_cast<std::size_t>(column - 1)];
    if (a) a();
} catch (...) {
    eventFailed();
}

void showPage(Control& tab, int n) try {
    Dispatch d;
    if (!usable(tab)) return;
    tab.setValue(n);
    if (tab.onChange) tab.onChange();
} catch (...) {
    eventFailed();
}

void pressKey(Window& w, int key) try {
    Dispatch d;
    if (!reachable(w)) return;
    if (w.runKey(key)) return;
    Control* f = w.focus();
    if (!f) return;
    if (key == kKeyEnter &&
        (f->kind() == ControlKind::Button || f->kind() == ControlKind::Hyperlink)) {
        click(*f);
        return;
    }
    if (key == kKeyEnter || key == kKeyTab) {
        if (key == kKeyEnter && f->kind() == ControlKind::EditBox) return;  // a new line
        if (leavingRefused(w, w.nextFocusable(f))) return;
        if (key == kKeyEnter && f->onEnter) {
            f->onEnter();
            if (!alive(w)) return;
        }
        w.setFocus(w.nextFocusable(f));
    }
} catch (...) {
    eventFailed();
}

void closeBox(Window& w) try {
    Dispatch d;
    if (!reachable(w) || !w.spec().closeBox) return;
    if (w.onCloseBox) {
        w.onCloseBox();
        if (!alive(w)) return;
    }
    release(w.name());
} catch (...) {
    eventFailed();
}

void resize(Window& w, int width, int height) try {
    Dispatch d;
    // Not blocked by a modal window: the system resizes windows too (the main window as it
    // maximises while the login shows over it).
    if (!alive(w)) return;
    Rect r = w.rect();
    r.width = width;
    r.height = height;
    w.setRect(r);
} catch (...) {
    eventFailed();
}

void menu(Window& w, const std::string& itemName) try {
    Dispatch d;
    if (!reachable(w)) return;
    MenuItem* m = w.findMenuItem(itemName);
    if (!m || !m->enabled) return;
    Action a = m->action;
    if (a) a();
} catch (...) {
    eventFailed();
}

}  // namespace user

}  // namespace ui
