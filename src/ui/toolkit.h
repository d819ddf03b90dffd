// The window toolkit: the windows of the program by name, their activation and release, the
// front that shows them (Qt on screen, headless in tests), and the user's actions, which both
// fronts and the tests go through so that the same behaviour rules apply everywhere.
//
// A window is defined with defineWindow(), filled with controls, then activated: a child window
// shows and returns; a modal window returns only when it is released; the main window runs the
// program's loop until everything is released.
#pragma once

#include "ui/window.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

struct SaveFileRequest {
    std::string title{};
    // Pairs of description and pattern, e.g. {"Comma Separated Value Files (*.csv)", "*.csv"}.
    std::vector<std::pair<std::string, std::string>> filters{};
    std::string initialFolder{};
    std::string defaultName{};
    bool promptOverwrite = true;
    // Added after a dot to a chosen name whose last part has no dot ("pdf": report becomes
    // report.pdf), as the dialog does it; empty: the name comes back exactly as chosen.
    std::string defaultSuffix{};
};

// The name the save-file dialog gives back for a chosen name: with the request's default
// suffix added when the name's last part has no dot and it is not an existing folder.
std::string withDefaultSuffix(const std::string& chosen, const std::string& suffix);

// What shows the windows. The headless front is the default.
class Front {
public:
    virtual ~Front() = default;
    // The window is about to show for the first time: create what displays it.
    virtual void show(Window& window) = 0;
    // Runs until the modal window is released.
    virtual void runModal(Window& window) = 0;
    // Runs the program's loop until the program ends.
    virtual void runMain(Window& window) = 0;
    // The window was released: drop what displays it.
    virtual void released(Window& window) = 0;
    // A property of a shown control or window changed.
    virtual void controlChanged(Control& control, Change what) = 0;
    virtual void windowChanged(Window& window, Change what) = 0;
    virtual void showWait(const std::string& text) = 0;
    virtual void hideWait() = 0;
    // Chosen file name, or nothing when cancelled.
    virtual std::optional<std::string> saveFile(const SaveFileRequest& request) = 0;
    virtual std::optional<std::string> browseFolder(const std::string& title,
                                                    const std::string& initialFolder) = 0;
    // Hands an address (web, mailto:) or a file to the desktop's handler; false when it failed
    // at once. A handler that says only later that it failed (no program opens the file)
    // runs failedLater then, from the event loop.
    virtual bool openWithDesktop(const std::string& target,
                                 const std::function<void()>& failedLater) = 0;
    // The print-grid dialog for a grid of a window: printer or PDF file, orientation, the
    // columns to print, a preview; it keeps its choices per window and grid in the print
    // settings file (kPrintSettingsFile) in the working folder.
    virtual void printGrid(Control& grid) = 0;
    // The program ends: leave every loop.
    virtual void quit() = 0;
};

void setFront(Front* front);  // nullptr: the headless front
Front& front();

// ---- Windows by name -----------------------------------------------------------------------
// Defines a window; a window of that name must not be defined already.
Window& defineWindow(WindowSpec spec);
bool isWindowDefined(const std::string& name);
// The window by name, or nullptr.
Window* findWindow(const std::string& name);
// The window by name; an unknown name throws std::out_of_range.
Window& window(const std::string& name);
// The open window of that name and its state of type State, or {nullptr, nullptr} when no such
// window is open or it holds no state: a handler starts here, so that it works on its own
// window's state only.
template <class State>
std::pair<Window*, State*> findWindowState(const std::string& name) {
    Window* w = findWindow(name);
    if (!w || !w->hasState()) return {nullptr, nullptr};
    return {w, &w->state<State>()};
}
// Shorthand for window(w)[c].
Control& ctl(const std::string& windowName, const std::string& controlName);

// Shows the window and runs its init event; see the file comment for when it returns.
void activate(Window& window);
// Releases one window (by program). Releasing the main window ends the program.
void release(const std::string& name);
// Releases every window: the program ends.
void releaseAll();
// True once releaseAll() ran (handlers stop what they were doing).
bool ended();
// Forgets every window and the ended state (tests start each case from nothing).
void resetToolkit();

