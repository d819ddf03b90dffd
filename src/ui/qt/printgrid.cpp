// Printing a grid and keeping the print choices: see printgrid.h and qtui.h.
//
// The settings file is a small text file of sections, one per window and grid:
//   [frmIsplakjaci/grdIsplakjaci]
//   target=pdf                      (or printer)
//   orientation=landscape           (or portrait)
//   pdf=/home/user/isplakjaci.pdf
//   columns=0,1,1,1                 (one flag per grid column)
// A file that does not read as this format is ignored as a whole (and replaced on the next
// save); it is written to a temporary file first and then put in place.
#include "ui/qt/printgrid.h"

#include "ui/window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QSaveFile>
#include <QTextLayout>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>

namespace ui::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

using Section = std::map<QString, QString>;
using Sections = std::map<QString, Section>;

constexpr qint64 kMaxFileSize = 1 << 20;

// The printed page: 10 mm margins on every side, rows in 10-point type, the title in 14 points.
constexpr double kMarginMm = 10;
constexpr double kTypePt = 10;
constexpr double kTitlePt = 14;

// Reads the settings file; false when it is missing, unreadable or damaged.
bool readSections(const QString& path, Sections& out) {
    QFile f(path);
    if (!f.exists() || f.size() > kMaxFileSize || !f.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = f.readAll();
    if (bytes.contains('\0')) return false;
    QString text = QString::fromUtf8(bytes);
    QString current;
    for (QString line : text.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']') || line.size() < 3) return false;
            current = line.mid(1, line.size() - 2);
            out[current];
            continue;
        }
        int eq = line.indexOf('=');
        if (current.isEmpty() || eq <= 0) return false;
        out[current][line.left(eq)] = line.mid(eq + 1);
    }
    return true;
}

QString columnsText(const std::vector<bool>& columns) {
    QStringList parts;
    for (bool on : columns) parts << (on ? "1" : "0");
    return parts.join(',');
}

}  // namespace

std::string printKey(const Control& grid) { return grid.window().name() + "/" + grid.name(); }

PrintChoices defaultPrintChoices(const Control& grid) {
    PrintChoices c;
    for (std::size_t i = 0; i < grid.headers.size(); ++i)
        c.columns.push_back(i >= grid.widths.size() || grid.widths[i] > 0);
    return c;
}

PrintChoices fitted(const Control& grid, PrintChoices choices) {
    if (choices.columns.size() != grid.headers.size())
        choices.columns = defaultPrintChoices(grid).columns;
    return choices;
}

PrintChoices loadPrintChoices(const Control& grid, const std::string& file) {
    PrintChoices defaults = defaultPrintChoices(grid);
    Sections sections;
    if (!readSections(qs(file), sections)) return defaults;
    auto it = sections.find(qs(printKey(grid)));
    if (it == sections.end()) return defaults;
    const Section& s = it->second;
    PrintChoices c = defaults;
    auto value = [&](const char* key) {
        auto v = s.find(key);
        return v == s.end() ? QString() : v->second;
    };
    QString target = value("target"), orientation = value("orientation");
    if (target != "pdf" && target != "printer") return defaults;
    if (orientation != "portrait" && orientation != "landscape") return defaults;
    c.toPdf = target == "pdf";
    c.landscape = orientation == "landscape";
    c.pdfFile = value("pdf").toStdString();
    QStringList flags = value("columns").split(',', Qt::SkipEmptyParts);
    if (flags.size() == static_cast<int>(grid.headers.size())) {
        c.columns.clear();
        for (const QString& f : flags) {
            if (f != "0" && f != "1") return defaults;
            c.columns.push_back(f == "1");
        }
    }
    return c;
}

bool savePrintChoices(const Control& grid, const PrintChoices& choices, const std::string& file) {
    Sections sections;
    if (!readSections(qs(file), sections)) sections.clear();  // a damaged file is replaced
    Section& s = sections[qs(printKey(grid))];
    s["target"] = choices.toPdf ? "pdf" : "printer";
    s["orientation"] = choices.landscape ? "landscape" : "portrait";
    s["pdf"] = qs(choices.pdfFile).remove('\n').remove('\r');
    s["columns"] = columnsText(fitted(grid, choices).columns);
    QSaveFile out(qs(file));
    if (!out.open(QIODevice::WriteOnly)) return false;
    QTextStream ts(&out);
    ts << "# Vimarel print settings: one section per window and grid\n";
    for (const auto& [key, values] : sections) {
        ts << '[' << key << "]\n";
        for (const auto& [k, v] : values) ts << k << '=' << v << '\n';
    }
    ts.flush();
    return out.commit();
}

