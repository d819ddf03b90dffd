// A window of the window model: its kind, place and size, its controls (looked up by name,
// focus order = definition order), menu, status bar, hot keys and the state of the window that
// owns it.
#pragma once

#include "ui/control.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

namespace detail {
struct WindowAccess;
}

enum class WindowKind {
    Main,   // the program's main window: releasing it ends the program
    Child,  // a window inside the main window
    Modal,  // a dialog; its activation returns when it is released
};

// Virtual key codes the program binds.
inline constexpr int kKeyInsert = 45;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyTab = 9;

struct MenuItem {
    std::string name{};     // empty for a separator
    std::string caption{};  // "&" marks the access key
    Action action{};
    bool enabled = true;
    bool separator = false;
    std::vector<MenuItem> items{};  // a popup's items
};

// What a window is defined with.
struct WindowSpec {
    std::string name{};
    WindowKind kind = WindowKind::Child;
    std::string title{};
    Rect rect{};  // outer place and size
    bool sizable = true;
    bool closeBox = true;  // false: no system menu, no close box
    bool minimiseBox = true;
    bool maximiseBox = true;
    Color background{212, 208, 200};
    bool hasBackground = false;
};

class Window {
public:
    explicit Window(WindowSpec spec);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    const std::string& name() const { return spec_.name; }
    WindowKind kind() const { return spec_.kind; }
    const WindowSpec& spec() const { return spec_; }

    // ---- Definition ----------------------------------------------------------------------
    Control& add(ControlKind kind, const std::string& name, Rect rect);
    Control& addLabel(const std::string& name, Rect rect, const std::string& caption);
    Control& addButton(const std::string& name, Rect rect, const std::string& caption,
                       const std::string& picture, Action onClick);
    Control& addTextBox(const std::string& name, Rect rect, TextMode mode = TextMode::Plain);
    Control& addGrid(const std::string& name, Rect rect, std::vector<std::string> headers,
                     std::vector<int> widths, std::vector<Justify> justify = {});

    // Control by name, or nullptr.
    Control* find(const std::string& name) const;
    // Control by name; a name the window does not have is a programming fault and throws
    // std::out_of_range naming window and control.
    Control& operator[](const std::string& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    std::vector<MenuItem> menu;
    // Menu item by name, anywhere in the menu; nullptr when there is none.
    MenuItem* findMenuItem(const std::string& name);

    // One-item status bar.
    bool hasStatusBar = false;
    std::string statusText;
    void setStatusText(const std::string& text);

    Action onInit;  // when the window is first shown
    Action onSize;  // after every change of its size
    // Close box pressed. The window is released after the handler, unless the handler already
    // released it or ended the program.
    Action onCloseBox;
    bool maximised = false;

    // ---- Run time ------------------------------------------------------------------------
    const std::string& title() const { return spec_.title; }
    void setTitle(const std::string& t);
    const Rect& rect() const { return spec_.rect; }
    int width() const { return spec_.rect.width; }
    int height() const { return spec_.rect.height; }
    // Changes the outer size (and place) and runs the resize event.
    void setRect(const Rect& r);
    // Puts the window in the middle of the screen.
    void centre();

    // Window-wide hot keys: bound by virtual key code without modifiers.
    void bindKey(int key, Action action);
    void releaseKey(int key);
    bool hasKey(int key) const { return keys_.count(key) != 0; }

    Control* focus() const { return focus_; }
    // Moves the focus: the old control's lost-focus event, then the new one's got-focus event.
    void setFocus(Control* control);
    // The next focusable, enabled and visible control after the given one in definition order.
    Control* nextFocusable(Control* from) const;

    bool shown() const { return shown_; }
    // True once the window was released; its object lives on until the event that released
    // it has finished.
    bool released() const { return released_; }

    // The state of the window that owns it, released with the window.
    template <class T>
    T& state() {
        return *std::any_cast<std::shared_ptr<T>&>(state_);
    }
    template <class T>
    void setState(std::shared_ptr<T> s) {
        state_ = std::move(s);
    }
    bool hasState() const { return state_.has_value(); }

    // Front data: whatever the front keeps for this window (its widget).
    std::shared_ptr<void> frontData;

private:
    friend struct detail::WindowAccess;
    WindowSpec spec_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::string, Control*> index_;
    std::map<int, Action> keys_;
    Control* focus_ = nullptr;
    bool shown_ = false;
    bool released_ = false;
    std::any state_;

public:
    // Used by the toolkit when a key is pressed: runs the bound action; false when none.
    bool runKey(int key);
};

}  // namespace ui
