#include "ui/boxes.h"
#include "ui/headless.h"

namespace ui {

namespace {
BoxFront* g_front = nullptr;
}

void setBoxFront(BoxFront* front) { g_front = front; }

BoxFront& boxFront() { return g_front ? *g_front : headless::boxes(); }

void MSGSTOP(const std::string& text) { boxFront().showBox(BoxKind::Stop, "", text); }
void MSGBOX(const std::string& text) { boxFront().showBox(BoxKind::Plain, "", text); }
void MSGINFO(const std::string& text, const std::string& title) {
    boxFront().showBox(BoxKind::Info, title, text);
}
bool MSGYESNO(const std::string& text, const std::string& title) {
    return boxFront().showBox(BoxKind::YesNo, title, text);
}

namespace headless {

bool Boxes::showBox(BoxKind kind, const std::string& title, const std::string& text) {
    shown_.push_back({kind, title, text});
    if (kind != BoxKind::YesNo) return true;
    if (answers_.empty()) {
        if (onUnexpected) onUnexpected("unexpected question \"" + title + "\": " + text);
        return false;
    }
    bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

void Boxes::clear() {
    shown_.clear();
    answers_.clear();
}

Boxes& boxes() {
    static Boxes instance;
    return instance;
}

}  // namespace headless
}  // namespace ui
