// The widget of each kind of control: see controlwidgets.h.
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
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace ui::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Default sizes for controls defined without one.
QSize defaultSize(const Control& c) {
    switch (c.kind()) {
        case ControlKind::Button: return {100, 28};
        case ControlKind::CheckBox: return {100, 28};
        case ControlKind::EditBox: return {120, 240};
        case ControlKind::Grid: return {240, 120};
        case ControlKind::Tab: return {160, 160};
        case ControlKind::RadioGroup: return {120, 25};
        default: return {120, 24};
    }
}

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

void buildRadios(ControlWidget& cw, WindowView& view) {
    for (QRadioButton* b : cw.radioButtons) delete b;
    cw.radioButtons.clear();
    int id = 1;
    for (const std::string& item : cw.control->items) {
        auto* b = new QRadioButton(qs(item), cw.widget);
        b->setToolTip(qs(cw.control->tooltip));
        cw.radios->addButton(b, id++);
        cw.radioButtons.push_back(b);
        view.watch(b, *cw.control);
        b->show();
    }
    layoutRadios(cw);
}

void buildTabs(ControlWidget& cw) {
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

// A text box as a desktop user knows it. Entered by Tab, Shift+Tab or Enter (the model moves
// the focus for Tab and Enter, see applyFocus) it has its whole text selected, so that typing
// replaces it. A numeric box that shows only its empty value is replaced by the first digit
// typed in it, however the caret got there. Left, a numeric box shows the value the model holds
// ("012345" typed shows 12345 again). A click into a masked box that holds nothing typed yet puts
// the caret at its first position, where typing fills the mask from the start; Qt would leave it
// where the mouse hit, among the blanks, and the typed digits would land in the middle.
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
    bool showsOnlyEmptyNumber() const {
        if (view_->dead() || !cw_->control || cw_->control->mode != TextMode::Numeric) return false;
        return !text().isEmpty() && numericBoxValue(text().toStdString(), cw_->control->mask) == 0;
    }

    ControlWidget* cw_;
    WindowView* view_;
    bool untouched_ = false;  // no key pressed since the box got the focus
};

// A date picker's click selects the part of the date under the mouse (day, month or year), so
// that typing replaces that part, as a desktop date picker does.
class DatePickerEdit : public QDateEdit {
public:
    explicit DatePickerEdit(QWidget* parent) : QDateEdit(parent) {
        lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != lineEdit() || event->type() != QEvent::MouseButtonRelease)
            return QDateEdit::eventFilter(watched, event);
        static_cast<QObject*>(lineEdit())->event(event);
        if (lineEdit()->selectedText().isEmpty()) setSelectedSection(currentSection());
        return true;
    }
};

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

QWidget* makeLabel(const Control& c, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (c.kind() == ControlKind::Hyperlink) l->setCursor(Qt::PointingHandCursor);
    return l;
}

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

QWidget* makeComboBox(ControlWidget& cw, QWidget* parent, WindowView& view) {
    auto* b = new QComboBox(parent);
    QObject::connect(b, &QComboBox::activated, &view, [&view, &cw](int i) {
        view.userInput(cw, [&] { user::choose(*cw.control, i + 1); });
        if (!view.dead()) showValue(cw, view);
    });
    return b;
}

QWidget* makeCheckBox(ControlWidget& cw, QWidget* parent, WindowView& view) {
    auto* b = new QCheckBox(parent);
    QObject::connect(b, &QCheckBox::clicked, &view, [&view, &cw] {
        view.userInput(cw, [&] { user::click(*cw.control); });
        if (!view.dead()) showValue(cw, view);  // a refused click leaves the model as it was
    });
    return b;
}

QWidget* makeRadioGroup(ControlWidget& cw, QWidget* parent, WindowView& view) {
    auto* w = new QWidget(parent);
    cw.radios = new QButtonGroup(w);
    QObject::connect(cw.radios, &QButtonGroup::idClicked, &view, [&view, &cw](int id) {
        view.userInput(cw, [&] { user::choose(*cw.control, id); });
        if (!view.dead()) showValue(cw, view);
    });
    return w;
}

QWidget* makeTab(ControlWidget& cw, QWidget* parent, WindowView& view) {
    auto* t = new QTabWidget(parent);
    t->setFocusPolicy(Qt::NoFocus);
    QObject::connect(t, &QTabWidget::currentChanged, &view, [&view, &cw](int i) {
        view.userInput(cw, [&] { user::showPage(*cw.control, i + 1); });
        if (!view.dead()) showValue(cw, view);
    });
    return t;
}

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

