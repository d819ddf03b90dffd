// The widget of each kind of control: see controlwidgets.h.
//
// Everything the Qt front does differently for one kind of control stands in that kind's own
// section of this file and ends in the kind's KindWidget entry; the functions at the end
// (createControlWidget, applyChange, showValue) are the same for every kind and ask the entry.
#include "ui/qt/controlwidgets.h"

#include "ui/qt/gridview.h"
#include "ui/qt/masks.h"
#include "ui/qt/qtui.h"
#include "ui/qt/windowview.h"
#include "ui/toolkit.h"
#include "ui/window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <utility>

namespace ui::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// What a kind of control does beyond what every kind does. A null function: nothing for this
// kind (for `focus` and `place`, what every kind does, said at each).
struct KindSteps {
    // How the widget takes the focus; null: StrongFocus and a RefusedPress for a control that
    // takes the focus in the model, NoFocus for one that never does.
    void (*focus)(ControlWidget&) = nullptr;
    // Once the widget shows every property of the control.
    void (*created)(ControlWidget&) = nullptr;
    // Puts the widget at its place and size; null: at widgetRect.
    void (*place)(ControlWidget&) = nullptr;
    void (*readOnly)(ControlWidget&) = nullptr;
    void (*tooltip)(ControlWidget&) = nullptr;  // beyond the widget's own tooltip
    void (*caption)(ControlWidget&) = nullptr;
    void (*showValue)(ControlWidget&, WindowView&) = nullptr;  // runs with the signals suppressed
    // The items built anew, with the signals suppressed; the value is shown again after them.
    void (*items)(ControlWidget&, WindowView&) = nullptr;
    void (*visible)(ControlWidget&, WindowView&) = nullptr;  // after the widget's own visibility
    void (*rows)(ControlWidget&) = nullptr;
    void (*selection)(ControlWidget&, WindowView&) = nullptr;
    void (*headers)(ControlWidget&) = nullptr;
    void (*focused)(ControlWidget&) = nullptr;  // given the focus by the model
};

// What the Qt front does for one kind of control.
struct KindWidget {
    using Make = QWidget* (*)(ControlWidget&, QWidget* parent, WindowView&);
    constexpr KindWidget(ControlKind kind, QSize defaultSize, Make make, KindSteps steps)
        : kind(kind), defaultSize(defaultSize), make(make), steps(steps) {}

    ControlKind kind;
    QSize defaultSize;  // for a control defined with a width or height of 0
    Make make;          // the widget, its signals wired to ui::user
    KindSteps steps;
};

// Input from the widget goes to the model; the widget then shows the model's value again, since
// the handler may refuse the input and leave the model as it was.
void inputShownBack(ControlWidget& cw, WindowView& view, const std::function<void()>& action) {
    view.userInput(cw, action);
    if (!view.dead()) showValue(cw, view);
}

// A press on a control that the focus could not move to (a date box refused to be left, with
// its message) does nothing more: no caret placed in another box, no combo list opened.
class RefusedPress : public QObject {
public:
    RefusedPress(ControlWidget& cw, QWidget* widget) : QObject(widget), cw_(&cw) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonDblClick)
            return false;
        const Control* c = cw_->control;
        const Control* f = c ? c->window().focus() : nullptr;
        return f && f != c && f->holdsUnfinishedDate(c);
    }

private:
    ControlWidget* cw_;
};

// ---- Label, Hyperlink: a QLabel; a hyperlink's is blue and underlined, under a hand cursor.
// A hyperlink is a tab stop (Enter and Space open it, see the window's event filter): with the
// focus, it frames its text as the style frames a focus moved by the keyboard.
class LinkLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!hasFocus()) return;
        QStylePainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        const QRect text =
            style()->itemTextRect(fontMetrics(), contentsRect(), alignment(), true, this->text());
        frame.rect = text.adjusted(-2, 0, 2, 0) & rect();
        frame.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
};

// The windows were laid out for a narrower font than the one with Cyrillic here: a label whose
// text does not fit its width gets a smaller font (down to 7 points) instead of losing its end.
void fitLabelFont(QLabel* label, const Control& c) {
    QFont f = label->parentWidget() ? label->parentWidget()->font() : QApplication::font();
    f.setBold(c.bold);
    if (c.kind() == ControlKind::Hyperlink) f.setUnderline(true);
    int width = widgetRect(c).width();
    QString text = label->text();
    while (f.pointSizeF() > 7.0 && QFontMetrics(f).horizontalAdvance(text) > width)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    label->setFont(f);
}

