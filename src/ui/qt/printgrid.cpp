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

#include "gridtoolbar/replacefile.h"
#include "ui/qt/printlayout.h"
#include "ui/window.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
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

// The printed page: 10 mm margins on every side.
constexpr double kMarginMm = 10;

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

// Every column with a width above 0.
std::vector<bool> visibleColumns(const Control& grid) {
    std::vector<bool> columns;
    for (std::size_t i = 0; i < grid.headers.size(); ++i)
        columns.push_back(i >= grid.widths.size() || grid.widths[i] > 0);
    return columns;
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
    c.columns = visibleColumns(grid);
    // A list too wide for an upright page at the normal type is printed on a turned one.
    c.landscape = printColumns(grid, c.columns).totalPt() > a4PrintWidthPt(false);
    return c;
}

PrintChoices fitted(const Control& grid, PrintChoices choices) {
    if (choices.columns.size() != grid.headers.size())
        choices.columns = visibleColumns(grid);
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

namespace {

// A text shaped for the page: its glyphs, by font, from its origin, and its size.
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

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};
using ShapedTexts = std::unordered_map<std::string, Shaped, TextHash, std::equal_to<>>;

// The characters of amounts, numbers, accounts and dates, which have no kerning and no
// shaping: such a text is put together from the glyphs of its characters.
constexpr std::string_view kPlainCharacters = "0123456789 .,-/:";

// Paints the parts of the printed pages at the fitted type: the title, a row of a band of
// columns, the column edges and the page number. Each text of a column is shaped once (dates,
// codes and names repeat down a list), and a row's glyphs go to the page as one text item for
// each font: the PDF engine writes every item with a graphics state of its own, which for a
// cell is more than its glyphs.
class PagePainter {
public:
    PagePainter(QPainter& painter, QPaintDevice& device, const QRect& page,
                const PrintColumns& columns, const PrintFit& fit)
        : p_(painter), device_(device), page_(page), columns_(columns),
          shaped_(columns.columns.size() * 2) {
        const double scale = fit.typePt / kPrintTypePt;
        toDevice_ = device.logicalDpiX() / 72.0;
        font_ = QFont("DejaVu Sans");
        font_.setPointSizeF(fit.typePt);
        bold_ = font_;
        bold_.setBold(true);
        rowHeight_ = QFontMetrics(font_, &device).height() * 3 / 2;
        pad_ = kPrintPadPt * scale * toDevice_;
        cap_ = kPrintCapPt * scale * toDevice_;
        for (double w : columns.widthPt) width_.push_back(w * scale * toDevice_);
        preparePlainGlyphs();
    }

    int rowHeight() const { return rowHeight_; }
    int footer() const { return rowHeight_ * 2; }

    // The title at the top of the page; gives its height.
    int title(const std::string& text) {
        QFont title = bold_;
        title.setPointSizeF(kPrintTitlePt);
        p_.setFont(title);
        p_.drawText(QRect(0, 0, page_.width(), rowHeight_ * 2), Qt::AlignLeft | Qt::AlignVCenter,
                    QString::fromStdString(text));
        return rowHeight_ * 2;
    }

    // One row of the band's columns with its top at `top`; the header row on grey.
    void row(int top, const std::vector<std::size_t>& band,
             const std::function<std::string_view(int)>& text, bool header) {
        const int right = static_cast<int>(bandWidth(band));
        if (header) p_.fillRect(QRect(0, top, right, rowHeight_), QColor(225, 225, 225));
        double left = 0;
        for (std::size_t k : band) {
            const std::string_view shown = printedText(text(columns_.columns[k]));
            if (!shown.empty())
                cell(k, left, top, shown,
                     header ? Justify::Center : columns_.justify[k], header);
            left += width_[k];
        }
        // The runs stay for the next row, emptied, so that their lists keep their room.
        for (Piece& run : rowRuns_) {
            if (run.glyphs.isEmpty()) continue;
            drawRun(QPointF(), run);
            run.glyphs.clear();
            run.positions.clear();
        }
        p_.drawLine(0, top + rowHeight_, right, top + rowHeight_);
    }

    // The band's column edges from the top of its header to its last row.
    void edges(const std::vector<std::size_t>& band, int top, int bottom) {
        double x = 0;
        p_.drawLine(0, top, static_cast<int>(bandWidth(band)), top);
        p_.drawLine(0, top, 0, bottom);
        for (std::size_t k : band) {
            x += width_[k];
            p_.drawLine(static_cast<int>(x), top, static_cast<int>(x), bottom);
        }
    }

    void pageNumber(int number) {
        p_.setFont(font_);
        p_.drawText(QRect(0, page_.height() - footer(), page_.width(), footer()), Qt::AlignCenter,
                    QString::number(number));
    }

private:
    double bandWidth(const std::vector<std::size_t>& band) const {
        double w = 0;
        for (std::size_t k : band) w += width_[k];
        return std::min<double>(w, page_.width() - 1);
    }

    void cell(std::size_t k, double left, int top, std::string_view text, Justify j, bool header) {
        if (!header && isPlain(text)) {
            plainCell(k, left, top, text, j);
            return;
        }
        const Shaped& shaped = shapedFor(k, text, header);
        const QPointF origin = cellOrigin(k, left, top, shaped.width, shaped.height, j);
        for (const Piece& piece : shaped.pieces) {
            if (piece.flags) {  // right to left or marked: drawn as it was shaped
                drawRun(origin, piece);
                continue;
            }
            Piece& to = rowRun(piece.font);
            to.glyphs.append(piece.glyphs);
            for (const QPointF& at : piece.positions) to.positions.append(at + origin);
        }
    }

    QPointF cellOrigin(std::size_t k, double left, int top, qreal width, qreal height,
                       Justify j) const {
        const qreal room = width_[k] - 2 * pad_;
        const qreal dx = j == Justify::Right    ? room - width
                         : j == Justify::Center ? (room - width) / 2
                                                : 0;
        return QPointF(left + pad_ + std::max<qreal>(0, dx), top + (rowHeight_ - height) / 2);
    }

    // The row's run of the font's glyphs, made when the row has none yet.
    Piece& rowRun(const QRawFont& font) {
        auto to = std::find_if(rowRuns_.begin(), rowRuns_.end(),
                               [&](const Piece& r) { return r.font == font; });
        if (to == rowRuns_.end()) to = rowRuns_.insert(rowRuns_.end(), {font, {}, {}, {}});
        return *to;
    }

    bool isPlain(std::string_view text) const {
        return !plain_.pieces.empty() &&
               text.find_first_not_of(kPlainCharacters) == std::string_view::npos;
    }

    // A text of digits and their signs (amounts, dates, numbers: mostly each one of its own)
    // goes straight into the row's run, one glyph a character, without a shaping to keep.
    void plainCell(std::size_t k, double left, int top, std::string_view text, Justify j) {
        qreal width = 0;
        for (char c : text) width += plainAdvance_[static_cast<unsigned char>(c)];
        const QPointF origin = cellOrigin(k, left, top, width, plain_.height, j);
        const Piece& all = plain_.pieces.front();
        Piece& to = rowRun(all.font);
        qreal x = origin.x();
        for (char c : text) {
            const auto i = static_cast<qsizetype>(kPlainCharacters.find(c));
            to.glyphs.append(all.glyphs[i]);
            to.positions.append(QPointF(x, origin.y() + all.positions[i].y()));
            x += plainAdvance_[static_cast<unsigned char>(c)];
        }
    }

    void drawRun(const QPointF& origin, const Piece& piece) {
        QGlyphRun run;
        run.setRawFont(piece.font);
        run.setGlyphIndexes(piece.glyphs);
        run.setPositions(piece.positions);
        run.setFlags(piece.flags);
        p_.drawGlyphRun(origin, run);
    }

    const Shaped& shapedFor(std::size_t k, std::string_view text, bool header) {
        constexpr std::size_t kCacheLimit = 20000;  // texts kept per column before it starts again
        ShapedTexts& texts = shaped_[k * 2 + (header ? 1 : 0)];
        if (const auto it = texts.find(text); it != texts.end()) return it->second;
        if (texts.size() >= kCacheLimit) texts.clear();
        return texts.emplace(std::string(text), shape(text, header)).first->second;
    }

    // The text as printed: whole, or, where it is wider than the cap, cut there with "…".
    Shaped shape(std::string_view text, bool header) {
        const QFont& f = header ? bold_ : font_;
        const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        Shaped shaped = layOut(whole, f);
        if (shaped.width <= cap_) return shaped;
        return layOut(QFontMetricsF(f, &device_).elidedText(whole, Qt::ElideRight, cap_), f);
    }

    Shaped layOut(const QString& shown, const QFont& f) {
        Shaped out;
        QTextLayout layout(shown, f, &device_);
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
        for (const QGlyphRun& run : layout.glyphRuns())
            out.pieces.push_back({run.rawFont(), run.glyphIndexes(), run.positions(), run.flags()});
        return out;
    }

    // The glyph of each plain character as the shaping of them all gives it.
    void preparePlainGlyphs() {
        plain_ = layOut(QString::fromLatin1(kPlainCharacters.data(),
                                            static_cast<qsizetype>(kPlainCharacters.size())),
                        font_);
        if (plain_.pieces.size() != 1 ||
            plain_.pieces.front().glyphs.size() != static_cast<qsizetype>(kPlainCharacters.size()))
            plain_.pieces.clear();  // shaped otherwise than one glyph a character: no short cut
        if (plain_.pieces.empty()) return;
        const Piece& all = plain_.pieces.front();
        for (qsizetype i = 0; i < all.positions.size(); ++i)
            plainAdvance_[static_cast<unsigned char>(kPlainCharacters[i])] =
                (i + 1 < all.positions.size() ? all.positions[i + 1].x() : plain_.width) -
                all.positions[i].x();
    }

    QPainter& p_;
    QPaintDevice& device_;
    QRect page_;
    const PrintColumns& columns_;
    std::vector<ShapedTexts> shaped_;  // per column: its cells', then its header's
    QFont font_, bold_;
    double toDevice_ = 1, pad_ = 0, cap_ = 0;
    int rowHeight_ = 0;
    std::vector<double> width_;  // of each column, on the device
    Shaped plain_;
    qreal plainAdvance_[256] = {};  // of each plain character
    std::vector<Piece> rowRuns_;
};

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
    out.row(top, band, [&](int col) { return std::string_view(grid.header(col + 1)); }, true);
    int y = top + out.rowHeight();
    for (int row = first; row <= last; ++row, y += out.rowHeight())
        out.row(y, band, [&](int col) { return grid.cellView(row, col + 1); }, false);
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

bool printGridToPdf(const Control& grid, const PrintChoices& choices, const std::string& pdfFile) {
    if (pdfFile.empty()) return false;
    // Written beside the file and put in place only when whole; a link stays a link.
    gridtoolbar::ReplacementFile file(pdfFile);
    if (!file.created()) return false;
    const int fd = file.takeDescriptor();
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    int pages = 0;
    {
        QPdfWriter writer(&out);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setCreator("Vimarel");
        writer.setTitle(qs(grid.window().title()));
        pages = printGridOn(grid, choices, writer);
    }
    // Every write checked: a write that failed (a full disk) leaves the error on the file.
    bool ok = pages > 0 && out.flush() && out.error() == QFileDevice::NoError;
    ok = ok && out.size() == out.pos() && ::fsync(out.handle()) == 0;
    out.close();
    ok = ok && out.error() == QFileDevice::NoError;
    return ok && file.commit();
}

}  // namespace ui::qt
