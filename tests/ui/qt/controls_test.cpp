// One window with a control of every kind, shown by the Qt front offscreen: what the user does
// in the widgets reaches the model and runs its events; what the model changes shows at once.
#include "qtapp.h"

#include "ui/qt/gridview.h"
#include "ui/qt/masks.h"
#include "ui/qt/windowview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace ui;
using qttest::typeChars;

namespace {

class Controls : public qttest::QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        Window& w = defineWindow({.name = "frmSite",
                                  .kind = WindowKind::Child,
                                  .title = "Сите контроли",
                                  .rect = {20, 20, 820, 620}});
        Control& lbl = w.addLabel("lblIme", {20, 20, 120, 20}, "Име:");
        lbl.color = {255, 0, 0};
        lbl.hasColor = true;
        lbl.bold = true;
        Control& name = w.addTextBox("txtIme", {150, 20, 200, 20});
        name.tooltip = "Име на примачот";
        name.onLostFocus = [this, &name] { log.push_back("lost " + name.text); };
        w.addTextBox("txtLozinka", {150, 50, 200, 20}, TextMode::Password);
        Control& bruto = w.addTextBox("txtBruto", {150, 80, 100, 20}, TextMode::Numeric);
        bruto.mask = "99,999,999";
        bruto.onLostFocus = [this, &bruto] {
            log.push_back("lost " + std::to_string(bruto.number));
        };
        Control& embg = w.addTextBox("txtEMBG", {150, 110, 150, 20}, TextMode::CharMask);
        embg.mask = "9999999999999";
        w.addTextBox("txtDatum", {150, 140, 100, 20}, TextMode::Date);
        Control& dp = w.add(ControlKind::DatePicker, "dpDatum", {150, 170, 110, 24});
        dp.date = "20261216";
        w.add(ControlKind::EditBox, "txtKomentar", {150, 200, 200, 60});
        Control& cb = w.add(ControlKind::ComboBox, "cbTip", {150, 270, 200, 24});
        cb.items = {"Прв", "Втор", "Трет"};
        cb.value = 1;
        cb.dropWidth = 300;
        cb.onChange = [this, &cb] { log.push_back("combo " + std::to_string(cb.value)); };
        Control& chk = w.add(ControlKind::CheckBox, "cbAktiven", {150, 300, 120, 24});
        chk.caption = "&Активен";
        chk.onClick = [this, &chk] { log.push_back(chk.checked ? "checked" : "unchecked"); };
        Control& rg = w.add(ControlKind::RadioGroup, "rgStatus", {150, 330, 120, 25});
        rg.items = {"Активен", "Неактивен"};
        rg.value = 1;
        rg.onChange = [this, &rg] { log.push_back("radio " + std::to_string(rg.value)); };
        Control& tab = w.add(ControlKind::Tab, "tabX", {400, 20, 400, 240});
        tab.items = {"Општо", "Сметки"};
        tab.value = 1;
        Control& onPage = w.addButton("btnNaStrana", {420, 80, 120, 28}, "&Додај нов", "img16Add",
                                      [this] { log.push_back("on page 2"); });
        onPage.tabName = "tabX";
        onPage.tabPage = 2;
        Control& g = w.addGrid("grdX", {400, 280, 400, 200}, {"ID", "Име", "Износ"}, {0, 200, 100},
                               {Justify::Left, Justify::Left, Justify::Right});
        for (int c = 1; c <= 3; ++c)
            g.onHeaderClick.push_back([this, c] { log.push_back("header " + std::to_string(c)); });
        g.onDblClick = [this] { log.push_back("dbl"); };
        g.onSelectionChange = [this, &g] {
            std::string s = "sel";
            for (int r : g.selection) s += " " + std::to_string(r);
            log.push_back(s);
        };
        w.addButton("btnOK", {20, 500, 110, 28}, "&Потврди", "img16OK",
                    [this] { log.push_back("ok"); });
        w.addButton("btnPrint", {150, 500, 24, 24}, "", "img24Print",
                    [this] { log.push_back("print"); });
        Control& hpl = w.add(ControlKind::Hyperlink, "hplWeb", {20, 560, 200, 20});
        hpl.caption = "http://vimarel.mk";
        hpl.onClick = [this] { log.push_back("link"); };
        w.bindKey(kKeyDelete, [this] { log.push_back("delete"); });
        activate(w);
        for (int i = 1; i <= 5; ++i)
            g.addRow({std::to_string(i), "Ред " + std::to_string(i), std::to_string(i * 100)});
        qttest::settle();
    }
    Window& w() { return window("frmSite"); }
    template <class T>
    T* widget(const std::string& name) {
        return qobject_cast<T*>(qt::widgetOf(w()[name]));
    }
};