void applyLabelLook(ControlWidget& cw) {
    const Control& c = *cw.control;
    auto* label = static_cast<QLabel*>(cw.widget.data());
    fitLabelFont(label, c);
    QPalette pal = label->palette();
    if (c.kind() == ControlKind::Hyperlink)
        pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    else if (c.hasColor)
        pal.setColor(QPalette::WindowText, QColor(c.color.red, c.color.green, c.color.blue));
    label->setPalette(pal);
}

QWidget* makeLabel(ControlWidget& cw, QWidget* parent, WindowView&) {
    auto* l =
        cw.control->kind() == ControlKind::Hyperlink ? new LinkLabel(parent) : new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (cw.control->kind() == ControlKind::Hyperlink) l->setCursor(Qt::PointingHandCursor);
    return l;
}

void placeLabel(ControlWidget& cw) {
    cw.widget->setGeometry(widgetRect(*cw.control));
    fitLabelFont(static_cast<QLabel*>(cw.widget.data()), *cw.control);
}

void showLabelCaption(ControlWidget& cw) {
    static_cast<QLabel*>(cw.widget.data())->setText(qs(cw.control->caption));
    applyLabelLook(cw);
}

// A label and a hyperlink share their functions, which ask the kind where the two differ.
constexpr KindWidget labelKind(ControlKind kind) {
    return {kind, {120, 24}, makeLabel, {.place = placeLabel, .caption = showLabelCaption}};
}
constexpr KindWidget kLabel = labelKind(ControlKind::Label);
constexpr KindWidget kHyperlink = labelKind(ControlKind::Hyperlink);

// ---- TextBox: a QLineEdit, by the box's mode.

// A text box as a desktop user knows it. Entered by Tab, Shift+Tab or Enter (the model moves
// the focus for Tab and Enter, see textBoxFocused) it has its whole text selected, so that
// typing replaces it. A numeric box that shows only its empty value is replaced by the first
// digit typed in it, however the caret got there. Left, a numeric box shows the value the model
// holds ("012345" typed shows 12345 again). A click into a masked box that holds nothing typed
// yet puts the caret at its first position, where typing fills the mask from the start; Qt would
// leave it where the mouse hit, among the blanks, and the typed digits would land in the middle.
class BoxEdit : public QLineEdit {
public:
    BoxEdit(ControlWidget& cw, WindowView& view, QWidget* parent)
        : QLineEdit(parent), cw_(&cw), view_(&view) {}

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        untouched_ = true;
        // Entered by Tab or Shift+Tab, the box is selected by the one rule of a box entered from
        // the keyboard.
        if (event->reason() == Qt::BacktabFocusReason || event->reason() == Qt::TabFocusReason)
            selectAsEntered(*this);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        const Qt::FocusReason r = event->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return;
        if (view_->dead() || !cw_->control || cw_->control->mode != TextMode::Numeric) return;
        const bool was = std::exchange(cw_->fromWidget, false);
        showValue(*cw_, *view_);
        cw_->fromWidget = was;
    }
    void keyPressEvent(QKeyEvent* event) override {
        const QString key = event->text();
        if (std::exchange(untouched_, false) && key.size() == 1 && key[0] >= '0' && key[0] <= '9' &&
            showsOnlyEmptyNumber())
            selectAll();
        if (key == "." && padsDatePart()) return;
        QLineEdit::keyPressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
        if (inputMask().isEmpty() || !selectedText().isEmpty()) return;
        const QString typed = text();
        if (std::none_of(typed.begin(), typed.end(),
                         [](QChar ch) { return ch.isLetterOrNumber(); }))
            setCursorPosition(0);
    }

private:
    // A dot after a one-digit day or month of a date box: that part takes its leading 0, and
    // the change reaches the model as typing does.
    bool padsDatePart() {
        if (view_->dead() || !cw_->control || cw_->control->mode != TextMode::Date ||
            hasSelectedText())
            return false;
        QString shown = displayText();
        int cursor = cursorPosition();
        if (!padDatePartAtDot(shown, cursor)) return false;
        setText(shown);
        setCursorPosition(cursor);
        emit textEdited(text());
        return true;
    }
    bool showsOnlyEmptyNumber() const {
        if (view_->dead() || !cw_->control || cw_->control->mode != TextMode::Numeric) return false;
        return !text().isEmpty() && numericBoxValue(text().toStdString(), cw_->control->mask) == 0;
    }

    ControlWidget* cw_;
    WindowView* view_;
    bool untouched_ = false;  // no key pressed since the box got the focus
};

// Typing in a text box reaches the model by the box's mode.
void textBoxEdited(ControlWidget& cw, QLineEdit* e, const QString& t) {
    Control& ctl = *cw.control;
    switch (ctl.mode) {
        case TextMode::Numeric: user::typeNumber(ctl, t.toStdString()); break;
        case TextMode::Date: user::typeDate(ctl, dateBoxValue(e->displayText())); break;
        case TextMode::CharMask:
            user::setText(ctl, (ctl.mask.empty() ? t : e->displayText()).toStdString());
            break;
        default: user::setText(ctl, t.toStdString());
    }
}