PrintColumns printColumns(const Control& grid, const std::vector<bool>& chosen) {
    PrintColumns out;
    double total = 0;
    for (std::size_t i = 0; i < grid.headers.size(); ++i) {
        if (i >= chosen.size() || !chosen[i]) continue;
        int w = i < grid.widths.size() ? grid.widths[i] : 100;
        out.columns.push_back(static_cast<int>(i));
        out.share.push_back(w > 0 ? w : 60);  // a hidden column printed counts as 60 pixels
        total += out.share.back();
    }
    for (double& s : out.share) s /= total;
    return out;
}

int printGridOn(const Control& grid, const PrintChoices& choices, QPrinter& printer) {
    PrintChoices c = fitted(grid, choices);
    PrintColumns cols = printColumns(grid, c.columns);
    printer.setPageOrientation(c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Margins that printers keep: many cannot print nearer to the edge than a few millimetres.
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                           QPageLayout::Millimeter);
    QPainter p;
    if (cols.columns.empty() || !p.begin(&printer)) return 0;
    QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    page.moveTo(0, 0);
    const int pages = paintGridPages(grid, cols, p, printer, page, [&] {
        printer.newPage();
        return true;
    });
    p.end();
    return pages;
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

int paintGridPages(const Control& grid, const PrintColumns& cols, QPainter& p, QPaintDevice& device,
                   const QRect& page, const std::function<bool()>& newPage) {
    QFont font("DejaVu Sans");
    font.setPointSizeF(kTypePt);
    QFont bold = font;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(kTitlePt);
    p.setFont(font);
    const int rowHeight = QFontMetrics(font, &device).height() * 3 / 2;
    const int pad = rowHeight / 4;
    const int footer = rowHeight * 2;

    std::vector<int> x{0};  // column edges
    for (double s : cols.share) x.push_back(x.back() + static_cast<int>(s * page.width()));
    x.back() = page.width() - 1;

    // Each font is measured once, each text of a column shaped once (a text already shaped for
    // its column, as dates, codes and names repeat down a list, is drawn from its glyphs), and
    // a cut form with "…" shaped once however many texts are cut to it.
    struct Piece {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        QGlyphRun::GlyphRunFlags flags;
    };
    struct Shaped {
        std::vector<Piece> pieces;
        qreal width = 0, height = 0;
    };
    const QFontMetricsF plainMetrics(font, &device), boldMetrics(bold, &device);
    // The shaped text; its glyphs only when it fits in `room` (the glyphs of a text that is
    // cut are not drawn, and taking them costs more than the shaping).
    const auto layOut = [&](const QString& shown, const QFont& f, qreal room) {
        Shaped out;
        QTextLayout layout(shown, f, &device);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            layout.endLayout();
            return out;
        }
        line.setLineWidth(1e9);
        layout.endLayout();
        out.width = line.naturalTextWidth();
        out.height = line.height();
        if (out.width > room) return out;
        for (const QGlyphRun& run : layout.glyphRuns())
            out.pieces.push_back({run.rawFont(), run.glyphIndexes(), run.positions(), run.flags()});
        return out;
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };
    struct Column {
        std::unordered_map<std::string, Shaped, TextHash, std::equal_to<>> texts;
        QHash<QString, Shaped> cut;  // by the cut form
    };
    std::vector<Column> shapedCache(cols.columns.size() * 2);
    constexpr std::size_t kCacheLimit = 20000;  // texts kept per column before it starts again
    const auto shapedFor = [&](std::size_t k, std::string_view text, bool header,
                               qreal room) -> const Shaped& {
        Column& column = shapedCache[k * 2 + (header ? 1 : 0)];
        if (const auto it = column.texts.find(text); it != column.texts.end()) return it->second;
        if (column.texts.size() >= kCacheLimit) column.texts.clear();
        if (column.cut.size() >= static_cast<qsizetype>(kCacheLimit)) column.cut.clear();
        const QFont& f = header ? bold : font;
        const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        Shaped shaped = layOut(whole, f, room);
        if (shaped.width > room) {  // too wide: cut with "…" and shape that
            const QString shown =
                (header ? boldMetrics : plainMetrics).elidedText(whole, Qt::ElideRight, room);
            auto cut = column.cut.find(shown);
            if (cut == column.cut.end()) cut = column.cut.insert(shown, layOut(shown, f, 1e9));
            shaped = *cut;
        }
        return column.texts.emplace(std::string(text), std::move(shaped)).first->second;
    };
    // A row's glyphs go to the page as one text item for each font: the PDF engine writes every
    // item with a graphics state of its own, which for a cell is more than its glyphs.
    struct RowRun {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<RowRun> rowRuns;
    auto cellText = [&](std::size_t k, int top, std::string_view text, Justify j, bool header) {
        const int left = x[k] + pad, room = x[k + 1] - x[k] - 2 * pad;
        if (text.empty() || room <= 0) return;
        const Shaped& shaped = shapedFor(k, text, header, room);
        const qreal dx = j == Justify::Right    ? room - shaped.width
                         : j == Justify::Center ? (room - shaped.width) / 2
                                                : 0;
        const QPointF origin(left + std::max<qreal>(0, dx), top + (rowHeight - shaped.height) / 2);
        for (const Piece& piece : shaped.pieces) {
            if (piece.flags) {  // right to left or marked: drawn as it was shaped
                QGlyphRun run;
                run.setRawFont(piece.font);
                run.setGlyphIndexes(piece.glyphs);
                run.setPositions(piece.positions);
                run.setFlags(piece.flags);
                p.drawGlyphRun(origin, run);
                continue;
            }
            auto to = std::find_if(rowRuns.begin(), rowRuns.end(),
                                   [&](const RowRun& r) { return r.font == piece.font; });
            if (to == rowRuns.end()) to = rowRuns.insert(rowRuns.end(), {piece.font, {}, {}});
            to->glyphs.append(piece.glyphs);
            for (const QPointF& at : piece.positions) to->positions.append(at + origin);
        }
    };
    auto justifyOf = [&](int col) {
        auto i = static_cast<std::size_t>(col);
        return i < grid.justify.size() ? grid.justify[i] : Justify::Left;
    };
    auto drawRow = [&](int top, const std::function<std::string_view(int)>& text, bool header) {
        if (header) p.fillRect(QRect(0, top, page.width() - 1, rowHeight), QColor(225, 225, 225));
        for (std::size_t k = 0; k < cols.columns.size(); ++k)
            cellText(k, top, text(cols.columns[k]),
                     header ? Justify::Center : justifyOf(cols.columns[k]), header);
        for (const RowRun& r : rowRuns) {
            QGlyphRun run;
            run.setRawFont(r.font);
            run.setGlyphIndexes(r.glyphs);
            run.setPositions(r.positions);
            p.drawGlyphRun(QPointF(), run);
        }
        rowRuns.clear();
        p.drawLine(0, top + rowHeight, page.width() - 1, top + rowHeight);
    };
    // The column edges of a page, drawn once from the top of its header to its last row.
    auto drawEdges = [&](int top, int bottom) {
        for (int edge : x) p.drawLine(edge, top, edge, bottom);
    };

    int pages = 0;
    int row = 1;
    const int rows = grid.rowCount();
    do {
        if (pages > 0 && !newPage()) break;
        ++pages;
        int y = 0;
        if (pages == 1 && !grid.window().title().empty()) {
            p.setFont(title);
            p.drawText(QRect(0, 0, page.width(), rowHeight * 2), Qt::AlignLeft | Qt::AlignVCenter,
                       qs(grid.window().title()));
            y += rowHeight * 2;
        }
        p.drawLine(0, y, page.width() - 1, y);
        const int tableTop = y;
        drawRow(
            y, [&](int col) { return std::string_view(grid.header(col + 1)); }, true);
        y += rowHeight;
        // At least one row a page, however small the page: the printing always ends.
        for (int onPage = 0;
             row <= rows && (onPage == 0 || y + rowHeight <= page.height() - footer);
             ++row, ++onPage, y += rowHeight)
            drawRow(
                y, [&](int col) { return grid.cellView(row, col + 1); }, false);
        drawEdges(tableTop, y);
        p.setFont(font);
        p.drawText(QRect(0, page.height() - footer, page.width(), footer), Qt::AlignCenter,
                   QString::number(pages));
    } while (row <= rows);
    return pages;
}

bool printGridToPdf(const Control& grid, const PrintChoices& choices, const std::string& pdfFile) {
    QFileInfo target(qs(pdfFile));
    if (pdfFile.empty() || !target.dir().exists()) return false;
    QString part = target.absoluteFilePath() + ".part";
    QFile::remove(part);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(part);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setCreator("Vimarel");
        printer.setDocName(qs(grid.window().title()));
        printGridOn(grid, choices, printer);
    }
    QFileInfo written(part);
    if (!written.exists() || written.size() == 0) {
        QFile::remove(part);
        return false;
    }
    if (target.exists() && !QFile::remove(target.absoluteFilePath())) {
        QFile::remove(part);
        return false;
    }
    return QFile::rename(part, target.absoluteFilePath());
}

}  // namespace ui::qt
