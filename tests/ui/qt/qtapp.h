// The one QApplication of the Qt front's tests, with the Qt front installed per test case.
#pragma once

#include "ui/headless.h"
#include "ui/qt/front.h"
#include "ui/qt/qtui.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qttest {

// Made on first use and kept to the end of the process.
QApplication& app();
// Lets queued work (grid reloads, deferred deletes) run.
void settle();
// Types text into the focused widget one key event per character (Cyrillic included).
void typeChars(QWidget* widget, const QString& text);
// Saves a picture of the widget when VIMAREL_SCREENSHOTS names a folder.
void screenshot(QWidget* widget, const std::string& name);

class QtTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::vector<std::string> log;
};

}  // namespace qttest
