// The Qt front: shows the window model's windows as Qt widgets (the main window as a
// QMainWindow with an MDI area for the child windows, modal windows as dialogs in a nested
// event loop) and carries the model's changes to the widgets at once.
#pragma once

#include "ui/boxes.h"
#include "ui/toolkit.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <vector>

class QEventLoop;

class QObject;

namespace ui::qt {

class WindowView;

class QtFront : public Front {
public:
    void show(Window& window) override;
    void runModal(Window& window) override;
    void runMain(Window& window) override;
    void released(Window& window) override;
    void controlChanged(Control& control, Change what) override;
    void windowChanged(Window& window, Change what) override;
    void showWait(const std::string& text) override;
    void hideWait() override;
    std::optional<std::string> saveFile(const SaveFileRequest& request) override;
    std::optional<std::string> browseFolder(const std::string& title,
                                            const std::string& initialFolder) override;
    bool openWithDesktop(const std::string& target,
                         const std::function<void()>& failedLater) override;
    void printGrid(Control& grid) override;
    void quit() override;

    // The main window's frame and MDI area, while the main window is shown.
    QMainWindow* mainWindow() const { return main_; }
    QMdiArea* mdiArea() const { return mdi_; }
    // What a new dialog or box is modal over: the innermost modal window, else the main window.
    QWidget* dialogParent() const;

private:
    QPointer<QMainWindow> main_;
    QPointer<QMdiArea> mdi_;
    QPointer<QWidget> wait_;
    QEventLoop* mainLoop_ = nullptr;
    std::vector<QEventLoop*> modalLoops_;
};

// The installed Qt front (install() makes it the model's front).
QtFront& qtFront();
// The Qt message boxes: stop, plain, information, Yes/No; modal over all windows.
BoxFront& qtBoxFront();

// What shows a model window or control on screen, or nullptr (tests look widgets up by it;
// every widget is also named after its window or control).
WindowView* viewOf(const Window& window);
QWidget* topWidgetOf(const Window& window);
QWidget* widgetOf(const Control& control);
// The model window whose widgets hold the object (a widget): the innermost window frame it lies
// in, as long as that frame is a model window's and the window is not released; nullptr for a
// widget of a file dialog, a message box, a popup or any other window of Qt's own over one.
Window* modelWindowOf(QObject* object);

}  // namespace ui::qt
