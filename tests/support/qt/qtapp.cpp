// The offscreen tests of Qt windows: the application, typing, waiting, screenshots.
#include "qtapp.h"

#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

namespace qttest {

// Created on the first call and never deleted. argc and argv are static because QApplication keeps
// references to them for its whole life.
QApplication& app() {
    static int argc = 1;
    static char name[] = "vimarel_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);  // outlives every widget
    return *a;
}

// Deleting widgets and handling events can post further deletions, so several rounds are run to
// flush the ones those rounds produce.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// Each character is sent as a press and release with key code 0 and the character as text. This
// reaches widgets that read only the text, including for Cyrillic letters.
void typeChars(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// The key goes to the top-level window handle, so Qt routes it to the focused widget as a real key
// would. Processing events afterwards makes its effects visible to the caller.
void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, widget->window()->windowHandle(), key, text, mods);
    QApplication::processEvents();
}

// The key code comes from the upper-case letter, while the event text stays the lower-case letter
// given.
void pressAlt(QWidget* widget, char16_t small) {
    const QChar letter(small);
    pressKey(widget, Qt::Key(letter.toUpper().unicode()), Qt::AltModifier, QString(letter));
}

const char* entryName(Entry how) {
    switch (how) {
        case Entry::Tab: return "Tab";
        case Entry::ShiftTab: return "Shift+Tab";
        case Entry::Enter: return "Enter";
        case Entry::Click: return "click";
    }
    return "";
}

// The window is activated and awaited first, or the key events would not reach the focus. Tab and
// Enter leave from before, Shift+Tab leaves from after, and Click first puts the focus on before
// so the click moves it into the box.
void enterBox(ui::Control& box, ui::Control& before, ui::Control& after, Entry how) {
    QWidget* top = ui::qt::topWidgetOf(box.window());
    top->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(top));
    QWidget* target = ui::qt::widgetOf(box);
    switch (how) {
        case Entry::Tab:
        case Entry::Enter:
            ui::user::focus(before);
            QTest::keyClick(ui::qt::widgetOf(before),
                            how == Entry::Tab ? Qt::Key_Tab : Qt::Key_Return);
            break;
        case Entry::ShiftTab:
            ui::user::focus(after);
            QTest::keyClick(ui::qt::widgetOf(after), Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Entry::Click:
            ui::user::focus(before);
            QTest::mouseClick(target, Qt::LeftButton, {},
                              QPoint(target->width() / 2, target->height() / 2));
            break;
    }
}

void screenshot(const QPixmap& picture, const std::string& name) {
    // Pictures are saved only when this variable names a folder. Otherwise nothing happens.
    QByteArray folder = qgetenv("VIMAREL_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    QString path = QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromStdString(name));
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

void screenshot(QWidget* widget, const std::string& name) {
    ASSERT_NE(widget, nullptr) << name;
    QPixmap picture = widget->grab();
    EXPECT_FALSE(picture.isNull()) << name;
    screenshot(picture, name);
}

// Checks ready every 20 ms and runs then once, the first time ready is true. The timer belongs to
// the application, so it keeps running after the caller returns, and it deletes itself afterwards.
void when(std::function<bool()> ready, std::function<void()> then) {
    auto* timer = new QTimer(&app());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, then] {
        if (!ready()) return;
        timer->stop();
        timer->deleteLater();
        then();
    });
    timer->start();
}

bool showing(const std::string& windowName) {
    ui::Window* w = ui::findWindow(windowName);
    if (!w || !w->shown()) return false;
    QWidget* top = ui::qt::topWidgetOf(*w);
    return top && top->isVisible();
}

// Answers each newly active modal message box once and records its text. The last box answered is
// remembered so the same box is not answered again on the next tick. By default the answer is
// Return.
BoxAnswerer::BoxAnswerer(std::function<void(QMessageBox&)> answer)
    : timer_(new QTimer(&app())), answer_(std::move(answer)) {
    if (!answer_) answer_ = [](QMessageBox& box) { pressKey(&box, Qt::Key_Return); };
    timer_->setInterval(20);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == answered_ || !box->isVisible()) return;
        answered_ = box;
        texts_.push_back(box->text().toStdString());
        answer_(*box);
    });
    timer_->start();
}

BoxAnswerer::~BoxAnswerer() { delete timer_; }

// The Qt front is installed only after the toolkit reset, and the headless records are cleared so
// no earlier test's windows or boxes remain.
void startFront() {
    app();
    ui::resetToolkit();
    ui::qt::install(app());
    ui::headless::screen().clear();
    ui::headless::boxes().clear();
}

// The toolkit is reset first, then pending deletions are flushed, and only then is the front
// uninstalled.
void stopFront() {
    ui::resetToolkit();
    settle();
    ui::qt::uninstall();
}

void QtTest::SetUp() { startFront(); }

void QtTest::TearDown() { stopFront(); }

}  // namespace qttest
