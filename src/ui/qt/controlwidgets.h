// The widget of each kind of control: created from the model control, updated from it when a
// property changes, and wired so that what the user does reaches the model through ui::user.
#pragma once

#include "ui/control.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace ui::qt {

class GridView;
class WindowView;

struct ControlWidget {
    Control* control = nullptr;
    QPointer<QWidget> widget;
    GridView* grid = nullptr;                 // grid
    QButtonGroup* radios = nullptr;           // radio group
    std::vector<QRadioButton*> radioButtons;  // radio group, in item order
    // True while input from this widget is being handed to the model: the widget already
    // shows what the user typed and is not overwritten with the model's reading of it.
    bool fromWidget = false;
};

// Creates the control's widget on the window's client area, with every property applied.
std::unique_ptr<ControlWidget> createControlWidget(Control& control, QWidget* parent,
                                                   WindowView& view);
// Shows one changed property of the model control in its widget.
void applyChange(ControlWidget& cw, Change what, WindowView& view);
// Model -> widget for the value only (numeric and date boxes reformat after editing).
void showValue(ControlWidget& cw, WindowView& view);

// A box entered from the keyboard or given the focus by the program: its whole text selected,
// so that typing replaces it; a masked box of blanks only is typed into from its first position.
void selectAsEntered(QLineEdit& box);
// Whether the control shows: its own visibility, and its tab page being the one shown.
bool effectivelyVisible(const Control& control);
// The place and size the widget takes: the control's rect, with sizes left at 0 filled in.
QRect widgetRect(const Control& control);

}  // namespace ui::qt