// The screen's size in pixels (windows centre on it; the main window maximises to it).
Rect screen();
void setScreen(Rect r);

// ---- Wait box, file dialogs, desktop -------------------------------------------------------
void showWait(const std::string& text);
void hideWait();
std::optional<std::string> saveFileDialog(const SaveFileRequest& request);
std::optional<std::string> browseFolderDialog(const std::string& title,
                                              const std::string& initialFolder = "");
bool openWithDesktop(const std::string& target, std::function<void()> failedLater = {});
void printGridDialog(Control& grid);
// The print settings file of the print-grid dialog, taken from the working folder (the current
// folder). The saves refuse it as a target, as they refuse the database.
inline constexpr const char* kPrintSettingsFile = "reports.cfg";

// ---- The program's own focus moves -----------------------------------------------------
// Puts the focus on the control, as a dialog does that refuses a value and names the box to
// correct: the control's tab page is shown first, then the control that had the focus loses
// it (its lost-focus event runs) and this one gets it. A control that cannot take the focus, or
// is disabled or hidden, gets nothing.
void focusControl(Control& c);

// ---- Faults in handlers --------------------------------------------------------------------
// An exception that escapes the handlers of an event is a fault that nothing handled. The event
// stops where it failed, the wait box goes, a stop box with eventFailureText() tells the user,
// and the program goes on. The user's actions below do this for the event they start (an
// action that a handler runs passes the fault on to the handler's event); a front runs what it
// delivers outside those actions (its own callbacks) through runGuarded().
void runGuarded(const std::function<void()>& work);
// The stop box's text for a fault; what is the exception's own description, if any.
std::string eventFailureText(const std::string& what);

// True while the handlers of an event run (a user's action, an activation, a release), also
// while they wait for a message box or let the screen paint; false while a window's loop waits
// for the user. What a front does of its own accord through the user's actions waits until then.
bool handlingEvent();

// ---- The user's actions --------------------------------------------------------------------
// Each runs the events the same action runs on screen, in the same order. While a modal window
// is open, actions on any other window (its controls, keys, close box, the main window's menu)
// do nothing, as on screen.
namespace user {
// Moves the focus to the control (lost-focus of the old one first). A date box left with a
// date that is no date and a `badDateText` keeps the focus and shows that text (in a stop box);
// the action that needed the focus elsewhere (typing, a click, Enter, Tab) then does nothing.
void focus(Control& c);
// Focuses the control and replaces its whole text, running its change event once. A numeric
// box that refuses the text (numericBoxValue) keeps its value and runs no change event.
void setText(Control& c, const std::string& text);
// Focuses the control and types the text character by character, running the change event
// after every character. A character-mask box is typed into from its first position, each
// character overwriting the next position that takes it (a digit position takes digits only).
// A numeric box is typed into from empty and takes no character that it refuses.
void type(Control& c, const std::string& text);
// Numeric box: the whole typed text, as setText takes it.
void typeNumber(Control& c, const std::string& typed);
// Date box (dd.mm.yyyy or "" for empty) and date picker. A text that is no date (partly typed,
// "31.02.2024") leaves the box without a date and is kept in `typedDate`.
void typeDate(Control& c, const std::string& ddmmyyyy);
// Button, hyperlink, check box: focus moves to it first (a text box loses it before the action).
void click(Control& c);
// Combo box or radio group: chooses item n and runs the change event (none when item n was
// chosen already).
void choose(Control& c, int n);
// Grid: selects exactly these rows and runs the selection-change event.
void select(Control& grid, std::vector<int> rowNumbers);
void doubleClick(Control& grid);
void headerClick(Control& grid, int column);
// Tab control: shows page n.
void showPage(Control& tab, int n);
// A key in the window: its hot key if one is bound, else Enter on a button or a hyperlink
// clicks it, else Enter/Tab move the focus on, else the key goes to the focused control (and
// changes nothing in the model).
void pressKey(Window& w, int key);
// The window's close box; nothing happens when it has none.
void closeBox(Window& w);
// Resizes the window as dragging its frame would.
void resize(Window& w, int width, int height);
// Chooses a menu item of the main window by name.
void menu(Window& w, const std::string& itemName);
}  // namespace user

}  // namespace ui
