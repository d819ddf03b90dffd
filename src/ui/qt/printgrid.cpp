// Printing a grid's pages: see printgrid.h. The rows run over as many pages as they need, under
// the headers on every page; columns too wide for the page continue on the following pages.
#include "ui/qt/printgrid.h"

#include "ui/qt/printlayout.h"
#include "ui/qt/printpainter.h"
#include "ui/qt/printsettings.h"
#include "ui/window.h"

#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <string_view>

namespace ui::qt {

namespace {

// The printed page: 10 mm margins on every side.
constexpr double kMarginMm = 10;

// The rows that fit a page under the header row (and the title), at least one: the printing
// always ends, however small the page.
int rowsOnPage(const PagePainter& out, const QRect& page, int titleHeight) {
    const int room = page.height() - out.footer() - titleHeight - out.rowHeight();
    return std::max(1, room / out.rowHeight());
}

// One page: the title when it has one, the band's header row, rows first to last and the page
// number.
void paintPage(PagePainter& out, const Control& grid, const std::vector<std::size_t>& band,
               int first, int last, int number, bool withTitle) {
    const int top = withTitle ? out.title(grid.window().title()) : 0;
    out.row(
        top, band, [&](int col) { return std::string_view(grid.header(col + 1)); }, true);
    int y = top + out.rowHeight();
    for (int row = first; row <= last; ++row, y += out.rowHeight())
        out.row(
            y, band, [&](int col) { return grid.cellView(row, col + 1); }, false);
    out.edges(band, top, y);
    out.pageNumber(number);
}

void setUpPage(QPagedPaintDevice& device, bool landscape) {
    device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Margins that printers keep: many cannot print nearer to the edge than a few millimetres.
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                          QPageLayout::Millimeter);
}

}  // namespace

int paintGridPages(const Control& grid, const PrintColumns& cols, QPainter& p, QPaintDevice& device,
                   const QRect& page, const std::function<bool()>& newPage) {
    const PrintFit fit = fitColumns(cols, page.width() * 72.0 / device.logicalDpiX());
    PagePainter out(p, device, page, cols, fit);
    const bool titled = !grid.window().title().empty();
    const int titleHeight = titled ? out.rowHeight() * 2 : 0;
    const int rows = grid.rowCount();
    int pages = 0;
    int row = 1;
    do {
        // The rows of this page go on every band's page, as the first band's page holds them.
        const int count = rowsOnPage(out, page, pages == 0 ? titleHeight : 0);
        const int last = std::min(rows, row + count - 1);
        for (const std::vector<std::size_t>& band : fit.bands) {
            if (pages > 0 && !newPage()) return pages;
            ++pages;
            paintPage(out, grid, band, row, last, pages, titled && pages == 1);
        }
        row = last + 1;
    } while (row <= rows);
    return pages;
}

int printGridOn(const Control& grid, const PrintChoices& choices, QPagedPaintDevice& device) {
    PrintChoices c = fitted(grid, choices);
    PrintColumns cols = printColumns(grid, c.columns);
    setUpPage(device, c.landscape);
    QPainter p;
    if (cols.columns.empty() || !p.begin(&device)) return 0;
    QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    page.moveTo(0, 0);
    const int pages = paintGridPages(grid, cols, p, device, page, [&] { return device.newPage(); });
    return p.end() ? pages : 0;
}

QImage firstPrintPage(const Control& grid, const PrintChoices& choices, int dpi) {
    const PrintChoices c = fitted(grid, choices);
    const PrintColumns cols = printColumns(grid, c.columns);
    QPageLayout layout(
        QPageSize(QPageSize::A4), c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    QRect page = layout.paintRectPixels(dpi);
    page.moveTo(0, 0);
    QImage image(page.size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    if (cols.columns.empty()) return image;
    QPainter p(&image);
    paintGridPages(grid, cols, p, image, page, [] { return false; });
    return image;
}

}  // namespace ui::qt
