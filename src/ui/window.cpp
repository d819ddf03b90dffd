/*
 * Builds a window's controls and finds them by name, searches its menu, keeps its key bindings and
 * focus, and tells the front about caption, geometry and focus changes only while the window is
 * shown. Controls are kept in the order they were defined, which is also the Tab order that
 * nextFocusable walks. The name index holds plain pointers to them; these stay valid because each
 * control lives in its own heap block. setFocus runs the old control's lost-focus handler before
 * the new one's got-focus handler, and stops if that handler released the window or ended the
 * program.
 */
#include "ui/window.h"

#include "ui/toolkit.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

Window::Window(WindowSpec spec) : spec_(std::move(spec)) {}

Window::~Window() = default;

Control& Window::add(ControlKind kind, const std::string& name, Rect rect) {
    // A duplicate name throws before anything is stored, so the list and the index always hold the
    // same controls.
    if (index_.count(name))
        throw std::logic_error("control " + name + " defined twice in " + spec_.name);
    controls_.push_back(std::make_unique<Control>(*this, kind, name));
    Control& c = *controls_.back();
    c.rect = rect;
    index_[name] = &c;
    // A date picker always starts with a date: one with an empty date gets 20000101.
    if (kind == ControlKind::DatePicker && c.date.empty()) c.date = "20000101";
    return c;
}

Control& Window::addLabel(const std::string& name, Rect rect, const std::string& caption) {
    Control& c = add(ControlKind::Label, name, rect);
    c.caption = caption;
    return c;
}

Control& Window::addButton(const std::string& name, Rect rect, const std::string& caption,
                           const std::string& picture, Action onClick) {
    Control& c = add(ControlKind::Button, name, rect);
    c.caption = caption;
    c.picture = picture;
    c.onClick = std::move(onClick);
    return c;
}

Control& Window::addTextBox(const std::string& name, Rect rect, TextMode mode) {
    Control& c = add(ControlKind::TextBox, name, rect);
    c.mode = mode;
    return c;
}

Control& Window::addGrid(const std::string& name, Rect rect, std::vector<std::string> headers,
                         std::vector<int> widths, std::vector<Justify> justify) {
    Control& c = add(ControlKind::Grid, name, rect);
    // Missing widths and alignments are padded to the header count with 100 and Left, and extra
    // ones are cut off. For example, three headers with one width give widths {w, 100, 100}.
    justify.resize(headers.size(), Justify::Left);
    widths.resize(headers.size(), 100);
    c.headers = std::move(headers);
    c.widths = std::move(widths);
    c.justify = std::move(justify);
    return c;
}

Control* Window::find(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second;
}

Control& Window::operator[](const std::string& name) const {
    Control* c = find(name);
    if (!c) throw std::out_of_range("window " + spec_.name + " has no control " + name);
    return *c;
}

namespace {
// Depth-first: each item is checked before its submenu, so the first match in menu order wins.
// Separators never match.
MenuItem* findIn(std::vector<MenuItem>& items, const std::string& name) {
    for (MenuItem& m : items) {
        if (!m.separator && m.name == name) return &m;
        if (MenuItem* sub = findIn(m.items, name)) return sub;
    }
    return nullptr;
}
}  // namespace

MenuItem* Window::findMenuItem(const std::string& name) { return findIn(menu, name); }

void Window::setStatusText(const std::string& text) {
    statusText = text;
    if (shown_) front().windowChanged(*this, Change::Caption);
}

void Window::setTitle(const std::string& t) {
    spec_.title = t;
    if (shown_) front().windowChanged(*this, Change::Caption);
}

void Window::setRect(const Rect& r) {
    // onSize runs only when the width or height changed, and only after the new rect is stored and
    // the front is told. A pure move runs no size handler.
    bool sized = r.width != spec_.rect.width || r.height != spec_.rect.height;
    spec_.rect = r;
    if (shown_) front().windowChanged(*this, Change::Geometry);
    if (sized && onSize) onSize();
}

void Window::centre() {
    Rect s = screen();
    Rect r = spec_.rect;
    // A window larger than the screen keeps its title bar and left edge on it, where the user
    // can reach them to move it; centred, they would lie off the screen.
    r.col = s.col + std::max(0, (s.width - r.width) / 2);
    r.row = s.row + std::max(0, (s.height - r.height) / 2);
    setRect(r);
}

void Window::bindKey(int key, Action action) { keys_[key] = std::move(action); }

void Window::releaseKey(int key) { keys_.erase(key); }

bool Window::runKey(int key) {
    auto it = keys_.find(key);
    // False means no hot key is bound, so the caller can handle the key another way.
    if (it == keys_.end()) return false;
    Action a = it->second;  // the action may rebind the key
    if (a) a();
    return true;
}

void Window::setFocus(Control* control) {
    // focus_ is set before the lost-focus handler runs, so that handler sees the new focus and may
    // move it again.
    if (focus_ == control) return;
    Control* old = focus_;
    focus_ = control;
    if (old && old->onLostFocus) {
        old->onLostFocus();
        // The lost-focus handler may have released the window or ended the program; nothing more
        // runs on this window then.
        if (released_ || ended()) return;
    }
    if (shown_ && control) front().controlChanged(*control, Change::Focus);
    // If the lost-focus handler moved the focus elsewhere, the intended control gets no got-focus
    // event.
    if (control && focus_ == control && control->onGotFocus) control->onGotFocus();
}

Control* Window::nextFocusable(Control* from) const {
    if (controls_.empty()) return nullptr;
    // start stays 0 when from is null or not found, so the search begins at the first control.
    // Otherwise it begins after from and wraps round, so from itself is tried last.
    std::size_t start = 0;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].get() == from) {
            start = i + 1;
            break;
        }
    }
    for (std::size_t n = 0; n < controls_.size(); ++n) {
        Control* c = controls_[(start + n) % controls_.size()].get();
        if (!c->focusable() || !c->enabled || !c->visible) continue;
        // A control on a tab page counts only while its tab control shows that page. A tab name
        // with no matching control does not exclude it.
        if (!c->tabName.empty()) {
            Control* tab = find(c->tabName);
            if (tab && tab->value != c->tabPage) continue;
        }
        return c;
    }
    return nullptr;
}

}  // namespace ui
