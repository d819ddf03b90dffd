#include "ui/control.h"

#include "ui/toolkit.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace ui {

Control::Control(Window& window, ControlKind kind, std::string name)
    : window_(&window), kind_(kind), name_(std::move(name)) {}

void Control::changed(Change what) {
    if (window_->shown()) front().controlChanged(*this, what);
}

void Control::setRect(const Rect& r) {
    if (rect == r) return;
    rect = r;
    changed(Change::Geometry);
}

void Control::setPlace(int row, int col) { setRect({col, row, rect.width, rect.height}); }

void Control::setEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    changed(Change::Enabled);
}

void Control::setVisible(bool on) {
    if (visible == on) return;
    visible = on;
    changed(Change::Visible);
}

void Control::setTooltip(const std::string& t) {
    tooltip = t;
    changed(Change::Tooltip);
}

void Control::setCaption(const std::string& c) {
    caption = c;
    changed(Change::Caption);
}

void Control::setText(const std::string& t) {
    text = t;
    changed(Change::Value);
}

void Control::setNumber(long long n) {
    number = n;
    changed(Change::Value);
}

void Control::setDate(const std::string& yyyymmdd) {
    if (yyyymmdd.empty() && kind_ == ControlKind::DatePicker) return;  // always holds a date
    date = isValidDate(yyyymmdd) ? yyyymmdd : std::string();
    changed(Change::Value);
}

void Control::setValue(int n) {
    int count = static_cast<int>(items.size());
    if (n < 0 || n > count) n = 0;
    value = n;
    changed(Change::Value);
    if (kind_ != ControlKind::Tab && onChange) onChange();
}

void Control::setItems(std::vector<std::string> newItems) {
    items = std::move(newItems);
    if (value > static_cast<int>(items.size())) value = 0;
    changed(Change::Items);
}

void Control::setChecked(bool on) {
    checked = on;
    changed(Change::Value);
}

const std::string& Control::cell(int row, int col) const {
    static const std::string none;
    if (row < 1 || row > rowCount()) return none;
    const auto& r = rows[static_cast<std::size_t>(row - 1)];
    if (col < 1 || col > static_cast<int>(r.size())) return none;
    return r[static_cast<std::size_t>(col - 1)];
}

const std::string& Control::header(int col) const {
    static const std::string none;
    if (col < 1 || col > static_cast<int>(headers.size())) return none;
    return headers[static_cast<std::size_t>(col - 1)];
}

void Control::setHeader(int col, const std::string& h) {
    if (col < 1 || col > static_cast<int>(headers.size())) return;
    headers[static_cast<std::size_t>(col - 1)] = h;
    changed(Change::Headers);
}

void Control::addRow(std::vector<std::string> cells) {
    rows.push_back(std::move(cells));
    changed(Change::Rows);
}

void Control::setRows(std::vector<std::vector<std::string>> newRows) {
    rows = std::move(newRows);
    selection.clear();
    topRow = 1;
    changed(Change::Rows);
}

void Control::setRow(int row, std::vector<std::string> cells) {
    if (row < 1 || row > rowCount()) return;
    rows[static_cast<std::size_t>(row - 1)] = std::move(cells);
    changed(Change::Rows);
}

void Control::deleteRow(int row) {
    if (row < 1 || row > rowCount()) return;
    rows.erase(rows.begin() + (row - 1));
    std::vector<int> kept;
    for (int s : selection) {
        if (s < row)
            kept.push_back(s);
        else if (s > row)
            kept.push_back(s - 1);
    }
    selection = std::move(kept);
    changed(Change::Rows);
}

void Control::clearRows() {
    rows.clear();
    selection.clear();
    topRow = 1;
    changed(Change::Rows);
}

void Control::setSelection(std::vector<int> rowNumbers) {
    std::sort(rowNumbers.begin(), rowNumbers.end());
    rowNumbers.erase(std::unique(rowNumbers.begin(), rowNumbers.end()), rowNumbers.end());
    std::erase_if(rowNumbers, [&](int r) { return r < 1 || r > rowCount(); });
    selection = std::move(rowNumbers);
    if (!selection.empty()) topRow = selection.front();
    changed(Change::Selection);
}

std::string Control::dateDisplay() const { return dateToDisplay(date); }

bool Control::focusable() const {
    switch (kind_) {
        case ControlKind::Label:
        case ControlKind::Hyperlink:  // a label that answers clicks: no tab stop
        case ControlKind::Tab: return false;
        default: return true;
    }
}

long long parseWholeNumber(const std::string& text) {
    // Read as decimal digits, not through a floating-point parser: a digits-only box holds
    // nothing but an optional sign, digits and a fraction, so hex ("0x10") and exponent ("1e3")
    // forms are unreadable, a half is decided on the exact digits ("2.4999999999999999999" is
    // 2), and a number too long for the box's value saturates instead of wrapping round.
    std::string digits;
    for (char c : text) {
        if (c == ',' || c == ' ') continue;  // group separators and padding
        digits += c;
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) negative = digits[i++] == '-';
    constexpr long long kMax = std::numeric_limits<long long>::max();
    long long whole = 0;
    bool saturated = false, any = false;
    for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i) {
        any = true;
        int d = digits[i] - '0';
        if (whole > (kMax - d) / 10)
            saturated = true;
        else
            whole = whole * 10 + d;
    }
    bool roundUp = false;
    if (i < digits.size() && digits[i] == '.') {
        ++i;
        if (i < digits.size() && digits[i] >= '0' && digits[i] <= '9') roundUp = digits[i] >= '5';
        for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i) any = true;
    }
    if (!any || i != digits.size()) return 0;
    if (saturated) return negative ? -kMax : kMax;
    if (roundUp) whole = whole == kMax ? kMax : whole + 1;  // half away from zero
    return negative ? -whole : whole;
}

}  // namespace ui
