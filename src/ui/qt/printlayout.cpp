// Measuring and fitting the printed columns: see printlayout.h.
//
// A column's width is measured from every one of its texts, which for a long list are
// millions: each text is measured as the sum of its characters' advances in the font's own
// (unhinted) metrics, every character's advance looked up once. That leaves out kerning, which
// is small against the padding of a cell.
#include "ui/qt/printlayout.h"

#include "common/text.h"

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace ui::qt {

namespace {

// The advances of a font at the normal type, in points.
class TextMeter {
public:
    explicit TextMeter(bool bold) {
        QFont font("DejaVu Sans");
        font.setBold(bold);
        raw_ = QRawFont::fromFont(font);
        raw_.setPixelSize(kPrintTypePt);
        fallback_ = lookUp(U'0');
        if (fallback_ <= 0) fallback_ = kPrintTypePt * 0.6;
        std::fill(std::begin(common_), std::end(common_), -1.0);
    }

    double width(std::string_view utf8) {
        double sum = 0;
        std::size_t i = 0;
        while (i < utf8.size()) sum += advance(next(utf8, i));
        return sum;
    }

private:
    // The code point of the character at i (common::characterLength), moving i past it; a byte
    // that begins no UTF-8 sequence counts as one U+FFFD.
    static char32_t next(std::string_view s, std::size_t& i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            return b;
        }
        const std::size_t length = common::characterLength(s, i++);
        if (length == 1) return U'\uFFFD';
        char32_t c = b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
        return c;
    }

    double advance(char32_t c) {
        if (c < std::size(common_)) {
            double& a = common_[c];
            if (a < 0) a = lookUp(c);
            return a;
        }
        auto it = other_.find(c);
        if (it == other_.end()) it = other_.emplace(c, lookUp(c)).first;
        return it->second;
    }

    double lookUp(char32_t c) const {
        const QList<quint32> glyphs = raw_.glyphIndexesForString(QString::fromUcs4(&c, 1));
        if (glyphs.isEmpty() || glyphs.front() == 0) return fallback_;  // not in the font
        const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
        return advances.isEmpty() ? fallback_ : advances.front().x();
    }

    QRawFont raw_;
    double fallback_ = 0;
    double common_[0x530];  // Latin, Greek and Cyrillic
    std::unordered_map<char32_t, double> other_;
};

double columnWidthPt(const Control& grid, int col, TextMeter& plain, TextMeter& bold) {
    double widest = bold.width(printedText(grid.header(col + 1)));
    std::string_view last;  // a text repeated down the column is measured once
    const int rows = grid.rowCount();
    for (int row = 1; row <= rows; ++row) {
        const std::string_view text = printedText(grid.cellView(row, col + 1));
        if (text.empty() || (text.size() == last.size() && text == last)) continue;
        last = text;
        widest = std::max(widest, plain.width(text));
        if (widest >= kPrintCapPt) break;
    }
    // A little room for the kerning and hinting the measure leaves out.
    return std::min(widest * 1.02 + 0.5, kPrintCapPt) + 2 * kPrintPadPt;
}

}  // namespace

std::string_view printedText(std::string_view cell) {
    const std::size_t first = cell.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

double PrintColumns::totalPt() const { return std::accumulate(widthPt.begin(), widthPt.end(), 0.0); }

PrintColumns printColumns(const Control& grid, const std::vector<bool>& chosen) {
    PrintColumns out;
    TextMeter plain(false), bold(true);
    for (std::size_t i = 0; i < grid.headers.size(); ++i) {
        if (i >= chosen.size() || !chosen[i]) continue;
        const int col = static_cast<int>(i);
        out.columns.push_back(col);
        out.widthPt.push_back(columnWidthPt(grid, col, plain, bold));
        out.justify.push_back(i < grid.justify.size() ? grid.justify[i] : Justify::Left);
    }
    return out;
}

PrintFit fitColumns(const PrintColumns& columns, double pagePt) {
    PrintFit fit;
    const double total = columns.totalPt();
    if (total > pagePt)
        fit.typePt = std::max(kPrintMinTypePt, kPrintTypePt * pagePt / total);
    const double scale = fit.typePt / kPrintTypePt;
    // Bands of the columns that fit side by side; each one after the first begins with the
    // first column again, and takes at least one column of its own.
    std::vector<std::size_t> band;
    double used = 0;
    for (std::size_t k = 0; k < columns.columns.size(); ++k) {
        const double w = columns.widthPt[k] * scale;
        const bool ownColumns = fit.bands.empty() ? !band.empty() : band.size() > 1;
        if (ownColumns && used + w > pagePt * (1 + 1e-9)) {
            fit.bands.push_back(band);
            band = {0};
            used = columns.widthPt[0] * scale;
        }
        band.push_back(k);
        used += w;
    }
    if (!band.empty()) fit.bands.push_back(band);
    return fit;
}

double a4PrintWidthPt(bool landscape) {
    const QPageLayout layout(QPageSize(QPageSize::A4),
                             landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    return layout.paintRect(QPageLayout::Point).width();
}

}  // namespace ui::qt
