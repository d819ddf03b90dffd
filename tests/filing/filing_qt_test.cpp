// The filing window and its filter dialog on the Qt front (QT_QPA_PLATFORM=offscreen), with
// pictures of both into the folder named by VIMAREL_SCREENSHOTS when it is set; and the save
// dialog, where a name typed without an extension stays without one.
#include "filingfixture.h"
#include "qtapp.h"

#include "filing/vpregled.h"
#include "ui/qt/front.h"
#include "ui/qt/qtui.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <filesystem>

namespace {

// Runs the filing window against the Qt front with three items: the first has every optional
// field, the second only a note, and the third is a small item of sub-type 4.
class FilingQt : public filingtest::FilingTest {
protected:
    void SetUp() override {
        FilingTest::SetUp();
        // The Qt front starts only after the base fixture's SetUp has built the database and fixed
        // today.
        qttest::startFront();
        // Boxes stay headless: recorded, and a question nobody scripted fails the test.
        ui::setBoxFront(&ui::headless::boxes());
        // This item and the third one make the selection total below: 12345 gross + 2222 VAT + 25
        // gross = 14592.
        addItem({.advance = "500",
                 .gross = "12345",
                 .deductions = "4074",
                 .tax = "827",
                 .net = "11518",
                 .vat = "2222",
                 .decisionNumber = "Р-12/2024",
                 .decisionDate = "20240215",
                 .note = "за март",
                 .recipientAccount = "1"});
        addItem({.note = "хонорар"});
        addItem({.gross = "25", .deductions = "0", .tax = "3", .net = "22", .subtype = "4"});
    }
    void TearDown() override {
        // A test that fails midway can leave the window open, so it is released before the front
        // stops. settle then lets the resulting Qt events run while the front still exists.
        if (ui::findWindow("frmVPregled")) ui::release("frmVPregled");
        qttest::settle();
        qttest::stopFront();
        FilingTest::TearDown();
    }
};

TEST_F(FilingQt, TheWindowAndTheFilterDialog) {
    filing::VPREGLED();
    qttest::settle();
    // widgetOf gives the Qt widget behind a toolkit control. qobject_cast yields null if it is not
    // a table view, and the ASSERT then stops the test before a null dereference.
    auto* view = qobject_cast<QTableView*>(ui::qt::widgetOf(grid()));
    ASSERT_NE(view, nullptr);
    // All three items from SetUp are on the listed account, so all three show.
    EXPECT_EQ(view->model()->rowCount(), 3);
    EXPECT_TRUE(view->isColumnHidden(4));  // the payer account
    // The column after the hidden payer account stays visible.
    EXPECT_FALSE(view->isColumnHidden(5));
    auto* payer = qobject_cast<QComboBox*>(ui::qt::widgetOf(payerCombo()));
    ASSERT_NE(payer, nullptr);
    // The first payer of the combo is the one chosen at opening.
    EXPECT_EQ(payer->currentText().toStdString(), "2-Алфа ДОО Битола");
    auto* date = qobject_cast<QDateEdit*>(ui::qt::widgetOf(win()["txtVPregledDatumNaPlakjanje"]));
    ASSERT_NE(date, nullptr);
    // Today is fixed to 20240315 and shows as dd.mm.yyyy.
    EXPECT_EQ(date->text().toStdString(), "15.03.2024");
    // The totals are empty until the selection first changes.
    auto* count = qobject_cast<QLineEdit*>(ui::qt::widgetOf(win()["txtVkupnoVir"]));
    auto* sum = qobject_cast<QLineEdit*>(ui::qt::widgetOf(win()["txtVkupenIznos"]));
    ASSERT_TRUE(count && sum);
    EXPECT_EQ(count->text().toStdString(), "");
    qttest::screenshot(ui::qt::topWidgetOf(win()), "filing-window-opened.png");
    // Selecting the first and the third item fills both totals.
    ui::user::select(grid(), {1, 3});
    qttest::settle();
    EXPECT_EQ(count->text().toStdString(), "2");
    // The sum is shown with a thousands separator: 12345 + 2222 + 25 = 14592.
    EXPECT_EQ(sum->text().toStdString(), "14,592");
    qttest::screenshot(ui::qt::topWidgetOf(win()), "filing-window.png");

    bool seen = false;
    // The click on btnFilter does not return until the modal dialog closes, so the dialog's steps
    // are registered beforehand. They run from inside its event loop once it shows, and the cancel
    // click at the end of them lets the click return.
    qttest::when([] { return qttest::showing("frmVPregledFilter"); },
                 [&] {
                     seen = true;
                     ui::Window& d = ui::window("frmVPregledFilter");
                     QWidget* top = ui::qt::topWidgetOf(d);
                     EXPECT_EQ(top->windowTitle().toStdString(), "Филтер на податоците");
                     // Index 2 is the first real income type; choosing it refills the sub-types
                     // before the picture is taken.
                     ui::user::choose(d["cbVPregledTipoviPrihodi"], 2);
                     qttest::settle();
                     qttest::screenshot(top, "filing-filter.png");
                     ui::user::click(d["cmdCancel"]);
                 });
    // A watchdog: if the dialog has not been handled in 20 s, the test fails and the dialog is
    // released, so the click returns instead of hanging the run.
    QTimer::singleShot(20000, &qttest::app(), [] {
        if (ui::findWindow("frmVPregledFilter")) {
            ADD_FAILURE() << "frmVPregledFilter did not show in time";
            ui::release("frmVPregledFilter");
        }
    });
    ui::user::click(win()["btnFilter"]);
    EXPECT_TRUE(seen);
    // Cancelling the filter shows no box.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FilingQt, ANameTypedWithoutAnExtensionStaysWithoutOne) {
    filing::VPREGLED();
    qttest::settle();
    ui::user::select(grid(), {2});
    std::string offered, folder;
    // A zero-delay timer fires once the modal save dialog runs its event loop, so
    // activeModalWidget is then the file dialog. The ASSERT inside the lambda only leaves the
    // lambda.
    QTimer::singleShot(0, &qttest::app(), [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle().toStdString(), "Сочувај го фајлот");
        // The name field is found by its object name among the dialog's own widgets.
        auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // The offered name and the folder are read before the name is overwritten.
        offered = name->text().toStdString();
        folder = dlg->directory().absolutePath().toStdString();
        qttest::screenshot(dlg, "filing-save-dialog.png");
        // A name without an extension is typed, then the dialog is accepted as if OK were pressed.
        name->setText("predaja");
        QMetaObject::invokeMethod(dlg, "accept");
    });
    answerNext(true);   // the count and the sum
    answerNext(false);  // no marking
    ui::user::click(win()["btnConfirm"]);
    // The default name is built from the payer and today's date, 20240315.
    EXPECT_EQ(offered, "fAlf20240315.xml");
    EXPECT_EQ(folder, xmlDir());
    // The file keeps the name exactly as typed; no ".xml" is appended.
    EXPECT_TRUE(std::filesystem::is_regular_file(xmlPath("predaja")));
    EXPECT_FALSE(std::filesystem::exists(xmlPath("predaja.xml")));
    // Answering No to the marking still closes the window once the file is written.
    EXPECT_FALSE(ui::findWindow("frmVPregled"));
}

}  // namespace
