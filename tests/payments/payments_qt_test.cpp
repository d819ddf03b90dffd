// The payments list and the entry form on the Qt front (QT_QPA_PLATFORM=offscreen), with a few
// items. Saves a picture of each into the folder named by VIMAREL_SCREENSHOTS when it is set.
#include "paymentfixture.h"
#include "qtapp.h"

#include "payments/transakcii.h"
#include "payments/transakciichange.h"
#include "ui/qt/front.h"
#include "ui/qt/qtui.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

using paymenttest::Item;

// The front is started before the boxes are set, so the headless boxes are the ones in force.
// TearDown stops the front before the base TearDown, the reverse of SetUp's order.
class PaymentsQt : public paymenttest::PaymentsTest {
protected:
    void SetUp() override {
        PaymentsTest::SetUp();
        qttest::startFront();
        // Boxes stay headless: recorded, and a question nobody scripted fails the test.
        ui::setBoxFront(&ui::headless::boxes());
    }
    void TearDown() override {
        qttest::stopFront();
        PaymentsTest::TearDown();
    }
};

// Three items: the first for recipient 1 with every amount filled; the second the default with an
// advance of 500; the third on payer account 3 and recipient account 3, with sub-type 4 and the
// amounts of gross 25 at 0 %.
TEST_F(PaymentsQt, TheListAndTheEntryFormWithAFewItems) {
    addItem({.paid = "20240131",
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
    addItem({.gross = "25",
             .deductions = "0",
             .tax = "3",
             .net = "22",
             .bankAccount = "3",
             .recipientAccount = "3",
             .subtype = "4"});
    payments::TRANSAKCII();
    qttest::settle();
    auto* view = qobject_cast<QTableView*>(ui::qt::widgetOf(grid()));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->model(), nullptr);
    EXPECT_EQ(view->model()->rowCount(), 3);
    // Row 0 holds the 12,345 item. Its column 17 text has four leading blanks, nine characters in
    // all.
    EXPECT_EQ(view->model()->data(view->model()->index(0, 17)).toString().toStdString(),
              "    12345");
    EXPECT_TRUE(view->isColumnHidden(1));
    auto* payer = qobject_cast<QComboBox*>(ui::qt::widgetOf(list()["cbTransakciiIsplakjaci"]));
    ASSERT_NE(payer, nullptr);
    // Payer 2 is current on opening, shown as ID, name and seat.
    EXPECT_EQ(payer->currentText().toStdString(), "2-Алфа ДОО Битола");
    qttest::screenshot(ui::qt::topWidgetOf(list()), "payments-list.png");

    // Selecting row 1 brings the form up with the gross 12345, which the model holds at index 0.
    ui::user::select(grid(), {1});
    bool seen = false;
    // TRANSAKCIICHANGE keeps running until the form closes, so the checks run from this 20 ms
    // timer inside its event loop. The timer waits until the form exists, is shown and its top
    // widget is visible, then stops and deletes itself so the checks run once.
    auto* timer = new QTimer(&qttest::app());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        ui::Window* f = ui::findWindow("frmTransakciiChange");
        if (!f || !f->shown() || !ui::qt::topWidgetOf(*f) || !ui::qt::topWidgetOf(*f)->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        seen = true;
        QWidget* top = ui::qt::topWidgetOf(*f);
        EXPECT_EQ(top->windowTitle().toStdString(), "Едитирај го записот");
        // In this form the calculation-type combo stays hidden while the payment-type combo shows.
        EXPECT_FALSE(ui::qt::widgetOf((*f)["cbTransakciiTipoviKalkulacii"])->isVisible());
        EXPECT_TRUE(ui::qt::widgetOf((*f)["cbTransakciiTipoviPlacanja"])->isVisible());
        auto* gross = qobject_cast<QLineEdit*>(ui::qt::widgetOf((*f)["txtTransakciiIznosBruto"]));
        ASSERT_NE(gross, nullptr);
        EXPECT_EQ(gross->text().toStdString(), "12345");
        qttest::screenshot(top, "payments-change.png");
        // Cancel closes the form and lets TRANSAKCIICHANGE return.
        ui::user::click((*f)["cmdCancel"]);
    });
    timer->start();
    // A 20-second guard: if the form is still there, it records a failure and releases the form so
    // the test cannot hang.
    QTimer::singleShot(20000, &qttest::app(), [] {
        if (ui::findWindow("frmTransakciiChange")) {
            ADD_FAILURE() << "frmTransakciiChange did not show in time";
            ui::release("frmTransakciiChange");
        }
    });
    payments::TRANSAKCIICHANGE(false);
    EXPECT_TRUE(seen);
    // No message box may have been recorded by the headless boxes.
    EXPECT_TRUE(boxes().empty());
    ui::release("frmTransakcii");
    qttest::settle();
}

