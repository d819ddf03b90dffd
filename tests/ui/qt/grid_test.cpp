// The grid's table model: consistent for Qt's model tester while rows are added, replaced,
// deleted and cleared, and a burst of added rows reaches the table as one reload.
#include "qtapp.h"

#include "ui/qt/gridview.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionHeader>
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
