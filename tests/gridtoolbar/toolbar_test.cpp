// The toolbar attached to a list window, driven as a user drives it.
#include "gridtoolbar/toolbar.h"
#include "common/savetarget.h"
#include "gridtoolbar/checks.h"
#include "gridtoolbar/xlsxcheck.h"
#include "shell/base/catalogue.h"
#include "shell/base/programfiles.h"
#include "shell/base/session.h"
#include "testsupport.h"
#include "ui/toolkit.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace gridtoolbar;
using ui::BoxKind;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A list window of the common shape: hidden ID column, a name, a place; Insert and Delete
// bound to add and delete actions that only count their calls.
class ListWindow : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        shell::FILLCATALOGUE("MK", "1.0");
        testsupport::startHeadlessWindows();
        w = &open("frmList");
    }
    void TearDown() override {
        testsupport::endHeadlessWindows();
        DbTest::TearDown();
    }
    ui::Window& open(const std::string& name) {
        auto st = newGridState({"ID", "Име", "Место"});
        states.push_back(st);
        ui::Window& win = ui::defineWindow({.name = name,
                                            .kind = ui::WindowKind::Child,
                                            .title = "Листа",
                                            .rect = {0, 0, 600, 400}});
        ui::Control& g =
            win.addGrid("grd", {0, 40, 590, 260}, {"ID", "Име", "Место"}, {0, 120, 120});
        g.onHeaderClick = CREATECHEADCLICK(3, g, st);
        ui::Action add = [this] { ++adds; };
        ui::Action del = [this] { ++deletes; };
        _ADDGRIDTOOLBAR(g, win);
        _ADDSEARCH(g, win, st, add, del);
        win.bindKey(ui::kKeyInsert, add);
        win.bindKey(ui::kKeyDelete, del);
        ui::activate(win);
        return win;
    }
    ui::Control& grid() { return (*w)["grd"]; }
    GridState& state() { return *states.front(); }
    void load(std::vector<std::vector<std::string>> rows) {
        LOADGRID(grid(), state(), std::move(rows));
    }
    std::vector<std::string> column(int c) {
        std::vector<std::string> out;
        for (int r = 1; r <= grid().rowCount(); ++r) out.push_back(grid().cell(r, c));
        return out;
    }

    ui::Window* w = nullptr;
    std::vector<GridStatePtr> states;
    int adds = 0, deletes = 0;
};

TEST_F(ListWindow, ControlsArePlacedFromTheWindowSizeAndFollowAResize) {
    struct Case {
        const char* name;
        int row, col;
    };
    auto check = [&](int W, int H) {
        const Case cases[] = {
            {"Csv", H - 95, W - 102}, {"Excel", H - 95, W - 73}, {"Print", H - 95, W - 44},
            {"Next", 12, W - 252},    {"Previous", 12, W - 231}, {"First", 12, W - 210},
            {"Last", 12, W - 189},    {"tbSearch", 10, W - 153}, {"View", 12, W - 48}};
        for (const auto& c : cases) {
            EXPECT_EQ((*w)[c.name].rect.row, c.row) << c.name << " " << W;
            EXPECT_EQ((*w)[c.name].rect.col, c.col) << c.name << " " << W;
        }
    };
    check(600, 400);
    w->onSize = [&] {
        _RESIZEGRIDTOOLBAR(*w);
        _RESIZESEARCH(*w);
    };
    ui::user::resize(*w, 900, 700);
    check(900, 700);
    EXPECT_EQ((*w)["Csv"].tooltip, "Експортирај во TXT датотека");
    EXPECT_EQ((*w)["tbSearch"].tooltip, "Текст по кој се пребарува сортираната колона");
}