TEST_F(Controls, TypingReachesTheModelAndLostFocusRunsBeforeTheButton) {
    auto* name = widget<QLineEdit>("txtIme");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->toolTip(), "Име на примачот");
    EXPECT_EQ(w().focus(), &w()["txtIme"]);  // the first entry control takes the focus
    typeChars(name, "Ана Б.");
    EXPECT_EQ(w()["txtIme"].text, "Ана Б.");
    QTest::keyClicks(widget<QLineEdit>("txtLozinka"), "tajna1");
    EXPECT_EQ(w()["txtLozinka"].text, "tajna1");
    EXPECT_EQ(widget<QLineEdit>("txtLozinka")->echoMode(), QLineEdit::Password);

    auto* bruto = widget<QLineEdit>("txtBruto");
    user::focus(w()["txtBruto"]);
    bruto->clear();
    QTest::keyClicks(bruto, "012345");
    EXPECT_EQ(w()["txtBruto"].number, 12345);
    EXPECT_EQ(bruto->text(), "012,345");  // the typed digits, grouped while typing
    QTest::keyClicks(bruto, "x");         // not a number: refused by the box
    EXPECT_EQ(bruto->text(), "012,345");
    log.clear();
    QTest::mouseClick(widget<QPushButton>("btnOK"), Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"lost 12345", "ok"}));
    qt::showValue(*qt::viewOf(w())->find(w()["txtBruto"]), *qt::viewOf(w()));
    EXPECT_EQ(bruto->text(), "12,345");  // after editing: the whole number, in groups
}

TEST_F(Controls, NumericBoxTakesWhatTheModelTakesAndShowsWhatItHolds) {
    auto* bruto = widget<QLineEdit>("txtBruto");  // mask "99,999,999"
    Control& model = w()["txtBruto"];
    user::focus(model);
    // Keys: no sign, no point, no comma that stands before no group of three, no ninth digit.
    struct Keys {
        const char* typed;
        const char* shown;
        long long value;
    } keys[] = {{"-250", "250", 250},
                {"12.5", "125", 125},
                {"12,5", "125", 125},  // the typed comma is no group: the digits are grouped
                {"1234567890", "12,345,678", 12345678}};
    for (const Keys& k : keys) {
        bruto->selectAll();
        QTest::keyClick(bruto, Qt::Key_Backspace);
        QTest::keyClicks(bruto, k.typed);
        EXPECT_EQ(bruto->text().toStdString(), k.shown) << k.typed;
        EXPECT_EQ(model.number, k.value) << k.typed;
    }
    // Deleting a digit or typing one inside the number leaves the groups in place.
    QTest::keyClick(bruto, Qt::Key_Backspace);
    EXPECT_EQ(bruto->text(), "1,234,567");
    EXPECT_EQ(model.number, 1234567);
    bruto->setCursorPosition(1);
    QTest::keyClicks(bruto, "9");
    EXPECT_EQ(bruto->text(), "19,234,567");
    EXPECT_EQ(bruto->cursorPosition(), 2);
    EXPECT_EQ(model.number, 19234567);
    // A whole text put in at once (a paste) is taken whole or refused whole.
    struct Paste {
        const char* pasted;
        const char* shown;
        long long value;
    } pastes[] = {{"1000", "1,000", 1000},
                  {"2.5", "1,000", 1000},  // refused: the box keeps what it shows
                  {"-7", "1,000", 1000},
                  {"123456789", "1,000", 1000},
                  {"99,999,999", "99,999,999", 99999999}};
    for (const Paste& p : pastes) {
        bruto->selectAll();
        bruto->insert(p.pasted);
        EXPECT_EQ(bruto->text().toStdString(), p.shown) << p.pasted;
        EXPECT_EQ(model.number, p.value) << p.pasted;
    }
    // A value the program gives shows whole, even when longer than the mask.
    model.setNumber(123456789);
    EXPECT_EQ(bruto->text(), "123,456,789");
}