QWidget* makeTextBox(ControlWidget& cw, QWidget* parent, WindowView& view) {
    const Control& c = *cw.control;
    auto* e = new BoxEdit(cw, view, parent);
    if (c.bold) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    if (c.mode == TextMode::Password) e->setEchoMode(QLineEdit::Password);
    if (c.mode == TextMode::Numeric) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setValidator(new NumericValidator(c.mask, e));
    }
    if (c.mode == TextMode::CharMask && !c.mask.empty()) {
        e->setInputMask(qtInputMask(c.mask));
        e->setValidator(new MaskDigitsValidator(c.mask, e));
    }
    if (c.mode == TextMode::Date) {
        e->setInputMask(dateInputMask());
        e->setValidator(new MaskDigitsValidator(dateMask(), e));
    }
    QObject::connect(e, &QLineEdit::textEdited, &view, [&view, &cw, e](const QString& t) {
        view.userInput(cw, [&] { textBoxEdited(cw, e, t); });
    });
    return e;
}

void showTextBoxValue(ControlWidget& cw, WindowView&) {
    const Control& c = *cw.control;
    auto* e = static_cast<QLineEdit*>(cw.widget.data());
    QString shown;
    if (c.mode == TextMode::Numeric) {
        // While the user types, "007" and "1,000" stay as typed: the model holds the value
        // they show.
        const std::string typed = e->text().toStdString();
        if (cw.fromWidget && numericBoxValue(typed, c.mask) == c.number) return;
        shown = c.numberBlank ? QString() : numberDisplay(c.number, c.mask);
    } else if (c.mode == TextMode::Date) {
        if (cw.fromWidget) return;
        shown = qs(c.typedDate.empty() ? c.dateDisplay() : c.typedDate);
    } else {
        shown = qs(c.text);
        QString current = c.mode == TextMode::CharMask ? e->displayText() : e->text();
        if (current == shown) return;
    }
    int cursor = e->cursorPosition();
    e->setText(shown);
    if (cw.fromWidget) e->setCursorPosition(std::min<int>(cursor, shown.size()));
}

void textBoxReadOnly(ControlWidget& cw) {
    static_cast<QLineEdit*>(cw.widget.data())->setReadOnly(cw.control->readOnly);
}

// Entered by Tab or Enter, or put there by the program, a box has its whole text selected:
// typing replaces it. A masked box of blanks only is typed into from its first position, as the
// model types into it. (A box that the user types into before it had the focus keeps what was
// typed.)
void textBoxFocused(ControlWidget& cw) {
    if (!cw.fromWidget) selectAsEntered(*static_cast<QLineEdit*>(cw.widget.data()));
}

constexpr KindWidget kTextBox(ControlKind::TextBox, {120, 24}, makeTextBox,
                              {.readOnly = textBoxReadOnly,
                               .showValue = showTextBoxValue,
                               .focused = textBoxFocused});

// ---- DatePicker: a QDateEdit dd.MM.yyyy with its calendar.

// A date picker's click selects the part of the date under the mouse (day, month or year), so
// that typing replaces that part, as a desktop date picker does.
//
// A date is typed as it reads, with or without its dots. Qt moves on to the next part by itself
// once a part can take no further digit ("01", or "5" for a day); the dot typed next is then the
// dot of the part just left and is taken as such, not as a move past the part that now has the
// caret (which would put "11" of "01.11.2026" into the year). A dot after a part that could take
// another digit ("1.11.2026") moves on, as Qt has it.
//
// Qt also cuts a typed day down to the length of the month shown at that moment: "31" typed over
// 30.11.2026 becomes 30, and "31.01.2027" would end as 30.01.2027. The day as typed is kept
// while the date is typed and comes back as soon as the month and year typed after it take it.
class DatePickerEdit : public QDateEdit {
public:
    explicit DatePickerEdit(QWidget* parent) : QDateEdit(parent) {
        lineEdit()->installEventFilter(this);
        // A date set otherwise than by typing (the arrows, the wheel, the calendar, the
        // program) ends the typed day.
        connect(this, &QDateEdit::dateChanged, this, [this] {
            if (!typing_) typedDay_ = 0;
        });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (opensCalendar(*event)) {
            event->accept();
            showCalendar();
            return;
        }
        const bool dot = event->text() == ".";
        if (dot && std::exchange(movedOnByDigit_, false)) {
            event->accept();
            return;
        }
        const QString text = event->text();
        const bool digit = text.size() == 1 && text[0] >= '0' && text[0] <= '9';
        const Section before = currentSection();
        const int typedDay = digit && before == DaySection ? dayTypedWith(text[0]) : 0;
        typing_ = digit || dot || isTypingKey(event->key());
        QDateEdit::keyPressEvent(event);
        typing_ = false;
        movedOnByDigit_ = digit && currentSection() != before;
        if (typedDay) typedDay_ = typedDay;
        restoreTypedDay();
    }
    void focusInEvent(QFocusEvent* event) override {
        movedOnByDigit_ = false;
        typedDay_ = 0;
        QDateEdit::focusInEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != lineEdit() || event->type() != QEvent::MouseButtonRelease)
            return QDateEdit::eventFilter(watched, event);
        static_cast<QObject*>(lineEdit())->event(event);
        if (lineEdit()->selectedText().isEmpty()) setSelectedSection(currentSection());
        movedOnByDigit_ = false;
        return true;
    }

