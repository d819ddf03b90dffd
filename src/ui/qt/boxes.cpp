// The Qt message boxes: stop (critical icon), plain (no icon), information and the Yes/No
// question, each modal over all windows, with the given title or an empty one.
#include "ui/qt/controlwidgets.h"
#include "ui/qt/front.h"
#include "ui/qt/windowview.h"
#include "ui/window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace ui::qt {

namespace {

// Once a box is gone, the window under it gets the keyboard back with the focus on the control
// the model holds it on: where it was, or where the program put it meanwhile. The window
// manager would otherwise leave the focus nowhere, or where the mouse last pressed.
class FocusBack {
public:
    FocusBack() : widget_(QApplication::focusWidget()) {
        if (!widget_) widget_ = QApplication::activeWindow();
    }
    ~FocusBack() {
        if (!widget_) return;
        Window* model = modelWindowOf(widget_);
        if (!model) return;
        QWidget* top = topWidgetOf(*model);
        QWidget* target = model->focus() ? widgetOf(*model->focus()) : nullptr;
        WindowView* view = viewOf(*model);
        if (!top || !view || view->dead()) return;
        view->silently([&] {
            top->activateWindow();
            if (!target || !target->isVisible()) return;
            target->setFocus(Qt::OtherFocusReason);
            // A box is back selected as when it is entered: typing after the message (a date
            // refused to be left) replaces what the box shows. Its caret left at the end of a
            // full mask would take no key at all.
            if (auto* e = qobject_cast<QLineEdit*>(target)) selectAsEntered(*e);
        });
    }

private:
    QPointer<QWidget> widget_;
};

class QtBoxes : public BoxFront {
public:
    bool showBox(BoxKind kind, const std::string& title, const std::string& text,
                 DefaultButton defaultButton) override {
        FocusBack focusBack;
        QMessageBox box(qtFront().dialogParent());
        box.setObjectName("messageBox");
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowTitle(QString::fromStdString(title));
        box.setText(QString::fromStdString(text));
        box.setTextFormat(Qt::PlainText);
        switch (kind) {
            case BoxKind::Stop: box.setIcon(QMessageBox::Critical); break;
            case BoxKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
            case BoxKind::Info: box.setIcon(QMessageBox::Information); break;
            case BoxKind::YesNo: box.setIcon(QMessageBox::Question); break;
        }
        if (kind != BoxKind::YesNo) {
            QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
            ok->setObjectName("OK");
            box.setDefaultButton(ok);
            box.setEscapeButton(ok);
            box.exec();
            return true;
        }
        QPushButton* yes = box.addButton("&Да", QMessageBox::YesRole);
        QPushButton* no = box.addButton("&Не", QMessageBox::NoRole);
        yes->setObjectName("Yes");
        no->setObjectName("No");
        box.setDefaultButton(defaultButton == DefaultButton::No ? no : yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
};

}  // namespace

BoxFront& qtBoxFront() {
    static QtBoxes boxes;
    return boxes;
}

}  // namespace ui::qt