TEST_F(Controls, AnUngroupedNumericBoxTakesACommaOnlyBeforeAGroupOfThree) {
    Window& d = defineWindow({.name = "frmIznos",
                              .kind = WindowKind::Child,
                              .title = "Износ",
                              .rect = {40, 40, 300, 200}});
    Control& pct = d.addTextBox("txtProcent", {20, 20, 50, 20}, TextMode::Numeric);
    pct.mask = "999";
    Control& amount = d.addTextBox("txtIznos", {20, 50, 100, 20}, TextMode::Numeric);
    amount.mask = "99999999";
    activate(d);
    qttest::settle();
    auto* pctBox = qobject_cast<QLineEdit*>(qt::widgetOf(pct));
    auto* amountBox = qobject_cast<QLineEdit*>(qt::widgetOf(amount));
    ASSERT_TRUE(pctBox && amountBox);

    user::focus(pct);
    pctBox->selectAll();               // as the Tab key leaves it
    QTest::keyClicks(pctBox, "12,5");  // as a new user types twelve and a half
    EXPECT_EQ(pctBox->text(), "125");  // the comma was not taken: what shows is what is held
    EXPECT_EQ(pct.number, 125);
    pctBox->selectAll();
    pctBox->insert("12,5");
    EXPECT_EQ(pctBox->text(), "125");
    EXPECT_EQ(pct.number, 125);

    user::focus(amount);
    amountBox->selectAll();
    QTest::keyClicks(amountBox, "1000");
    amountBox->setCursorPosition(2);
    QTest::keyClicks(amountBox, ",");  // "10,00": no group of three after it
    EXPECT_EQ(amountBox->text(), "1000");
    amountBox->setCursorPosition(1);
    QTest::keyClicks(amountBox, ",");  // "1,000": a group
    EXPECT_EQ(amountBox->text(), "1,000");
    EXPECT_EQ(amount.number, 1000);
    user::focus(pct);  // after editing the box shows its value in the mask's form
    qttest::settle();
    EXPECT_EQ(amountBox->text(), "1000");
    EXPECT_EQ(amount.number, 1000);
    release("frmIznos");
    qttest::settle();
}

