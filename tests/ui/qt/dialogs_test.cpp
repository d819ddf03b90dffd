// The Qt front's dialogs offscreen: the save-file dialog, the print-grid dialog writing a PDF
// and keeping its choices in "reports.cfg", and handing an address to the desktop's opener.
#include "qtapp.h"

#include "common/savetarget.h"
#include "shell/base/programfiles.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <fstream>

using namespace ui;
using testsupport::TempDir;

namespace {

class Dialogs : public qttest::QtTest {
protected:
    TempDir dir;
    QString folder() const { return QString::fromStdString(dir.path().string()); }
    // A list window with a grid of three columns, shown; its rows are added by the test.
    static Control& shownGrid() {
        Window& w = defineWindow({.name = "frmPrimaci",
                                  .kind = WindowKind::Child,
                                  .title = "Примачи",
                                  .rect = {0, 0, 600, 400}});
        Control& g =
            w.addGrid("grdPrimaci", {10, 10, 560, 300}, {"ID", "Име", "ЕМБГ"}, {0, 200, 120});
        activate(w);
        return g;
    }
};

template <class T>
T* activeModal() {
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

TEST_F(Dialogs, SaveFileDialogReturnsTheChosenNameWithOnlyTheSuffixAskedFor) {
    struct Case {
        const char* typed;
        const char* suffix;
        const char* returned;
    } cases[] = {
        {"izvoz", "", "izvoz"},  // the filter's extension is not added by itself
        {"izvoz", "pdf", "izvoz.pdf"},
        {"izvoz.txt", "pdf", "izvoz.txt"},
        {"fMak20240131", "", "fMak20240131"},
    };
    for (const Case& c : cases) {
        QTimer::singleShot(0, qApp, [&c] {
            auto* dlg = activeModal<QFileDialog>();
            ASSERT_NE(dlg, nullptr);
            EXPECT_TRUE(dlg->testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_EQ(dlg->windowTitle(), "Зачувај CSV");
            EXPECT_EQ(dlg->nameFilters(), QStringList{"Comma Separated Value Files (*.csv)"});
            EXPECT_EQ(dlg->labelText(QFileDialog::Accept), "&Зачувај");
            dlg->findChild<QLineEdit*>("fileNameEdit")->setText(c.typed);
            QMetaObject::invokeMethod(dlg, "accept");
        });
        auto path = saveFileDialog({.title = "Зачувај CSV",
                                    .filters = {{"Comma Separated Value Files (*.csv)", "*.csv"}},
                                    .initialFolder = dir.path().string(),
                                    .defaultName = "grid.csv",
                                    .defaultSuffix = c.suffix});
        ASSERT_TRUE(path.has_value()) << c.typed;
        EXPECT_EQ(*path, (dir.path() / c.returned).string()) << c.typed << " " << c.suffix;
    }

    QTimer::singleShot(0, qApp, [] { activeModal<QFileDialog>()->reject(); });
    EXPECT_FALSE(saveFileDialog({.title = "x", .initialFolder = dir.path().string()}).has_value());
}

TEST_F(Dialogs, PrintDialogWritesThePdfAndKeepsItsChoicesInTheWorkingFolder) {
    QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder()));
    Control& g = shownGrid();
    g.addRow({"1", "Ана", "0101990450001"});
    std::string pdf = (dir.path() / "primaci.pdf").string();
    std::vector<bool> shownColumns;
    QTimer::singleShot(0, qApp, [&] {
        auto* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->objectName(), "printGridDialog");
        auto* columns = dlg->findChild<QListWidget*>("columns");
        for (int i = 0; i < columns->count(); ++i)
            shownColumns.push_back(columns->item(i)->checkState() == Qt::Checked);
        for (QRadioButton* r : dlg->findChildren<QRadioButton*>()) {
            if (r->text().startsWith("PDF")) r->setChecked(true);
            if (r->text() == "Пеј&заж") r->setChecked(true);
        }
        dlg->findChild<QLineEdit*>("pdfFile")->setText(QString::fromStdString(pdf));
        qttest::screenshot(dlg, "qt-print-dialog.png");
        dlg->findChild<QPushButton*>("print")->click();
    });
    printGridDialog(g);
    EXPECT_EQ(shownColumns, (std::vector<bool>{false, true, true}));  // the hidden ID unchecked
    EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf)));
    qt::PrintChoices kept = qt::loadPrintChoices(g, "reports.cfg");
    EXPECT_TRUE(kept.toPdf);
    EXPECT_TRUE(kept.landscape);
    EXPECT_EQ(kept.pdfFile, pdf);
    QDir::setCurrent(before);
}

