/*
 * Sends each message box to the front installed with setBoxFront, or to the headless Boxes when
 * none is installed. The headless Boxes and Screen record what the program shows. They answer
 * Yes/No questions, modal windows, save and folder dialogs from queues that a test fills
 * beforehand, taking entries first in, first out. When the queue for a question, a modal window or
 * a dialog is empty, the call reports through onUnexpected and gives the refusing answer: No,
 * nullopt, or a release of the window. A main window with no handler simply returns.
 */
#include "ui/boxes.h"
#include "ui/headless.h"
#include "ui/window.h"

namespace ui {

namespace {
// Not owned. setBoxFront(nullptr) sends the boxes back to the headless instance.
BoxFront* g_front = nullptr;
}

void setBoxFront(BoxFront* front) { g_front = front; }

BoxFront& boxFront() { return g_front ? *g_front : headless::boxes(); }

void MSGSTOP(const std::string& text) {
    boxFront().showBox(BoxKind::Stop, "", text, DefaultButton::Yes);
}
void MSGBOX(const std::string& text) {
    boxFront().showBox(BoxKind::Plain, "", text, DefaultButton::Yes);
}
void MSGINFO(const std::string& text, const std::string& title) {
    boxFront().showBox(BoxKind::Info, title, text, DefaultButton::Yes);
}
bool MSGYESNO(const std::string& text, const std::string& title, DefaultButton defaultButton) {
    return boxFront().showBox(BoxKind::YesNo, title, text, defaultButton);
}

namespace headless {

// Every box is recorded before it is answered, so a test sees unexpected boxes too. Boxes that are
// not questions return true. A question takes the next scripted answer, and with none left it is
// reported and answered No.
bool Boxes::showBox(BoxKind kind, const std::string& title, const std::string& text,
                    DefaultButton defaultButton) {
    shown_.push_back({kind, title, text, defaultButton});
    if (onShow) onShow(shown_.back());
    if (kind != BoxKind::YesNo) return true;
    if (answers_.empty()) {
        if (onUnexpected) onUnexpected("unexpected question \"" + title + "\": " + text);
        return false;
    }
    bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

// onUnexpected is kept, so a test's failure hook outlives the reset.
void Boxes::clear() {
    shown_.clear();
    answers_.clear();
    onShow = nullptr;
}

Boxes& boxes() {
    static Boxes instance;
    return instance;
}

// Handlers queue per window name, and each is used once, in the order added.
void Screen::onActivate(const std::string& windowName, Handler handler) {
    handlers_[windowName].push_back(std::move(handler));
}

// Counts the handlers not yet used across all windows. Zero at the end of a test means every
// scripted window was opened.
std::size_t Screen::pendingHandlers() const {
    std::size_t n = 0;
    for (const auto& [name, list] : handlers_) n += list.size();
    return n;
}

// Also sets openSucceeds back to true. onUnexpected is left as it was.
void Screen::clear() {
    handlers_.clear();
    saveAnswers_.clear();
    browseAnswers_.clear();
    saveRequests_.clear();
    opened_.clear();
    waits_.clear();
    shownWindows_.clear();
    printed_.clear();
    waitShowing_ = false;
    openSucceeds = true;
}

void Screen::unexpected(const std::string& what) {
    if (onUnexpected) onUnexpected(what);
}

void Screen::show(Window& window) { shownWindows_.push_back(window.name()); }

// The handler leaves the queue before it runs. If the script throws, the window is released first
// so that the modal loop cannot hold the other windows. A window the script leaves open is
// reported and then released.
void Screen::runModal(Window& window) {
    auto it = handlers_.find(window.name());
    if (it == handlers_.end() || it->second.empty()) {
        unexpected("modal window " + window.name() + " opened with no test script for it");
    } else {
        Handler h = std::move(it->second.front());
        it->second.pop_front();
        try {
            h(window);
        } catch (...) {
            // The script itself failed: the window goes with it instead of holding every other.
            if (!window.released() && !ui::ended()) ui::release(window.name());
            throw;
        }
    }
    if (!window.released() && !ui::ended()) {
        unexpected("modal window " + window.name() + " was left open by the test script");
        ui::release(window.name());
    }
}

// Unlike runModal, a main window without a handler returns quietly.
void Screen::runMain(Window& window) {
    auto it = handlers_.find(window.name());
    if (it == handlers_.end() || it->second.empty()) return;
    Handler h = std::move(it->second.front());
    it->second.pop_front();
    h(window);
}

void Screen::showWait(const std::string& text) {
    waits_.push_back(text);
    waitShowing_ = true;
}

// The request is recorded even when no answer is queued. A queued nullopt acts as a cancel, and
// any other answer gets the request's default suffix through withDefaultSuffix.
std::optional<std::string> Screen::saveFile(const SaveFileRequest& request) {
    saveRequests_.push_back(request);
    if (saveAnswers_.empty()) {
        unexpected("save-file dialog \"" + request.title + "\" with no scripted answer");
        return std::nullopt;
    }
    auto a = std::move(saveAnswers_.front());
    saveAnswers_.pop_front();
    if (a) *a = withDefaultSuffix(*a, request.defaultSuffix);
    return a;
}

std::optional<std::string> Screen::browseFolder(const std::string& title, const std::string&) {
    if (browseAnswers_.empty()) {
        unexpected("browse-folder dialog \"" + title + "\" with no scripted answer");
        return std::nullopt;
    }
    auto a = std::move(browseAnswers_.front());
    browseAnswers_.pop_front();
    return a;
}

// Records the target and returns openSucceeds. The callback is never called.
bool Screen::openWithDesktop(const std::string& target, const std::function<void()>&) {
    opened_.push_back(target);
    return openSucceeds;
}

Screen& screen() {
    static Screen instance;
    return instance;
}

}  // namespace headless
}  // namespace ui
