// The register windows and their dialogs on the Qt front (QT_QPA_PLATFORM=offscreen), with a
// few rows each. Saves a picture of every list window and dialog into the folder named by
// VIMAREL_SCREENSHOTS when it is set.
#include "qtapp.h"
#include "registerfixture.h"

#include "registers/isplakjaci.h"
#include "registers/korisnici.h"
#include "registers/parameters.h"
#include "registers/potprihodi.h"
#include "registers/primaci.h"
#include "registers/simpleforms.h"
#include "shell/base/password.h"
#include "ui/qt/front.h"
#include "ui/qt/qtui.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QWidget* top(const char* window) { return ui::qt::topWidgetOf(ui::window(window)); }

// Once the modal dialog shows, saves its picture and leaves it through look's last step;
// open() is what opens it (it returns when the dialog is closed).
void photographDialog(const char* dialog, const std::string& picture,
                      const std::function<void(ui::Window&)>& leave,
                      const std::function<void()>& open) {
    bool seen = false;
    auto* timer = new QTimer(&qttest::app());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        ui::Window* w = ui::findWindow(dialog);
        if (!w || !w->shown() || !ui::qt::topWidgetOf(*w) || !ui::qt::topWidgetOf(*w)->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        seen = true;
        EXPECT_EQ(ui::qt::topWidgetOf(*w)->windowTitle().toStdString(), w->title());
        qttest::screenshot(ui::qt::topWidgetOf(*w), picture);
        leave(*w);
    });
    timer->start();
    QTimer::singleShot(20000, &qttest::app(), [dialog] {
        if (ui::Window* w = ui::findWindow(dialog)) {
            ADD_FAILURE() << dialog << " did not show in time";
            ui::release(w->name());
        }
    });
    open();
    EXPECT_TRUE(seen) << dialog;
}

// The rows the list's grid widget shows.
int shownRows(const char* window, const char* grid) {
    auto* view = qobject_cast<QTableView*>(ui::qt::widgetOf(ui::ctl(window, grid)));
    return view && view->model() ? view->model()->rowCount() : -1;
}

class RegistersQt : public registertest::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        qttest::startFront();
        // Boxes stay headless: recorded, and a question nobody scripted fails the test instead
        // of waiting for a click that never comes.
        ui::setBoxFront(&ui::headless::boxes());
        createTables();
        exec(
            "INSERT INTO Opstini (Sifra, Opis, Status) VALUES ('001', 'Скопје', 1), "
            "('002', 'Битола', 1), ('003', 'Охрид', 2)");
        exec(
            "INSERT INTO TipoviPrihodi (Sifra, Opis, Status) VALUES ('11', 'Авторски хонорар', 1), "
            "('20', 'Закуп', 1)");
        exec(
            "INSERT INTO Potprihodi (Sifra, Opis, ProcentOdbitoci, SePlakjaPD, Status, "
            "TipoviPrihodiID) VALUES ('101', 'Книжевно дело', 50, 1, 1, 1), "
            "('102', 'Превод', 25, 0, 1, 1), ('201', 'Закуп на стан', 25, 1, 2, 2)");
        for (const auto& [name, opis] :
             {std::pair{"ana", "Ана Петрова"}, {"marko", "Марко Јовановски"}})
            exec("INSERT INTO Korisnici (UserName, Password, Opis) VALUES (?, ?, ?)",
                 {name, shell::HASHPASSWORDWITH("тајна", 1000), opis});
        registers::PARAMETRIGETDATA();
    }
    void TearDown() override {
        qttest::stopFront();
        RegisterTest::TearDown();
    }
};