private:
    // Alt+Down and F4 open the calendar, as they open a desktop date picker's.
    static bool opensCalendar(const QKeyEvent& k) {
        const Qt::KeyboardModifiers mods = k.modifiers() & ~Qt::KeypadModifier;
        return (k.key() == Qt::Key_Down && mods == Qt::AltModifier) ||
               (k.key() == Qt::Key_F4 && mods == Qt::NoModifier);
    }
    // QDateEdit opens its calendar for a press on its arrow only: such a press.
    void showCalendar() {
        if (isReadOnly()) return;
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QRect arrow =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        const QPointF at = arrow.center();
        QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        mousePressEvent(&press);
    }
    // Keys that go on typing the date without setting a part's value themselves.
    static bool isTypingKey(int key) {
        return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left ||
               key == Qt::Key_Right;
    }
    // The day the digit makes of the day part: the digit alone when the part is selected (or
    // already full), else appended to what the part holds; 0 when that is no day of any month.
    int dayTypedWith(QChar digit) const {
        const QString selected = lineEdit()->selectedText();
        QString part = sectionText(DaySection);
        if (!selected.isEmpty() || part.size() >= 2) part.clear();
        const int day = (part + digit).toInt();
        return day >= 1 && day <= 31 ? day : 0;
    }
    // The day typed, once the date shown is whole and its month and year take that day; the
    // part the caret is in stays selected as it was.
    void restoreTypedDay() {
        if (!typedDay_ || date().day() == typedDay_) return;
        if (lineEdit()->text() != date().toString(displayFormat())) return;  // still typing
        const QDate wanted(date().year(), date().month(), typedDay_);
        if (!wanted.isValid()) return;
        const Section at = currentSection();
        const bool selected = !lineEdit()->selectedText().isEmpty();
        typing_ = true;
        setDate(wanted);
        typing_ = false;
        setCurrentSection(at);
        if (selected) setSelectedSection(at);
    }

    bool movedOnByDigit_ = false;  // the last key was a digit that moved the caret to the next part
    int typedDay_ = 0;             // the day typed since the picker got the focus, 0 for none
    bool typing_ = false;          // a typing key is at work
};

QWidget* makeDatePicker(ControlWidget& cw, QWidget* parent, WindowView& view) {
    auto* d = new DatePickerEdit(parent);
    d->setDisplayFormat("dd.MM.yyyy");
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(100, 1, 1));
    QObject::connect(d, &QDateEdit::dateChanged, &view, [&view, &cw](QDate date) {
        view.userInput(
            cw, [&] { user::typeDate(*cw.control, date.toString("dd.MM.yyyy").toStdString()); });
    });
    return d;
}

void showDatePickerValue(ControlWidget& cw, WindowView&) {
    QDate d = QDate::fromString(qs(cw.control->dateDisplay()), "dd.MM.yyyy");
    if (d.isValid()) static_cast<QDateEdit*>(cw.widget.data())->setDate(d);
}

constexpr KindWidget kDatePicker(ControlKind::DatePicker, {120, 24}, makeDatePicker,
                                 {.showValue = showDatePickerValue});

// ---- EditBox: a QPlainTextEdit that wraps at its width.

QWidget* makeEditBox(ControlWidget& cw, QWidget* parent, WindowView& view) {
    auto* e = new QPlainTextEdit(parent);
    e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setTabChangesFocus(true);
    QObject::connect(e, &QPlainTextEdit::textChanged, &view, [&view, &cw, e] {
        view.userInput(cw, [&] { user::setText(*cw.control, e->toPlainText().toStdString()); });
    });
    return e;
}

void showEditBoxValue(ControlWidget& cw, WindowView&) {
    auto* e = static_cast<QPlainTextEdit*>(cw.widget.data());
    if (e->toPlainText() != qs(cw.control->text)) e->setPlainText(qs(cw.control->text));
}

