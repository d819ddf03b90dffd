// The register windows and their dialogs on the Qt front (QT_QPA_PLATFORM=offscreen), with a
// few rows each. Saves a picture of every list window and dialog into the folder named by
// VIMAREL_SCREENSHOTS when it is set.
#include "qtapp.h"
#include "registerfixture.h"

#include "registers/korisnici.h"
#include "registers/parameters.h"
#include "registers/potprihodi.h"
#include "registers/simpleforms.h"
#include "shell/base/password.h"
#include "ui/qt/front.h"
#include "ui/qt/qtui.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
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

}  // namespace
