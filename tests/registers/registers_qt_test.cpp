// The register windows and their dialogs on the Qt front (QT_QPA_PLATFORM=offscreen), with a
// few rows each. Saves a picture of every list window and dialog into the folder named by
// VIMAREL_SCREENSHOTS when it is set.
#include "registerfixture.h"

#include "registers/korisnici.h"
#include "registers/parameters.h"
#include "registers/potprihodi.h"
#include "registers/simpleforms.h"
#include "schemacheck.h"
#include "shell/password.h"
#include "ui/qt/front.h"
#include "ui/qt/qtui.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTimer>

#include <functional>

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "registers_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);  // outlives every widget
    return *a;
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

void save(QWidget* widget, const std::string& name) {
    ASSERT_NE(widget, nullptr) << name;
    QPixmap picture = widget->grab();
    EXPECT_FALSE(picture.isNull()) << name;
    QByteArray folder = qgetenv("VIMAREL_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    QString path = QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromStdString(name));
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

QWidget* top(const char* window) { return ui::qt::topWidgetOf(ui::window(window)); }

// Once the modal dialog shows, saves its picture and leaves it through look's last step;
// open() is what opens it (it returns when the dialog is closed).
void photographDialog(const char* dialog, const std::string& picture,
                      const std::function<void(ui::Window&)>& leave,
                      const std::function<void()>& open) {
    bool seen = false;
    auto* timer = new QTimer(&app());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        ui::Window* w = ui::findWindow(dialog);
        if (!w || !w->shown() || !ui::qt::topWidgetOf(*w) || !ui::qt::topWidgetOf(*w)->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        seen = true;
        EXPECT_EQ(ui::qt::topWidgetOf(*w)->windowTitle().toStdString(), w->title());
        save(ui::qt::topWidgetOf(*w), picture);
        leave(*w);
    });
    timer->start();
    QTimer::singleShot(20000, &app(), [dialog] {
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
        app();
        RegisterTest::SetUp();
        ui::qt::install(app());
        // Boxes stay headless: recorded, and a question nobody scripted fails the test instead
        // of waiting for a click that never comes.
        ui::setBoxFront(&ui::headless::boxes());
        testsupport::createAllTables(data::DB);
        exec("INSERT INTO Opstini (Sifra, Opis, Status) VALUES ('001', 'Скопје', 1), "
             "('002', 'Битола', 1), ('003', 'Охрид', 2)");
        exec("INSERT INTO TipoviPrihodi (Sifra, Opis, Status) VALUES ('11', 'Авторски хонорар', 1), "
             "('20', 'Закуп', 1)");
        exec("INSERT INTO Potprihodi (Sifra, Opis, ProcentOdbitoci, SePlakjaPD, Status, "
             "TipoviPrihodiID) VALUES ('101', 'Книжевно дело', 50, 1, 1, 1), "
             "('102', 'Превод', 25, 0, 1, 1), ('201', 'Закуп на стан', 25, 1, 2, 2)");
        for (const auto& [name, opis] : {std::pair{"ana", "Ана Петрова"}, {"marko", "Марко Јовановски"}})
            exec("INSERT INTO Korisnici (UserName, Password, Opis) VALUES (?, ?, ?)",
                 {name, shell::HASHPASSWORDWITH("тајна", 1000), opis});
        registers::PARAMETRIGETDATA();
    }
    void TearDown() override {
        ui::resetToolkit();
        settle();
        ui::qt::uninstall();
        RegisterTest::TearDown();
    }
};

TEST_F(RegistersQt, ListWindowsAndDialogsWithAFewRows) {
    registers::KORISNICI();
    settle();
    EXPECT_EQ(shownRows("frmKorisnici", "grdKorisnici"), 2);
    save(top("frmKorisnici"), "registers-korisnici.png");
    ui::user::select(ui::ctl("frmKorisnici", "grdKorisnici"), {1});
    photographDialog("frmKorisniciChange", "registers-korisnici-change.png",
                     [](ui::Window& d) { ui::user::click(d["cmdCancel"]); },
                     [] { registers::KORISNICICHANGE(false); });
    ui::release("frmKorisnici");
    settle();

    registers::SIMPLEFORMSMENU("CMENUOPSTINI");
    settle();
    EXPECT_EQ(shownRows("frmSimpleForms", "grdSimpleForms"), 3);
    save(top("frmSimpleForms"), "registers-opstini.png");
    ui::user::select(ui::ctl("frmSimpleForms", "grdSimpleForms"), {3});
    photographDialog("frmSimpleFormsChange", "registers-opstini-change.png",
                     [](ui::Window& d) { ui::user::click(d["cmdCancel"]); },
                     [] { registers::SIMPLEFORMSCHANGE(false, "Opstini"); });
    ui::release("frmSimpleForms");
    settle();

    registers::POTPRIHODI();
    settle();
    EXPECT_EQ(shownRows("frmPotprihodi", "grdPotprihodi"), 3);
    save(top("frmPotprihodi"), "registers-potprihodi.png");
    photographDialog("frmPotprihodiChange", "registers-potprihodi-change.png",
                     [](ui::Window& d) { ui::user::click(d["cmdCancel"]); },
                     [] { registers::POTPRIHODICHANGE(true); });
    ui::release("frmPotprihodi");
    settle();

    photographDialog("frmParametri", "registers-parametri.png",
                     [](ui::Window& d) { ui::user::click(d["cmdCancel"]); },
                     [] { registers::PARAMETRI(); });
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