TEST_F(RegistersQt, ListWindowsAndDialogsWithAFewRows) {
    registers::KORISNICI();
    qttest::settle();
    EXPECT_EQ(shownRows("frmKorisnici", "grdKorisnici"), 2);
    qttest::screenshot(top("frmKorisnici"), "registers-korisnici.png");
    ui::user::select(ui::ctl("frmKorisnici", "grdKorisnici"), {1});
    photographDialog(
        "frmKorisniciChange", "registers-korisnici-change.png",
        [](ui::Window& d) { ui::user::click(d["cmdCancel"]); },
        [] { registers::KORISNICICHANGE(false); });
    ui::release("frmKorisnici");
    qttest::settle();

    registers::SIMPLEFORMSMENU("CMENUOPSTINI");
    qttest::settle();
    EXPECT_EQ(shownRows("frmSimpleForms", "grdSimpleForms"), 3);
    qttest::screenshot(top("frmSimpleForms"), "registers-opstini.png");
    ui::user::select(ui::ctl("frmSimpleForms", "grdSimpleForms"), {3});
    photographDialog(
        "frmSimpleFormsChange", "registers-opstini-change.png",
        [](ui::Window& d) { ui::user::click(d["cmdCancel"]); },
        [] { registers::SIMPLEFORMSCHANGE(false, "Opstini"); });
    ui::release("frmSimpleForms");
    qttest::settle();

    registers::POTPRIHODI();
    qttest::settle();
    EXPECT_EQ(shownRows("frmPotprihodi", "grdPotprihodi"), 3);
    qttest::screenshot(top("frmPotprihodi"), "registers-potprihodi.png");
    photographDialog(
        "frmPotprihodiChange", "registers-potprihodi-change.png",
        [](ui::Window& d) { ui::user::click(d["cmdCancel"]); },
        [] { registers::POTPRIHODICHANGE(true); });
    ui::release("frmPotprihodi");
    qttest::settle();

    photographDialog(
        "frmParametri", "registers-parametri.png",
        [](ui::Window& d) { ui::user::click(d["cmdCancel"]); }, [] { registers::PARAMETRI(); });
    EXPECT_TRUE(boxes().empty());
}

TEST_F(RegistersQt, PayersAndRecipientsWithTheirAccountsOnBothPages) {
    exec(
        "INSERT INTO Isplakjaci (Naziv, AdresaUlica, AdresaBroj, Sediste, DanocenBroj, EMail) "
        "VALUES ('Фирма ДООЕЛ', 'Илинденска', '5а', 'Скопје', '4030000000001', "
        "'firma@primer.mk'), ('Друштво ДОО', 'Маршал Тито', '12', 'Битола', '4030000000002', "
        "'drustvo@primer.mk')");
    exec(
        "INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (1, "
        "'300000000000001'), (1, '300000000000002')");
    exec(
        "INSERT INTO Primaci (Ime, Prezime, Adresa, Mesto, OpstiniID, EMBG, DDVObvrznik) VALUES "
        "('Ана', 'Петрова', 'Партизанска 3', 'Скопје', 1, '0101990450001', 1), ('Марко', "
        "'Марковски', '', 'Битола', 2, '0202990450002', 0)");
    exec("INSERT INTO PrimaciZiroSmetki (PrimaciID, ZiroSmetka) VALUES (1, '210000000000001')");

    struct Owner {
        void (*open)();
        void (*change)(bool);
        void (*changeAccount)(bool);
        const char* window;
        const char* grid;
        const char* dialog;
        const char* tab;
        const char* accounts;
        const char* accountDialog;
        const char* picture;
    } owners[] = {
        {registers::ISPLAKJACI, registers::ISPLAKJACICHANGE, registers::ISPLAKJACI2CHANGE,
         "frmIsplakjaci", "grdIsplakjaci", "frmIsplakjaciChange", "tabIsplakjaci", "grdIsplakjaci2",
         "frmIsplakjaci2Change", "registers-isplakjaci"},
        {registers::PRIMACI, registers::PRIMACICHANGE, registers::PRIMACI2CHANGE, "frmPrimaci",
         "grdPrimaci", "frmPrimaciChange", "tabPrimaci", "grdPrimaci2", "frmPrimaci2Change",
         "registers-primaci"},
    };
    for (const Owner& o : owners) {
        o.open();
        qttest::settle();
        EXPECT_EQ(shownRows(o.window, o.grid), 2);
        qttest::screenshot(top(o.window), std::string(o.picture) + ".png");
        ui::user::select(ui::ctl(o.window, o.grid), {1});
        photographDialog(
            o.dialog, std::string(o.picture) + "-change.png",
            [&](ui::Window& d) {
                ui::user::showPage(d[o.tab], 2);
                qttest::settle();
                EXPECT_EQ(shownRows(o.dialog, o.accounts), d[o.accounts].rowCount());
                EXPECT_GE(d[o.accounts].rowCount(), 1);
                qttest::screenshot(ui::qt::topWidgetOf(d),
                                   std::string(o.picture) + "-accounts.png");
                ui::user::select(d[o.accounts], {1});
                photographDialog(
                    o.accountDialog, std::string(o.picture) + "-account.png",
                    [](ui::Window& a) { ui::user::click(a["cmdCancel"]); },
                    [&] { o.changeAccount(false); });
                ui::user::click(d["cmdCancel"]);
            },
            [&] { o.change(false); });
        ui::release(o.window);
        qttest::settle();
    }
    EXPECT_TRUE(boxes().empty());
}

}  // namespace

