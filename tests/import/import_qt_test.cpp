// The import window on the Qt front (QT_QPA_PLATFORM=offscreen): what it shows, an import
// started by a click on its button, and a picture of it in VIMAREL_SCREENSHOTS when set.
#include "importfixture.h"
#include "qtapp.h"

#include "common/today.h"
#include "import/prefrlanje.h"
#include "ui/qt/front.h"
#include "ui/qt/qtui.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

class ImportQt : public importtest::ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        qttest::startFront();
        // Boxes stay headless: recorded, and a question nobody scripted fails the test.
        ui::setBoxFront(&ui::headless::boxes());
    }
    void TearDown() override {
        qttest::stopFront();
        ImportTest::TearDown();
    }
};

TEST_F(ImportQt, TheWindowShowsItsChoicesAndImportsOnAClick) {
    common::FixedToday today("20240610");
    writeWorkers({{.ime = "^edomir", .prz = "@ivkovi}", .poc = "20200101"}});
    payroll::PREFRLANJE();
    qttest::settle();
    ui::Window& w = window();
    QWidget* top = ui::qt::topWidgetOf(w);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isVisible());
    auto* payer = qobject_cast<QComboBox*>(ui::qt::widgetOf(w["cbTransakciiIsplakjaci"]));
    auto* account =
        qobject_cast<QComboBox*>(ui::qt::widgetOf(w["cbTransakciiIsplakjaciZiroSmetki"]));
    auto* folder = qobject_cast<QLineEdit*>(ui::qt::widgetOf(w["txtFolder"]));
    auto* gross = qobject_cast<QLineEdit*>(ui::qt::widgetOf(w["txtTransakciiIznosBruto"]));
    ASSERT_TRUE(payer && account && folder && gross);
    EXPECT_EQ(payer->currentText().toStdString(), "2-Алфа ДОО Битола");
    EXPECT_EQ(account->currentText().toStdString(), "-300000000000002");
    EXPECT_EQ(folder->text().toStdString(), dir_.file("home") + "/qv");
    EXPECT_TRUE(gross->alignment() & Qt::AlignRight);

    // The folder and the gross typed into the widgets, as a user types them.
    folder->setFocus();
    folder->selectAll();
    QTest::keyClick(folder, Qt::Key_Delete);
    qttest::typeChars(folder, QString::fromStdString(qvFolder()));
    gross->setFocus();
    gross->selectAll();
    qttest::typeChars(gross, "15000");
    qttest::settle();
    EXPECT_EQ(w["txtFolder"].text, qvFolder());
    EXPECT_EQ(w["txtTransakciiIznosBruto"].number, 15000);
    qttest::screenshot(top, "import-window.png");

    answerNext(true);
    auto* confirm = qobject_cast<QPushButton*>(ui::qt::widgetOf(w["cmdConfirm"]));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text().toStdString(), "&Потврди");
    QTest::mouseClick(confirm, Qt::LeftButton);
    qttest::settle();
    EXPECT_EQ(boxTexts().back(), "Префрлањето успешно!");
    EXPECT_EQ(query("SELECT Ime, Prezime, IznosBruto FROM Primaci p JOIN PrimaciZiroSmetki z ON "
                    "z.PrimaciID = p.ID JOIN Transakcii t ON t.PrimaciZiroSmetkiID = z.ID"),
              (data::Rows{{"Чедомир", "Живковиќ", "15000"}}));
    EXPECT_TRUE(ui::findWindow("frmPrefrlanje"));
    ui::release("frmPrefrlanje");
    qttest::settle();
}

// Alt+П presses the window's "&Потврди" (the key that opens "&Податоци" in the other windows),
// and the Enter meant for that menu reaches the question: its default button is No, so that
// Enter changes nothing. Only a deliberate Yes, Alt+Д, imports.
TEST_F(ImportQt, AltPThenEnterChangesNothingAndOnlyAltDImports) {
    common::FixedToday today("20240610");
    writeWorkers({{.ime = "^edomir", .prz = "@ivkovi}", .poc = "20200101"}});
    ui::qt::install(qttest::app());  // real message boxes
    payroll::PREFRLANJE();
    qttest::settle();
    ui::Window& w = window();
    ui::user::setText(w["txtFolder"], qvFolder());
    QWidget* top = ui::qt::topWidgetOf(w);
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    const std::string before = replacedTables();
    const QString question = "Дали навистина сакате да ги префрлите податоците ?";

    struct Case {
        const char* answer;
        bool imports;
    } cases[] = {{"Enter", false}, {"Alt+Д", true}};
    for (const Case& c : cases) {
        std::string defaultButton, focused;
        // The question answered as the case says; any other box (the success) by Enter.
        qttest::BoxAnswerer boxes([&](QMessageBox& box) {
            if (box.text() != question) {
                qttest::pressKey(&box, Qt::Key_Return);
                return;
            }
            if (box.defaultButton())
                defaultButton = box.defaultButton()->objectName().toStdString();
            // The box takes the focus once it is active, which a loaded machine may show later
            // than the box itself.
            (void)QTest::qWaitFor(
                [&box] {
                    QWidget* f = QApplication::focusWidget();
                    return f && box.isAncestorOf(f);
                },
                5000);
            if (QApplication::focusWidget())
                focused = QApplication::focusWidget()->objectName().toStdString();
            if (c.imports)
                qttest::pressAlt(&box, u'д');
            else
                qttest::pressKey(&box, Qt::Key_Return);
        });
        ui::user::focus(w["txtFolder"]);
        qttest::pressAlt(ui::qt::widgetOf(w["txtFolder"]), u'п');
        qttest::settle();
        const std::vector<std::string> asked{question.toStdString()};
        const std::vector<std::string> imported{question.toStdString(), "Префрлањето успешно!"};
        EXPECT_EQ(boxes.texts(), c.imports ? imported : asked) << c.answer;
        EXPECT_EQ(defaultButton, "No") << c.answer;
        EXPECT_EQ(focused, "No") << c.answer;
        if (c.imports)
            EXPECT_EQ(recipients().size(), 1u) << c.answer;
        else
            EXPECT_EQ(replacedTables(), before) << c.answer;
        EXPECT_TRUE(ui::findWindow("frmPrefrlanje"));
    }
    ui::release("frmPrefrlanje");
    qttest::settle();
}

}  // namespace
