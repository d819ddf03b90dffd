// What the offscreen tests of Qt windows share: the one QApplication, the Qt front installed per
// test case, typing, waiting for a window to show, and screenshots.
#pragma once

#include "ui/headless.h"
#include "ui/qt/front.h"
#include "ui/qt/qtui.h"
#include "ui/toolkit.h"
#include "ui/window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace qttest {

// Made on first use and kept to the end of the process.
QApplication& app();
// Lets queued work (grid reloads, deferred deletes) run.
void settle();
// Types text into the focused widget one key event per character (Cyrillic included).
void typeChars(QWidget* widget, const QString& text);
// A key as the keyboard sends it, to the window of the widget (the window that has the focus),
// then the events it causes.
void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
              const QString& text = {});
// Alt and a Cyrillic letter, as a Cyrillic keyboard sends them: the capital is the key code.
void pressAlt(QWidget* widget, char16_t small);
// How a user enters a box: Tab or Enter from the control before it, Shift+Tab from the one
// after it, or a click into the middle of the box.
enum class Entry { Tab, ShiftTab, Enter, Click };
const char* entryName(Entry how);
// Puts the focus into the box that way, with real key and mouse events (the window is made
// the active one first, as the keys need).
void enterBox(ui::Control& box, ui::Control& before, ui::Control& after, Entry how);
// Saves a picture of the widget when VIMAREL_SCREENSHOTS names a folder.
void screenshot(QWidget* widget, const std::string& name);
void screenshot(const QPixmap& picture, const std::string& name);
// Runs then() from the event loop once ready() holds (polled every 20 ms while loops run).
void when(std::function<bool()> ready, std::function<void()> then);
// True when the model window of that name is shown on screen.
bool showing(const std::string& windowName);
// Answers every message box that opens while it lives, with answer (by default Enter), and keeps
// their texts in order: a box that a test meets unexpectedly is answered too, so that the test
// fails on what it checks instead of waiting for a key that never comes.
class BoxAnswerer {
public:
    explicit BoxAnswerer(std::function<void(QMessageBox&)> answer = {});
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;
    const std::vector<std::string>& texts() const { return texts_; }

private:
    QTimer* timer_;
    QPointer<QMessageBox> answered_;
    std::function<void(QMessageBox&)> answer_;
    std::vector<std::string> texts_;
};
// Installs the Qt front for one test case (headless state cleared first), and takes it away.
void startFront();
void stopFront();

class QtTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::vector<std::string> log;
};

}  // namespace qttest