namespace {

// Runs act once the modal dialog shows (act must close it, else the test fails and the dialog
// is released); open() opens it.
void inDialog(const char* dialog, const std::function<void(ui::Window&)>& act,
              const std::function<void()>& open) {
    bool seen = false;
    qttest::when([dialog] { return qttest::showing(dialog); },
                 [&seen, &act, dialog] {
                     seen = true;
                     act(ui::window(dialog));
                     if (ui::findWindow(dialog)) {  // a refusal that act did not expect
                         ADD_FAILURE() << dialog << " stayed open";
                         ui::release(dialog);
                     }
                 });
    open();
    EXPECT_TRUE(seen) << dialog;
}

TEST_F(RegistersQt, WhatIsTypedAfterTabEnterOrAClickReplacesTheBoxAndIsStored) {
    using qttest::Entry;
    struct Case {
        const char* box;
        const char* before;
        const char* after;
        Entry how;
        const char* keys;
        long long pd, ddv;
    } cases[] = {
        {"txtParametriProcentZaDDV", "txtParametriProcentZaPD", "cmdConfirm", Entry::Tab, "12", 10,
         12},
        {"txtParametriProcentZaDDV", "txtParametriProcentZaPD", "cmdConfirm", Entry::Enter, "20",
         10, 20},
        {"txtParametriProcentZaPD", "cmdCancel", "txtParametriProcentZaDDV", Entry::ShiftTab, "15",
         15, 20},
        {"txtParametriProcentZaPD", "txtParametriProcentZaDDV", "txtParametriProcentZaDDV",
         Entry::Click, "5", 155, 20},  // a click puts the caret where it falls: at the end here
    };
    for (const Case& c : cases) {
        inDialog(
            "frmParametri",
            [&c](ui::Window& d) {
                QWidget* box = ui::qt::widgetOf(d[c.box]);
                qttest::enterBox(d[c.box], d[c.before], d[c.after], c.how);
                if (c.how == Entry::Click) static_cast<QLineEdit*>(box)->end(false);
                qttest::typeChars(box, c.keys);
                QTest::mouseClick(ui::qt::widgetOf(d["cmdConfirm"]), Qt::LeftButton);
            },
            [] { registers::PARAMETRI(); });
        EXPECT_EQ(query("SELECT ProcentZaPD, ProcentZaDDV FROM Parametri"),
                  (data::Rows{{std::to_string(c.pd), std::to_string(c.ddv)}}))
            << c.box << " " << qttest::entryName(c.how);
    }

    // A plain text box: "Скопје" + Tab + "X" stores "X"; Shift+Tab into the code the same.
    registers::SIMPLEFORMSMENU("CMENUOPSTINI");
    qttest::settle();
    struct TextCase {
        const char* box;
        Entry how;
        const char* keys;
        const char* code;
        const char* text;
    } texts[] = {{"txtSimpleFormsOpis", Entry::Tab, "Х", "001", "Х"},
                 {"txtSimpleFormsOpis", Entry::Enter, "Куманово", "001", "Куманово"},
                 {"txtSimpleFormsSifra", Entry::ShiftTab, "009", "009", "Куманово"}};
    for (const TextCase& c : texts) {
        ui::user::select(ui::ctl("frmSimpleForms", "grdSimpleForms"), {1});
        inDialog(
            "frmSimpleFormsChange",
            [&c](ui::Window& d) {
                qttest::enterBox(d[c.box], d["txtSimpleFormsSifra"], d["txtSimpleFormsOpis"],
                                 c.how);
                qttest::typeChars(ui::qt::widgetOf(d[c.box]), QString::fromUtf8(c.keys));
                QTest::mouseClick(ui::qt::widgetOf(d["cmdConfirm"]), Qt::LeftButton);
            },
            [] { registers::SIMPLEFORMSCHANGE(false, "Opstini"); });
        EXPECT_EQ(query("SELECT Sifra, Opis FROM Opstini WHERE ID = 1"),
                  (data::Rows{{c.code, c.text}}))
            << c.box << " " << qttest::entryName(c.how);
    }
    ui::release("frmSimpleForms");
    qttest::settle();
    EXPECT_TRUE(boxes().empty());
}

// "&Потврди" clicked with a required box left blank: once the real message box is closed, the
// focus is in that box with its text selected, so what is typed next replaces it and is stored.
TEST_F(RegistersQt, AfterARequiredFieldsRefusalTheFocusIsInThatBoxAndTypingReplacesIt) {
    ui::qt::install(qttest::app());  // real message boxes
    registers::SIMPLEFORMSMENU("CMENUOPSTINI");
    qttest::settle();
    ui::user::select(ui::ctl("frmSimpleForms", "grdSimpleForms"), {1});
    std::string refusal;
    qttest::when([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                 [&refusal] {
                     auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                     refusal = mb->text().toStdString();
                     QTest::keyClick(mb, Qt::Key_Return);
                 });
    inDialog(
        "frmSimpleFormsChange",
        [](ui::Window& d) {
            auto* opis = static_cast<QLineEdit*>(ui::qt::widgetOf(d["txtSimpleFormsOpis"]));
            opis->setFocus();
            opis->selectAll();
            QTest::keyClicks(opis, "   ");
            QTest::mouseClick(ui::qt::widgetOf(d["cmdConfirm"]), Qt::LeftButton);
            ASSERT_FALSE(d.released());
            ASSERT_TRUE(QTest::qWaitForWindowActive(ui::qt::topWidgetOf(d)));
            EXPECT_EQ(QApplication::focusWidget(), opis);
            EXPECT_EQ(opis->selectedText().toStdString(), "   ");
            qttest::typeChars(opis, QString::fromUtf8("Куманово"));
            QTest::mouseClick(ui::qt::widgetOf(d["cmdConfirm"]), Qt::LeftButton);
        },
        [] { registers::SIMPLEFORMSCHANGE(false, "Opstini"); });
    EXPECT_EQ(refusal, "Не е внесен описот!");
    EXPECT_EQ(query("SELECT Opis FROM Opstini WHERE ID = 1"), (data::Rows{{"Куманово"}}));
    ui::release("frmSimpleForms");
    qttest::settle();
}

// Makes the window the active one, as the keys need.
void makeActive(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// By the keyboard alone: Insert in "Видови на калкулации", the code, Tab, the description,
// Tab onto the status, Down to "Неактивен", Alt+П stores the code with status 2. Alt with Т
// and Ш, which no control of the dialog has, types nothing into the code.
TEST_F(RegistersQt, ByTheKeyboardAloneACodeIsStoredInactive) {
    registers::SIMPLEFORMSMENU("CMENUTIPOVIKALKULACII");
    qttest::settle();
    QWidget* list = top("frmSimpleForms");
    makeActive(list);
    std::string onStatus;
    inDialog(
        "frmSimpleFormsChange",
        [&onStatus](ui::Window& d) {
            QWidget* dlg = ui::qt::topWidgetOf(d);
            makeActive(dlg);
            EXPECT_EQ(QApplication::focusWidget(), ui::qt::widgetOf(d["txtSimpleFormsSifra"]));
            qttest::typeChars(QApplication::focusWidget(), "77");
            qttest::pressAlt(dlg, u'т');
            qttest::pressAlt(dlg, u'ш');
            qttest::pressKey(dlg, Qt::Key_Tab);
            qttest::typeChars(QApplication::focusWidget(), QString::fromUtf8("Нова калкулација"));
            qttest::pressKey(dlg, Qt::Key_Tab);
            qttest::pressKey(dlg, Qt::Key_Down);
            if (QWidget* f = QApplication::focusWidget()) onStatus = f->metaObject()->className();
            qttest::pressAlt(dlg, u'п');
        },
        [list] { qttest::pressKey(list, Qt::Key_Insert); });
    EXPECT_EQ(onStatus, "QRadioButton");  // "Неактивен", which Down chose
    EXPECT_EQ(query("SELECT Sifra, Opis, Status FROM TipoviKalkulacii"),
              (data::Rows{{"77", "Нова калкулација", "2"}}));
    EXPECT_TRUE(boxes().empty());
    ui::release("frmSimpleForms");
    qttest::settle();
}

// A refusal that names a box puts the focus there, its text selected, once the real message
// box is left with Enter: the percentage over 100 of a sub-type, and an account number the
// payer's grid has already. What is typed next replaces it and is stored.
TEST_F(RegistersQt, ARefusalThatNamesABoxPutsTheFocusThereItsTextSelected) {
    ui::qt::install(qttest::app());  // real message boxes
    qttest::BoxAnswerer boxes;
    std::string selected;
    bool onBox = false;
    // Alt+П with the value in the box; the refusal left by Enter; then the new value.
    auto refuseThenCorrect = [&](ui::Window& d, const char* boxName, const QString& corrected) {
        QWidget* dlg = ui::qt::topWidgetOf(d);
        QWidget* box = ui::qt::widgetOf(d[boxName]);
        qttest::pressAlt(dlg, u'п');
        ASSERT_FALSE(d.released());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        onBox = QApplication::focusWidget() == box;
        selected = static_cast<QLineEdit*>(box)->selectedText().toStdString();
        qttest::typeChars(box, corrected);
        qttest::pressAlt(dlg, u'п');
    };

    registers::POTPRIHODI();
    qttest::settle();
    inDialog(
        "frmPotprihodiChange",
        [&](ui::Window& d) {
            makeActive(ui::qt::topWidgetOf(d));
            for (const auto& [name, text] : {std::pair{"txtPotprihodiSifra", "301"},
                                             {"txtPotprihodiOpis", "Нов"},
                                             {"txtPotprihodiProcentOdbitoci", "150"}}) {
                ui::user::focus(d[name]);
                qttest::typeChars(ui::qt::widgetOf(d[name]), QString::fromUtf8(text));
            }
            refuseThenCorrect(d, "txtPotprihodiProcentOdbitoci", "15");
        },
        [] { registers::POTPRIHODICHANGE(true); });
    const std::string percentage = "Процентот за одбитоци мора да биде помеѓу 0 и 100!";
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{percentage});
    EXPECT_TRUE(onBox);
    EXPECT_EQ(selected, "150");
    EXPECT_EQ(query("SELECT ProcentOdbitoci FROM Potprihodi WHERE Sifra = '301'"),
              (data::Rows{{"15"}}));
    ui::release("frmPotprihodi");
    qttest::settle();

    exec(
        "INSERT INTO Isplakjaci (Naziv, AdresaUlica, AdresaBroj, Sediste, DanocenBroj, EMail) "
        "VALUES ('Фирма ДООЕЛ', '', '', 'Скопје', '4030000000001', 'firma@primer.mk')");
    exec(
        "INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (1, "
        "'300000000000001')");
    registers::ISPLAKJACI();
    qttest::settle();
    ui::user::select(ui::ctl("frmIsplakjaci", "grdIsplakjaci"), {1});
    int accounts = 0;
    inDialog(
        "frmIsplakjaciChange",
        [&](ui::Window& payer) {
            inDialog(
                "frmIsplakjaci2Change",
                [&](ui::Window& d) {
                    makeActive(ui::qt::topWidgetOf(d));
                    qttest::typeChars(ui::qt::widgetOf(d["txtIsplakjaci2ZiroSmetka"]),
                                      "300000000000001");
                    refuseThenCorrect(d, "txtIsplakjaci2ZiroSmetka", "300000000000009");
                },
                [] { registers::ISPLAKJACI2CHANGE(true); });
            accounts = payer["grdIsplakjaci2"].rowCount();
            ui::user::click(payer["cmdCancel"]);
        },
        [] { registers::ISPLAKJACICHANGE(false); });
    EXPECT_EQ(boxes.texts(),
              (std::vector<std::string>{percentage, "Оваа жиро сметка веќе постои. Грешка!!!"}));
    EXPECT_TRUE(onBox);
    EXPECT_EQ(selected, "300000000000001");
    EXPECT_EQ(accounts, 2);
    ui::release("frmIsplakjaci");
    qttest::settle();
}

// An unused account corrected to a number another payer has refuses the save: the focus is on
// that account's row of the grid, its page shown, once the message box is left with Enter.
TEST_F(RegistersQt, AnAccountCorrectedToAnotherPayersNumberGetsTheFocusOnItsRow) {
    ui::qt::install(qttest::app());  // real message boxes
    exec(
        "INSERT INTO Isplakjaci (Naziv, AdresaUlica, AdresaBroj, Sediste, DanocenBroj, EMail) "
        "VALUES ('Фирма ДООЕЛ', '', '', 'Скопје', '4030000000001', 'firma@primer.mk'), "
        "('Друштво ДОО', '', '', 'Битола', '4030000000002', 'drustvo@primer.mk')");
    exec(
        "INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (1, "
        "'300000000000001'), (1, '300000000000002'), (2, '300000000000003')");
    registers::ISPLAKJACI();
    qttest::settle();
    ui::user::select(ui::ctl("frmIsplakjaci", "grdIsplakjaci"), {1});
    qttest::BoxAnswerer boxes;
    bool onGrid = false;
    int page = 0;
    std::vector<int> selection;
    inDialog(
        "frmIsplakjaciChange",
        [&](ui::Window& d) {
            ui::user::showPage(d["tabIsplakjaci"], 2);
            ui::user::select(d["grdIsplakjaci2"], {2});
            inDialog(
                "frmIsplakjaci2Change",
                [](ui::Window& a) {
                    ui::user::setText(a["txtIsplakjaci2ZiroSmetka"], "300000000000003");
                    ui::user::click(a["cmdConfirm"]);
                },
                [] { registers::ISPLAKJACI2CHANGE(false); });
            ui::user::select(d["grdIsplakjaci2"], {1});
            ui::user::showPage(d["tabIsplakjaci"], 1);
            QWidget* dlg = ui::qt::topWidgetOf(d);
            makeActive(dlg);
            ui::user::focus(d["txtIsplakjaciNaziv"]);
            qttest::pressAlt(dlg, u'п');
            ASSERT_FALSE(d.released());
            ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
            onGrid = QApplication::focusWidget() == ui::qt::widgetOf(d["grdIsplakjaci2"]);
            page = d["tabIsplakjaci"].value;
            selection = d["grdIsplakjaci2"].selection;
            ui::user::click(d["cmdCancel"]);
        },
        [] { registers::ISPLAKJACICHANGE(false); });
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"Исправената жиро сметка постои кај друг исплаќач, "
                                       "промените не се зачувани! Жиро сметка: 300000000000003"});
    EXPECT_TRUE(onGrid);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(selection, (std::vector<int>{2}));
    ui::release("frmIsplakjaci");
    qttest::settle();
}