// A PDF file named like one of the program's own files, the print settings file the dialog
// has just written or the journal of the open database, is refused with the dialog's failure
// box, and the dialog stays open: the settings keep their choices, no journal is made.
TEST_F(Dialogs, PrintDialogRefusesTheProgramsOwnFilesAsItsPdf) {
    testsupport::ScopedCurrentFolder cwd(dir.path());
    const std::string database = (dir.path() / "Vimarel.db").string();
    testsupport::createDatabaseFile(database);
    data::DB = data::OpenDatabase(database);
    shell::registerProgramFiles();
    Control& g = shownGrid();
    g.addRow({"1", "Ана", "0101990450001"});
    std::vector<std::string> seen;
    for (const std::string& pdf : {std::string(kPrintSettingsFile), database + "-journal"}) {
        QTimer::singleShot(0, qApp, [&] {
            QPointer<QWidget> dlg = QApplication::activeModalWidget();
            ASSERT_NE(dlg, nullptr);
            for (QRadioButton* r : dlg->findChildren<QRadioButton*>())
                if (r->text().startsWith("PDF")) r->setChecked(true);
            dlg->findChild<QLineEdit*>("pdfFile")->setText(QString::fromStdString(pdf));
            // The box shows while the dialog is open; a dialog that closed showed none.
            qttest::when([dlg] { return !dlg || activeModal<QMessageBox>() != nullptr; },
                         [dlg, &seen] {
                             if (!dlg) return;
                             QMessageBox* box = activeModal<QMessageBox>();
                             seen.push_back(box->windowTitle().toStdString() + ": " +
                                            box->text().toStdString());
                             box->findChild<QPushButton*>("OK")->click();
                             QTimer::singleShot(0, qApp, [dlg] {
                                 if (dlg) dlg->findChild<QPushButton*>("cancel")->click();
                             });
                         });
            dlg->findChild<QPushButton*>("print")->click();
        });
        printGridDialog(g);
        const qt::PrintChoices kept = qt::loadPrintChoices(g);
        EXPECT_TRUE(kept.toPdf) << pdf;
        EXPECT_EQ(kept.pdfFile, pdf);
    }
    data::DB.close();
    common::setProgramFiles({});
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "Грешка!!!: PDF датотеката не може да се запише: reports.cfg",
                  "Грешка!!!: PDF датотеката не може да се запише: " + database + "-journal"}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(database + "-journal")));
}

// Enter in the PDF file's box moves the focus on, as Tab does, and prints nothing; Enter on
// "&Печати" prints, as Space does.
TEST_F(Dialogs, EnterPressesTheFocusedButtonOfThePrintDialog) {
    testsupport::ScopedCurrentFolder cwd(dir.path());
    Control& g = shownGrid();
    g.addRow({"1", "Ана", "0101990450001"});
    const std::string pdf = (dir.path() / "primaci.pdf").string();
    std::string afterEnterInBox;
    bool printedByBoxEnter = true;
    QTimer::singleShot(0, qApp, [&] {
        QWidget* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        QApplication::setActiveWindow(dlg);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        for (QRadioButton* r : dlg->findChildren<QRadioButton*>())
            if (r->text().startsWith("PDF")) r->setChecked(true);
        auto* box = dlg->findChild<QLineEdit*>("pdfFile");
        box->setFocus();
        box->setText(QString::fromStdString(pdf));
        qttest::pressKey(box, Qt::Key_Return);
        printedByBoxEnter = QFile::exists(QString::fromStdString(pdf));
        auto* next = qobject_cast<QPushButton*>(QApplication::focusWidget());
        afterEnterInBox = next ? next->text().toStdString() : "";
        dlg->findChild<QPushButton*>("print")->setFocus();
        qttest::pressKey(dlg, Qt::Key_Return);
        if (QApplication::activeModalWidget() == dlg) {
            ADD_FAILURE() << "Enter on the print button left the dialog open";
            dlg->findChild<QPushButton*>("cancel")->click();
        }
    });
    printGridDialog(g);
    EXPECT_FALSE(printedByBoxEnter);
    EXPECT_EQ(afterEnterInBox, "...");  // the browse button beside the box
    EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf)));
}

