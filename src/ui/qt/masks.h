// How masked text boxes look in Qt: the numeric box's display and input pattern, the character
// mask as a Qt input mask, the date box's input mask.
#pragma once

#include <QString>
#include <QValidator>
#include <string>
#include <utility>

namespace ui::qt {

// The number as a numeric box shows it: "," groups of three when the mask has them.
QString numberDisplay(long long n, const std::string& mask);
// What may be typed into a numeric box: exactly the texts the model's box takes
// (ui::numericBoxValue), so that the widget never shows a text whose value the model does not
// hold. Any other key or paste is refused as the user makes it. In a box whose mask has ","
// groups the digits are grouped anew at every key (the caret stays after the same digit), so
// that deleting or adding a digit never leaves a comma out of place.
class NumericValidator : public QValidator {
public:
    NumericValidator(std::string mask, QObject* parent)
        : QValidator(parent), mask_(std::move(mask)) {}
    State validate(QString& input, int& pos) const override;

private:
    std::string mask_;
};
// A character mask ("9999999999999": digits; "A": letters; "N": letters or digits; "X" and "!":
// anything; other characters stand as they are) as a Qt input mask with blank positions.
QString qtInputMask(const std::string& charMask);
// What a digit position of a mask takes: ASCII 0 to 9 only (or its blank), as the model's box
// does; Qt's input mask would take any Unicode digit (Arabic-Indic, fullwidth). Typing, pasting
// and setting the text by program all go through it.
class MaskDigitsValidator : public QValidator {
public:
    MaskDigitsValidator(std::string mask, QObject* parent)
        : QValidator(parent), mask_(std::move(mask)) {}
    State validate(QString& input, int& pos) const override;

private:
    std::string mask_;
};
// The date box's input mask: dd.mm.yyyy with blank positions.
QString dateInputMask();
// The same as a character mask: "99.99.9999".
std::string dateMask();
// A date box's display text read as dd.mm.yyyy, or "" when nothing was typed.
std::string dateBoxValue(const QString& displayText);
// The dot typed into a date box at `cursor` (its position in the display text) after a day or a
// month of one digit: that part as two digits ("1 .  .    " becomes "01.  .    ") and the caret
// at the start of the next part, as the user who typed "1.11.2026" means. False when the caret
// is not right after such a digit; the dot then does what the mask does with it.
bool padDatePartAtDot(QString& displayText, int& cursor);

}  // namespace ui::qt
