// The main window frmMain: a grey, maximised frame with the program's whole menu and a one-item
// status bar. Every other window is opened from its menu; releasing it ends the program.
//
// Each menu item is named after its catalogue caption (CMENUISPLAKJACI, ...) and calls the entry
// function of one window. An item whose window is not built yet has no entry and is shown
// disabled. Entries come from the table in mainwindow.cpp (the windows of the shell and of the
// libraries the shell links), and from setMenuEntry() for code that registers its own entry
// before the main window is defined.
#pragma once

#include "ui/window.h"

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Name of the menu item whose caption has no catalogue entry ("&Префрлање податоци од qv").
inline constexpr std::string_view kMenuPrefrlanje = "mnuPrefrlanje";

// Gives a menu item its action (nullptr takes it away again). Takes effect on the next
// definition of the main window and, when it is defined already, on its menu at once: the item
// is enabled exactly when it has an action. An unknown item name is a programming fault and
// throws std::out_of_range.
void setMenuEntry(std::string_view itemName, ui::Action entry);

// The action of a menu item as the next main window gets it: from setMenuEntry() when it was
// called for the item, otherwise from the built-in table. Empty when the window is not built.
ui::Action menuEntry(std::string_view itemName);

// Names of all menu items in menu order (popups excluded, separators skipped).
std::vector<std::string> menuItemNames();

// Defines frmMain with its menu and status bar, maximised; its initialisation opens the login.
// The caller activates it.
ui::Window& MAINWINDOW();

}  // namespace shell
