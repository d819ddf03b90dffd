// The keys a desktop user relies on in every window, whichever widget has the focus: Esc in a
// dialog, Ctrl+F4 in a list window, Ctrl+Tab and Ctrl+PgDn (Ctrl+Shift+Tab, Ctrl+PgUp) between
// the pages of a tab control, access keys (Alt and the underlined letter) that act at once on
// one press, the active window's control before the main menu, Alt pressed and released on its
// own, then the letter, opening a menu of the main menu (with its first item active), and Alt+-
// opening the active child window's window menu.
#pragma once

#include "ui/window.h"

#include <QObject>

namespace ui::qt {

// The dialog's cancel button, which Esc clicks and which a close request to a dialog without a
// close box clicks too: its button marked `cancels` (the one mark of a cancel button, which also
// lets a date box with a date that is no date be left for it) while that shows and takes input;
// nullptr when it has none or the window is no dialog.
Control* cancelButtonOf(Window& window);

class DesktopKeys : public QObject {
public:
    // Watches the key events of the whole application.
    void install();
    void uninstall();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Alt went down with no other key: its release arms the menu.
    bool altAlone_ = false;
    // Alt was pressed and released on its own: the next letter opens a menu of the main menu.
    bool menuArmed_ = false;
};

DesktopKeys& desktopKeys();

}  // namespace ui::qt
