// The import window on the Qt front (QT_QPA_PLATFORM=offscreen): what it shows, an import
// started by a click on its button, and a picture of it in VIMAREL_SCREENSHOTS when set.
#include "importfixture.h"
#include "qtapp.h"

#include "common/today.h"
#include "import/prefrlanje.h"
#include "ui/qt/front.h"
#include "ui/qt/qtui.h"

#include <QComboBox>
#include <QLineEdit>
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

}  // namespace
