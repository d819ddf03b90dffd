// The print choices of a grid: their defaults and the print settings file that keeps them per
// window and grid.
#include "printfixture.h"

#include "ui/qt/qtui.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace ui;

namespace {

class PrintSettings : public printtest::PrintGrids {};

}  // namespace

TEST_F(PrintSettings, ChoicesAreKeptPerWindowAndGrid) {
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

TEST_F(PrintSettings, ADamagedSettingsFileIsIgnored) {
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

// A list too wide for an upright page at the normal type defaults to a turned page; a kept
// choice still wins.
TEST_F(PrintSettings, AWideListDefaultsToLandscapeUnlessTheKeptChoiceSaysOtherwise) {
    EXPECT_FALSE(qt::defaultPrintChoices(grid()).landscape);
    Window& w = window("frmIsplakjaci");
    std::vector<std::string> headers;
    for (int i = 0; i < 12; ++i) headers.push_back("Колона " + std::to_string(i + 1));
    Control& wide = w.addGrid("grdSiroki", {10, 10, 300, 100}, headers, std::vector<int>(12, 40));
    wide.addRow(std::vector<std::string>(12, "4030990123456"));
    qt::PrintChoices c = qt::defaultPrintChoices(wide);
    EXPECT_TRUE(c.landscape);
    const std::string cfg = path("reports.cfg");
    c.landscape = false;
    ASSERT_TRUE(qt::savePrintChoices(wide, c, cfg));
    EXPECT_FALSE(qt::loadPrintChoices(wide, cfg).landscape);
}

// The file that earlier runs wrote is read again by later ones: its form stays as it is, the
// sections and their keys in order, and a line break in a PDF name cannot start a line of its
// own.
TEST_F(PrintSettings, TheFileKeepsItsForm) {
    const std::string cfg = path("reports.cfg");
    ASSERT_TRUE(qt::savePrintChoices(grid(),
                                     {.toPdf = true,
                                      .landscape = true,
                                      .pdfFile = "/tmp/a b\n[frmX/grdX].pdf",
                                      .columns = {true, false, true}},
                                     cfg));
    qt::PrintChoices few = qt::defaultPrintChoices(ctl("frmIsplakjaci", "grdDrug"));
    few.columns = {true};  // one flag too few: the grid's own columns are kept
    ASSERT_TRUE(qt::savePrintChoices(ctl("frmIsplakjaci", "grdDrug"), few, cfg));
    std::ifstream in(cfg, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "# Vimarel print settings: one section per window and grid\n"
              "[frmIsplakjaci/grdDrug]\n"
              "columns=1,1\n"
              "orientation=portrait\n"
              "pdf=\n"
              "target=printer\n"
              "[frmIsplakjaci/grdIsplakjaci]\n"
              "columns=1,0,1\n"
              "orientation=landscape\n"
              "pdf=/tmp/a b[frmX/grdX].pdf\n"
              "target=pdf\n");
}