// The title-bar buttons a dialog asks the window manager for.
constexpr Qt::WindowFlags kTitleBarButtons = Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowMinimizeButtonHint |
                                             Qt::WindowMaximizeButtonHint;

// Once the dialog shows, types each text into its box with real key events, then sends the
// dialog the close request that the window manager's close button or Alt+F4 sends; open() is
// what opens the dialog (it returns when the dialog is closed). Gives the dialog's window flags.
Qt::WindowFlags typeThenClose(const char* dialog,
                              const std::vector<std::pair<const char*, QString>>& typed,
                              const std::function<void()>& open) {
    Qt::WindowFlags flags;
    bool seen = false;
    qttest::when([dialog] { return qttest::showing(dialog); },
                 [&, dialog] {
                     seen = true;
                     ui::Window& d = ui::window(dialog);
                     QWidget* top = ui::qt::topWidgetOf(d);
                     flags = top->windowFlags();
                     top->activateWindow();
                     EXPECT_TRUE(QTest::qWaitForWindowActive(top));
                     for (const auto& [box, text] : typed) {
                         auto* edit = qobject_cast<QLineEdit*>(ui::qt::widgetOf(d[box]));
                         ASSERT_NE(edit, nullptr) << box;
                         edit->setFocus();
                         edit->selectAll();
                         qttest::typeChars(edit, text);
                     }
                     top->windowHandle()->close();
                     if (ui::findWindow(dialog)) {
                         ADD_FAILURE() << dialog << " stayed open after the close request";
                         ui::release(dialog);
                     }
                 });
    open();
    EXPECT_TRUE(seen) << dialog;
    return flags;
}

