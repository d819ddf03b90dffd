// Masked text boxes in Qt: see masks.h.
#include "ui/qt/masks.h"

#include "ui/control.h"

#include <algorithm>

namespace ui::qt {

// Commas are added to the digits of the absolute value, from the right. For example "1234567" gets
// a comma at 4 ("1234,567") and then at 1 ("1,234,567"). The minus sign is put back in front
// afterwards.
QString numberDisplay(long long n, const std::string& mask) {
    QString digits = QString::number(n < 0 ? -n : n);
    if (mask.find(',') != std::string::npos) {
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ',');
    }
    return n < 0 ? "-" + digits : digits;
}

QValidator::State NumericValidator::validate(QString& input, int& pos) const {
    // A mask without "," judges the text as it stands and leaves the caret alone. There is no
    // Intermediate state: an edit is either taken whole or refused.
    if (mask_.find(',') == std::string::npos)
        return numericBoxValue(input.toStdString(), mask_) ? Acceptable : Invalid;
    QString digits;
    int digitsBeforeCaret = 0;
    // Commas are dropped and the digits left of the caret are counted. For example "1,23|4" with
    // pos 4 counts 3 (the 1, 2 and 3).
    for (int i = 0; i < input.size(); ++i) {
        if (input[i] == ',') continue;
        if (i < pos) ++digitsBeforeCaret;
        digits += input[i];
    }
    if (!numericBoxValue(digits.toStdString(), mask_)) return Invalid;
    QString grouped = digits;
    for (int i = static_cast<int>(grouped.size()) - 3; i > 0; i -= 3) grouped.insert(i, ',');
    int caret = 0;
    // The caret goes right after the same number of digits in the regrouped text. For example, 3
    // digits in "12,345" put it at 4, after the 3.
    for (int seen = 0; caret < grouped.size() && seen < digitsBeforeCaret; ++caret)
        if (grouped[caret] != ',') ++seen;
    input = grouped;
    pos = caret;
    return Acceptable;
}

QString qtInputMask(const std::string& charMask) {
    QString out;
    for (QChar ch : QString::fromStdString(charMask)) {
        // Qt treats 'a', 'n' and 'x' as positions that allow a blank, so these mask positions may
        // stay empty; '9' is Qt's required ASCII digit.
        switch (ch.unicode()) {
            case '9': out += '9'; break;
            case 'A': out += 'a'; break;
            case 'N': out += 'n'; break;
            case 'X':
            case '!': out += 'x'; break;
            default:
                // Every other character is a literal of the mask.
                if (QString("AaNnXx90Dd#HhBb><!\\[]{};").contains(ch)) out += '\\';
                out += ch;
        }
    }
    // "; " makes the space the blank character of the mask.
    return out + "; ";
}

QValidator::State MaskDigitsValidator::validate(QString& input, int&) const {
    // Only positions present in both the text and the mask are checked. A '9' position takes a
    // space (its blank) or an ASCII digit.
    const int n = std::min<int>(input.size(), static_cast<int>(mask_.size()));
    for (int i = 0; i < n; ++i) {
        const char16_t ch = input[i].unicode();
        if (mask_[static_cast<std::size_t>(i)] == '9' && ch != ' ' && (ch < '0' || ch > '9'))
            return Invalid;
    }
    return Acceptable;
}

QString dateInputMask() { return "99.99.9999; "; }

std::string dateMask() { return "99.99.9999"; }

std::string dateBoxValue(const QString& displayText) {
    QString t = displayText;
    // The copy t loses its dots and spaces only for this test: "  .  .    " counts as nothing
    // typed. Any other text is returned with its blanks, e.g. "1 .  .    ".
    if (t.remove('.').trimmed().isEmpty()) return "";
    return displayText.toStdString();
}

bool padDatePartAtDot(QString& displayText, int& cursor) {
    // The day stands at 0 and 1, the month at 3 and 4 of "dd.mm.yyyy".
    for (const int start : {0, 3}) {
        // This applies only with the caret right after the first digit of the day (1) or of the
        // month (4). For example "1 .  .    " with cursor 1 becomes "01.  .    " with the caret at
        // 3.
        if (cursor != start + 1 || displayText.size() < start + 3) continue;
        if (!displayText[start].isDigit() || displayText[start + 1] != ' ') return false;
        displayText[start + 1] = displayText[start];
        displayText[start] = '0';
        cursor = start + 3;
        return true;
    }
    return false;
}

}  // namespace ui::qt