QWidget* makeButton(ControlWidget& cw, QWidget* parent, WindowView& view) {
    auto* b = new QPushButton(parent);
    b->setAutoDefault(false);
    b->setDefault(false);
    QObject::connect(b, &QPushButton::clicked, &view,
                     [&view, &cw] { view.userInput(cw, [&] { user::click(*cw.control); }); });
    return b;
}

QWidget* makeWidget(ControlWidget& cw, QWidget* parent, WindowView& view) {
    switch (cw.control->kind()) {
        case ControlKind::Label:
        case ControlKind::Hyperlink: return makeLabel(*cw.control, parent);
        case ControlKind::TextBox: return makeTextBox(cw, parent, view);
        case ControlKind::DatePicker: return makeDatePicker(cw, parent, view);
        case ControlKind::EditBox: return makeEditBox(cw, parent, view);
        case ControlKind::ComboBox: return makeComboBox(cw, parent, view);
        case ControlKind::CheckBox: return makeCheckBox(cw, parent, view);
        case ControlKind::RadioGroup: return makeRadioGroup(cw, parent, view);
        case ControlKind::Tab: return makeTab(cw, parent, view);
        case ControlKind::Grid: return makeGrid(cw, parent, view);
        case ControlKind::Button: return makeButton(cw, parent, view);
    }
    return new QWidget(parent);
}

}  // namespace

QRect widgetRect(const Control& c) {
    QSize d = defaultSize(c);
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
    auto cw = std::make_unique<ControlWidget>();
    cw->control = &control;
    view.silently([&] {
        cw->widget = makeWidget(*cw, parent, view);
        cw->widget->setObjectName(qs(control.name()));
        cw->widget->setFocusPolicy(control.focusable() ? Qt::StrongFocus : Qt::NoFocus);
        // A button takes the focus as it is clicked, through the model: a box that refuses to
        // be left (an unfinished date) then refuses once, and the button does not act.
        if (control.kind() == ControlKind::Button)
            cw->widget->setFocusPolicy(Qt::TabFocus);
        else if (control.focusable())
            new RefusedPress(*cw, cw->widget);
        if (control.kind() == ControlKind::RadioGroup) cw->widget->setFocusPolicy(Qt::NoFocus);
        view.watch(cw->widget, control);
        for (Change c : {Change::Items, Change::Caption, Change::Headers, Change::Value,
                         Change::Geometry, Change::Enabled, Change::Tooltip, Change::Visible})
            applyChange(*cw, c, view);
        if (control.kind() == ControlKind::Grid) {
            cw->grid->gridModel()->flush();
            cw->grid->applySelection();
        }
    });
    return cw;
}

