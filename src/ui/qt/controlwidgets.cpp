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
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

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

// A click into a masked box that holds nothing typed yet puts the caret at its first position,
// where typing fills the mask from the start; Qt would leave it where the mouse hit, among the
// blanks, and the typed digits would land in the middle of the mask.
class EmptyMaskCaret : public QObject {
public:
    explicit EmptyMaskCaret(QLineEdit* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && box_->selectedText().isEmpty()) {
            const QString typed = box_->text();
            if (std::none_of(typed.begin(), typed.end(),
                             [](QChar ch) { return ch.isLetterOrNumber(); }))
                box_->setCursorPosition(0);
        }
        return false;
    }

private:
    QLineEdit* box_;
};

void startEmptyMaskAtFirstPosition(QLineEdit* box) {
    box->installEventFilter(new EmptyMaskCaret(box));
}

QWidget* makeWidget(ControlWidget& cw, QWidget* parent, WindowView& view) {
    Control& c = *cw.control;
    switch (c.kind()) {
        case ControlKind::Label:
        case ControlKind::Hyperlink: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (c.kind() == ControlKind::Hyperlink) l->setCursor(Qt::PointingHandCursor);
            return l;
        }
        case ControlKind::TextBox: {
            auto* e = new QLineEdit(parent);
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
            if (c.mode == TextMode::CharMask && !c.mask.empty())
                e->setInputMask(qtInputMask(c.mask));
            if (c.mode == TextMode::Date) e->setInputMask(dateInputMask());
            if (!e->inputMask().isEmpty()) startEmptyMaskAtFirstPosition(e);
            QObject::connect(e, &QLineEdit::textEdited, &view, [&view, &cw, e](const QString& t) {
                view.userInput(cw, [&] {
                    Control& ctl = *cw.control;
                    switch (ctl.mode) {
                        case TextMode::Numeric: user::typeNumber(ctl, t.toStdString()); break;
                        case TextMode::Date:
                            user::typeDate(ctl, dateBoxValue(e->displayText()));
                            break;
                        case TextMode::CharMask:
                            user::setText(ctl,
                                          (ctl.mask.empty() ? t : e->displayText()).toStdString());
                            break;
                        default: user::setText(ctl, t.toStdString());
                    }
                });
            });
            return e;
        }
        case ControlKind::DatePicker: {
            auto* d = new QDateEdit(parent);
            d->setDisplayFormat("dd.MM.yyyy");
            d->setCalendarPopup(true);
            d->setMinimumDate(QDate(100, 1, 1));
            QObject::connect(d, &QDateEdit::dateChanged, &view, [&view, &cw](QDate date) {
                view.userInput(cw, [&] {
                    user::typeDate(*cw.control, date.toString("dd.MM.yyyy").toStdString());
                });
            });
            return d;
        }
        case ControlKind::EditBox: {
            auto* e = new QPlainTextEdit(parent);
            e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            e->setTabChangesFocus(true);
            QObject::connect(e, &QPlainTextEdit::textChanged, &view, [&view, &cw, e] {
                view.userInput(cw,
                               [&] { user::setText(*cw.control, e->toPlainText().toStdString()); });
            });
            return e;
        }
        case ControlKind::ComboBox: {
            auto* b = new QComboBox(parent);
            QObject::connect(b, &QComboBox::activated, &view, [&view, &cw](int i) {
                view.userInput(cw, [&] { user::choose(*cw.control, i + 1); });
                if (!view.dead()) showValue(cw, view);
            });
            return b;
        }
        case ControlKind::CheckBox: {
            auto* b = new QCheckBox(parent);
            QObject::connect(b, &QCheckBox::clicked, &view, [&view, &cw] {
                view.userInput(cw, [&] { user::click(*cw.control); });
                if (!view.dead())
                    showValue(cw, view);  // a refused click leaves the model as it was
            });
            return b;
        }
        case ControlKind::RadioGroup: {
            auto* w = new QWidget(parent);
            cw.radios = new QButtonGroup(w);
            QObject::connect(cw.radios, &QButtonGroup::idClicked, &view, [&view, &cw](int id) {
                view.userInput(cw, [&] { user::choose(*cw.control, id); });
                if (!view.dead()) showValue(cw, view);
            });
            return w;
        }
        case ControlKind::Tab: {
            auto* t = new QTabWidget(parent);
            t->setFocusPolicy(Qt::NoFocus);
            QObject::connect(t, &QTabWidget::currentChanged, &view, [&view, &cw](int i) {
                view.userInput(cw, [&] { user::showPage(*cw.control, i + 1); });
                if (!view.dead()) showValue(cw, view);
            });
            return t;
        }
        case ControlKind::Grid: {
            auto* g = new GridView(c, parent);
            cw.grid = g;
            QObject::connect(g->selectionModel(), &QItemSelectionModel::selectionChanged, &view,
                             [&view, &cw, g] {
                                 std::vector<int> rows = g->selectedRowNumbers();
                                 if (rows == cw.control->selection) return;
                                 view.userInput(cw, [&] { user::select(*cw.control, rows); });
                             });
            QObject::connect(
                g->horizontalHeader(), &QHeaderView::sectionClicked, &view, [&view, &cw](int col) {
                    view.userInput(cw, [&] { user::headerClick(*cw.control, col + 1); });
                });
            QObject::connect(g, &QTableView::doubleClicked, &view, [&view, &cw] {
                view.userInput(cw, [&] { user::doubleClick(*cw.control); });
            });
            // A reset of the table drops its selection: show the control's again.
            QObject::connect(g->gridModel(), &GridModel::reloaded, &view, [&view, &cw, g] {
                if (!view.dead()) view.silently([&] { g->applySelection(); });
            });
            return g;
        }
        case ControlKind::Button: {
            auto* b = new QPushButton(parent);
            b->setAutoDefault(false);
            b->setDefault(false);
            QObject::connect(b, &QPushButton::clicked, &view, [&view, &cw] {
                view.userInput(cw, [&] { user::click(*cw.control); });
            });
            return b;
        }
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

void showValue(ControlWidget& cw, WindowView& view) {
    Control& c = *cw.control;
    QWidget* w = cw.widget;
    view.silently([&] {
        switch (c.kind()) {
            case ControlKind::TextBox: {
                auto* e = static_cast<QLineEdit*>(w);
                QString shown;
                if (c.mode == TextMode::Numeric) {
                    // While the user types, "007" and "1,000" stay as typed: the model holds
                    // the value they show.
                    const std::string typed = e->text().toStdString();
                    if (cw.fromWidget && numericBoxValue(typed, c.mask) == c.number) return;
                    shown = c.numberBlank ? QString() : numberDisplay(c.number, c.mask);
                } else if (c.mode == TextMode::Date) {
                    if (cw.fromWidget) return;
                    shown = qs(c.dateDisplay());
                } else {
                    shown = qs(c.text);
                    QString current = c.mode == TextMode::CharMask ? e->displayText() : e->text();
                    if (current == shown) return;
                }
                int cursor = e->cursorPosition();
                e->setText(shown);
                if (cw.fromWidget) e->setCursorPosition(std::min<int>(cursor, shown.size()));
                break;
            }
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
            case ControlKind::ComboBox:
                static_cast<QComboBox*>(w)->setCurrentIndex(c.value - 1);
                break;
            case ControlKind::CheckBox: static_cast<QCheckBox*>(w)->setChecked(c.checked); break;
            case ControlKind::RadioGroup: {
                cw.radios->setExclusive(false);
                for (std::size_t i = 0; i < cw.radioButtons.size(); ++i)
                    cw.radioButtons[i]->setChecked(static_cast<int>(i) + 1 == c.value);
                cw.radios->setExclusive(true);
                break;
            }
            case ControlKind::Tab: static_cast<QTabWidget*>(w)->setCurrentIndex(c.value - 1); break;
            default: break;
        }
    });
    if (c.kind() == ControlKind::Tab) view.silently([&] { view.applyTabPages(c); });
}

void applyChange(ControlWidget& cw, Change what, WindowView& view) {
    Control& c = *cw.control;
    QWidget* w = cw.widget;
    if (!w) return;
    switch (what) {
        case Change::Geometry:
            w->setGeometry(c.kind() == ControlKind::RadioGroup ? radioGroupRect(c) : widgetRect(c));
            if (c.kind() == ControlKind::RadioGroup) layoutRadios(cw);
            if (auto* label = qobject_cast<QLabel*>(w)) fitLabelFont(label, c);
            break;
        // Disabling or hiding the focused widget makes Qt move the focus; the model's focus
        // stays where the program left it (silently), as it does headless.
        case Change::Enabled:
            view.silently([&] {
                w->setEnabled(c.enabled);
                if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(c.readOnly);
                if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setReadOnly(c.readOnly);
            });
            break;
        case Change::Visible:
            view.silently([&] {
                w->setVisible(effectivelyVisible(c));
                if (c.kind() == ControlKind::Tab) view.applyTabPages(c);
            });
            break;
        case Change::Tooltip:
            w->setToolTip(qs(c.tooltip));
            for (QRadioButton* b : cw.radioButtons) b->setToolTip(qs(c.tooltip));
            break;
        case Change::Caption:
            switch (c.kind()) {
                case ControlKind::Label:
                case ControlKind::Hyperlink:
                    static_cast<QLabel*>(w)->setText(qs(c.caption));
                    applyLabelLook(cw);
                    break;
                case ControlKind::CheckBox:
                    static_cast<QCheckBox*>(w)->setText(qs(c.caption));
                    break;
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
            break;
        case Change::Value: showValue(cw, view); break;
        case Change::Items:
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
            break;
        case Change::Rows:
            if (cw.grid) cw.grid->gridModel()->markDirty();
            break;
        case Change::Selection:
            if (cw.grid) {
                if (cw.fromWidget && cw.grid->selectedRowNumbers() == c.selection) break;
                view.silently([&] { cw.grid->applySelection(); });
            }
            break;
        case Change::Headers:
            if (cw.grid) {
                cw.grid->gridModel()->headersChanged();
                cw.grid->applyColumns();
            }
            break;
        case Change::Focus:
            if (w->isVisible() && !w->hasFocus())
                view.silently([&] {
                    w->setFocus(Qt::OtherFocusReason);
                    // A box with a mask is typed into from its first position, as the model
                    // types into it: the caret goes there, also in a box of blanks only.
                    if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->inputMask().isEmpty()) {
                        e->deselect();
                        e->setCursorPosition(0);
                    }
                });
            break;
    }
}

}  // namespace ui::qt
