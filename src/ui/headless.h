// The headless front: what stands in for the screen when windows run without one (tests).
//
// Every box shown is recorded with its kind, title and text. Yes/No questions are answered from
// a queue of scripted answers; a question asked while the queue is empty is answered No and
// reported through the failure hook, so that a test fails on a box it did not expect.
#pragma once

#include "ui/boxes.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ui::headless {

struct BoxRecord {
    BoxKind kind;
    std::string title;
    std::string text;
    bool operator==(const BoxRecord&) const = default;
};

class Boxes : public BoxFront {
public:
    bool showBox(BoxKind kind, const std::string& title, const std::string& text) override;

    // Scripts the answer of the next Yes/No question.
    void answerNext(bool yes) { answers_.push_back(yes); }
    const std::vector<BoxRecord>& shown() const { return shown_; }
    std::size_t pendingAnswers() const { return answers_.size(); }
    void clear();

    // Called with a description when a question arrives that no answer was scripted for.
    std::function<void(const std::string&)> onUnexpected;

private:
    std::vector<BoxRecord> shown_;
    std::deque<bool> answers_;
};

// The process-wide headless front (the default front when no other is installed).
Boxes& boxes();

}  // namespace ui::headless
