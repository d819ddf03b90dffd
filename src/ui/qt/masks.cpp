// Masked text boxes in Qt: see masks.h.
#include "ui/qt/masks.h"

#include <algorithm>

namespace ui::qt {

QString numberDisplay(long long n, const std::string& mask) {
    QString digits = QString::number(n < 0 ? -n : n);
    if (mask.find(',') != std::string::npos) {
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ',');
    }
    return n < 0 ? "-" + digits : digits;
}

QRegularExpression numericPattern(const std::string& mask) {
    auto nines = std::count(mask.begin(), mask.end(), '9');
    // Digits and group commas before the point, each digit counted against the mask.
    QString whole = nines > 0 ? QString("(,*[0-9]){0,%1},*").arg(nines) : QString("[0-9,]*");
    return QRegularExpression("^-?" + whole + "(\\.[0-9]*)?$");
}

QString qtInputMask(const std::string& charMask) {
    QString out;
    for (QChar ch : QString::fromStdString(charMask)) {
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
    return out + "; ";
}

QString dateInputMask() { return "99.99.9999; "; }

std::string dateBoxValue(const QString& displayText) {
    QString t = displayText;
    if (t.remove('.').trimmed().isEmpty()) return "";
    return displayText.toStdString();
}

}  // namespace ui::qt
