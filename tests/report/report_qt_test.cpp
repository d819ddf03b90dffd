// The report and its filter dialog on the Qt front (QT_QPA_PLATFORM=offscreen), with a few
// items. Saves a picture of each into the folder named by VIMAREL_SCREENSHOTS when it is set.
#include "qtapp.h"
#include "reportfixture.h"

#include "report/izvestaj.h"
#include "ui/qt/front.h"
#include "ui/qt/qtui.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QWindow>

namespace {

class ReportQt : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        qttest::startFront();
        // Boxes stay headless: recorded, and a question nobody scripted fails the test.
        ui::setBoxFront(&ui::headless::boxes());
    }
    void TearDown() override {
        qttest::stopFront();
        ReportTest::TearDown();
    }
};

TEST_F(ReportQt, TheWindowWithItsTotalsAndTheFilterDialog) {
    addItem({.paid = "20240131",
             .from = "20240101",
             .to = "20240131",
             .gross = "12345",
             .deductions = "4074",
             .tax = "827",
             .net = "11518",
             .vat = "2222",
             .decisionNumber = "Р-12/2024",
             .decisionDate = "20240215",
             .note = "исплатено",
             .recipientAccount = "1"});
    addItem({.advance = "500", .note = "аванс"});
    addItem({.paid = "20240215",
             .gross = "25",
             .deductions = "0",
             .tax = "3",
             .net = "22",
             .bankAccount = "3",
             .recipientAccount = "3",
             .subtype = "4"});
    report::IZVESTAJ();
    qttest::settle();
    auto* view = qobject_cast<QTableView*>(ui::qt::widgetOf(grid()));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->rowCount(), 3);
    EXPECT_EQ(view->model()->data(view->model()->index(0, 1)).toString().toStdString(),
              "31.01.2024");
    EXPECT_TRUE(view->isColumnHidden(0));
    EXPECT_FALSE(view->isColumnHidden(1));
    // The totals boxes show nothing until the selection first changes.
    auto* count = qobject_cast<QLineEdit*>(ui::qt::widgetOf(report()["txtVkupnoVir"]));
    auto* sum = qobject_cast<QLineEdit*>(ui::qt::widgetOf(report()["txtVkupenIznos"]));
    ASSERT_NE(count, nullptr);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(count->text().toStdString(), "");
    EXPECT_EQ(sum->text().toStdString(), "");
    EXPECT_TRUE(count->font().bold());
    EXPECT_TRUE(sum->font().bold());
    ui::user::select(grid(), {1, 3});
    qttest::settle();
    EXPECT_EQ(count->text().toStdString(), "2");
    EXPECT_EQ(sum->text().toStdString(), "14,592");
    qttest::screenshot(ui::qt::topWidgetOf(report()), "report.png");

    bool seen = false;
    qttest::when([] { return qttest::showing("frmIzvestajFilter"); },
                 [&] {
                     seen = true;
                     ui::Window& f = ui::window("frmIzvestajFilter");
                     QWidget* top = ui::qt::topWidgetOf(f);
                     EXPECT_EQ(top->windowTitle().toStdString(), "Филтер за плаќањата");
                     ui::user::choose(f["cbIzvestajTipoviPrihodi"], 2);
                     ui::user::typeDate(f["txtIzvestajDatumNaPlacanje1"], "01.01.2024");
                     ui::user::choose(f["rgIzvestajPlateni"], 1);
                     qttest::settle();
                     auto* sub =
                         qobject_cast<QComboBox*>(ui::qt::widgetOf(f["cbIzvestajPotprihodi"]));
                     ASSERT_NE(sub, nullptr);
                     EXPECT_EQ(sub->count(), 4);
                     qttest::screenshot(top, "report-filter.png");
                     ui::user::click(f["cmdConfirm"]);
                 });
    report::IZVESTAJFILTER();
    EXPECT_TRUE(seen);
    qttest::settle();
    EXPECT_EQ(view->model()->rowCount(), 2);
    EXPECT_EQ(count->text().toStdString(), "0");
    EXPECT_TRUE(boxes().empty());
    ui::release("frmIzvestaj");
    qttest::settle();
}

// The filter dialog has no close box: it asks for no title-bar button, and a close request
// that comes all the same (a window manager that draws the close button anyway, Alt+F4)
// leaves it as "&Откажи" does: what was chosen in it filters nothing.
TEST_F(ReportQt, ACloseRequestLeavesTheFilterDialogAsCancelDoes) {
    addItem({.paid = "20240131", .gross = "100"});
    addItem({.gross = "200"});
    report::IZVESTAJ();
    qttest::settle();
    const std::vector<std::string> all = listed();
    ASSERT_EQ(all.size(), 2u);
    Qt::WindowFlags flags;
    bool seen = false;
    qttest::when([] { return qttest::showing("frmIzvestajFilter"); },
                 [&] {
                     seen = true;
                     ui::Window& f = ui::window("frmIzvestajFilter");
                     QWidget* top = ui::qt::topWidgetOf(f);
                     flags = top->windowFlags();
                     reporttest::paid(f, 1);  // paid items only, were it confirmed
                     top->windowHandle()->close();
                     if (ui::findWindow("frmIzvestajFilter")) {
                         ADD_FAILURE() << "the filter dialog stayed open after the close request";
                         ui::release("frmIzvestajFilter");
                     }
                 });
    report::IZVESTAJFILTER();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    qttest::settle();
    EXPECT_EQ(listed(), all);
    EXPECT_TRUE(boxes().empty());
    ui::release("frmIzvestaj");
    qttest::settle();
}

}  // namespace