void editBoxReadOnly(ControlWidget& cw) {
    static_cast<QPlainTextEdit*>(cw.widget.data())->setReadOnly(cw.control->readOnly);
}

constexpr KindWidget kEditBox(ControlKind::EditBox, {120, 240}, makeEditBox,
                              {.readOnly = editBoxReadOnly, .showValue = showEditBoxValue});

// ---- ComboBox: a QComboBox; a choice is the `activated` signal.

QWidget* makeComboBox(ControlWidget& cw, QWidget* parent, WindowView& view) {
    auto* b = new QComboBox(parent);
    QObject::connect(b, &QComboBox::activated, &view, [&view, &cw](int i) {
        inputShownBack(cw, view, [&] { user::choose(*cw.control, i + 1); });
    });
    return b;
}

void showComboBoxValue(ControlWidget& cw, WindowView&) {
    static_cast<QComboBox*>(cw.widget.data())->setCurrentIndex(cw.control->value - 1);
}

void buildComboBoxItems(ControlWidget& cw, WindowView&) {
    const Control& c = *cw.control;
    auto* b = static_cast<QComboBox*>(cw.widget.data());
    b->clear();
    for (const std::string& item : c.items) b->addItem(qs(item));
    if (c.dropWidth > 0) b->view()->setMinimumWidth(c.dropWidth);
}

constexpr KindWidget kComboBox(ControlKind::ComboBox, {120, 24}, makeComboBox,
                               {.showValue = showComboBoxValue, .items = buildComboBoxItems});

// ---- CheckBox: a QCheckBox.

QWidget* makeCheckBox(ControlWidget& cw, QWidget* parent, WindowView& view) {
    auto* b = new QCheckBox(parent);
    QObject::connect(b, &QCheckBox::clicked, &view,
                     [&view, &cw] { inputShownBack(cw, view, [&] { user::click(*cw.control); }); });
    return b;
}

void showCheckBoxCaption(ControlWidget& cw) {
    static_cast<QCheckBox*>(cw.widget.data())->setText(qs(cw.control->caption));
}

void showCheckBoxValue(ControlWidget& cw, WindowView&) {
    static_cast<QCheckBox*>(cw.widget.data())->setChecked(cw.control->checked);
}

constexpr KindWidget kCheckBox(ControlKind::CheckBox, {100, 28}, makeCheckBox,
                               {.caption = showCheckBoxCaption, .showValue = showCheckBoxValue});

// ---- RadioGroup: a QRadioButton for each item in a QButtonGroup, on a widget of their own.

// A radio group's options: one below the other (or side by side), "spacing" pixels apart.
void layoutRadios(ControlWidget& cw) {
    const Control& c = *cw.control;
    QSize size = widgetRect(c).size();
    int n = static_cast<int>(cw.radioButtons.size());
    int step = c.spacing > 0 ? c.spacing : 25;
    for (int i = 0; i < n; ++i) {
        if (c.horizontal)
            cw.radioButtons[i]->setGeometry(i * (size.width() + step), 0, size.width(),
                                            size.height());
        else
            cw.radioButtons[i]->setGeometry(0, i * step, size.width(),
                                            std::min(size.height(), step));
    }
}

QRect radioGroupRect(const Control& c) {
    QRect r = widgetRect(c);
    int n = std::max<int>(1, static_cast<int>(c.items.size()));
    int step = c.spacing > 0 ? c.spacing : 25;
    if (c.horizontal) return {r.x(), r.y(), n * (r.width() + step), r.height()};
    return {r.x(), r.y(), r.width(), (n - 1) * step + std::min(r.height(), step)};
}

QWidget* makeRadioGroup(ControlWidget& cw, QWidget* parent, WindowView& view) {
    auto* w = new QWidget(parent);
    cw.radios = new QButtonGroup(w);
    QObject::connect(cw.radios, &QButtonGroup::idClicked, &view, [&view, &cw](int id) {
        inputShownBack(cw, view, [&] { user::choose(*cw.control, id); });
    });
    return w;
}