// Each case reaches the gross box by the given way, types the keys and confirms with a mouse
// click; the stored gross in column 5 must be exactly the typed text.
TEST_F(PaymentsQt, TheGrossTypedAfterTabEnterOrAClickIsTheGrossStored) {
    using qttest::Entry;
    addItem({.gross = "12345"});
    payments::TRANSAKCII();
    qttest::settle();
    struct Case {
        bool newRow;
        Entry how;
        const char* keys;
        const char* stored;
    } cases[] = {
        {false, Entry::Tab, "15000", "15000"},
        {false, Entry::Enter, "16000", "16000"},
        {false, Entry::ShiftTab, "20000", "20000"},
        {true, Entry::Click, "12345", "12345"},  // over the "0" of a new item
        {true, Entry::Tab, "700", "700"},
    };
    for (const Case& c : cases) {
        ui::user::select(grid(), {1});
        // seen proves the action ran before TRANSAKCIICHANGE returned.
        bool seen = false;
        qttest::when([] { return qttest::showing("frmTransakciiChange"); },
                     [&] {
                         seen = true;
                         ui::Window& f = ui::window("frmTransakciiChange");
                         ui::Control& gross = f["txtTransakciiIznosBruto"];
                         qttest::enterBox(gross, f["txtTransakciiIznosAvans"],
                                          f["txtTransakciiIznosOdbitoci"], c.how);
                         qttest::typeChars(ui::qt::widgetOf(gross), c.keys);
                         QTest::mouseClick(ui::qt::widgetOf(f["cmdConfirm"]), Qt::LeftButton);
                     });
        payments::TRANSAKCIICHANGE(c.newRow);
        qttest::settle();
        EXPECT_TRUE(seen);
        EXPECT_EQ(ui::findWindow("frmTransakciiChange"), nullptr);
        const data::Rows stored = items();
        ASSERT_FALSE(stored.empty());
        // Edits land on the one existing item, read at row 0, while each new item is appended and
        // read at the last row.
        EXPECT_EQ(stored[c.newRow ? stored.size() - 1 : 0][5], c.stored)
            << qttest::entryName(c.how) << " " << c.keys;
    }
    EXPECT_TRUE(boxes().empty());
    ui::release("frmTransakcii");
    qttest::settle();
}

// An item whose recipient has no account is refused with the focus on the recipient's combo,
// once the real message box is left with Enter: Down there chooses the next recipient, and
// Alt+П stores the item with that recipient's first account.
TEST_F(PaymentsQt, ARecipientWithoutAnAccountPutsTheFocusOnTheRecipient) {
    // Real message boxes replace the headless ones set in SetUp, so BoxAnswerer answers them.
    ui::qt::install(qttest::app());  // real message boxes
    // The first recipient in the combo has no account.
    exec("UPDATE Primaci SET Prezime = 'А' WHERE ID = 3");
    payments::TRANSAKCII();
    qttest::settle();
    qttest::BoxAnswerer boxes;
    bool onRecipient = false;
    bool seen = false;
    qttest::when([] { return qttest::showing("frmTransakciiChange"); },
                 [&] {
                     seen = true;
                     ui::Window& f = ui::window("frmTransakciiChange");
                     QWidget* top = ui::qt::topWidgetOf(f);
                     top->activateWindow();
                     ASSERT_TRUE(QTest::qWaitForWindowActive(top));
                     ui::user::focus(f["txtTransakciiIznosBruto"]);
                     qttest::typeChars(ui::qt::widgetOf(f["txtTransakciiIznosBruto"]), "1000");
                     // The first Alt+П is refused. The form must stay open, and once it is active
                     // again after the box, the focus sits on the recipient combo.
                     qttest::pressAlt(top, u'п');
                     ASSERT_FALSE(f.released());
                     ASSERT_TRUE(QTest::qWaitForWindowActive(top));
                     onRecipient =
                         QApplication::focusWidget() == ui::qt::widgetOf(f["cbTransakciiPrimaci"]);
                     // Down moves from the recipient without an account to the next one, whose
                     // first account is then stored.
                     qttest::pressKey(top, Qt::Key_Down);
                     qttest::pressAlt(top, u'п');
                     // If the second attempt did not close the form, it is cancelled so
                     // TRANSAKCIICHANGE returns.
                     if (!f.released()) {
                         ADD_FAILURE() << "the item was not stored";
                         ui::user::click(f["cmdCancel"]);
                     }
                 });
    // true asks for a new item, so the table must end up holding exactly the one stored.
    payments::TRANSAKCIICHANGE(true);
    EXPECT_TRUE(seen);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{
                                 "Не е внесена ниту една трансакциска сметка за овој примач!"});
    EXPECT_TRUE(onRecipient);
    const data::Rows stored = items();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][14], "2");  // Марковски's first account
    ui::release("frmTransakcii");
    qttest::settle();
}

}  // namespace