TEST_F(Controls, MaskedAndDateBoxesKeepTheirForms) {
    auto* embg = widget<QLineEdit>("txtEMBG");
    w()["txtEMBG"].setText("0101990");
    EXPECT_EQ(embg->displayText().toStdString(), "0101990      ");
    user::focus(w()["txtEMBG"]);
    embg->setCursorPosition(7);
    QTest::keyClicks(embg, "45");
    EXPECT_EQ(w()["txtEMBG"].text, "010199045    ");  // blanks in untyped positions kept

    auto* datum = widget<QLineEdit>("txtDatum");
    EXPECT_EQ(datum->displayText().toStdString(), "  .  .    ");  // empty date
    user::focus(w()["txtDatum"]);
    datum->setCursorPosition(0);
    QTest::keyClicks(datum, "31012026");
    EXPECT_EQ(w()["txtDatum"].date, "20260131");
    w()["txtDatum"].setDate("");
    EXPECT_EQ(datum->displayText().toStdString(), "  .  .    ");

    auto* dp = widget<QDateEdit>("dpDatum");
    EXPECT_EQ(dp->date(), QDate(2026, 12, 16));
    dp->setFocus();
    dp->setDate(QDate(2027, 1, 5));  // as the calendar popup sets it
    EXPECT_EQ(w()["dpDatum"].date, "20270105");
    w()["dpDatum"].setDate("20250301");
    EXPECT_EQ(dp->date(), QDate(2025, 3, 1));

    auto* edit = widget<QPlainTextEdit>("txtKomentar");
    user::focus(w()["txtKomentar"]);
    typeChars(edit, "ред");
    QTest::keyClick(edit, Qt::Key_Return);  // a new line, not a move of the focus
    typeChars(edit, "два");
    EXPECT_EQ(w()["txtKomentar"].text, "ред\nдва");
    EXPECT_EQ(w().focus(), &w()["txtKomentar"]);
}

TEST_F(Controls, ChoosingInComboCheckRadioAndTab) {
    auto* combo = widget<QComboBox>("cbTip");
    user::focus(w()["cbTip"]);
    log.clear();
    EXPECT_EQ(combo->currentText(), "Прв");
    EXPECT_GE(combo->view()->minimumWidth(), 300);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(w()["cbTip"].value, 2);
    w()["cbTip"].setValue(3);  // by program: the change event runs too
    EXPECT_EQ(combo->currentText(), "Трет");
    w()["cbTip"].setItems({"А", "Б"});
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), -1);  // the chosen item is gone

    QTest::mouseClick(widget<QCheckBox>("cbAktiven"), Qt::LeftButton);
    EXPECT_TRUE(w()["cbAktiven"].checked);
    auto radios = qt::widgetOf(w()["rgStatus"])->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    QTest::mouseClick(radios[1], Qt::LeftButton);
    EXPECT_EQ(w()["rgStatus"].value, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"combo 2", "combo 3", "checked", "radio 2"}));

    QWidget* top = qt::topWidgetOf(w());
    QWidget* onPage = qt::widgetOf(w()["btnNaStrana"]);
    EXPECT_FALSE(onPage->isVisibleTo(top));
    widget<QTabWidget>("tabX")->setCurrentIndex(1);  // as a click on the tab does
    EXPECT_EQ(w()["tabX"].value, 2);
    EXPECT_TRUE(onPage->isVisibleTo(top));
    user::showPage(w()["tabX"], 1);
    EXPECT_FALSE(onPage->isVisibleTo(top));
}

