// The layout of a printed grid: each chosen column as wide as its widest printed text (the
// header and the cells, trimmed of the blanks that align them on screen, a long text cut at a
// cap), the type shrunk to fit the page's width down to a readable minimum, and, where the
// columns still do not fit, bands of columns that continue on the following pages with the
// row's first column repeated.
#pragma once

#include "ui/control.h"

#include <string_view>
#include <vector>

namespace ui::qt {

// The normal type of the rows (the header row is bold in it), the smallest it shrinks to, and
// the title's type.
inline constexpr double kPrintTypePt = 10;
inline constexpr double kPrintMinTypePt = 7;
inline constexpr double kPrintTitlePt = 14;
// The widest a printed text gets at the normal type; a longer one ends in "…" there.
inline constexpr double kPrintCapPt = 240;
// The blank on each side of a cell's text, at the normal type.
inline constexpr double kPrintPadPt = 3;

// A cell's text as printed: without the leading and trailing blanks of its screen form.
std::string_view printedText(std::string_view cell);

// The printed form of a grid: the chosen columns in the grid's column order, each with its
// width at the normal type in points (its widest text, at most the cap, and its padding).
struct PrintColumns {
    std::vector<int> columns;      // 0-based grid columns
    std::vector<double> widthPt;   // at kPrintTypePt
    std::vector<Justify> justify;  // the grid's alignment of the column
    double totalPt() const;
};
PrintColumns printColumns(const Control& grid, const std::vector<bool>& chosen);

// The columns fitted to a page `pagePt` points wide: the type, and the bands of columns (as
// indexes into PrintColumns::columns), each printed on its own page; every band after the
// first starts with the first column.
struct PrintFit {
    double typePt = kPrintTypePt;
    std::vector<std::vector<std::size_t>> bands;
};
PrintFit fitColumns(const PrintColumns& columns, double pagePt);

// The width of A4 between the 10 mm margins, in points, upright or turned.
double a4PrintWidthPt(bool landscape);

}  // namespace ui::qt