TEST_F(ListWindow, Navigation) {
    struct Case {
        const char* button;
        std::vector<int> before, after;
    } cases[] = {
        {"Next", {3}, {4}},           {"Next", {5}, {5}},     {"Next", {}, {}},
        {"Next", {2, 3}, {2, 3}},     {"Previous", {1}, {1}}, {"Previous", {3}, {2}},
        {"Previous", {2, 4}, {2, 4}}, {"First", {2, 4}, {1}}, {"Last", {2, 4}, {5}},
        {"First", {}, {1}},
    };
    load({{"1", "a", ""}, {"2", "b", ""}, {"3", "c", ""}, {"4", "d", ""}, {"5", "e", ""}});
    for (const auto& c : cases) {
        grid().setSelection(c.before);
        ui::user::click((*w)[c.button]);
        EXPECT_EQ(grid().selection, c.after) << c.button;
    }
    load({});
    ui::user::click((*w)["First"]);
    ui::user::click((*w)["Last"]);
    EXPECT_TRUE(grid().selection.empty());
}

TEST_F(ListWindow, InsertAndDeleteAreFreeWhileTheSearchBoxHasTheFocus) {
    ui::user::pressKey(*w, ui::kKeyInsert);
    ui::user::focus((*w)["tbSearch"]);
    ui::user::pressKey(*w, ui::kKeyInsert);
    ui::user::pressKey(*w, ui::kKeyDelete);
    EXPECT_EQ(adds, 1);
    EXPECT_EQ(deletes, 0);
    ui::user::focus(grid());
    ui::user::pressKey(*w, ui::kKeyDelete);
    ui::user::pressKey(*w, ui::kKeyInsert);
    EXPECT_EQ(adds, 2);
    EXPECT_EQ(deletes, 1);
}

TEST_F(ListWindow, WithoutActionsTheKeysStayFreeAfterTheSearchBox) {
    auto st = newGridState({"ID"});
    ui::Window& r = ui::defineWindow({.name = "frmReport", .rect = {0, 0, 600, 400}});
    ui::Control& g = r.addGrid("grd", {0, 40, 590, 260}, {"ID"}, {0});
    _ADDGRIDTOOLBAR(g, r);
    _ADDSEARCH(g, r, st, {}, {});
    ui::activate(r);
    ui::user::focus(r["tbSearch"]);
    ui::user::focus(g);
    EXPECT_FALSE(r.hasKey(ui::kKeyInsert));
    EXPECT_FALSE(r.hasKey(ui::kKeyDelete));
}

TEST_F(ListWindow, HeaderClicksCycleSortAndKeepTheCurrentRow) {
    load({{"1", "Бојана", "Охрид"},
          {"2", "Ана", "Скопје"},
          {"9", "ана", "Битола"},
          {"10", "Марко", "Скопје"},
          {"11", "Ѓорѓи", "Струга"}});
    grid().setSelection({3, 5});  // the current row is row 3 (ID 9)
    ui::user::headerClick(grid(), 2);
    EXPECT_EQ(column(1), (std::vector<std::string>{"2", "9", "1", "11", "10"}));
    EXPECT_EQ(grid().header(2), "Име ^");
    EXPECT_EQ(grid().selection, (std::vector<int>{2}));
    ui::user::headerClick(grid(), 3);  // the mark moves to column 3
    EXPECT_EQ(grid().header(2), "Име");
    EXPECT_EQ(grid().header(3), "Место ^");
    ui::user::headerClick(grid(), 2);  // column 2 kept state 1: now descending
    EXPECT_EQ(grid().header(2), "Име v");
    EXPECT_EQ(column(1), (std::vector<std::string>{"10", "11", "1", "9",
                                                   "2"}));  // ties keep the order by place
    ui::user::headerClick(grid(), 2);                       // back to the order of the ID text
    EXPECT_EQ(column(1), (std::vector<std::string>{"1", "10", "11", "2", "9"}));
    EXPECT_EQ(grid().header(2), "Име");
    EXPECT_EQ(state().NSORTCOL, 0);
}

