// Message boxes of the window toolkit.
//
// Every box is modal over all windows. A box without a given title shows an empty title.
// The boxes are shown by the current front: the Qt front on screen, or the headless front in
// tests, which records each box and answers Yes/No questions from a script.
#pragma once

#include <string>

namespace ui {

enum class BoxKind {
    Stop,   // error icon, OK button
    Plain,  // no icon, OK button
    Info,   // information icon, OK button
    YesNo,  // question with Yes and No
};

// The button of a Yes/No question that Enter presses. A question whose Yes replaces or deletes
// every row has No: an Enter meant for something else then changes nothing.
enum class DefaultButton { Yes, No };

// What shows boxes. showBox() returns the answer of a Yes/No question (true = Yes); for the
// other kinds its result, and the default button, are ignored.
class BoxFront {
public:
    virtual ~BoxFront() = default;
    virtual bool showBox(BoxKind kind, const std::string& title, const std::string& text,
                         DefaultButton defaultButton) = 0;
};

// Installs the front that shows boxes from now on; nullptr restores the headless default.
// The caller keeps ownership.
void setBoxFront(BoxFront* front);
BoxFront& boxFront();

// Stop box without title: error icon, OK.
void MSGSTOP(const std::string& text);
// Plain box without title and without icon.
void MSGBOX(const std::string& text);
// Information box with a title.
void MSGINFO(const std::string& text, const std::string& title);
// Yes/No question with a title; true when the user answered Yes.
bool MSGYESNO(const std::string& text, const std::string& title,
              DefaultButton defaultButton = DefaultButton::Yes);

}  // namespace ui
