// One model window on screen: its frame (main window, MDI child, dialog), the client area that
// holds its controls at their pixel places, its menu bar and status bar, and the event filter
// that turns the user's keys, focus changes, resizes and close-box clicks into ui::user calls.
#pragma once

#include "ui/qt/controlwidgets.h"
#include "ui/window.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStatusBar>
#include <functional>
#include <map>
#include <memory>

class QEventLoop;
class QLabel;
class QMdiSubWindow;
class QMenu;

namespace ui::qt {

class QtFront;

// Pixels the window frame takes from a top-level window's outer size: the model lays windows
// out by their outer size, Qt sizes the client area.
inline constexpr int kFrameWidth = 16;
inline constexpr int kFrameHeight = 39;

class WindowView : public QObject {
    Q_OBJECT
public:
    WindowView(QtFront& front, Window& window);
    ~WindowView() override;

    Window& model() const { return *window_; }
    QWidget* top() const { return top_; }
    QWidget* client() const { return client_; }
    bool dead() const { return dead_; }

    // Creates the frame, the controls, the menu and the status bar, and shows the window.
    void build();
    // Creates widgets for controls defined since the window was built.
    void syncControls();
    // The model released the window: nothing reaches the model from here on; the widgets go.
    void release();

    void controlChanged(Control& control, Change what);
    void windowChanged(Change what);

    ControlWidget* find(const Control& control) const;
    // Runs a ui::user action for input that came from a widget of the control; nothing while
    // the window is released or while the view itself is updating the widgets.
    void userInput(ControlWidget& cw, const std::function<void()>& action);
    // Model -> widgets without the widgets' signals reaching the model.
    void silently(const std::function<void()>& update);
    // Registers a widget (and its children) as belonging to a control: keys, focus, clicks.
    void watch(QWidget* widget, Control& control);
    // Shows or hides every control on the pages of a tab control.
    void applyTabPages(const Control& tab);

    // The nested loop of a modal window while it runs.
    QEventLoop* loop = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void buildMainFrame(const WindowSpec& spec);
    void buildChildFrame(const WindowSpec& spec);
    void buildDialogFrame(const WindowSpec& spec);
    void buildMenu();
    void applyGeometry();
    void refreshMenu(QMenu* menu);
    bool controlEvent(Control& control, QEvent* event);
    bool frameEvent(QEvent* event);
    // The frame's place or size changed on screen (the user, the window manager, the MDI area):
    // the model takes it over, and a new size runs the window's size event once.
    void frameChanged();
    // A child window larger than the MDI area made as large as the area, within it.
    void fitIntoArea(QMdiSubWindow& sub);
    // A press on an MDI child's title bar finds the title-bar button under the mouse now.
    void refreshTitleBarHover(const QPoint& at);

    QtFront* front_;
    Window* window_;
    QPointer<QWidget> top_;
    QPointer<QWidget> client_;
    QPointer<QLabel> status_;
    QPointer<QStatusBar> childStatus_;  // the status bar of a child window that has one
    std::map<const Control*, std::unique_ptr<ControlWidget>> controls_;
    QHash<QObject*, Control*> owners_;
    bool dead_ = false;
    bool updating_ = false;
    // True while the model takes over the frame's own geometry: nothing is applied back to it.
    bool framing_ = false;
    bool refreshingHover_ = false;
};

}  // namespace ui::qt
