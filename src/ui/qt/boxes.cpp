// The Qt message boxes: stop (critical icon), plain (no icon), information and the Yes/No
// question, each modal over all windows, with the given title or an empty one.
#include "ui/qt/front.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui::qt {

namespace {

class QtBoxes : public BoxFront {
public:
    bool showBox(BoxKind kind, const std::string& title, const std::string& text) override {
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
        box.setDefaultButton(yes);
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
