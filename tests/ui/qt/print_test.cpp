// Printing a grid: its pages on a printer, straight to a PDF file, and the layout of its columns.
#include "printfixture.h"

#include "common/savetarget.h"
#include "filelimit.h"
#include "shell/base/programfiles.h"
#include "smallfs.h"
#include "testsupport.h"
#include "ui/qt/printgrid.h"
#include "ui/qt/printlayout.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ui;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Print : public printtest::PrintGrids {};

}  // namespace

TEST_F(Print, GridPrintsToAPdfFile) {
    qt::PrintChoices c = qt::defaultPrintChoices(grid());
    EXPECT_EQ(c.columns, (std::vector<bool>{false, true, true}));  // hidden column unchecked
    c.landscape = true;
    std::string pdf = path("isplakjaci.pdf");
    ASSERT_TRUE(qt::printGridToPdf(grid(), c, pdf));
    QFile f(QString::fromStdString(pdf));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_GT(bytes.size(), 2000);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf + ".part")));

    qt::PrintColumns cols = qt::printColumns(grid(), c.columns);
    EXPECT_EQ(cols.columns, (std::vector<int>{1, 2}));

    EXPECT_FALSE(qt::printGridToPdf(grid(), c, path("no/such/folder/x.pdf")));
}

TEST_F(Print, RowsRunOverPagesWithTheHeadersOnEach) {
    auto pages = [&](bool landscape, const Control& g) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path("pages.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        qt::PrintChoices c = qt::defaultPrintChoices(g);
        c.landscape = landscape;
        return qt::printGridOn(g, c, printer);
    };
    int portrait = pages(false, grid()), landscape = pages(true, grid());
    EXPECT_GE(portrait, 2);
    EXPECT_GT(landscape, portrait);                               // fewer rows fit a landscape page
    EXPECT_EQ(pages(false, ctl("frmIsplakjaci", "grdDrug")), 1);  // no rows: the headers alone
}