TEST_F(ListWindow, SearchSelectsInTheSortedColumn) {
    load({{"1", "Ана", ""}, {"2", "Бојана", ""}, {"3", "Марко", ""}});
    ui::Control& search = (*w)["tbSearch"];
    ui::user::type(search, "ана");  // no sorted column yet: nothing
    EXPECT_TRUE(grid().selection.empty());
    ui::user::setText(search, "");
    ui::user::headerClick(grid(), 2);
    ui::user::headerClick(grid(), 2);  // descending: Марко, Бојана, Ана
    ui::user::type(search, "ана");
    EXPECT_EQ(grid().cell(grid().selection.at(0), 2), "Ана");
    ui::user::setText(search, "ОЈАН");
    EXPECT_EQ(grid().cell(grid().selection.at(0), 2), "Бојана");
    ui::user::setText(search, "нема такво");
    EXPECT_EQ(grid().cell(grid().selection.at(0), 2), "Бојана");
}

TEST_F(ListWindow, AReloadKeepsTheMarkAndTheSearchColumnButShowsLoadOrder) {
    load({{"1", "Б", ""}, {"2", "А", ""}});
    ui::user::headerClick(grid(), 2);
    load({{"1", "Б", ""}, {"2", "А", ""}, {"3", "В", ""}});
    EXPECT_EQ(grid().header(2), "Име ^");
    EXPECT_EQ(column(1), (std::vector<std::string>{"1", "2", "3"}));
    ui::user::type((*w)["tbSearch"], "в");
    EXPECT_EQ(grid().selection, (std::vector<int>{3}));
    ui::user::headerClick(grid(), 2);  // every state is 0 again: ascending
    EXPECT_EQ(grid().header(2), "Име ^");
}

TEST_F(ListWindow, TwoWindowsNeverShareState) {
    ui::Window& other = open("frmOther");
    load({{"1", "Б", ""}, {"2", "А", ""}});
    LOADGRID(other["grd"], *states[1], {{"7", "Ш", ""}});
    ui::user::headerClick(grid(), 2);
    EXPECT_EQ(states[1]->NSORTCOL, 0);
    EXPECT_EQ(other["grd"].header(2), "Име");
    ui::user::headerClick(other["grd"], 3);
    EXPECT_EQ(state().NSORTCOL, 2);
}

// The grid reading: the headers as shown (sort mark included), then rows 1 to the row count
// asked for, in display order, hidden ID column included; never more rows than the grid has.
TEST_F(ListWindow, TheGridReadingIsTheShownHeadersThenTheRowsAskedFor) {
    load({{"1", "Бојана", "Охрид"}, {"2", "Ана", ""}, {"3", "Марко", "Скопје"}});
    ui::user::headerClick(grid(), 2);  // Ана, Бојана, Марко
    const Rows shown = {{"ID", "Име ^", "Место"},
                        {"2", "Ана", ""},
                        {"1", "Бојана", "Охрид"},
                        {"3", "Марко", "Скопје"}};
    for (int rowCount : {-1, 0, 1, 3, 4, 100}) {
        const Reading reading = VCITAJODGRID(grid(), rowCount);
        const std::size_t rows = static_cast<std::size_t>(std::clamp(rowCount, 0, 3));
        ASSERT_EQ(reading.size(), rows + 1) << rowCount;
        for (std::size_t r = 0; r <= rows; ++r) {
            ASSERT_EQ(reading.cellCount(r), 3u) << rowCount;
            for (std::size_t c = 0; c < 3; ++c)
                EXPECT_EQ(reading.cell(r, c), shown[r][c]) << rowCount << " " << r << " " << c;
        }
        // Outside the reading: no cells.
        EXPECT_EQ(reading.cellCount(rows + 1), 0u) << rowCount;
        EXPECT_EQ(reading.cell(rows + 1, 0), "") << rowCount;
        EXPECT_EQ(reading.cell(0, 3), "") << rowCount;
    }
}