// The preview shows the pages at once, also for a PDF file not named yet: it writes no file.
TEST_F(Dialogs, PrintPreviewOfAPdfNeedsNoFileName) {
    QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder()));
    Control& g = shownGrid();
    for (int i = 1; i <= 60; ++i) g.addRow({std::to_string(i), "Ана", "0101990450001"});
    std::string previewTitle, previewed;
    QTimer::singleShot(0, qApp, [&] {
        auto* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        for (QRadioButton* r : dlg->findChildren<QRadioButton*>())
            if (r->text().startsWith("PDF")) r->setChecked(true);
        dlg->findChild<QLineEdit*>("pdfFile")->clear();
        QTimer::singleShot(0, qApp, [&, dlg] {
            QWidget* preview = QApplication::activeModalWidget();
            ASSERT_NE(preview, nullptr);
            previewed = preview->metaObject()->className();
            previewTitle = preview->windowTitle().toStdString();
            preview->resize(900, 700);
            qttest::screenshot(preview, "qt-print-preview.png");
            static_cast<QDialog*>(preview)->reject();
            QTimer::singleShot(0, qApp, [dlg] { dlg->findChild<QPushButton*>("cancel")->click(); });
        });
        dlg->findChild<QPushButton*>("preview")->click();
    });
    printGridDialog(g);
    EXPECT_EQ(previewed, "QPrintPreviewDialog");
    EXPECT_EQ(previewTitle, "Преглед пред печатење");
    EXPECT_TRUE(QDir(folder()).entryList({"*.pdf"}).isEmpty());
    QDir::setCurrent(before);
}

// The texts of a dialog that hold an English word: its labels, group titles, buttons, tool
// buttons and actions (with their tooltips), and the extra texts given.
QStringList englishTexts(QWidget* dialog, QStringList texts = {}) {
    texts << dialog->windowTitle();
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->isVisibleTo(dialog)) texts << l->text();
    for (QGroupBox* g : dialog->findChildren<QGroupBox*>()) texts << g->title();
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(dialog)) texts << b->text() << b->toolTip();
    for (QAction* a : dialog->findChildren<QAction*>()) texts << a->text() << a->toolTip();
    static const QRegularExpression allowed("\\b(CSV|PDF|KiB|OK)\\b"), english("[A-Za-z]{3,}");
    QStringList out;
    for (const QString& t : texts)
        if (QString(t).remove(allowed).contains(english)) out << t;
    out.removeDuplicates();
    return out;
}

// Qt's own words in the file dialogs, the print preview and the page setup it opens are
// Macedonian: the tool buttons, the side bar, the column headers, the types and dates.
TEST_F(Dialogs, QtsOwnWordsInTheFileDialogsAndThePrintPreviewAreMacedonian) {
    QDir(folder()).mkdir("podatoci");
    { std::ofstream((dir.path() / "izvoz.pdf").string()) << "%PDF"; }
    QStringList found;
    QTimer::singleShot(0, qApp, [&] {
        auto* dlg = activeModal<QFileDialog>();
        ASSERT_NE(dlg, nullptr);
        auto* detail = dlg->findChild<QAbstractButton*>("detailModeButton");
        if (detail) detail->click();
        QStringList texts;
        auto* files = dlg->findChild<QAbstractItemView*>("treeView");
        ASSERT_NE(files, nullptr);
        QAbstractItemModel* m = files->model();
        // The folder is read in the background, slowly on a busy machine: wait for its two
        // entries and their dates rather than for a fixed time.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000 &&
               (m->rowCount(files->rootIndex()) < 2 ||
                m->index(1, 3, files->rootIndex()).data().toString().isEmpty()))
            QTest::qWait(20);
        const QModelIndex root = files->rootIndex();
        for (int c = 0; c < m->columnCount(root); ++c)
            texts << m->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(m->rowCount(root), 2);
        for (int r = 0; r < m->rowCount(root); ++r) {
            texts << m->index(r, 2, root).data().toString();
            EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")
                            .match(m->index(r, 3, root).data().toString())
                            .hasMatch())
                << m->index(r, 3, root).data().toString().toStdString();
        }
        QStringList places;  // the side bar: the computer, then folders by their names
        if (auto* side = dlg->findChild<QAbstractItemView*>("sidebar"))
            for (int r = 0; r < side->model()->rowCount(); ++r)
                places << side->model()->index(r, 0).data().toString();
        EXPECT_TRUE(places.contains("Компјутер")) << places.join(", ").toStdString();
        found = englishTexts(dlg, texts);
        qttest::screenshot(dlg, "qt-save-dialog.png");
        dlg->reject();
    });
    saveFileDialog({.title = "Зачувај",
                    .filters = {{"PDF датотеки (*.pdf)", "*.pdf"}},
                    .initialFolder = dir.path().string()});
    EXPECT_EQ(found.join(" | ").toStdString(), "");

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintPreviewDialog preview(&printer);
    EXPECT_EQ(englishTexts(&preview).join(" | ").toStdString(), "");
    QPageSetupDialog setup(&printer);
    EXPECT_EQ(englishTexts(&setup).join(" | ").toStdString(), "");
}

