// A control of the window model: one struct for every kind, with the properties the windows
// read and write and the events they handle.
//
// While a window is being defined its controls' fields are set directly and no event runs.
// Once the window is shown, changes go through the setters, which keep the behaviour rules
// (which changes run which event) and tell the front what to redraw.
#pragma once

#include "common/dates.h"
#include "ui/gridrows.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Window;

struct Rect {
    int col = 0;
    int row = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct Color {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Color&) const = default;
};

enum class ControlKind {
    Label,
    Hyperlink,
    TextBox,
    DatePicker,
    EditBox,
    ComboBox,
    CheckBox,
    RadioGroup,
    Tab,
    Grid,
    Button,
};

// How a text box holds its value.
enum class TextMode {
    Plain,     // text as typed
    Password,  // text as typed, shown hidden
    Numeric,   // whole number from 0 up (mask of 9s, possibly with "," groups): numericBoxValue
    CharMask,  // text of a character mask such as "9999999999999", blanks included
    Date,      // a date shown dd.mm.yyyy, or empty
};

enum class Justify { Left = 0, Right = 1, Center = 2 };

// What changed, so that the front redraws only that.
enum class Change {
    Geometry,
    Enabled,
    Visible,
    Tooltip,
    Caption,
    Value,      // text, number, date, chosen item, checked state, tab page
    Items,      // combo and radio items
    Rows,       // grid rows (added, replaced, deleted, cleared)
    Selection,  // grid selection
    Headers,    // grid headers
    Focus,
};

using Action = std::function<void()>;

class Control {
public:
    Control(Window& window, ControlKind kind, std::string name);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Window& window() const { return *window_; }
    const std::string& name() const { return name_; }
    ControlKind kind() const { return kind_; }

    // ---- Every control -------------------------------------------------------------------
    Rect rect;
    bool enabled = true;
    bool visible = true;
    std::string tooltip;
    // The tab control and 1-based page this control lies on; empty when on the window itself.
    std::string tabName;
    int tabPage = 0;

    // ---- Label, hyperlink, button, check box: caption ("&" marks the access key) ---------
    std::string caption;
    // Button picture name (img16OK, img24Add, ...); with an empty caption a picture button.
    std::string picture;
    Color color;        // label text colour
    bool bold = false;  // label, text box
    bool hasColor = false;

    // ---- Text box and edit box -----------------------------------------------------------
    TextMode mode = TextMode::Plain;
    std::string mask;          // numeric or character mask
    std::string text;          // plain, password, character mask, edit box
    long long number = 0;      // numeric box
    bool numberBlank = false;  // numeric box showing nothing until a number is set (reads 0)
    std::string date;          // date box and date picker: YYYYMMDD, "" for none (box only)
    // Date box: what the user typed while it is no calendar date (partly typed or impossible,
    // "31.02.2024"); `date` is then empty. Empty once the box holds a date or nothing.
    std::string typedDate;
    // Date box: the message shown when the user leaves it while `typedDate` holds something;
    // the focus then stays in the box. Empty: the box may be left so (its date reads empty).
    std::string badDateText;
    bool readOnly = false;

    // ---- Combo box, radio group, tab -----------------------------------------------------
    std::vector<std::string> items;  // combo items, radio options, tab page captions
    int value = 0;                   // 1-based chosen item or page, 0 for none
    int dropWidth = 0;               // combo drop-down width, 0 for the box's width
    bool horizontal = false;         // radio group laid out in a row
    int spacing = 0;                 // radio group: pixels between options

    // ---- Check box -----------------------------------------------------------------------
    bool checked = false;

    // ---- Button --------------------------------------------------------------------------
    // The button leaves the window without using its values ("Откажи"): a date box with an
    // unfinished date does not keep the focus from it.
    bool cancels = false;

    // ---- Grid ----------------------------------------------------------------------------
    std::vector<std::string> headers;
    std::vector<int> widths;
    std::vector<Justify> justify;
    // The rows, in the order shown. Read them with cell/cellView; change them through the
    // setters below, which tell the front.
    GridRows rows;
    std::vector<int> selection;         // ascending 1-based row numbers
    int topRow = 1;                     // the first row brought into view
    std::vector<Action> onHeaderClick;  // per column, in column order
    Action onDblClick;
    Action onSelectionChange;

