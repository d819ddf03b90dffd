// The headless front: what stands in for the screen when windows run without one (tests).
//
// Every box shown is recorded with its kind, title and text. Yes/No questions are answered from
// a queue of scripted answers; a question asked while the queue is empty is answered No and
// reported through the failure hook, so that a test fails on a box it did not expect.
#pragma once

#include "ui/boxes.h"
#include "ui/toolkit.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ui::headless {

struct BoxRecord {
    BoxKind kind;
    std::string title;
    std::string text;
    // A question's button that Enter presses; Yes for the other kinds.
    DefaultButton defaultButton = DefaultButton::Yes;
    bool operator==(const BoxRecord&) const = default;
};

class Boxes : public BoxFront {
public:
    bool showBox(BoxKind kind, const std::string& title, const std::string& text,
                 DefaultButton defaultButton) override;

    // Scripts the answer of the next Yes/No question.
    void answerNext(bool yes) { answers_.push_back(yes); }
    const std::vector<BoxRecord>& shown() const { return shown_; }
    std::size_t pendingAnswers() const { return answers_.size(); }
    void clear();

    // Called with a description when a question arrives that no answer was scripted for.
    std::function<void(const std::string&)> onUnexpected;
    // Called with every box while it is open, before its answer: what happens meanwhile
    // elsewhere (another program's write, for instance). clear() removes it.
    std::function<void(const BoxRecord&)> onShow;

private:
    std::vector<BoxRecord> shown_;
    std::deque<bool> answers_;
};

// The process-wide headless boxes (the default box front when no other is installed).
Boxes& boxes();

// The headless screen: what stands in for the Qt front. A modal window's activation calls the
// handler a test registered for that window's name: it types, chooses and clicks like a user,
// and must release the window (normally by clicking its confirm or cancel button). Handlers
// for one name are used once each, in the order they were registered. The same goes for the
// main window's loop, which runs the handler registered for its name, if any, and returns.
class Screen : public Front {
public:
    using Handler = std::function<void(Window&)>;
    void onActivate(const std::string& windowName, Handler handler);
    // Scripts the answer of the next save-file / browse-folder dialog (nothing = cancelled): the
    // name the user chose. The save-file dialog adds the request's default suffix to it.
    void answerSaveFile(std::optional<std::string> path) {
        saveAnswers_.push_back(std::move(path));
    }
    void answerBrowseFolder(std::optional<std::string> path) {
        browseAnswers_.push_back(std::move(path));
    }
    // Everything handed to the desktop's handler, in order.
    const std::vector<std::string>& opened() const { return opened_; }
    bool openSucceeds = true;
    // The save-file requests made, in order.
    const std::vector<SaveFileRequest>& saveRequests() const { return saveRequests_; }
    // Every text the wait box showed, in order, and whether it is showing now.
    const std::vector<std::string>& waits() const { return waits_; }
    bool waitShowing() const { return waitShowing_; }
    // Windows shown, in order of their first show.
    const std::vector<std::string>& shownWindows() const { return shownWindows_; }
    std::size_t pendingHandlers() const;
    void clear();

    // Reports a window or dialog that no test script was ready for.
    std::function<void(const std::string&)> onUnexpected;

    void show(Window& window) override;
    void runModal(Window& window) override;
    void runMain(Window& window) override;
    void released(Window&) override {}
    void controlChanged(Control&, Change) override {}
    void windowChanged(Window&, Change) override {}
    void showWait(const std::string& text) override;
    void hideWait() override { waitShowing_ = false; }
    std::optional<std::string> saveFile(const SaveFileRequest& request) override;
    std::optional<std::string> browseFolder(const std::string& title,
                                            const std::string& initialFolder) override;
    // Fails at once when openSucceeds is false.
    bool openWithDesktop(const std::string& target,
                         const std::function<void()>& failedLater) override;
    void printGrid(Control& grid) override {
        printed_.push_back(grid.window().name() + "/" + grid.name());
    }
    void quit() override {}
    // The grids handed to the print dialog, as "window/grid".
    const std::vector<std::string>& printed() const { return printed_; }

private:
    void unexpected(const std::string& what);
    std::map<std::string, std::deque<Handler>> handlers_;
    std::deque<std::optional<std::string>> saveAnswers_, browseAnswers_;
    std::vector<SaveFileRequest> saveRequests_;
    std::vector<std::string> opened_, waits_, shownWindows_, printed_;
    bool waitShowing_ = false;
};

Screen& screen();

}  // namespace ui::headless