TEST_F(ListWindow, CsvExportWritesTheGridInDisplayOrder) {
    load({{"1", "Ана \"Мала\"", "Скопје, Центар"}, {"2", "Бојана", ""}});
    ui::user::headerClick(grid(), 2);
    ui::user::headerClick(grid(), 2);
    const std::string chosen = dir_.file("izvoz");
    ui::headless::screen().answerSaveFile(chosen);
    ui::user::click((*w)["Csv"]);
    std::ifstream in(chosen + ".csv", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes,
              "\"ID\",\"Име v\",\"Место\"\r\"2\",\"Бојана\",\"\"\r"
              "\"1\",\"Ана \"\"Мала\"\"\",\"Скопје, Центар\"\r");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0], (ui::headless::BoxRecord{BoxKind::Info, "", "Exported Successfully!"}));
    const auto& req = ui::headless::screen().saveRequests().at(0);
    EXPECT_EQ(req.title, "Експорт во текстуална датотека (CSV)");
    EXPECT_EQ(req.filters.at(0).second, "*.csv");
    // No default extension: the export itself appends ".csv" to the name as chosen.
    EXPECT_EQ(req.defaultSuffix, "");
    EXPECT_EQ(req.initialFolder, "");
    EXPECT_EQ(req.defaultName, "");
}

TEST_F(ListWindow, CsvExportAsksBeforeReplacingAndRefusesAnEmptyGrid) {
    const std::string existing = dir_.file("stara.csv");
    std::ofstream(existing) << "old";
    load({{"1", "a", "b"}});
    ui::headless::screen().answerSaveFile(existing);
    answerNext(false);
    ui::user::click((*w)["Csv"]);
    std::ifstream in(existing);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "old");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, BoxKind::YesNo);
    EXPECT_EQ(boxes()[0].title, "Експорт во текстуална датотека (CSV)");
    clearBoxes();
    load({});
    ui::headless::screen().answerSaveFile(dir_.file("prazna"));
    ui::user::click((*w)["Csv"]);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("prazna.csv")));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0],
              (ui::headless::BoxRecord{BoxKind::Info, "", "Нема податоци за експорт!"}));
    clearBoxes();
    ui::headless::screen().answerSaveFile(std::nullopt);  // cancelled
    ui::user::click((*w)["Csv"]);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ListWindow, CsvExportAsksAboutAnExistingFileBeforeItLooksAtTheRows) {
    const std::string existing = dir_.file("IZVOZ.CSV");  // .CSV gets nothing appended
    std::ofstream(existing) << "old";
    auto contents = [&] {
        std::ifstream in(existing, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const ui::headless::BoxRecord question{BoxKind::YesNo, "Експорт во текстуална датотека (CSV)",
                                           shell::TXT("CPORDALIPREKUSTARA")};

    // An empty list: Yes to the question, then the no-rows message; the old file stays.
    ui::headless::screen().answerSaveFile(existing);
    answerNext(true);
    ui::user::click((*w)["Csv"]);
    EXPECT_EQ(boxes(), (std::vector<ui::headless::BoxRecord>{
                           question, {BoxKind::Info, "", "Нема податоци за експорт!"}}));
    EXPECT_EQ(contents(), "old");

    // With rows, Yes replaces the file.
    clearBoxes();
    load({{"1", "a", "b"}});
    ui::headless::screen().answerSaveFile(existing);
    answerNext(true);
    ui::user::click((*w)["Csv"]);
    EXPECT_EQ(boxes(), (std::vector<ui::headless::BoxRecord>{
                           question, {BoxKind::Info, "", "Exported Successfully!"}}));
    EXPECT_EQ(contents(), "\"ID\",\"Име\",\"Место\"\r\"1\",\"a\",\"b\"\r");
    EXPECT_FALSE(std::filesystem::exists(existing + ".csv"));
}

TEST_F(ListWindow, CsvExportToAFolderThatCannotHoldTheFile) {
    load({{"1", "a", "b"}});
    std::ofstream(dir_.file("file")) << "x";
    const std::string bad = dir_.file("file") + "/sub/izvoz.csv";
    ui::headless::screen().answerSaveFile(bad);
    ui::user::click((*w)["Csv"]);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0], (ui::headless::BoxRecord{BoxKind::Stop, "",
                                                   "The file " + bad + " can't be created!"}));
}