// The arrows move the choice through the options in their order, round from the last to the
// first, whichever way the options stand, as in the platform's radio groups; the option chosen
// takes the focus.
class RadioArrows : public QObject {
public:
    RadioArrows(ControlWidget& cw, WindowView& view, QRadioButton* option)
        : QObject(option), cw_(&cw), view_(&view) {
        option->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        const int step = stepOf(k->key());
        const std::vector<QRadioButton*>& options = cw_->radioButtons;
        const auto at = std::find(options.begin(), options.end(), watched);
        if (step == 0 || at == options.end()) return false;
        const int n = static_cast<int>(options.size());
        const int next = (static_cast<int>(at - options.begin()) + step + n) % n;
        QPointer<QRadioButton> option = options[static_cast<std::size_t>(next)];
        ControlWidget& cw = *cw_;
        WindowView& view = *view_;
        inputShownBack(cw, view, [&] { user::choose(*cw.control, next + 1); });
        if (option && !view.dead()) option->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    // 1 to the next option, -1 to the one before, 0 for a key that is no arrow.
    static int stepOf(int key) {
        switch (key) {
            case Qt::Key_Down:
            case Qt::Key_Right: return 1;
            case Qt::Key_Up:
            case Qt::Key_Left: return -1;
            default: return 0;
        }
    }

    ControlWidget* cw_;
    WindowView* view_;
};

// The options take the focus, not the widget that holds them; a press on the holder is refused
// as on every control that takes the focus.
void radioGroupFocus(ControlWidget& cw) {
    cw.widget->setFocusPolicy(Qt::NoFocus);
    new RefusedPress(cw, cw.widget);
}

void placeRadioGroup(ControlWidget& cw) {
    cw.widget->setGeometry(radioGroupRect(*cw.control));
    layoutRadios(cw);
}

void radioGroupTooltip(ControlWidget& cw) {
    for (QRadioButton* b : cw.radioButtons) b->setToolTip(qs(cw.control->tooltip));
}

// The focus given to the group (Tab, Enter, the program) goes to its chosen option, the first
// when none is chosen: the option shows the focus, Space chooses it, and the arrows move the
// choice from there.
void focusOnChosenOption(ControlWidget& cw) {
    const auto n = static_cast<int>(cw.radioButtons.size());
    const int value = cw.control->value;
    cw.widget->setFocusProxy(n == 0 ? nullptr
                                    : cw.radioButtons[value >= 1 && value <= n ? value - 1 : 0]);
}

void showRadioGroupValue(ControlWidget& cw, WindowView&) {
    cw.radios->setExclusive(false);
    for (std::size_t i = 0; i < cw.radioButtons.size(); ++i)
        cw.radioButtons[i]->setChecked(static_cast<int>(i) + 1 == cw.control->value);
    cw.radios->setExclusive(true);
    focusOnChosenOption(cw);
}

void buildRadioGroupItems(ControlWidget& cw, WindowView& view) {
    cw.widget->setFocusProxy(nullptr);
    for (QRadioButton* b : cw.radioButtons) delete b;
    cw.radioButtons.clear();
    int id = 1;
    for (const std::string& item : cw.control->items) {
        auto* b = new QRadioButton(qs(item), cw.widget);
        b->setToolTip(qs(cw.control->tooltip));
        cw.radios->addButton(b, id++);
        cw.radioButtons.push_back(b);
        view.watch(b, *cw.control);
        new RadioArrows(cw, view, b);
        b->show();
    }
    layoutRadios(cw);
    cw.widget->setGeometry(radioGroupRect(*cw.control));
}

constexpr KindWidget kRadioGroup(ControlKind::RadioGroup, {120, 25}, makeRadioGroup,
                                 {.focus = radioGroupFocus,
                                  .place = placeRadioGroup,
                                  .tooltip = radioGroupTooltip,
                                  .showValue = showRadioGroupValue,
                                  .items = buildRadioGroupItems});

// ---- Tab: a QTabWidget of empty pages; the controls of a page stand over it (see WindowView).

QWidget* makeTab(ControlWidget& cw, QWidget* parent, WindowView& view) {
    auto* t = new QTabWidget(parent);
    t->setFocusPolicy(Qt::NoFocus);
    QObject::connect(t, &QTabWidget::currentChanged, &view, [&view, &cw](int i) {
        inputShownBack(cw, view, [&] { user::showPage(*cw.control, i + 1); });
    });
    return t;
}

void showTabValue(ControlWidget& cw, WindowView& view) {
    static_cast<QTabWidget*>(cw.widget.data())->setCurrentIndex(cw.control->value - 1);
    view.applyTabPages(*cw.control);
}

void buildTabItems(ControlWidget& cw, WindowView&) {
    auto* tabs = static_cast<QTabWidget*>(cw.widget.data());
    // The tab bar is a tab stop reached by the keyboard; a click on a tab or on the blank of a
    // page leaves the focus where it was.
    tabs->setFocusPolicy(Qt::TabFocus);
    while (tabs->count() > 0) {
        QWidget* page = tabs->widget(0);
        tabs->removeTab(0);
        delete page;
    }
    for (const std::string& item : cw.control->items) tabs->addTab(new QWidget, qs(item));
}

void showTabPages(ControlWidget& cw, WindowView& view) { view.applyTabPages(*cw.control); }

constexpr KindWidget kTab(ControlKind::Tab, {160, 160}, makeTab,
                          {.showValue = showTabValue,
                           .items = buildTabItems,
                           .visible = showTabPages});

// ---- Grid: a GridView over the control's rows.

QWidget* makeGrid(ControlWidget& cw, QWidget* parent, WindowView& view) {
    auto* g = new GridView(*cw.control, parent);
    cw.grid = g;
    QObject::connect(g->selectionModel(), &QItemSelectionModel::selectionChanged, &view,
                     [&view, &cw, g] {
                         std::vector<int> rows = g->selectedRowNumbers();
                         if (rows == cw.control->selection) return;
                         view.userInput(cw, [&] { user::select(*cw.control, rows); });
                     });
    QObject::connect(g->horizontalHeader(), &QHeaderView::sectionClicked, &view,
                     [&view, &cw](int col) {
                         view.userInput(cw, [&] { user::headerClick(*cw.control, col + 1); });
                     });
    QObject::connect(g, &QTableView::doubleClicked, &view,
                     [&view, &cw] { view.userInput(cw, [&] { user::doubleClick(*cw.control); }); });
    // A reset of the table drops its selection: show the control's again.
    QObject::connect(g->gridModel(), &GridModel::reloaded, &view, [&view, g] {
        if (!view.dead()) view.silently([&] { g->applySelection(); });
    });
    return g;
}

// A new grid shows the control's rows and selection at once, not at the next event-loop turn.
void gridCreated(ControlWidget& cw) {
    cw.grid->gridModel()->flush();
    cw.grid->applySelection();
}

void gridRows(ControlWidget& cw) { cw.grid->gridModel()->markDirty(); }

void showGridSelection(ControlWidget& cw, WindowView& view) {
    if (cw.fromWidget && cw.grid->selectedRowNumbers() == cw.control->selection) return;
    view.silently([&] { cw.grid->applySelection(); });
}

void showGridHeaders(ControlWidget& cw) {
    cw.grid->gridModel()->headersChanged();
    cw.grid->applyColumns();
}

constexpr KindWidget kGrid(ControlKind::Grid, {240, 120}, makeGrid,
                           {.created = gridCreated,
                            .rows = gridRows,
                            .selection = showGridSelection,
                            .headers = showGridHeaders});

// ---- Button: a QPushButton with its picture left of the caption.

QWidget* makeButton(ControlWidget& cw, QWidget* parent, WindowView& view) {
    auto* b = new QPushButton(parent);
    b->setAutoDefault(false);
    b->setDefault(false);
    QObject::connect(b, &QPushButton::clicked, &view,
                     [&view, &cw] { view.userInput(cw, [&] { user::click(*cw.control); }); });
    return b;
}

// A button takes the focus as it is clicked, through the model: a box that refuses to be left
// (an unfinished date) then refuses once, and the button does not act.
void buttonFocus(ControlWidget& cw) { cw.widget->setFocusPolicy(Qt::TabFocus); }

void showButtonCaption(ControlWidget& cw) {
    const Control& c = *cw.control;
    auto* b = static_cast<QPushButton*>(cw.widget.data());
    b->setText(qs(c.caption));
    b->setIcon(c.picture.empty() ? QIcon() : picture(c.picture));
    int px = pictureSize(c.picture);
    b->setIconSize(QSize(px, px));
}

constexpr KindWidget kButton(ControlKind::Button, {100, 28}, makeButton,
                             {.focus = buttonFocus, .caption = showButtonCaption});

// ---- Every kind, at its own place.

constexpr std::array kKinds{kLabel,    kHyperlink,  kTextBox, kDatePicker, kEditBox, kComboBox,
                            kCheckBox, kRadioGroup, kTab,     kGrid,       kButton};

// How many kinds ControlKind has (its values run from 0). The switch names each one: a kind added
// to ControlKind is a warning here (-Wswitch) until it is named, and then fails the assertion
// below until kKinds has its entry.
consteval std::size_t controlKindCount() {
    for (std::size_t n = 0;; ++n) {
        switch (static_cast<ControlKind>(n)) {
            case ControlKind::Label:
            case ControlKind::Hyperlink:
            case ControlKind::TextBox:
            case ControlKind::DatePicker:
            case ControlKind::EditBox:
            case ControlKind::ComboBox:
            case ControlKind::CheckBox:
            case ControlKind::RadioGroup:
            case ControlKind::Tab:
            case ControlKind::Grid:
            case ControlKind::Button: continue;
        }
        return n;
    }
}

consteval bool everyKindAtItsPlace() {
    if (kKinds.size() != controlKindCount()) return false;
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i].kind != static_cast<ControlKind>(i) || !kKinds[i].make) return false;
    return true;
}
static_assert(everyKindAtItsPlace(), "every ControlKind has its KindWidget in kKinds, in order");