// Tab into a radio group puts the focus, shown, on its chosen option (the first when none is
// chosen); the arrows move the choice, round, and Space chooses the focused option, with real
// keys.
TEST_F(Controls, TabIntoARadioGroupFocusesItsChosenOptionAndTheArrowsMoveTheChoice) {
    QWidget* top = qt::topWidgetOf(w());
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    auto radios = qt::widgetOf(w()["rgStatus"])->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    struct Case {
        int chosen;
        Qt::Key key;  // Key_unknown: none
        int focusedOnEntry, focusedAfter, value;
    } cases[] = {
        {1, Qt::Key_unknown, 0, 0, 1},  // the chosen option
        {2, Qt::Key_unknown, 1, 1, 2},  // the chosen option
        {0, Qt::Key_unknown, 0, 0, 0},  // none chosen: the first
        {1, Qt::Key_Down, 0, 1, 2},     // the next one chosen
        {2, Qt::Key_Up, 1, 0, 1},       // the one before
        {1, Qt::Key_Right, 0, 1, 2},    // whichever way the options stand
        {2, Qt::Key_Down, 1, 0, 1},     // round from the last to the first
        {1, Qt::Key_Left, 0, 1, 2},     // and from the first to the last
        {0, Qt::Key_Space, 0, 0, 1},    // Space chooses the focused one
    };
    for (const Case& c : cases) {
        Control& rg = w()["rgStatus"];
        rg.setValue(c.chosen);
        user::focus(w()["cbAktiven"]);
        log.clear();
        qttest::pressKey(top, Qt::Key_Tab);
        EXPECT_EQ(w().focus(), &rg) << c.chosen << " " << c.key;
        EXPECT_EQ(QApplication::focusWidget(), radios[c.focusedOnEntry])
            << c.chosen << " " << c.key;
        EXPECT_TRUE(top->testAttribute(Qt::WA_KeyboardFocusChange));  // the focus shows
        if (c.key != Qt::Key_unknown) qttest::pressKey(top, c.key);
        EXPECT_EQ(rg.value, c.value) << c.chosen << " " << c.key;
        EXPECT_EQ(QApplication::focusWidget(), radios[c.focusedAfter]) << c.chosen << " " << c.key;
        EXPECT_EQ(radios[c.focusedAfter]->isChecked(), c.value != 0);
        const std::vector<std::string> changed{"radio " + std::to_string(c.value)};
        EXPECT_EQ(log, c.value != c.chosen ? changed : std::vector<std::string>{})
            << c.chosen << " " << c.key;
        qttest::pressKey(top, Qt::Key_Tab);  // on to the next control
        EXPECT_EQ(w().focus(), &w()["tabX"]);
    }
}

TEST_F(Controls, GridSelectionHeaderClickDoubleClickAndHotKey) {
    auto* grid = widget<qt::GridView>("grdX");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_TRUE(grid->isColumnHidden(0));  // width 0: hidden, values kept
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "1");
    EXPECT_EQ(grid->model()->index(1, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignRight,
              Qt::AlignRight);
    user::focus(w()["grdX"]);
    log.clear();
    QRect r4 = grid->visualRect(grid->model()->index(3, 1));
    QRect r2 = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r4.center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, r2.center());
    EXPECT_EQ(w()["grdX"].selection, (std::vector<int>{2, 4}));  // ascending
    QHeaderView* header = grid->horizontalHeader();
    int x = header->sectionViewportPosition(2) + header->sectionSize(2) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r2.center());
    grid->setFocus();
    user::focus(w()["grdX"]);
    QTest::keyClick(grid, Qt::Key_Delete);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "sel 4");
    EXPECT_EQ(log[1], "sel 2 4");
    EXPECT_EQ(log[2], "header 3");
    EXPECT_NE(std::find(log.begin(), log.end(), "dbl"), log.end());
    EXPECT_EQ(log.back(), "delete");
    log.clear();
    QTest::keyClick(qt::topWidgetOf(w()), Qt::Key_Delete);  // no control has the key
    EXPECT_EQ(log, (std::vector<std::string>{"delete"}));

    // By program: the selection shows and its first row comes into view.
    Control& g = w()["grdX"];
    for (int i = 6; i <= 400; ++i) g.addRow({std::to_string(i), "Ред " + std::to_string(i), "0"});
    g.setSelection({350, 351});
    EXPECT_EQ(grid->selectedRowNumbers(), (std::vector<int>{350, 351}));
    qttest::settle();
    QRect shown = grid->visualRect(grid->model()->index(349, 1));
    EXPECT_TRUE(grid->viewport()->rect().intersects(shown));
    g.setHeader(2, "Име ^");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Име ^");
    g.deleteRow(1);
    qttest::settle();
    EXPECT_EQ(grid->model()->rowCount(), 399);
    EXPECT_EQ(grid->selectedRowNumbers(), (std::vector<int>{349, 350}));
    g.clearRows();
    qttest::settle();
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

