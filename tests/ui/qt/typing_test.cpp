// Typing as a desktop user types, with real key and mouse events through the Qt front: a box
// entered by Tab, Shift+Tab, Enter or a click, the keys typed, and what the model then holds;
// dates that are no dates, the date picker's parts, a combo chosen again, the focus after a
// message box, and the digits a digit position takes.
#include "qtapp.h"

#include "ui/qt/windowview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace ui;
using qttest::typeChars;

namespace {

constexpr const char* kBadDate = "Неисправен датум!";

class Typing : public qttest::QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        ui::setBoxFront(&ui::headless::boxes());
        Window& w = defineWindow({.name = "frmVnes",
                                  .kind = WindowKind::Child,
                                  .title = "Внес",
                                  .rect = {20, 20, 600, 420}});
        w.addTextBox("txtNaziv", {150, 20, 200, 20}).text = "Камати";
        Control& iznos = w.addTextBox("txtIznos", {150, 50, 100, 20}, TextMode::Numeric);
        iznos.mask = "99999999";
        iznos.number = 12345;
        w.addTextBox("txtNula", {150, 80, 100, 20}, TextMode::Numeric).mask = "99999999";
        Control& embg = w.addTextBox("txtEMBG", {150, 110, 150, 20}, TextMode::CharMask);
        embg.mask = "9999999999999";
        embg.text = "1234567890123";
        Control& datum = w.addTextBox("txtDatum", {150, 140, 100, 20}, TextMode::Date);
        datum.badDateText = kBadDate;
        Control& cb = w.add(ControlKind::ComboBox, "cbTip", {150, 170, 200, 24});
        cb.items = {"Прв", "Втор", "Трет"};
        cb.value = 1;
        cb.onChange = [this, &cb] { log.push_back("combo " + std::to_string(cb.value)); };
        w.add(ControlKind::DatePicker, "dpDatum", {150, 200, 110, 24}).date = "20261216";
        w.addButton("btnOK", {20, 300, 110, 28}, "&Потврди", "img16OK",
                    [this] { log.push_back("ok"); });
        w.addButton("btnCancel", {150, 300, 110, 28}, "&Откажи", "img16Cancel", [this] {
             log.push_back("cancel");
         }).cancels = true;
        activate(w);
        qttest::settle();
        QWidget* top = qt::topWidgetOf(w);
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(top));
    }
    Window& w() { return window("frmVnes"); }
    QWidget* widget(const std::string& name) { return qt::widgetOf(w()[name]); }
    QLineEdit* box(const std::string& name) { return qobject_cast<QLineEdit*>(widget(name)); }
    // The control before and after this one in the focus order (which wraps round).
    Control& neighbour(const std::string& name, int step) {
        const auto& cs = w().controls();
        for (std::size_t i = 0; i < cs.size(); ++i)
            if (cs[i]->name() == name) return *cs[(i + cs.size() + step) % cs.size()];
        throw std::out_of_range(name);
    }
};

using qttest::Entry;

TEST_F(Typing, ABoxEnteredByTheKeyboardIsReplacedByWhatIsTyped) {
    struct Case {
        const char* box;
        Entry how;
        const char* keys;
        const char* held;   // text, or the number as digits
        const char* shown;  // after the box is left
    } cases[] = {
        {"txtNaziv", Entry::Tab, "X", "X", "X"},
        {"txtNaziv", Entry::ShiftTab, "Нов", "Нов", "Нов"},
        {"txtIznos", Entry::Tab, "15000", "15000", "15000"},
        {"txtIznos", Entry::ShiftTab, "12", "12", "12"},
        {"txtIznos", Entry::Enter, "15000", "15000", "15000"},
        {"txtNula", Entry::Tab, "12", "12", "12"},
        {"txtNula", Entry::Click, "12345", "12345", "12345"},
        {"txtNula", Entry::Click, "012345", "12345", "12345"},  // shows "012345" until left
        {"txtEMBG", Entry::Tab, "99", "99           ", "99           "},
        {"txtEMBG", Entry::ShiftTab, "7", "7            ", "7            "},
    };
    for (const Case& c : cases) {
        Control& model = w()[c.box];
        // Every case starts from the box's first value.
        model.setText(std::string(c.box) == "txtEMBG" ? "1234567890123" : "Камати");
        model.setNumber(std::string(c.box) == "txtIznos" ? 12345 : 0);
        QLineEdit* e = box(c.box);
        qttest::enterBox(model, neighbour(c.box, -1), neighbour(c.box, 1), c.how);
        ASSERT_EQ(QApplication::focusWidget(), e) << c.box << " " << qttest::entryName(c.how);
        typeChars(e, QString::fromUtf8(c.keys));
        const std::string held =
            model.mode == TextMode::Numeric ? std::to_string(model.number) : model.text;
        EXPECT_EQ(held, c.held) << c.box << " " << qttest::entryName(c.how) << " " << c.keys;
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_NE(w().focus(), &model);
        EXPECT_EQ(e->displayText().toStdString(), c.shown)
            << c.box << " " << qttest::entryName(c.how);
    }
}