TEST_F(ListWindow, CsvExportUnderANameNearTheLengthLimitIsWritten) {
    load({{"1", "a", "b"}});
    // With ".csv" appended the name is 3 bytes under the limit: too long for a temporary
    // sibling, so the file is written in place.
    const long nameMax = ::pathconf(dir_.path().c_str(), _PC_NAME_MAX);
    const std::string chosen = dir_.file(std::string(static_cast<std::size_t>(nameMax) - 7, 'i'));
    ui::headless::screen().answerSaveFile(chosen);
    ui::user::click((*w)["Csv"]);
    EXPECT_EQ(
        boxes(),
        (std::vector<ui::headless::BoxRecord>{{BoxKind::Info, "", "Exported Successfully!"}}));
    std::ifstream in(chosen + ".csv", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}),
              "\"ID\",\"Име\",\"Место\"\r\"1\",\"a\",\"b\"\r");
}

TEST_F(ListWindow, SpreadsheetExportOpensAWorkbookAndPrintHandsTheGridOn) {
    ui::user::click((*w)["Excel"]);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Нема податоци за експорт!");
    EXPECT_TRUE(ui::headless::screen().opened().empty());
    clearBoxes();
    load({{"1", "0012345678901", "Скопје"}});
    ui::user::click((*w)["Excel"]);
    ASSERT_EQ(ui::headless::screen().opened().size(), 1u);
    const std::string book = ui::headless::screen().opened()[0];
    EXPECT_TRUE(std::filesystem::file_size(book) > 0);
    std::filesystem::remove(book);
    EXPECT_TRUE(boxes().empty());
    ui::user::click((*w)["Print"]);
    EXPECT_EQ(ui::headless::screen().printed(), (std::vector<std::string>{"frmList/grd"}));
}

}  // namespace

namespace {

TEST_F(ListWindow, SpreadsheetExportWithoutATemporaryFolderShowsItsFailure) {
    load({{"1", "0012345678901", "Скопје"}});
    std::ofstream(dir_.file("file")) << "x";
    struct Case {
        std::string folder, why;
    } cases[] = {
        {dir_.file("missing"), "No such file or directory"},
        {dir_.file("file"), "Not a directory"},
    };
    for (const Case& c : cases) {
        ScopedEnv tmp("TMPDIR", c.folder);
        clearBoxes();
        EXPECT_NO_THROW(ui::user::click((*w)["Excel"])) << c.folder;
        EXPECT_EQ(
            boxes(),
            (std::vector<ui::headless::BoxRecord>{
                {BoxKind::Stop, "",
                 "The file " + c.folder + "/Vimarel-XXXXXX.xlsx can't be created! " + c.why}}));
        EXPECT_TRUE(ui::headless::screen().opened().empty());
    }
}

TEST_F(ListWindow, SpreadsheetExportRefusesATextNoWorkbookCanHold) {
    const std::string folder = dir_.file("tmp");
    std::filesystem::create_directory(folder);
    ScopedEnv tmp("TMPDIR", folder);
    load({{"1", "Ана", "Скопје"}, {"2", "Бојана", std::string("Ох\0рид", 9)}, {"3", "\xff", ""}});
    ui::user::click((*w)["Excel"]);
    EXPECT_EQ(boxes(),
              (std::vector<ui::headless::BoxRecord>{
                  {BoxKind::Stop, "", "Експортот не е можен, неисправни знаци во редот број: 2"}}));
    EXPECT_TRUE(ui::headless::screen().opened().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));  // nothing left behind

