// The offscreen tests of Qt windows: the application, typing, waiting, screenshots.
#include "qtapp.h"

#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

namespace qttest {

QApplication& app() {
    static int argc = 1;
    static char name[] = "vimarel_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);  // outlives every widget
    return *a;
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

void typeChars(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

void screenshot(const QPixmap& picture, const std::string& name) {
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

void startFront() {
    app();
    ui::resetToolkit();
    ui::qt::install(app());
    ui::headless::screen().clear();
    ui::headless::boxes().clear();
}

void stopFront() {
    ui::resetToolkit();
    settle();
    ui::qt::uninstall();
}

void QtTest::SetUp() { startFront(); }

void QtTest::TearDown() { stopFront(); }

}  // namespace qttest