const KindWidget& kindOf(const Control& c) { return kKinds[static_cast<std::size_t>(c.kind())]; }
const KindSteps& stepsOf(const ControlWidget& cw) { return kindOf(*cw.control).steps; }

// ---- What every kind shares.

void applyGeometry(ControlWidget& cw) {
    if (auto place = stepsOf(cw).place)
        place(cw);
    else
        cw.widget->setGeometry(widgetRect(*cw.control));
}

// Disabling or hiding the focused widget makes Qt move the focus; the model's focus stays
// where the program left it (silently), as it does headless.
void applyEnabled(ControlWidget& cw, WindowView& view) {
    view.silently([&] {
        cw.widget->setEnabled(cw.control->enabled);
        if (auto readOnly = stepsOf(cw).readOnly) readOnly(cw);
    });
}

void applyVisible(ControlWidget& cw, WindowView& view) {
    view.silently([&] {
        cw.widget->setVisible(effectivelyVisible(*cw.control));
        if (auto visible = stepsOf(cw).visible) visible(cw, view);
    });
}

void applyTooltip(ControlWidget& cw) {
    cw.widget->setToolTip(qs(cw.control->tooltip));
    if (auto tooltip = stepsOf(cw).tooltip) tooltip(cw);
}

void applyItems(ControlWidget& cw, WindowView& view) {
    auto items = stepsOf(cw).items;
    if (!items) return;
    view.silently([&] { items(cw, view); });
    showValue(cw, view);
}