// A code list's add dialog has no close box: it asks for no title-bar button, and a close
// request that comes all the same (a window manager that draws the close button anyway)
// leaves it as "&Откажи" does, storing nothing.
TEST_F(RegistersQt, ACloseRequestLeavesTheAddDialogAsCancelDoesStoringNothing) {
    registers::SIMPLEFORMSMENU("CMENUOPSTINI");
    qttest::settle();
    const int changesBefore = totalChanges();
    const Qt::WindowFlags flags = typeThenClose(
        "frmSimpleFormsChange", {{"txtSimpleFormsSifra", "004"}, {"txtSimpleFormsOpis", "Струга"}},
        [] { registers::SIMPLEFORMSCHANGE(true, "Opstini"); });
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & kTitleBarButtons);
    EXPECT_FALSE(ui::isWindowDefined("frmSimpleFormsChange"));
    EXPECT_EQ(totalChanges(), changesBefore);
    EXPECT_EQ(query("SELECT Sifra, Opis FROM Opstini ORDER BY ID"),
              (data::Rows{{"001", "Скопје"}, {"002", "Битола"}, {"003", "Охрид"}}));
    EXPECT_EQ(shownRows("frmSimpleForms", "grdSimpleForms"), 3);
    EXPECT_TRUE(boxes().empty());
    ui::release("frmSimpleForms");
    qttest::settle();
}

// The parameters dialog keeps its close box: a close request closes it as before, storing
// nothing of what was typed.
TEST_F(RegistersQt, TheParametersDialogKeepsItsCloseBox) {
    const data::Rows before = query("SELECT ProcentZaPD, ProcentZaDDV FROM Parametri");
    ASSERT_EQ(before.size(), 1u);
    const Qt::WindowFlags flags = typeThenClose("frmParametri", {{"txtParametriProcentZaPD", "7"}},
                                                [] { registers::PARAMETRI(); });
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(ui::isWindowDefined("frmParametri"));
    EXPECT_EQ(query("SELECT ProcentZaPD, ProcentZaDDV FROM Parametri"), before);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