// A masked box of blanks only is typed into from its first position however the keyboard
// enters it, and a box that shows something has its whole text selected: one rule for Tab,
// Shift+Tab and Enter.
TEST_F(Typing, EveryKeyboardEntrySelectsABoxByOneRule) {
    for (Entry how : {Entry::Tab, Entry::ShiftTab, Entry::Enter}) {
        for (const char* text : {"             ", "1234567890123"}) {
            Control& model = w()["txtEMBG"];
            model.setText(text);
            QLineEdit* e = box("txtEMBG");
            qttest::enterBox(model, neighbour("txtEMBG", -1), neighbour("txtEMBG", 1), how);
            ASSERT_EQ(QApplication::focusWidget(), e) << qttest::entryName(how);
            const bool blank = std::string(text).find_first_not_of(' ') == std::string::npos;
            EXPECT_EQ(e->hasSelectedText(), !blank) << qttest::entryName(how) << " " << text;
            if (blank) {
                EXPECT_EQ(e->cursorPosition(), 0) << qttest::entryName(how);
            }
            QTest::keyClick(e, Qt::Key_Tab);
        }
    }
}

TEST_F(Typing, ANumericBoxLeftShowsTheValueItHolds) {
    QLineEdit* e = box("txtIznos");
    user::focus(w()["txtIznos"]);
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClick(e, Qt::Key_Home);
    QTest::keyClicks(e, "00");  // before the digits: "0012345"
    EXPECT_EQ(e->text(), "0012345");
    EXPECT_EQ(w()["txtIznos"].number, 12345);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(w().focus(), &w()["txtNula"]);
    EXPECT_EQ(e->text(), "12345");
}

