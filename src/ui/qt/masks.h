// How masked text boxes look in Qt: the numeric box's display and input pattern, the character
// mask as a Qt input mask, the date box's input mask.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <string>

namespace ui::qt {

// The number as a numeric box shows it: "," groups of three when the mask has them.
QString numberDisplay(long long n, const std::string& mask);
// What may be typed into a numeric box: an optional minus, digits (no more than the mask's 9s,
// any number when the mask is empty), "," groups and a decimal part (the model rounds it).
QRegularExpression numericPattern(const std::string& mask);
// A character mask ("9999999999999": digits; "A": letters; "N": letters or digits; "X" and "!":
// anything; other characters stand as they are) as a Qt input mask with blank positions.
QString qtInputMask(const std::string& charMask);
// The date box's input mask: dd.mm.yyyy with blank positions.
QString dateInputMask();
// A date box's display text read as dd.mm.yyyy, or "" when nothing was typed.
std::string dateBoxValue(const QString& displayText);

}  // namespace ui::qt
