// The painter of a printed grid's page parts at the fitted type: the title, a row of a band of
// columns, the column edges and the page number, as glyph runs.
//
// Each text of a column is shaped once and kept (dates, codes and names repeat down a list), a
// text of digits and their signs is put together from the glyphs of its characters without a
// shaping to keep, and a row's glyphs go to the page as one text item for each font: the PDF
// engine writes every item with a graphics state of its own, which for a cell is more than its
// glyphs.
#pragma once

#include "ui/qt/printlayout.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRect>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPainter;
class QPaintDevice;

namespace ui::qt {

class PagePainter {
public:
    // Paints with `painter`, active on `device` (whose resolution the type is measured at), in
    // the page rectangle `page`; the columns' widths scaled to the fit's type.
    PagePainter(QPainter& painter, QPaintDevice& device, const QRect& page,
                const PrintColumns& columns, const PrintFit& fit);

    int rowHeight() const { return rowHeight_; }
    int footer() const { return rowHeight_ * 2; }

    // The title at the top of the page; gives its height.
    int title(const std::string& text);
    // One row of the band's columns with its top at `top`, the text of each grid column (0-based)
    // from `text`; the header row on grey.
    void row(int top, const std::vector<std::size_t>& band,
             const std::function<std::string_view(int)>& text, bool header);
    // The band's column edges from the top of its header to its last row.
    void edges(const std::vector<std::size_t>& band, int top, int bottom);
    void pageNumber(int number);

private:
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

    double bandWidth(const std::vector<std::size_t>& band) const;
    void cell(std::size_t k, double left, int top, std::string_view text, Justify j, bool header);
    QPointF cellOrigin(std::size_t k, double left, int top, qreal width, qreal height,
                       Justify j) const;
    Piece& rowRun(const QRawFont& font);
    bool isPlain(std::string_view text) const;
    void plainCell(std::size_t k, double left, int top, std::string_view text, Justify j);
    void drawRun(const QPointF& origin, const Piece& piece);
    const Shaped& shapedFor(std::size_t k, std::string_view text, bool header);
    Shaped shape(std::string_view text, bool header);
    Shaped layOut(const QString& shown, const QFont& f);
    void preparePlainGlyphs();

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

}  // namespace ui::qt