TEST_F(Typing, ADateThatIsNoDateKeepsTheFocusWithAMessage) {
    Control& datum = w()["txtDatum"];
    QLineEdit* e = box("txtDatum");
    struct Case {
        const char* keys;
        const char* shown;
    } bad[] = {{"31022024", "31.02.2024"}, {"1502202", "15.02.202 "}, {"31042024", "31.04.2024"}};
    for (const Case& c : bad) {
        user::focus(datum);
        QTest::keyClicks(e, c.keys);
        EXPECT_EQ(datum.date, "");
        headless::boxes().clear();
        QTest::keyClick(e, Qt::Key_Tab);  // Tab, Enter, Shift+Tab and clicks are refused
        QTest::keyClick(e, Qt::Key_Return);
        QTest::keyClick(e, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::mouseClick(box("txtNaziv"), Qt::LeftButton);
        QTest::mouseClick(widget("btnOK"), Qt::LeftButton);
        QTest::mouseClick(widget("cbTip"), Qt::LeftButton);  // opens no list
        EXPECT_FALSE(qobject_cast<QComboBox*>(widget("cbTip"))->view()->isVisible());
        ASSERT_EQ(headless::boxes().shown().size(), 6u) << c.keys;
        EXPECT_EQ(headless::boxes().shown().back().text, kBadDate);
        EXPECT_EQ(headless::boxes().shown().back().kind, BoxKind::Stop);
        EXPECT_EQ(w().focus(), &datum) << c.keys;
        EXPECT_EQ(QApplication::focusWidget(), e) << c.keys;
        EXPECT_EQ(e->displayText().toStdString(), c.shown) << c.keys;
        EXPECT_TRUE(log.empty());
        e->selectAll();
    }
    // A whole date is taken; an empty box is allowed.
    QTest::keyClicks(e, "15022024");
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(datum.date, "20240215");
    EXPECT_EQ(w().focus(), &w()["cbTip"]);
    user::focus(datum);
    QTest::keyClick(e, Qt::Key_Backspace);  // the whole text is selected
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(datum.date, "");
    EXPECT_EQ(w().focus(), &w()["cbTip"]);
    EXPECT_EQ(headless::boxes().shown().size(), 6u);
}

TEST_F(Typing, CancelAndTheCloseBoxStillWorkOverADateThatIsNoDate) {
    Control& datum = w()["txtDatum"];
    user::focus(datum);
    QTest::keyClicks(box("txtDatum"), "3102");
    QTest::mouseClick(widget("btnCancel"), Qt::LeftButton);
    EXPECT_EQ(log, std::vector<std::string>{"cancel"});
    EXPECT_TRUE(headless::boxes().shown().empty());
    user::focus(datum);
    QTest::keyClicks(box("txtDatum"), "99");
    Window* shown = &w();
    qt::topWidgetOf(*shown)->close();
    qttest::settle();
    EXPECT_EQ(findWindow("frmVnes"), nullptr);
    EXPECT_TRUE(headless::boxes().shown().empty());
}

TEST_F(Typing, TheModelRefusesToLeaveADateThatIsNoDateAsTheScreenDoes) {
    Control& datum = w()["txtDatum"];
    user::typeDate(datum, "31.02.2024");
    EXPECT_EQ(datum.date, "");
    EXPECT_EQ(datum.typedDate, "31.02.2024");
    user::setText(w()["txtNaziv"], "друго");
    user::click(w()["btnOK"]);
    EXPECT_EQ(headless::boxes().shown().size(), 2u);
    EXPECT_EQ(w()["txtNaziv"].text, "Камати");
    EXPECT_TRUE(log.empty());
    datum.setDate("20240229");  // a date by program ends it
    EXPECT_TRUE(datum.typedDate.empty());
    user::click(w()["btnOK"]);
    EXPECT_EQ(log, std::vector<std::string>{"ok"});
}

TEST_F(Typing, AClickOnTheDatePickerSelectsThePartUnderIt) {
    auto* dp = qobject_cast<QDateEdit*>(widget("dpDatum"));
    ASSERT_NE(dp, nullptr);
    auto* line = dp->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    const QFontMetrics fm(line->font());
    auto at = [&](const char* before) {
        const int x = fm.horizontalAdvance(before) + 4;
        return QPoint(x + line->textMargins().left(), line->height() / 2);
    };
    QTest::mouseClick(line, Qt::LeftButton, {}, at("1"));
    EXPECT_EQ(line->selectedText(), "16");
    QTest::keyClicks(line, "05");
    EXPECT_EQ(w()["dpDatum"].date, "20261205");
    QTest::mouseClick(line, Qt::LeftButton, {}, at("05.12.20"));
    EXPECT_EQ(line->selectedText(), "2026");
    QTest::keyClicks(line, "2027");
    EXPECT_EQ(w()["dpDatum"].date, "20271205");
}

// A date typed as people type it, key by key: with its dots or without, a one-digit day or
// month ended by its dot, over the date the box shows, from a part chosen by Tab or a click,
// with Backspace ("\b") and the Up arrow ("^"), into the picker and into the masked date box.
TEST_F(Typing, ADateTypedAsItReadsIsTheDateHeld) {
    struct Case {
        const char* box;
        const char* shown;    // the date it shows first, "" for none
        const char* clickAt;  // the text before the click's place, or null: entered by Tab
        const char* keys;
        const char* date;
    } cases[] = {
        {"dpDatum", "20261216", nullptr, "01.11.2026", "20261101"},
        {"dpDatum", "20261216", nullptr, "30.11.2026", "20261130"},
        {"dpDatum", "20261216", nullptr, "05.12.2026", "20261205"},
        {"dpDatum", "20261216", nullptr, "01112026", "20261101"},
        {"dpDatum", "20261216", nullptr, "1.11.2026", "20261101"},
        {"dpDatum", "20261216", nullptr, "1.1.2026", "20260101"},
        {"dpDatum", "20261130", nullptr, "31.01.2027", "20270131"},  // 31 over November
        {"dpDatum", "20261130", nullptr, "31012027", "20270131"},
        {"dpDatum", "20261231", nullptr, "29.02.2028", "20280229"},  // 29.02 of a leap year
        {"dpDatum", "20261130", nullptr, "31.12.2026", "20261231"},
        // The arrow steps the date the picker holds, whatever day was typed before it.
        {"dpDatum", "20261216", nullptr, "3^.05.2026", "20260517"},
        {"dpDatum", "20261216", nullptr, "\b07.11.2026", "20261107"},
        {"dpDatum", "20261216", "1", "05.10.2026", "20261005"},
        {"dpDatum", "20261216", "1", "5.10.2026", "20261005"},
        {"dpDatum", "20261216", "16.1", "03.2025", "20250316"},
        {"dpDatum", "20261216", "16.12.20", "2025", "20251216"},
        {"txtDatum", "", nullptr, "01.11.2026", "20261101"},
        {"txtDatum", "", nullptr, "01112026", "20261101"},
        {"txtDatum", "", nullptr, "1.11.2026", "20261101"},
        {"txtDatum", "", nullptr, "1.1.2026", "20260101"},
        {"txtDatum", "", nullptr, "05.1.2026", "20260105"},
        {"txtDatum", "20261216", nullptr, "1.11.2026", "20261101"},
        {"txtDatum", "20261216", nullptr, "\b1.11.2026", "20261101"},
        {"txtDatum", "20261216", nullptr, "05.11.2026", "20261105"},
    };
    for (const Case& c : cases) {
        Control& model = w()[c.box];
        model.setDate(c.shown);
        QWidget* target = widget(c.box);
        if (c.clickAt) {
            auto* line = target->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            const int x = QFontMetrics(line->font()).horizontalAdvance(c.clickAt) + 4 +
                          line->textMargins().left();
            user::focus(neighbour(c.box, -1));
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
        } else {
            qttest::enterBox(model, neighbour(c.box, -1), neighbour(c.box, 1), Entry::Tab);
        }
        for (const char* k = c.keys; *k; ++k) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr) << c.keys;
            if (*k == '\b')
                QTest::keyClick(focused, Qt::Key_Backspace);
            else if (*k == '^')
                QTest::keyClick(focused, Qt::Key_Up);
            else
                QTest::keyClick(focused, *k);
        }
        EXPECT_EQ(model.date, c.date) << c.box << " " << (c.clickAt ? "click " : "Tab ") << c.keys;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(model.date, c.date) << c.box << " left after " << c.keys;
    }
}