// The pages keep margins that printers print (10 mm); the type is large enough to read on
// paper, so an A4 page holds about forty rows.
TEST_F(Print, PagesKeepMarginsAPrinterPrintsAndReadableType) {
    for (bool landscape : {false, true}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path("margins.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        qt::PrintChoices c = qt::defaultPrintChoices(grid());
        c.landscape = landscape;
        const int pages = qt::printGridOn(grid(), c, printer);
        QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
        for (double side : {m.left(), m.top(), m.right(), m.bottom()}) EXPECT_GE(side, 9.9);
        // 120 rows: portrait about 40 a page, landscape about 26.
        EXPECT_EQ(pages, landscape ? 5 : 3) << landscape;
    }
}

// Widths come from the printed texts, not from the screen: a column shown narrow or hidden
// prints as wide as its widest text (header or cell, without the blanks that align it on
// screen), a long note at most the cap.
TEST_F(Print, ColumnsAreAsWideAsTheirPrintedTexts) {
    Window& w = window("frmIsplakjaci");
    Control& g = w.addGrid("grdSiroki", {10, 10, 300, 100}, {"Бр", "Износ", "Забелешка"},
                           {10, 10, 10}, {Justify::Left, Justify::Right, Justify::Left});
    g.addRow({"1", "        7", std::string(300, 'w')});
    g.addRow({"2", " 12345678", "кратко"});
    EXPECT_EQ(qt::printedText("     2500 "), "2500");
    EXPECT_EQ(qt::printedText("   "), "");
    const qt::PrintColumns cols = qt::printColumns(g, {true, true, true});
    ASSERT_EQ(cols.widthPt.size(), 3u);
    const double pads = 2 * qt::kPrintPadPt;
    // "12345678" at 10 points: eight digits of about 6.4 points.
    EXPECT_NEAR(cols.widthPt[1] - pads, 8 * 6.36, 3);
    EXPECT_LT(cols.widthPt[0], cols.widthPt[1]);
    EXPECT_DOUBLE_EQ(cols.widthPt[2] - pads, qt::kPrintCapPt);
    EXPECT_EQ(cols.justify[1], Justify::Right);
}

// Too wide for the page: the type shrinks to fit, down to 7 points; beyond that the columns
// continue on following pages, each band beginning with the first column again.
TEST_F(Print, TooWideColumnsShrinkTheTypeThenContinueOnTheNextPage) {
    struct Case {
        std::vector<double> widths;
        double page;
        double type;
        std::vector<std::vector<std::size_t>> bands;
    };
    const Case cases[] = {
        {{100, 200}, 500, 10, {{0, 1}}},
        {{200, 300, 300}, 640, 8, {{0, 1, 2}}},
        {{100, 400, 400, 400}, 700, 7, {{0, 1, 2}, {0, 3}}},
        {{100, 300, 300, 300, 300}, 400, 7, {{0, 1}, {0, 2}, {0, 3}, {0, 4}}},
    };
    for (const Case& c : cases) {
        qt::PrintColumns cols;
        cols.widthPt = c.widths;
        cols.columns.resize(c.widths.size());
        cols.justify.resize(c.widths.size());
        const qt::PrintFit fit = qt::fitColumns(cols, c.page);
        EXPECT_NEAR(fit.typePt, c.type, 1e-9) << c.page;
        EXPECT_EQ(fit.bands, c.bands) << c.page;
    }
}

// A PDF that cannot be written whole (a full disk) is reported, and leaves the old file, a
// file of the user's named "<name>.part" and a link as they were, and the disk's space free.
TEST_F(Print, APdfThatCannotBeWrittenWholeIsReportedAndHarmsNothing) {
    for (int i = 121; i <= 3000; ++i)
        grid().addRow(
            {std::to_string(i), "Исплаќач " + std::to_string(i), "4030990" + std::to_string(i)});
    SmallFileSystem disk(dir.path() / "disk", 1024 * 1024);
    const fs::path folder = disk.mounted() ? disk.folder() : dir.path() / "plain";
    fs::create_directories(folder);
    const std::string pdf = (folder / "isplakjaci.pdf").string();
    const std::string real = (folder / "real.pdf").string();
    const std::string link = (folder / "link.pdf").string();
    std::ofstream(pdf) << "%PDF- old";
    std::ofstream(pdf + ".part") << "the user's own";
    std::ofstream(real) << "%PDF- real";
    fs::create_symlink("real.pdf", link);
    qt::PrintChoices c = qt::defaultPrintChoices(grid());
    for (const std::string& target : {pdf, link}) {
        unsigned long long freeBefore = 0;
        bool written = true;
        if (disk.mounted()) {
            disk.fill(48 * 1024);
            freeBefore = disk.freeBytes();
            written = qt::printGridToPdf(grid(), c, target);
        } else {  // no mount allowed here: a file-size limit fails the writes instead
            FileSizeLimit limit(16384);
            written = qt::printGridToPdf(grid(), c, target);
        }
        EXPECT_FALSE(written) << target;
        if (disk.mounted()) {
            EXPECT_EQ(disk.freeBytes(), freeBefore) << target;
        }
        EXPECT_EQ(openFilesUnder(folder.string()), std::vector<std::string>{});
    }
    EXPECT_TRUE(contents(pdf) == "%PDF- old");
    EXPECT_TRUE(contents(pdf + ".part") == "the user's own");
    EXPECT_TRUE(contents(real) == "%PDF- real");
    EXPECT_TRUE(fs::is_symlink(link));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"isplakjaci.pdf", "isplakjaci.pdf.part", "link.pdf",
                                         "real.pdf"};
    if (disk.mounted()) expected.insert(expected.begin(), "filler");
    EXPECT_EQ(names, expected);

    // With room, the link's file is replaced and the link stays.
    if (disk.mounted()) fs::remove(disk.file("filler"));
    ASSERT_TRUE(qt::printGridToPdf(grid(), c, link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(real).rfind("%PDF-", 0), 0u);
    EXPECT_GT(fs::file_size(real), 10000u);
}

// The program's own files are no PDF target, by name while they are not there: the journal,
// write-ahead log and its index of the open database, also through a link or with "..", and
// the print settings file of the current folder. Nothing is made or changed there.
TEST_F(Print, TheProgramsOwnFilesAreNoPdfTarget) {
    testsupport::ScopedCurrentFolder cwd(dir.path());
    const std::string database = path("Vimarel.db");
    testsupport::createDatabaseFile(database);
    data::DB = data::OpenDatabase(database);
    shell::registerProgramFiles();
    fs::create_directory(path("pdf"));
    fs::create_symlink("../Vimarel.db-wal", path("pdf/wal.pdf"));
    std::ofstream(path("reports.cfg")) << "[frmIsplakjaci/grdIsplakjaci]\n";
    const qt::PrintChoices c = qt::defaultPrintChoices(grid());
    for (const std::string& target : {path("Vimarel.db-journal"), path("pdf/wal.pdf"),
                                      path("pdf/../Vimarel.db-shm"), std::string("reports.cfg")}) {
        EXPECT_FALSE(qt::printGridToPdf(grid(), c, target)) << target;
    }
    data::DB.close();
    common::setProgramFiles({});
    EXPECT_TRUE(fs::is_symlink(path("pdf/wal.pdf")));
    EXPECT_TRUE(contents(path("reports.cfg")) == "[frmIsplakjaci/grdIsplakjaci]\n");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Vimarel.db", "pdf", "reports.cfg"}));
}
