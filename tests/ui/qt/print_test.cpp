// Printing a grid straight to a PDF file, and the print choices kept in the settings file.
#include "qtapp.h"

#include "testsupport.h"
#include "ui/qt/printgrid.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <fstream>

using namespace ui;
using testsupport::TempDir;

namespace {

class Print : public qttest::QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        Window& w = defineWindow({.name = "frmIsplakjaci",
                                  .kind = WindowKind::Child,
                                  .title = "Исплаќачи",
                                  .rect = {0, 0, 600, 400}});
        Control& g = w.addGrid("grdIsplakjaci", {10, 10, 560, 300}, {"ID", "Назив", "Даночен број"},
                               {0, 200, 120});
        for (int i = 1; i <= 120; ++i)
            g.addRow({std::to_string(i), "Исплаќач <" + std::to_string(i) + "> & син",
                      "4030000000" + std::to_string(i)});
        w.addGrid("grdDrug", {10, 10, 100, 100}, {"A", "B"}, {50, 50});
    }
    Control& grid() { return ctl("frmIsplakjaci", "grdIsplakjaci"); }
    std::string path(const std::string& name) { return (dir.path() / name).string(); }
    TempDir dir;
};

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
    EXPECT_DOUBLE_EQ(cols.share[0], 200.0 / 320.0);  // as the columns share the grid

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

TEST_F(Print, ChoicesAreKeptPerWindowAndGrid) {
    std::string cfg = path("reports.cfg");
    qt::PrintChoices c{.toPdf = true,
                       .landscape = true,
                       .pdfFile = "/tmp/a b.pdf",
                       .columns = {true, false, true}};
    ASSERT_TRUE(qt::savePrintChoices(grid(), c, cfg));
    Control& other = ctl("frmIsplakjaci", "grdDrug");
    qt::PrintChoices o = qt::defaultPrintChoices(other);
    o.landscape = true;
    ASSERT_TRUE(qt::savePrintChoices(other, o, cfg));
    EXPECT_EQ(qt::loadPrintChoices(grid(), cfg), c);  // the first entry kept
    EXPECT_EQ(qt::loadPrintChoices(other, cfg), o);
    EXPECT_EQ(qt::loadPrintChoices(grid(), path("missing.cfg")), qt::defaultPrintChoices(grid()));
}

TEST_F(Print, ADamagedSettingsFileIsIgnored) {
    std::string cfg = path("reports.cfg");
    const char* damaged[] = {
        "garbage without a section\n",
        "[frmIsplakjaci/grdIsplakjaci\ntarget=pdf\n",
        "[frmIsplakjaci/grdIsplakjaci]\ntarget=fax\norientation=portrait\n",
        "[frmIsplakjaci/grdIsplakjaci]\ntarget=pdf\norientation=landscape\ncolumns=1,x,1\n",
        "\x01\x02\0\x03",
    };
    for (const char* text : damaged) {
        std::ofstream(cfg, std::ios::binary) << text;
        EXPECT_EQ(qt::loadPrintChoices(grid(), cfg), qt::defaultPrintChoices(grid())) << text;
    }
    // Kept for a grid with another number of columns: the columns start at their defaults.
    std::ofstream(cfg)
        << "[frmIsplakjaci/grdIsplakjaci]\ntarget=pdf\norientation=landscape\ncolumns=1,1\n";
    qt::PrintChoices c = qt::loadPrintChoices(grid(), cfg);
    EXPECT_TRUE(c.toPdf);
    EXPECT_EQ(c.columns, qt::defaultPrintChoices(grid()).columns);
    // Saving over a damaged file replaces it with a good one.
    std::ofstream(cfg) << "garbage\n";
    ASSERT_TRUE(qt::savePrintChoices(grid(), c, cfg));
    EXPECT_EQ(qt::loadPrintChoices(grid(), cfg), c);
}

}  // namespace