TEST_F(Controls, EnterMovesTheFocusAndModelChangesShowAtOnce) {
    user::focus(w()["txtIme"]);
    QTest::keyClick(widget<QLineEdit>("txtIme"), Qt::Key_Return);
    EXPECT_EQ(w().focus(), &w()["txtLozinka"]);
    QTest::keyClick(widget<QLineEdit>("txtLozinka"), Qt::Key_Tab);
    EXPECT_EQ(w().focus(), &w()["txtBruto"]);

    Control& name = w()["txtIme"];
    auto* edit = widget<QLineEdit>("txtIme");
    name.setText("Петар");
    EXPECT_EQ(edit->text(), "Петар");
    name.setEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
    name.setRect({160, 30, 250, 22});
    EXPECT_EQ(edit->geometry(), QRect(160, 30, 250, 22));
    name.setTooltip("друго");
    EXPECT_EQ(edit->toolTip(), "друго");
    name.setVisible(false);
    EXPECT_FALSE(edit->isVisibleTo(qt::topWidgetOf(w())));
    w()["lblIme"].setCaption("Презиме:");
    EXPECT_EQ(widget<QLabel>("lblIme")->text(), "Презиме:");
    w()["txtKomentar"].setText("ред 1\nред 2");
    EXPECT_EQ(widget<QPlainTextEdit>("txtKomentar")->toPlainText(), "ред 1\nред 2");
    w()["cbAktiven"].setChecked(true);
    EXPECT_TRUE(widget<QCheckBox>("cbAktiven")->isChecked());
    w()["rgStatus"].setValue(2);
    EXPECT_TRUE(qt::widgetOf(w()["rgStatus"])->findChildren<QRadioButton*>()[1]->isChecked());
    w().setTitle("Нов наслов");
    EXPECT_EQ(qt::topWidgetOf(w())->windowTitle(), "Нов наслов");

    QPushButton* pic = widget<QPushButton>("btnPrint");
    EXPECT_TRUE(pic->text().isEmpty());
    EXPECT_FALSE(pic->icon().isNull());
    EXPECT_EQ(pic->iconSize(), QSize(24, 24));
    EXPECT_EQ(widget<QPushButton>("btnOK")->iconSize(), QSize(16, 16));
    log.clear();
    QTest::mouseClick(widget<QLabel>("hplWeb"), Qt::LeftButton);
    EXPECT_EQ(log.back(), "link");
    EXPECT_EQ(widget<QLabel>("hplWeb")->cursor().shape(), Qt::PointingHandCursor);
}

