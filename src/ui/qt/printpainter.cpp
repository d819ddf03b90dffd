// The painter of a printed grid's page parts: see printpainter.h.
#include "ui/qt/printpainter.h"

#include <QColor>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace ui::qt {

namespace {

// The characters of amounts, numbers, accounts and dates, which have no kerning and no
// shaping: such a text is put together from the glyphs of its characters.
constexpr std::string_view kPlainCharacters = "0123456789 .,-/:";

}  // namespace

PagePainter::PagePainter(QPainter& painter, QPaintDevice& device, const QRect& page,
                         const PrintColumns& columns, const PrintFit& fit)
    : p_(painter),
      device_(device),
      page_(page),
      columns_(columns),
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

int PagePainter::title(const std::string& text) {
    QFont title = bold_;
    title.setPointSizeF(kPrintTitlePt);
    p_.setFont(title);
    p_.drawText(QRect(0, 0, page_.width(), rowHeight_ * 2), Qt::AlignLeft | Qt::AlignVCenter,
                QString::fromStdString(text));
    return rowHeight_ * 2;
}

void PagePainter::row(int top, const std::vector<std::size_t>& band,
                      const std::function<std::string_view(int)>& text, bool header) {
    const int right = static_cast<int>(bandWidth(band));
    if (header) p_.fillRect(QRect(0, top, right, rowHeight_), QColor(225, 225, 225));
    double left = 0;
    for (std::size_t k : band) {
        const std::string_view shown = printedText(text(columns_.columns[k]));
        if (!shown.empty())
            cell(k, left, top, shown, header ? Justify::Center : columns_.justify[k], header);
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

void PagePainter::edges(const std::vector<std::size_t>& band, int top, int bottom) {
    double x = 0;
    p_.drawLine(0, top, static_cast<int>(bandWidth(band)), top);
    p_.drawLine(0, top, 0, bottom);
    for (std::size_t k : band) {
        x += width_[k];
        p_.drawLine(static_cast<int>(x), top, static_cast<int>(x), bottom);
    }
}

void PagePainter::pageNumber(int number) {
    p_.setFont(font_);
    p_.drawText(QRect(0, page_.height() - footer(), page_.width(), footer()), Qt::AlignCenter,
                QString::number(number));
}

double PagePainter::bandWidth(const std::vector<std::size_t>& band) const {
    double w = 0;
    for (std::size_t k : band) w += width_[k];
    return std::min<double>(w, page_.width() - 1);
}

void PagePainter::cell(std::size_t k, double left, int top, std::string_view text, Justify j,
                       bool header) {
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

QPointF PagePainter::cellOrigin(std::size_t k, double left, int top, qreal width, qreal height,
                                Justify j) const {
    const qreal room = width_[k] - 2 * pad_;
    const qreal dx = j == Justify::Right    ? room - width
                     : j == Justify::Center ? (room - width) / 2
                                            : 0;
    return QPointF(left + pad_ + std::max<qreal>(0, dx), top + (rowHeight_ - height) / 2);
}

// The row's run of the font's glyphs, made when the row has none yet.
PagePainter::Piece& PagePainter::rowRun(const QRawFont& font) {
    auto to = std::find_if(rowRuns_.begin(), rowRuns_.end(),
                           [&](const Piece& r) { return r.font == font; });
    if (to == rowRuns_.end()) to = rowRuns_.insert(rowRuns_.end(), {font, {}, {}, {}});
    return *to;
}

bool PagePainter::isPlain(std::string_view text) const {
    return !plain_.pieces.empty() &&
           text.find_first_not_of(kPlainCharacters) == std::string_view::npos;
}

// A text of digits and their signs (amounts, dates, numbers: mostly each one of its own)
// goes straight into the row's run, one glyph a character, without a shaping to keep.
void PagePainter::plainCell(std::size_t k, double left, int top, std::string_view text, Justify j) {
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

void PagePainter::drawRun(const QPointF& origin, const Piece& piece) {
    QGlyphRun run;
    run.setRawFont(piece.font);
    run.setGlyphIndexes(piece.glyphs);
    run.setPositions(piece.positions);
    run.setFlags(piece.flags);
    p_.drawGlyphRun(origin, run);
}

const PagePainter::Shaped& PagePainter::shapedFor(std::size_t k, std::string_view text,
                                                  bool header) {
    constexpr std::size_t kCacheLimit = 20000;  // texts kept per column before it starts again
    ShapedTexts& texts = shaped_[k * 2 + (header ? 1 : 0)];
    if (const auto it = texts.find(text); it != texts.end()) return it->second;
    if (texts.size() >= kCacheLimit) texts.clear();
    return texts.emplace(std::string(text), shape(text, header)).first->second;
}

// The text as printed: whole, or, where it is wider than the cap, cut there with "…".
PagePainter::Shaped PagePainter::shape(std::string_view text, bool header) {
    const QFont& f = header ? bold_ : font_;
    const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    Shaped shaped = layOut(whole, f);
    if (shaped.width <= cap_) return shaped;
    return layOut(QFontMetricsF(f, &device_).elidedText(whole, Qt::ElideRight, cap_), f);
}

PagePainter::Shaped PagePainter::layOut(const QString& shown, const QFont& f) {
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
void PagePainter::preparePlainGlyphs() {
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

}  // namespace ui::qt