    // The grid as displayed: sorted by name descending the row with the byte 0xFF comes first.
    clearBoxes();
    ui::user::headerClick(grid(), 2);
    ui::user::headerClick(grid(), 2);
    ui::user::click((*w)["Excel"]);
    EXPECT_EQ(boxes(), (std::vector<ui::headless::BoxRecord>{
                           {BoxKind::Stop, "", shell::TXT("CPORNEISPRAVNIZNACIVORED") + "1"}}));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace

namespace {

TEST_F(ListWindow, GridAndGridStateHoldOneCopyOfTheRowsAndAChangedGridIsSortedAsShown) {
    // Rows as a query gives them in one block: taken over by the state, shown by the grid.
    common::TextTable table;
    table.addRow({"1", "Марија", "Скопје"});
    table.addRow({"2", "Ана", "Битола"});
    table.addRow({"3", "Бојана"});  // a short row gets its empty cell
    LOADGRID(grid(), state(), std::move(table));
    EXPECT_TRUE(grid().rows.sharesTextsWith(state().ADATA.rows));
    EXPECT_EQ(state().ADATA, (Rows{{"1", "Марија", "Скопје", "1"},
                                   {"2", "Ана", "Битола", "2"},
                                   {"3", "Бојана", "", "3"}}));
    ui::user::headerClick(grid(), 2);
    EXPECT_TRUE(grid().rows.sharesTextsWith(state().ADATA.rows));
    EXPECT_EQ(column(2), (std::vector<std::string>{"Ана", "Бојана", "Марија"}));

    // A row the grid shows differently is what the next sort orders, with its load position.
    grid().setRow(1, {"2", "Цвета", "Битола"});
    EXPECT_EQ(state().ADATA[0][1], "Ана");  // the state keeps its rows until the sort
    ui::user::headerClick(grid(), 2);       // descending
    EXPECT_EQ(column(2), (std::vector<std::string>{"Цвета", "Марија", "Бојана"}));
    EXPECT_EQ(state().ADATA[0], (Row{"2", "Цвета", "Битола", "2"}));
    EXPECT_TRUE(grid().rows.sharesTextsWith(state().ADATA.rows));
    ui::user::setText((*w)["tbSearch"], "цве");
    EXPECT_EQ(grid().selection, (std::vector<int>{1}));
}

// Where no program opens the workbook (the desktop's opener fails), the user is asked whether
// to keep it and chooses its file; the temporary workbook goes, as no program has it open.
TEST_F(ListWindow, AWorkbookThatNoProgramOpensCanBeKeptWhereTheUserChooses) {
    const std::string temp = dir_.file("tmp");
    std::filesystem::create_directory(temp);
    ScopedEnv tmp("TMPDIR", temp);
    load({{"1", "0012345678901", "Скопје"}});
    const std::string question = shell::TXT("CTOOLTIPEXPORTTOEXCEL");
    const ui::headless::BoxRecord keep{BoxKind::YesNo, question,
                                       shell::TXT("CPORNEMAPROGRAMAZATABELA")};
    struct Case {
        const char* what;
        bool keepIt;
        std::optional<std::string> chosen;  // the save dialog's answer
        std::string saved;                  // the file that holds the workbook after it
    } cases[] = {
        {"kept", true, dir_.file("lista"), dir_.file("lista.xlsx")},
        {"kept under its own suffix", true, dir_.file("lista2.xlsx"), dir_.file("lista2.xlsx")},
        {"not kept", false, std::nullopt, ""},
        {"dialog cancelled", true, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        clearBoxes();
        ui::headless::screen().openSucceeds = false;
        ui::headless::boxes().answerNext(c.keepIt);
        if (c.keepIt) ui::headless::screen().answerSaveFile(c.chosen);
        ui::user::click((*w)["Excel"]);
        std::vector<ui::headless::BoxRecord> expected{keep};
        if (!c.saved.empty())
            expected.push_back({BoxKind::Info, "", shell::TXT("CPORTABELATAEZACUVANA") + c.saved});
        EXPECT_EQ(boxes(), expected) << c.what;
        if (!c.saved.empty()) {
            EXPECT_EQ(ui::headless::screen().saveRequests().back().defaultName, "Листа.xlsx");
            EXPECT_EQ(workbookMismatch(c.saved, "Листа", VCITAJODGRID(grid(), 1)), std::nullopt)
                << c.what;
        }
        EXPECT_TRUE(std::filesystem::is_empty(temp)) << c.what;
    }
}

// A file of the chosen name is replaced only when the user says so, after the dialog's own
// question; one the program's question keeps stays as it was.
TEST_F(ListWindow, AKeptWorkbookReplacesAFileOnlyWhenTheUserSaysSo) {
    const std::string temp = dir_.file("tmp");
    std::filesystem::create_directory(temp);
    ScopedEnv tmp("TMPDIR", temp);
    load({{"1", "Ана", "Скопје"}});
    const std::string existing = dir_.file("lista.xlsx");
    std::ofstream(existing) << "старо";
    for (bool replace : {false, true}) {
        clearBoxes();
        ui::headless::screen().openSucceeds = false;
        ui::headless::boxes().answerNext(true);
        ui::headless::screen().answerSaveFile(existing);
        ui::headless::boxes().answerNext(replace);
        ui::user::click((*w)["Excel"]);
        ASSERT_GE(boxes().size(), 2u);
        EXPECT_EQ(boxes()[1],
                  (ui::headless::BoxRecord{BoxKind::YesNo, shell::TXT("CTOOLTIPEXPORTTOEXCEL"),
                                           shell::TXT("CPORDALIPREKUSTARA")}));
        if (replace)
            EXPECT_EQ(workbookMismatch(existing, "Листа", VCITAJODGRID(grid(), 1)), std::nullopt);
        else
            EXPECT_EQ(std::filesystem::file_size(existing), std::string("старо").size());
        EXPECT_TRUE(std::filesystem::is_empty(temp));
    }
}

// The program's own files are refused as an export's target under any name that leads to
// them (a link, a second hard link): the failure box of the save, and both files stay whole.
TEST_F(ListWindow, ExportsRefuseTheDatabaseAndTheSettingsFile) {
    const std::string temp = dir_.file("tmp");
    std::filesystem::create_directory(temp);
    ScopedEnv tmp("TMPDIR", temp);
    const std::string settings = dir_.file("Vimarel.mem");
    std::ofstream(settings, std::ios::binary) << "CJAZIK=MK\r\n";
    shell::CSETTINGSFILE = settings;
    shell::registerProgramFiles();
    exec("CREATE TABLE Kept (x)");
    exec("INSERT INTO Kept VALUES ('stays')");
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string database = bytes(dbPath_), settingsBytes = bytes(settings);
    std::filesystem::create_symlink(dbPath_, dir_.file("link.csv"));
    std::filesystem::create_hard_link(dbPath_, dir_.file("hard.csv"));
    std::filesystem::create_hard_link(settings, dir_.file("mem.csv"));
    load({{"1", "a", "b"}});
    for (const char* name : {"link.csv", "hard.csv", "mem.csv"}) {
        clearBoxes();
        ui::headless::screen().answerSaveFile(dir_.file(name));
        answerNext(true);  // replace the file that is there
        ui::user::click((*w)["Csv"]);
        EXPECT_EQ(boxes().back(),
                  (ui::headless::BoxRecord{BoxKind::Stop, "",
                                           "The file " + dir_.file(name) + " can't be created!"}))
            << name;
    }
    for (const std::string& chosen : {dbPath_, dir_.file("mem.csv")}) {
        clearBoxes();
        ui::headless::screen().openSucceeds = false;
        answerNext(true);  // keep the workbook
        ui::headless::screen().answerSaveFile(chosen);
        answerNext(true);  // replace the file that is there
        ui::user::click((*w)["Excel"]);
        ASSERT_EQ(boxes().size(), 3u) << chosen;
        EXPECT_EQ(boxes()[2].kind, BoxKind::Stop) << chosen;
        EXPECT_TRUE(boxes()[2].text.starts_with("The file " + chosen + " can't be created!"));
    }
    shell::CSETTINGSFILE.clear();
    shell::registerProgramFiles();
    EXPECT_EQ(bytes(dbPath_), database);
    EXPECT_EQ(bytes(settings), settingsBytes);
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.file("link.csv")));
    EXPECT_EQ(query("SELECT x FROM Kept"), (data::Rows{{"stays"}}));
    // Only the database's and the settings file's names are refused: another file is written.
    clearBoxes();
    ui::headless::screen().answerSaveFile(dir_.file("izvoz.csv"));
    ui::user::click((*w)["Csv"]);
    EXPECT_EQ(boxes().back().text, "Exported Successfully!");
    common::setProgramFiles({});
}

// The database's journal, write-ahead log and its index and the print settings file of the
// current folder are refused too, by name while they are not there and while they are: a CSV
// export reaches them through a link named like its file, the workbook under their own names.
// The failure box of the save, and nothing is made or changed where they are.
TEST_F(ListWindow, ExportsRefuseTheDatabasesCompanionsAndThePrintSettingsFile) {
    namespace fs = std::filesystem;
    const std::string temp = dir_.file("tmp");
    fs::create_directory(temp);
    ScopedEnv tmp("TMPDIR", temp);
    testsupport::ScopedCurrentFolder cwd(dir_.path());
    fs::create_directory(dir_.file("izvoz"));
    shell::registerProgramFiles();
    const std::string link = dir_.file("izvoz/lista.csv");
    load({{"1", "a", "b"}});
    for (bool there : {false, true}) {
        if (there) {  // the log and its index are kept beside the database while it is open
            query("PRAGMA journal_mode = WAL");
            std::ofstream(dir_.file("reports.cfg")) << "[frmList/grd]\n";
        }
        for (const char* name :
             {"Vimarel.db-journal", "Vimarel.db-wal", "Vimarel.db-shm", "reports.cfg"}) {
            const std::string target = dir_.file(name);
            SCOPED_TRACE(target);
            const bool existed = fs::exists(target);
            fs::remove(link);
            fs::create_symlink(target, link);
            clearBoxes();
            ui::headless::screen().answerSaveFile(link);
            if (existed) answerNext(true);  // replace the file that is there
            ui::user::click((*w)["Csv"]);
            EXPECT_EQ(boxes().back(),
                      (ui::headless::BoxRecord{BoxKind::Stop, "",
                                               "The file " + link + " can't be created!"}));
            EXPECT_TRUE(fs::is_symlink(link));
            // The workbook, kept under the file's name given with ".." from a folder beside it.
            const std::string chosen = dir_.file("izvoz/../") + name;
            clearBoxes();
            ui::headless::screen().openSucceeds = false;
            answerNext(true);  // keep the workbook
            ui::headless::screen().answerSaveFile(chosen);
            if (existed) answerNext(true);  // replace the file that is there
            ui::user::click((*w)["Excel"]);
            ASSERT_EQ(boxes().size(), existed ? 3u : 2u);
            EXPECT_EQ(boxes().back().kind, BoxKind::Stop);
            EXPECT_TRUE(
                boxes().back().text.starts_with("The file " + chosen + " can't be created!"));
            EXPECT_EQ(fs::exists(target), existed);
            EXPECT_TRUE(fs::is_empty(temp));
        }
    }
    EXPECT_EQ(query("PRAGMA integrity_check"), (data::Rows{{"ok"}}));
    std::ifstream cfg(dir_.file("reports.cfg"));
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(cfg)), {}), "[frmList/grd]\n");
    common::setProgramFiles({});
}

}  // namespace
