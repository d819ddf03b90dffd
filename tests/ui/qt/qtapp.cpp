// The Qt front's tests: the application, typing, screenshots, the per-case fixture.
#include "qtapp.h"

#include <QDir>
#include <QKeyEvent>
#include <QTest>

namespace qttest {

// The argument count and array are static because QApplication keeps references to them for as
// long as it exists.
QApplication& app() {
    static int argc = 1;
    static char name[] = "ui_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);  // outlives every widget
    return *a;
}

// Several rounds of deferred deletes and event processing, so that deletions and events posted
// during one round are handled by the next.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// Each key event carries key code 0 and only the character as text, so the widget receives typed
// text rather than a particular key.
void typeChars(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// Does nothing unless VIMAREL_SCREENSHOTS names a folder; that folder is created if needed.
void screenshot(QWidget* widget, const std::string& name) {
    QByteArray folder = qgetenv("VIMAREL_SCREENSHOTS");
    if (folder.isEmpty() || !widget) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    QString path = QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromStdString(name));
    EXPECT_TRUE(widget->grab().save(path)) << path.toStdString();
}

// The application must exist before the Qt front is installed, and the toolkit is reset first so
// no state from an earlier case remains.
void QtTest::SetUp() {
    app();
    ui::resetToolkit();
    ui::qt::install(app());
    ui::headless::screen().clear();
    ui::headless::boxes().clear();
}

// The toolkit is reset before settling, so deferred deletes of its widgets run before the Qt front
// is uninstalled.
void QtTest::TearDown() {
    ui::resetToolkit();
    settle();
    ui::qt::uninstall();
}

}  // namespace qttest
