// The grid's table model: consistent for Qt's model tester while rows are added, replaced,
// deleted and cleared, and a burst of added rows reaches the table as one reload. The grid's
// keys, sent as real key events: they act on its rows, and the focused grid selects the row
// it frames.
#include "qtapp.h"

#include "ui/qt/gridview.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionHeader>
#include <QTest>
#include <map>

using namespace ui;

namespace {

class Grid : public qttest::QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        Window& w = defineWindow({.name = "frmGrid",
                                  .kind = WindowKind::Child,
                                  .title = "Табела",
                                  .rect = {0, 0, 600, 400}});
        w.addGrid("grdX", {10, 10, 560, 300}, {"ID", "Име", "Износ"}, {0, 200, 100},
                  {Justify::Left, Justify::Left, Justify::Right});
        activate(w);
        view = qobject_cast<qt::GridView*>(qt::widgetOf(w["grdX"]));
        ASSERT_NE(view, nullptr);
    }
    Control& grid() { return ctl("frmGrid", "grdX"); }
    qt::GridView* view = nullptr;
};

TEST_F(Grid, TableModelPassesQtsModelTester) {
    QAbstractItemModelTester tester(view->gridModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    Control& g = grid();
    for (int i = 1; i <= 50; ++i) g.addRow({std::to_string(i), "Ред " + std::to_string(i), "0"});
    qttest::settle();
    EXPECT_EQ(view->gridModel()->rowCount(), 50);
    g.setRow(3, {"3", "Заменет", "5"});
    qttest::settle();
    EXPECT_EQ(view->gridModel()->index(2, 1).data().toString(), "Заменет");
    g.deleteRow(10);
    g.setHeader(2, "Име ^");
    qttest::settle();
    EXPECT_EQ(view->gridModel()->rowCount(), 49);
    g.clearRows();
    qttest::settle();
    EXPECT_EQ(view->gridModel()->rowCount(), 0);
    g.addRow({"1", "Сам", "1"});
    qttest::settle();
    EXPECT_EQ(view->gridModel()->rowCount(), 1);
}

TEST_F(Grid, ABurstOfAddedRowsIsOneReload) {
    QSignalSpy resets(view->gridModel(), &QAbstractItemModel::modelReset);
    Control& g = grid();
    for (int i = 1; i <= 10000; ++i) g.addRow({std::to_string(i), "Ред", "0"});
    EXPECT_EQ(view->gridModel()->rowCount(), 0);  // not yet: on the next turn of the loop
    g.setSelection({9999});
    // Showing a selection needs the rows: the table followed at once.
    EXPECT_EQ(view->gridModel()->rowCount(), 10000);
    qttest::settle();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(view->selectedRowNumbers(), (std::vector<int>{9999}));
    // A row shorter than the headers, and a cell outside the rows, read as empty.
    g.addRow({"10001"});
    qttest::settle();
    EXPECT_EQ(view->gridModel()->index(10000, 2).data().toString(), "");
}

}  // namespace

namespace {

// Records the texts that the header's sections draw.
class HeaderTexts : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_HeaderLabel)
            if (auto* h = qstyleoption_cast<const QStyleOptionHeader*>(option))
                drawn[h->section] = h->text;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable std::map<int, QString> drawn;
};

// A header narrower than its text ("Одбитоци" in a column 50 wide) is cut as the cells are,
// with "…" at its end, and keeps its start; a header that fits shows whole.
TEST_F(Grid, AHeaderNarrowerThanItsTextLosesItsEndWithAnEllipsis) {
    Control& g = grid();
    g.headers = {"ID", "Одбитоци", "Износ"};
    g.widths = {0, 50, 100};
    g.changed(Change::Headers);
    qttest::settle();
    QHeaderView* header = view->horizontalHeader();
    auto* texts = new HeaderTexts(QStyleFactory::create("Fusion"));
    texts->setParent(header);
    header->setStyle(texts);
    header->grab();
    const QString cut = texts->drawn[1];
    EXPECT_TRUE(cut.startsWith("Од")) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    EXPECT_LE(header->fontMetrics().horizontalAdvance(cut), header->sectionSize(1));
    EXPECT_EQ(texts->drawn[2], "Износ");
    qttest::screenshot(header->grab(), "qt-grid-header.png");
}

}  // namespace

namespace {

// A list of 300 rows as the list windows show them: the hidden ID, then a date that is empty
// ("  .  .    ", beginning with a blank) in every even row, then a name.
GridRows::Rows listRows(int count) {
    GridRows::Rows rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({std::to_string(i), i % 2 ? "12.01.2026" : "  .  .    ",
                        i == 200 ? "Бојан Петров" : "Ана " + std::to_string(i)});
    return rows;
}

// A list window whose grid has the focus, as it opens; every selection that reaches the model
// is recorded as its selection event saw it.
class GridKeys : public qttest::QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        Window& w = defineWindow({.name = "frmLista",
                                  .kind = WindowKind::Child,
                                  .title = "Листа",
                                  .rect = {0, 0, 600, 400}});
        Control& g =
            w.addGrid("grdLista", {0, 40, 590, 260}, {"ID", "Датум", "Име"}, {0, 100, 200});
        g.onSelectionChange = [this, &g] { selections.push_back(g.selection); };
        w.addButton("btnIzbrisi", {30, 330, 105, 25}, "Из&бриши", "img16Delete", [] {});
        w.onInit = [&g] { g.setRows(listRows(300)); };
        activate(w);
        QWidget* top = qt::topWidgetOf(w);
        QApplication::setActiveWindow(top);
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
        view = qobject_cast<qt::GridView*>(qt::widgetOf(g));
        ASSERT_NE(view, nullptr);
        qttest::settle();
    }
    Control& grid() { return ctl("frmLista", "grdLista"); }
    // The framed row (1-based), 0 for none.
    int framed() const {
        return view->currentIndex().isValid() ? view->currentIndex().row() + 1 : 0;
    }
    // The frame stands on a cell that shows, in sight.
    bool frameShows() const {
        const QModelIndex at = view->currentIndex();
        return at.isValid() && !view->isColumnHidden(at.column()) &&
               view->viewport()->rect().intersects(view->visualRect(at));
    }
    qt::GridView* view = nullptr;
    std::vector<std::vector<int>> selections;
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    QString text = {};
};

}  // namespace