// The focus moved by Enter or Tab, also onto a button, a check box or a hyperlink, shows on the
// control that has it: its picture differs from the one it had without the focus.
TEST_F(Controls, EveryControlThatEnterOrTabReachesShowsTheFocus) {
    QWidget* top = qt::topWidgetOf(w());
    QApplication::setActiveWindow(top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    struct Step {
        const char* from;
        Qt::Key key;
        const char* to;
    } steps[] = {
        {"txtIme", Qt::Key_Return, "txtLozinka"}, {"txtLozinka", Qt::Key_Return, "txtBruto"},
        {"cbTip", Qt::Key_Return, "cbAktiven"},   {"grdX", Qt::Key_Tab, "btnOK"},
        {"btnOK", Qt::Key_Tab, "btnPrint"},       {"btnPrint", Qt::Key_Tab, "hplWeb"},
    };
    for (const Step& s : steps) {
        QWidget* from = qt::widgetOf(w()[s.from]);
        QWidget* to = qt::widgetOf(w()[s.to]);
        user::focus(w()[s.from]);
        ASSERT_TRUE(from->hasFocus()) << s.from;
        const QImage without = to->grab().toImage();
        QTest::keyClick(from, s.key);
        ASSERT_EQ(w().focus(), &w()[s.to]) << s.from;
        ASSERT_TRUE(to->hasFocus()) << s.to;
        EXPECT_NE(to->grab().toImage(), without) << s.to << " does not show the focus";
    }
    qttest::screenshot(qt::widgetOf(w()["btnOK"])->grab(), "qt-focus-button.png");
}

// An empty box with a mask that Enter reaches is typed into from its first position.
TEST_F(Controls, EnterIntoAnEmptyMaskedBoxPutsTheCaretAtItsStart) {
    QWidget* top = qt::topWidgetOf(w());
    QApplication::setActiveWindow(top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    auto* embg = widget<QLineEdit>("txtEMBG");
    w()["txtEMBG"].setText(std::string(13, ' '));
    embg->setCursorPosition(13);  // where the text left it
    user::focus(w()["txtBruto"]);
    QTest::keyClick(widget<QLineEdit>("txtBruto"), Qt::Key_Return);
    ASSERT_EQ(w().focus(), &w()["txtEMBG"]);
    EXPECT_EQ(embg->cursorPosition(), 0);
    EXPECT_FALSE(embg->hasSelectedText());
    QTest::keyClicks(embg, "12");
    EXPECT_EQ(w()["txtEMBG"].text, "12           ");
}

// A click into the middle of an empty date box puts the caret at its start, so that the date
// typed next fills the box from its first digit; a click into a date already typed stays
// where it hit.
TEST_F(Controls, AClickIntoAnEmptyMaskedBoxPutsTheCaretAtItsStart) {
    QWidget* top = qt::topWidgetOf(w());
    QApplication::setActiveWindow(top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    auto* date = widget<QLineEdit>("txtDatum");
    const QPoint middle = date->rect().center();
    QTest::mouseClick(date, Qt::LeftButton, {}, middle);
    EXPECT_EQ(date->cursorPosition(), 0);
    QTest::keyClicks(date, "15022026");
    EXPECT_EQ(w()["txtDatum"].date, "20260215");

    QTest::mouseClick(date, Qt::LeftButton, {}, middle);
    EXPECT_GT(date->cursorPosition(), 0);
}

TEST_F(Controls, Screenshot) {
    w()["txtIme"].setText("Ана Петровска");
    w()["txtBruto"].setNumber(1234567);
    w()["txtDatum"].setDate("20261216");
    w()["txtKomentar"].setText("Забелешка во\nдва реда");
    w()["grdX"].setSelection({2});
    qttest::settle();
    QWidget* top = qt::topWidgetOf(w());
    ASSERT_NE(top, nullptr);
    qttest::screenshot(top, "qt-controls.png");
}

TEST(Masks, NumbersAndMasks) {
    using namespace ui::qt;
    EXPECT_EQ(numberDisplay(1234567, "99,999,999"), "1,234,567");
    EXPECT_EQ(numberDisplay(-1234, "999,999"), "-1,234");
    EXPECT_EQ(numberDisplay(1234, "99999999"), "1234");
    auto state = [](const char* mask, const char* text) {
        QString input = text;
        int pos = static_cast<int>(input.size());
        return NumericValidator(mask, nullptr).validate(input, pos);
    };
    EXPECT_EQ(state("999", ""), QValidator::Acceptable);  // an empty box reads as 0
    EXPECT_EQ(state("999", "123"), QValidator::Acceptable);
    EXPECT_EQ(state("999", "1234"), QValidator::Invalid);  // more digits than the mask holds
    EXPECT_EQ(state("999", "12a"), QValidator::Invalid);
    EXPECT_EQ(state("999", "12.5"), QValidator::Invalid);
    EXPECT_EQ(state("999", "12,5"), QValidator::Invalid);
    EXPECT_EQ(state("999", "-1"), QValidator::Invalid);
    EXPECT_EQ(state("", "1,000"), QValidator::Acceptable);
    EXPECT_EQ(state("", "1000000000000000000"), QValidator::Invalid);
    EXPECT_EQ(qtInputMask("999-AA"), "999-aa; ");
    EXPECT_EQ(dateBoxValue("  .  .    "), "");
    EXPECT_EQ(dateBoxValue("31.01.2026"), "31.01.2026");
}

}  // namespace