    // ---- Events --------------------------------------------------------------------------
    Action onClick;   // button, hyperlink, check box (after its state changed)
    Action onChange;  // text changed, combo choice changed, radio choice changed
    Action onGotFocus;
    Action onLostFocus;
    Action onEnter;  // Enter pressed in the control (before the focus moves on)

    // ---- Setters for a shown window ------------------------------------------------------
    void setRect(const Rect& r);
    void setPlace(int row, int col);
    void setEnabled(bool on);
    void setVisible(bool on);
    void setTooltip(const std::string& t);
    void setCaption(const std::string& c);
    // Plain, password, character mask and edit box text; runs no event.
    void setText(const std::string& t);
    // Numeric box; runs no event. The program may give it any value, also one longer than the
    // mask (a calculated amount is never cut to the box's digits).
    void setNumber(long long n);
    // Date box (YYYYMMDD or ""), date picker (YYYYMMDD); runs no event.
    void setDate(const std::string& yyyymmdd);
    // Combo box, radio group: chooses item n (0 for none) and runs the change event when the
    // choice changes: another item, or any item of a list set since the last choice. Choosing
    // the item already chosen again runs nothing. Tab: shows page n.
    void setValue(int n);
    void setItems(std::vector<std::string> newItems);
    void setChecked(bool on);

    // Grid operations.
    int rowCount() const { return static_cast<int>(rows.size()); }
    // Cell (1-based row and column); empty text outside the grid.
    std::string cell(int row, int col) const { return std::string(cellView(row, col)); }
    // The same without a copy; valid until the grid's rows change.
    std::string_view cellView(int row, int col) const {
        return row < 1 || col < 1 ? std::string_view()
                                  : rows.cell(static_cast<std::size_t>(row - 1),
                                              static_cast<std::size_t>(col - 1));
    }
    const std::string& header(int col) const;
    void setHeader(int col, const std::string& h);
    void addRow(std::vector<std::string> cells);
    // Replaces every row at once (a load or a re-sort); the selection is cleared.
    void setRows(std::vector<std::vector<std::string>> newRows);
    // The same for rows that another holder (the grid state) shares: nothing is copied.
    void setRows(GridRows newRows);
    void setRow(int row, std::vector<std::string> cells);
    void deleteRow(int row);
    void clearRows();
    // Replaces the selection (sorted, duplicates and rows outside the grid dropped) and brings
    // the first selected row into view. Runs no event.
    void setSelection(std::vector<int> rowNumbers);

    // The date of a date box or picker as dd.mm.yyyy, or "" when empty.
    std::string dateDisplay() const;
    // True when the control can take the focus (entry controls, buttons, hyperlinks, grid, the
    // tab bar of a tab control); labels cannot.
    bool focusable() const;

    // Tells the front that a property changed.
    void changed(Change what);
    // True while the user has left a date in the box that is no date, and the box refuses to
    // be left for `to` (a button that cancels is let through).
    bool holdsUnfinishedDate(const Control* to) const;

private:
    Window* window_;
    ControlKind kind_;
    std::string name_;
    bool itemsSinceChoice_ = false;  // setItems ran after the last setValue
};

// The most digits a numeric box without a mask takes: every number of 18 digits fits the box's
// value, so whatever such a box shows is stored and read back unchanged.
inline constexpr int kMaxNumericDigits = 18;

// The value a numeric box with this mask holds when the user leaves `typed` in it: the number
// by the one number rule (common/number.h), 0 for an empty text, or nothing when the box refuses
// the text. A numeric box takes decimal digits only, with "," only where it stands before a
// group of three digits: no sign (its values are never negative), no decimal point or comma, no
// blanks, and no more digits than the mask has 9s (kMaxNumericDigits without a mask).
std::optional<long long> numericBoxValue(std::string_view typed, std::string_view mask);

// dd.mm.yyyy for YYYYMMDD, and back; "" for anything that is not a valid date.
using common::dateFromDisplay;
using common::dateToDisplay;
using common::isValidDate;

}  // namespace ui