// Each key acts on the rows: nothing typed searches, Space selects the framed row, Home and
// End (with or without Ctrl) select the first and last row; Ctrl with the arrows moves the
// frame only, so that Ctrl+Space adds its row. The selection reaches the model by its event.
TEST_F(GridKeys, KeysActOnTheRowsAndTheSelectionReachesTheModel) {
    const Key down{Qt::Key_Down}, space{Qt::Key_Space, Qt::NoModifier, " "};
    const Key ctrlDown{Qt::Key_Down, Qt::ControlModifier};
    const Key ctrlSpace{Qt::Key_Space, Qt::ControlModifier, " "};
    struct Case {
        const char* name;
        int from;
        std::vector<Key> keys;
        std::vector<int> selected;
        int framed;
    } cases[] = {
        {"Down", 5, {down}, {6}, 6},
        {"Space on a date", 1, {space}, {1}, 1},
        {"Space on an empty date", 2, {space}, {2}, 2},
        {"a letter", 1, {{Qt::Key(0x0411), Qt::NoModifier, "б"}}, {1}, 1},
        {"End", 1, {{Qt::Key_End}}, {300}, 300},
        {"Home", 300, {{Qt::Key_Home}}, {1}, 1},
        {"Ctrl+End", 1, {{Qt::Key_End, Qt::ControlModifier}}, {300}, 300},
        {"Ctrl+Home", 300, {{Qt::Key_Home, Qt::ControlModifier}}, {1}, 1},
        {"Ctrl+Down, Space", 1, {ctrlDown, space}, {2}, 2},
        {"Ctrl+Down, Ctrl+Space", 1, {ctrlDown, ctrlSpace}, {1, 2}, 2},
    };
    Control& g = grid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user::select(g, {c.from});
        ASSERT_TRUE(view->hasFocus());
        selections.clear();
        for (const Key& k : c.keys) QTest::sendKeyEvent(QTest::Click, view, k.key, k.text, k.mods);
        qttest::settle();
        EXPECT_EQ(g.selection, c.selected);
        EXPECT_EQ(view->selectedRowNumbers(), c.selected);
        // The model heard of each change as of the user's: the last event saw the selection.
        if (c.selected == std::vector<int>{c.from})
            EXPECT_TRUE(selections.empty());
        else
            EXPECT_EQ(selections.empty() ? std::vector<int>{} : selections.back(), c.selected);
        EXPECT_EQ(framed(), c.framed);
        EXPECT_TRUE(frameShows());
    }
}

// Shift+Tab leaves the grid for the previous control, as Tab leaves it for the next one; neither
// moves the frame to another cell or changes the selection.
TEST_F(GridKeys, ShiftTabLeavesTheGridAsTabDoes) {
    Control& g = grid();
    user::select(g, {3});
    ASSERT_TRUE(view->hasFocus());
    const QModelIndex at = view->currentIndex();
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    qttest::settle();
    EXPECT_FALSE(view->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), qt::widgetOf(ctl("frmLista", "btnIzbrisi")));
    EXPECT_EQ(view->currentIndex(), at);
    EXPECT_EQ(g.selection, (std::vector<int>{3}));
}

// The focused grid always frames its selected row: as the list opens, after a reload (a load
// clears the selection), and when the focus comes back to it; a grid without the focus keeps
// the selection the program left.
TEST_F(GridKeys, TheFocusedGridSelectsItsFramedRow) {
    Control& g = grid();
    EXPECT_EQ(g.selection, (std::vector<int>{1}));  // as it opened
    EXPECT_EQ(selections, (std::vector<std::vector<int>>{{1}}));
    EXPECT_EQ(framed(), 1);
    EXPECT_TRUE(frameShows());

    struct Case {
        const char* name;
        int from;
        int rows;
        int selected;
    } cases[] = {
        {"reloaded with as many rows", 7, 300, 7},
        {"reloaded with fewer rows", 7, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user::select(g, {c.from});
        selections.clear();
        g.setRows(listRows(c.rows));  // as a loader does
        qttest::settle();
        EXPECT_EQ(g.selection, std::vector<int>{c.selected});
        EXPECT_EQ(selections, (std::vector<std::vector<int>>{{c.selected}}));
        EXPECT_EQ(framed(), c.selected);
        EXPECT_TRUE(frameShows());
    }

    // Reloaded while the button has the focus: nothing selected until Tab comes back.
    Window& w = window("frmLista");
    QTest::keyClick(view, Qt::Key_Tab);
    ASSERT_EQ(w.focus(), &w["btnIzbrisi"]);
    g.setRows(listRows(300));
    qttest::settle();
    EXPECT_TRUE(g.selection.empty());
    selections.clear();
    QTest::keyClick(qt::widgetOf(w["btnIzbrisi"]), Qt::Key_Tab);
    qttest::settle();
    ASSERT_EQ(w.focus(), &g);
    EXPECT_EQ(g.selection, (std::vector<int>{1}));
    EXPECT_EQ(selections, (std::vector<std::vector<int>>{{1}}));
    EXPECT_EQ(framed(), 1);
}