// Alt+Down and F4 open the picker's calendar (Alt+Down no longer lowers the day); the date
// chosen there with the keys is the date held, and Esc leaves the calendar without a change.
TEST_F(Typing, AltDownAndF4OpenTheDatePickersCalendar) {
    Control& model = w()["dpDatum"];
    for (const auto& [key, mods] :
         {std::pair{Qt::Key_Down, Qt::AltModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
        model.setDate("20261216");
        qttest::enterBox(model, neighbour("dpDatum", -1), neighbour("dpDatum", 1), Entry::Tab);
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << key;
        auto* calendar = popup->findChild<QCalendarWidget*>();
        if (!calendar) calendar = qobject_cast<QCalendarWidget*>(popup);
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(model.date, "20261216");
        QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar,
                        Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(model.date, "20261216");
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QWidget* keys = QApplication::focusWidget();
        ASSERT_NE(keys, nullptr);
        QTest::keyClick(keys, Qt::Key_Right);
        QTest::keyClick(keys, Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(model.date, "20261217") << key;
    }
}

TEST_F(Typing, AComboChosenAgainRunsNoChangeSteps) {
    auto* cb = qobject_cast<QComboBox*>(widget("cbTip"));
    ASSERT_NE(cb, nullptr);
    emit cb->activated(0);  // the chosen item chosen again in the list
    EXPECT_TRUE(log.empty());
    emit cb->activated(1);
    EXPECT_EQ(log, std::vector<std::string>{"combo 2"});
    user::choose(w()["cbTip"], 2);
    w()["cbTip"].setValue(2);
    EXPECT_EQ(log.size(), 1u);
    // A new list makes any choice a change, also to the same place.
    w()["cbTip"].setItems({"А", "Б"});
    w()["cbTip"].setValue(2);
    EXPECT_EQ(log, (std::vector<std::string>{"combo 2", "combo 2"}));
    QTest::keyClick(cb, Qt::Key_Up);
    EXPECT_EQ(log.back(), "combo 1");
}

TEST_F(Typing, ADigitPositionTakesAsciiDigitsOnly) {
    for (const char* name : {"txtEMBG", "txtDatum"}) {
        Control& model = w()[name];
        QLineEdit* e = box(name);
        user::focus(model);
        const std::string before = model.mode == TextMode::Date ? model.date : model.text;
        typeChars(e, QString::fromUtf8("١٢٣４５"));  // Arabic-Indic and fullwidth digits
        e->insert(QString::fromUtf8("٧٨٩"));
        EXPECT_EQ(model.mode == TextMode::Date ? model.date : model.text, before) << name;
        EXPECT_FALSE(e->displayText().contains(QChar(0x0661))) << name;
        e->selectAll();
        QTest::keyClicks(e, "01012024");
        EXPECT_EQ(model.mode == TextMode::Date ? model.date : model.text.substr(0, 8),
                  model.mode == TextMode::Date ? "20240101" : "01012024")
            << name;
    }
}

TEST_F(Typing, AfterAMessageBoxTheFocusIsBackWhereItWas) {
    ui::qt::install(qttest::app());  // real message boxes
    w()["btnOK"].onClick = [] { MSGSTOP("Бруто износот не смее да биде 0!"); };
    bool closed = false;
    qttest::when([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                 [&closed] {
                     auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                     QTest::keyClick(mb, Qt::Key_Return);
                     closed = true;
                 });
    user::focus(w()["txtIznos"]);
    QTest::mouseClick(widget("btnOK"), Qt::LeftButton);
    EXPECT_TRUE(closed);
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::topWidgetOf(w())));
    EXPECT_EQ(w().focus(), &w()["btnOK"]);
    EXPECT_EQ(QApplication::focusWidget(), widget("btnOK"));
    EXPECT_TRUE(qt::topWidgetOf(w())->isActiveWindow());
}

// Back from the refusal's real message box, the date box has its whole text selected: the date
// typed next replaces the refused one (the caret at the end of the full mask would take nothing).
TEST_F(Typing, AfterTheRefusalsBoxTheDateTypedReplacesTheRefusedOne) {
    ui::qt::install(qttest::app());  // real message boxes
    Control& datum = w()["txtDatum"];
    QLineEdit* e = box("txtDatum");
    bool closed = false;
    qttest::when([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                 [&closed] {
                     auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                     EXPECT_EQ(mb->text().toStdString(), kBadDate);
                     QTest::keyClick(mb, Qt::Key_Return);
                     closed = true;
                 });
    user::focus(datum);
    QTest::keyClicks(e, "31022024");
    QTest::keyClick(e, Qt::Key_Tab);
    ASSERT_TRUE(closed);
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::topWidgetOf(w())));
    EXPECT_EQ(QApplication::focusWidget(), e);
    EXPECT_EQ(e->selectedText().toStdString(), "31.02.2024");
    QTest::keyClicks(e, "29022024");
    ASSERT_EQ(e->displayText().toStdString(), "29.02.2024");  // else Tab would refuse again
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(datum.date, "20240229");
    EXPECT_EQ(w().focus(), &w()["cbTip"]);
}

}  // namespace