void applyFocus(ControlWidget& cw, WindowView& view) {
    QWidget* w = cw.widget;
    if (!w->isVisible() || w->hasFocus()) return;
    view.silently([&] {
        w->setFocus(Qt::OtherFocusReason);
        if (auto focused = stepsOf(cw).focused) focused(cw);
    });
}

}  // namespace

QRect widgetRect(const Control& c) {
    QSize d = kindOf(c).defaultSize;
    return {c.rect.col, c.rect.row, c.rect.width > 0 ? c.rect.width : d.width(),
            c.rect.height > 0 ? c.rect.height : d.height()};
}

bool effectivelyVisible(const Control& c) {
    if (!c.visible) return false;
    if (c.tabName.empty()) return true;
    const Control* tab = c.window().find(c.tabName);
    return !tab || (tab->visible && tab->value == c.tabPage);
}

std::unique_ptr<ControlWidget> createControlWidget(Control& control, QWidget* parent,
                                                   WindowView& view) {
    const KindWidget& kind = kindOf(control);
    auto cw = std::make_unique<ControlWidget>();
    cw->control = &control;
    view.silently([&] {
        cw->widget = kind.make(*cw, parent, view);
        cw->widget->setObjectName(qs(control.name()));
        if (kind.steps.focus) {
            kind.steps.focus(*cw);
        } else {
            cw->widget->setFocusPolicy(control.focusable() ? Qt::StrongFocus : Qt::NoFocus);
            if (control.focusable()) new RefusedPress(*cw, cw->widget);
        }
        view.watch(cw->widget, control);
        for (Change c : {Change::Items, Change::Caption, Change::Headers, Change::Value,
                         Change::Geometry, Change::Enabled, Change::Tooltip, Change::Visible})
            applyChange(*cw, c, view);
        if (kind.steps.created) kind.steps.created(*cw);
    });
    return cw;
}

void selectAsEntered(QLineEdit& e) {
    const QString shown = e.displayText();
    if (!e.inputMask().isEmpty() &&
        std::none_of(shown.begin(), shown.end(), [](QChar ch) { return ch.isLetterOrNumber(); })) {
        e.deselect();
        e.setCursorPosition(0);
    } else {
        e.selectAll();
    }
}

void showValue(ControlWidget& cw, WindowView& view) {
    if (auto show = stepsOf(cw).showValue) view.silently([&] { show(cw, view); });
}

void applyChange(ControlWidget& cw, Change what, WindowView& view) {
    if (!cw.widget) return;
    const KindSteps& steps = stepsOf(cw);
    switch (what) {
        case Change::Geometry: applyGeometry(cw); break;
        case Change::Enabled: applyEnabled(cw, view); break;
        case Change::Visible: applyVisible(cw, view); break;
        case Change::Tooltip: applyTooltip(cw); break;
        case Change::Caption:
            if (steps.caption) steps.caption(cw);
            break;
        case Change::Value: showValue(cw, view); break;
        case Change::Items: applyItems(cw, view); break;
        case Change::Rows:
            if (steps.rows) steps.rows(cw);
            break;
        case Change::Selection:
            if (steps.selection) steps.selection(cw, view);
            break;
        case Change::Headers:
            if (steps.headers) steps.headers(cw);
            break;
        case Change::Focus: applyFocus(cw, view); break;
    }
}

}  // namespace ui::qt
