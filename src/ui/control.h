// A control of the window model: one struct for every kind, with the properties the windows
// read and write and the events they handle.
//
// While a window is being defined its controls' fields are set directly and no event runs.
// Once the window is shown, changes go through the setters, which keep the behaviour rules
// (which changes run which event) and tell the front what to redraw.
#pragma once

#include "common/dates.h"

#include <functional>
#include <string>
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
    Numeric,   // whole number (mask of 9s, possibly with "," groups)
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
    bool bold = false;  // label
    bool hasColor = false;

    // ---- Text box and edit box -----------------------------------------------------------
    TextMode mode = TextMode::Plain;
    std::string mask;      // numeric or character mask
    std::string text;      // plain, password, character mask, edit box
    long long number = 0;  // numeric box
    std::string date;      // date box and date picker: YYYYMMDD, "" for none (box only)
    bool readOnly = false;

    // ---- Combo box, radio group, tab -----------------------------------------------------
    std::vector<std::string> items;  // combo items, radio options, tab page captions
    int value = 0;                   // 1-based chosen item or page, 0 for none
    int dropWidth = 0;               // combo drop-down width, 0 for the box's width
    bool horizontal = false;         // radio group laid out in a row
    int spacing = 0;                 // radio group: pixels between options

    // ---- Check box -----------------------------------------------------------------------
    bool checked = false;

    // ---- Grid ----------------------------------------------------------------------------
    std::vector<std::string> headers;
    std::vector<int> widths;
    std::vector<Justify> justify;
    std::vector<std::vector<std::string>> rows;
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
    // Numeric box; runs no event.
    void setNumber(long long n);
    // Date box (YYYYMMDD or ""), date picker (YYYYMMDD); runs no event.
    void setDate(const std::string& yyyymmdd);
    // Combo box, radio group: chooses item n (0 for none) and runs the change event.
    // Tab: shows page n.
    void setValue(int n);
    void setItems(std::vector<std::string> newItems);
    void setChecked(bool on);

    // Grid operations.
    int rowCount() const { return static_cast<int>(rows.size()); }
    // Cell (1-based row and column); empty text outside the grid.
    const std::string& cell(int row, int col) const;
    const std::string& header(int col) const;
    void setHeader(int col, const std::string& h);
    void addRow(std::vector<std::string> cells);
    // Replaces every row at once (a load or a re-sort); the selection is cleared.
    void setRows(std::vector<std::vector<std::string>> newRows);
    void setRow(int row, std::vector<std::string> cells);
    void deleteRow(int row);
    void clearRows();
    // Replaces the selection (sorted, duplicates and rows outside the grid dropped) and brings
    // the first selected row into view. Runs no event.
    void setSelection(std::vector<int> rowNumbers);

    // The date of a date box or picker as dd.mm.yyyy, or "" when empty.
    std::string dateDisplay() const;
    // True when the control can take the focus (entry controls, buttons, grid); labels,
    // hyperlinks and tab controls cannot.
    bool focusable() const;

    // Tells the front that a property changed.
    void changed(Change what);

private:
    Window* window_;
    ControlKind kind_;
    std::string name_;
};

// Rounds a typed numeric text (optional sign, digits with "," groups, optional fraction) to a
// whole number, half away from zero on the exact digits; empty or unreadable text (letters,
// hex or exponent forms) is 0, and a number beyond the value's range gives the largest one.
long long parseWholeNumber(const std::string& text);

// dd.mm.yyyy for YYYYMMDD, and back; "" for anything that is not a valid date.
using common::dateFromDisplay;
using common::dateToDisplay;
using common::isValidDate;

}  // namespace ui