// The desktop opener's failure reaches the caller when the opener tells it, seconds later as
// it may be: xdg-open's exit status says that no program opens the file. An opener that is
// still running (the program it started in its foreground) holds nothing up.
TEST_F(Dialogs, TheDesktopOpenersFailureIsReportedWhenItEnds) {
    const std::string script = (dir.path() / "xdg-open").string();
    const std::string book = (dir.path() / "Vimarel-abc123.xlsx").string();
    std::ofstream(book) << "x";
    struct Case {
        const char* opener;
        bool fails;
    } cases[] = {
        {"echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3", true},
        {"sleep 1; exit 4", true},
        {"exit 0", false},
    };
    QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder().toLocal8Bit() + ":" + path);
    for (const Case& c : cases) {
        {
            std::ofstream f(script);
            f << "#!/bin/sh\n" << c.opener << "\n";
        }
        QFile::setPermissions(QString::fromStdString(script), QFileDevice::ReadOwner |
                                                                  QFileDevice::ExeOwner |
                                                                  QFileDevice::WriteOwner);
        int failures = 0;
        bool busyAtFailure = true;
        QElapsedTimer took;
        took.start();
        EXPECT_TRUE(openWithDesktop(book, [&] {
            ++failures;
            busyAtFailure = QApplication::overrideCursor() != nullptr;
        })) << c.opener;
        EXPECT_LT(took.elapsed(), 500) << c.opener;  // it waits for nothing
        // The busy cursor shows at once while the opener runs, and goes before the caller
        // asks anything.
        ASSERT_NE(QApplication::overrideCursor(), nullptr) << c.opener;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor) << c.opener;
        EXPECT_EQ(QTest::qWaitFor([&] { return failures > 0; }, c.fails ? 5000 : 600), c.fails)
            << c.opener;
        EXPECT_EQ(failures, c.fails ? 1 : 0) << c.opener;
        EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::overrideCursor(); }, 1000))
            << c.opener;
        if (c.fails) {
            EXPECT_FALSE(busyAtFailure) << c.opener;
        }
    }
    // An opener that cannot be started at all: Qt's desktop services try.
    qputenv("PATH", folder().toLocal8Bit() + "/none");
    QFile::remove(QString::fromStdString(script));
    openWithDesktop(book, [] {});
    qputenv("PATH", path);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(book)));
}

TEST_F(Dialogs, TheDesktopOpenerGetsTheAddressAsOneArgument) {
    // A stand-in for the desktop's opener that writes down its arguments.
    std::string script = (dir.path() / "xdg-open").string();
    std::string out = (dir.path() / "args.txt").string();
    {
        std::ofstream f(script);
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out
          << ".tmp'\nmv '" << out << ".tmp' '" << out << "'\n";
    }
    QFile::setPermissions(QString::fromStdString(script),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder().toLocal8Bit() + ":" + path);
    std::string address =
        "mailto:info@vimarel.mk?subject=a b;touch " + (dir.path() / "hacked").string();
    EXPECT_TRUE(openWithDesktop(address));
    bool arrived =
        QTest::qWaitFor([&] { return QFile::exists(QString::fromStdString(out)); }, 5000);
    qputenv("PATH", path);
    ASSERT_TRUE(arrived);
    QFile f(QString::fromStdString(out));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList args = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 1);
    EXPECT_TRUE(args[0].startsWith("mailto:info@vimarel.mk")) << args[0].toStdString();
    EXPECT_FALSE(QFile::exists(QString::fromStdString((dir.path() / "hacked").string())));
    EXPECT_FALSE(openWithDesktop("   "));
}

}  // namespace