namespace {

void showTextBoxValue(ControlWidget& cw, QLineEdit* e) {
    const Control& c = *cw.control;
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

void showRadioValue(ControlWidget& cw) {
    cw.radios->setExclusive(false);
    for (std::size_t i = 0; i < cw.radioButtons.size(); ++i)
        cw.radioButtons[i]->setChecked(static_cast<int>(i) + 1 == cw.control->value);
    cw.radios->setExclusive(true);
}

void showWidgetValue(ControlWidget& cw) {
    Control& c = *cw.control;
    QWidget* w = cw.widget;
    switch (c.kind()) {
        case ControlKind::TextBox: showTextBoxValue(cw, static_cast<QLineEdit*>(w)); break;
        case ControlKind::DatePicker: {
            QDate d = QDate::fromString(qs(c.dateDisplay()), "dd.MM.yyyy");
            if (d.isValid()) static_cast<QDateEdit*>(w)->setDate(d);
            break;
        }
        case ControlKind::EditBox: {
            auto* e = static_cast<QPlainTextEdit*>(w);
            if (e->toPlainText() != qs(c.text)) e->setPlainText(qs(c.text));
            break;
        }
        case ControlKind::ComboBox: static_cast<QComboBox*>(w)->setCurrentIndex(c.value - 1); break;
        case ControlKind::CheckBox: static_cast<QCheckBox*>(w)->setChecked(c.checked); break;
        case ControlKind::RadioGroup: showRadioValue(cw); break;
        case ControlKind::Tab: static_cast<QTabWidget*>(w)->setCurrentIndex(c.value - 1); break;
        default: break;
    }
}

void applyGeometry(ControlWidget& cw) {
    const Control& c = *cw.control;
    QWidget* w = cw.widget;
    w->setGeometry(c.kind() == ControlKind::RadioGroup ? radioGroupRect(c) : widgetRect(c));
    if (c.kind() == ControlKind::RadioGroup) layoutRadios(cw);
    if (auto* label = qobject_cast<QLabel*>(w)) fitLabelFont(label, c);
}

// Disabling or hiding the focused widget makes Qt move the focus; the model's focus stays
// where the program left it (silently), as it does headless.
void applyEnabled(ControlWidget& cw, WindowView& view) {
    const Control& c = *cw.control;
    QWidget* w = cw.widget;
    view.silently([&] {
        w->setEnabled(c.enabled);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(c.readOnly);
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setReadOnly(c.readOnly);
    });
}

void applyVisible(ControlWidget& cw, WindowView& view) {
    view.silently([&] {
        cw.widget->setVisible(effectivelyVisible(*cw.control));
        if (cw.control->kind() == ControlKind::Tab) view.applyTabPages(*cw.control);
    });
}

void applyTooltip(ControlWidget& cw) {
    cw.widget->setToolTip(qs(cw.control->tooltip));
    for (QRadioButton* b : cw.radioButtons) b->setToolTip(qs(cw.control->tooltip));
}

void applyCaption(ControlWidget& cw) {
    const Control& c = *cw.control;
    QWidget* w = cw.widget;
    switch (c.kind()) {
        case ControlKind::Label:
        case ControlKind::Hyperlink:
            static_cast<QLabel*>(w)->setText(qs(c.caption));
            applyLabelLook(cw);
            break;
        case ControlKind::CheckBox: static_cast<QCheckBox*>(w)->setText(qs(c.caption)); break;
        case ControlKind::Button: {
            auto* b = static_cast<QPushButton*>(w);
            b->setText(qs(c.caption));
            b->setIcon(c.picture.empty() ? QIcon() : picture(c.picture));
            int px = pictureSize(c.picture);
            b->setIconSize(QSize(px, px));
            break;
        }
        default: break;
    }
}

void applyItems(ControlWidget& cw, WindowView& view) {
    const Control& c = *cw.control;
    QWidget* w = cw.widget;
    view.silently([&] {
        if (c.kind() == ControlKind::ComboBox) {
            auto* b = static_cast<QComboBox*>(w);
            b->clear();
            for (const std::string& item : c.items) b->addItem(qs(item));
            if (c.dropWidth > 0) b->view()->setMinimumWidth(c.dropWidth);
        } else if (c.kind() == ControlKind::RadioGroup) {
            buildRadios(cw, view);
            w->setGeometry(radioGroupRect(c));
        } else if (c.kind() == ControlKind::Tab) {
            buildTabs(cw);
        }
    });
    if (c.kind() == ControlKind::ComboBox || c.kind() == ControlKind::RadioGroup ||
        c.kind() == ControlKind::Tab)
        showValue(cw, view);
}

void applySelection(ControlWidget& cw, WindowView& view) {
    if (!cw.grid) return;
    if (cw.fromWidget && cw.grid->selectedRowNumbers() == cw.control->selection) return;
    view.silently([&] { cw.grid->applySelection(); });
}

void applyHeaders(ControlWidget& cw) {
    if (!cw.grid) return;
    cw.grid->gridModel()->headersChanged();
    cw.grid->applyColumns();
}

void applyFocus(ControlWidget& cw, WindowView& view) {
    QWidget* w = cw.widget;
    if (!w->isVisible() || w->hasFocus()) return;
    view.silently([&] {
        w->setFocus(Qt::OtherFocusReason);
        // Entered by Tab or Enter, or put there by the program, a box has its whole text
        // selected: typing replaces it. A masked box of blanks only is typed into from its
        // first position, as the model types into it. (A box that the user types into before
        // it had the focus keeps what was typed.)
        auto* e = qobject_cast<QLineEdit*>(w);
        if (e && !cw.fromWidget) selectAsEntered(*e);
    });
}

}  // namespace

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
    view.silently([&] { showWidgetValue(cw); });
    if (cw.control->kind() == ControlKind::Tab)
        view.silently([&] { view.applyTabPages(*cw.control); });
}

void applyChange(ControlWidget& cw, Change what, WindowView& view) {
    if (!cw.widget) return;
    switch (what) {
        case Change::Geometry: applyGeometry(cw); break;
        case Change::Enabled: applyEnabled(cw, view); break;
        case Change::Visible: applyVisible(cw, view); break;
        case Change::Tooltip: applyTooltip(cw); break;
        case Change::Caption: applyCaption(cw); break;
        case Change::Value: showValue(cw, view); break;
        case Change::Items: applyItems(cw, view); break;
        case Change::Rows:
            if (cw.grid) cw.grid->gridModel()->markDirty();
            break;
        case Change::Selection: applySelection(cw, view); break;
        case Change::Headers: applyHeaders(cw); break;
        case Change::Focus: applyFocus(cw, view); break;
    }
}

}  // namespace ui::qt
