/*
 * Implements the Control setters. Each one stores the new value and then calls changed(), which
 * reaches the front only while the window is shown, so a window can be set up without redraws.
 * Geometry, enabled and visible setters skip unchanged values, and the others always notify. The
 * grid setters keep the 1-based selection consistent with the rows, and setValue is the only
 * setter that runs an event. numericBoxValue decides what typed text a numeric box accepts.
 */
#include "ui/control.h"

#include "ui/toolkit.h"
#include "ui/window.h"

#include "common/number.h"

#include <algorithm>
#include <stdexcept>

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

// Rect stores the column first, so the arguments are swapped into place. Width and height are
// kept.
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
    numberBlank = false;
    changed(Change::Value);
}

void Control::setDate(const std::string& yyyymmdd) {
    // setDate("") on a date picker changes nothing. Any other text that is no valid date empties
    // the date. typedDate is cleared because the set value replaces whatever was half typed.
    if (yyyymmdd.empty() && kind_ == ControlKind::DatePicker) return;  // always holds a date
    date = isValidDate(yyyymmdd) ? yyyymmdd : std::string();
    typedDate.clear();
    changed(Change::Value);
}

// A choice out of range becomes 0: with 3 items, setValue(5) chooses none. After setItems,
// choosing the same number again still runs onChange once, since the list is new. A tab control
// never runs it.
void Control::setValue(int n) {
    int count = static_cast<int>(items.size());
    if (n < 0 || n > count) n = 0;
    const bool sameChoice = n == value && !itemsSinceChoice_;
    value = n;
    itemsSinceChoice_ = false;
    changed(Change::Value);
    if (kind_ != ControlKind::Tab && !sameChoice && onChange) onChange();
}

void Control::setItems(std::vector<std::string> newItems) {
    itemsSinceChoice_ = true;
    items = std::move(newItems);
    // A choice beyond the new list falls back to none: a choice of 4 followed by 3 new items
    // leaves 0.
    if (value > static_cast<int>(items.size())) value = 0;
    changed(Change::Items);
}

void Control::setChecked(bool on) {
    checked = on;
    changed(Change::Value);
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
    rows.push_back(cells);
    changed(Change::Rows);
}

void Control::setRows(std::vector<std::vector<std::string>> newRows) {
    setRows(GridRows(std::move(newRows)));
}

void Control::setRows(GridRows newRows) {
    rows = std::move(newRows);
    selection.clear();
    topRow = 1;
    changed(Change::Rows);
}

// An out-of-range row is ignored, and the selection is left unchanged.
void Control::setRow(int row, std::vector<std::string> cells) {
    if (row < 1 || row > rowCount()) return;
    rows.set(static_cast<std::size_t>(row - 1), cells);
    changed(Change::Rows);
}

// Renumbers the selection past the deleted row. With {2,5,7} selected, deleting row 5 leaves
// {2,6}.
void Control::deleteRow(int row) {
    if (row < 1 || row > rowCount()) return;
    rows.erase(static_cast<std::size_t>(row - 1));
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

// With 5 rows, {4,2,4,9} becomes {2,4} and topRow becomes 2. An empty selection leaves topRow
// where it was.
void Control::setSelection(std::vector<int> rowNumbers) {
    std::sort(rowNumbers.begin(), rowNumbers.end());
    rowNumbers.erase(std::unique(rowNumbers.begin(), rowNumbers.end()), rowNumbers.end());
    std::erase_if(rowNumbers, [&](int r) { return r < 1 || r > rowCount(); });
    selection = std::move(rowNumbers);
    if (!selection.empty()) topRow = selection.front();
    changed(Change::Selection);
}

std::string Control::dateDisplay() const { return dateToDisplay(date); }

// Only a date-mode text box that holds typed non-date text and has a message can refuse. Moving to
// itself is no leaving, and a null target counts as leaving.
bool Control::holdsUnfinishedDate(const Control* to) const {
    if (kind_ != ControlKind::TextBox || mode != TextMode::Date || typedDate.empty()) return false;
    if (badDateText.empty() || to == this) return false;
    return !(to && to->cancels);
}

bool Control::focusable() const {
    switch (kind_) {
        case ControlKind::Label: return false;
        default: return true;
    }
}

// Empty text reads 0, and any sign, fraction or padding refuses the text. Mask "999,999" has six
// 9s, so "1234567" is refused. An unmasked box is limited to kMaxNumericDigits.
std::optional<long long> numericBoxValue(std::string_view typed, std::string_view mask) {
    if (typed.empty()) return 0;
    const common::NumberReading r = common::readNumber(typed);
    if (!r.ok() || r.sign || r.fraction || r.padded) return std::nullopt;
    const auto nines = std::count(mask.begin(), mask.end(), '9');
    const auto limit = nines > 0 ? nines : kMaxNumericDigits;
    if (r.digits > limit) return std::nullopt;
    return r.value;
}

}  // namespace ui
