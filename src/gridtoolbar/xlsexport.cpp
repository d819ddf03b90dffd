// The .xlsx writer of the grid export, on libxlsxwriter.
#include "gridtoolbar/xlsexport.h"

#include "gridtoolbar/gridtext.h"
#include "gridtoolbar/replacefile.h"
#include "gridtoolbar/xlsxcheck.h"

#include <xlsxwriter.h>

#include <unistd.h>

#include <algorithm>
#include <memory>

namespace gridtoolbar {
namespace {

constexpr const char* kFont = "Arial";
constexpr double kFontSize = 12;
// Excel's widest column.
constexpr double kMaxWidth = 255;

// Frees a workbook that is abandoned without writing it.
struct WorkbookFree {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

lxw_format* textFormat(lxw_workbook* workbook, bool bold) {
    lxw_format* format = workbook_add_format(workbook);
    format_set_num_format_index(format, 49);  // Excel's built-in text format "@"
    format_set_font_name(format, kFont);
    format_set_font_size(format, kFontSize);
    if (bold) format_set_bold(format);
    return format;
}

SpreadsheetOutcome failure(std::string why) { return {false, std::move(why)}; }

SpreadsheetOutcome failure(lxw_error error) {
    return failure(std::string("The spreadsheet can't be written: ") + lxw_strerror(error));
}

}  // namespace

double spreadsheetColumnWidth(std::size_t characters) {
    if (characters == 0) return LXW_DEF_COL_WIDTH;
    // The unit of a column width is a digit of the default 11-point font; the sheet's
    // 12-point Arial is about a third wider.
    return std::min(kMaxWidth, static_cast<double>(characters) * 1.3 + 1);
}

SpreadsheetOutcome writeSpreadsheet(const std::string& path, const std::string& title,
                                    const Rows& reading) {
    const std::size_t sheetRows = reading.size() + 2;
    if (sheetRows > LXW_ROW_MAX) return failure(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    std::size_t columns = 1;
    for (const Row& row : reading) columns = std::max(columns, row.size());
    if (columns > LXW_COL_MAX) return failure(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);

    ReplacementFile file(path);
    if (!file.created()) return failure(LXW_ERROR_CREATING_XLSX_FILE);
    // libxlsxwriter opens the file by its name itself.
    ::close(file.takeDescriptor());

    std::unique_ptr<lxw_workbook, WorkbookFree> workbook(
        workbook_new(file.temporaryPath().c_str()));
    if (!workbook) return failure(LXW_ERROR_MEMORY_MALLOC_FAILED);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), nullptr);
    if (sheet == nullptr) return failure(LXW_ERROR_MEMORY_MALLOC_FAILED);
    lxw_format* text = textFormat(workbook.get(), false);
    lxw_format* bold = textFormat(workbook.get(), true);

    // Column widths from the longest text of each column, counted in characters.
    std::vector<std::size_t> longest(columns, 0);
    longest[0] = characterCount(title);
    for (const Row& row : reading)
        for (std::size_t c = 0; c < row.size(); ++c)
            longest[c] = std::max(longest[c], characterCount(row[c]));

    // Every column of the grid carries the text format and the font, so that also cells typed
    // later into them are text in Arial 12.
    for (std::size_t c = 0; c < columns; ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        if (const lxw_error error = worksheet_set_column(sheet, column, column,
                                                         spreadsheetColumnWidth(longest[c]), text))
            return failure(error);
    }
    worksheet_set_row(sheet, 2, LXW_DEF_ROW_HEIGHT, bold);

    if (const lxw_error error = worksheet_write_string(sheet, 0, 0, title.c_str(), bold))
        return failure(error);
    for (std::size_t r = 0; r < reading.size(); ++r) {
        const auto sheetRow = static_cast<lxw_row_t>(r + 2);
        lxw_format* format = r == 0 ? bold : text;
        for (std::size_t c = 0; c < reading[r].size(); ++c) {
            if (const lxw_error error = worksheet_write_string(
                    sheet, sheetRow, static_cast<lxw_col_t>(c), reading[r][c].c_str(), format))
                return failure(error);
        }
    }
    worksheet_freeze_panes(sheet, 1, 0);
    worksheet_set_selection(sheet, 0, 0, 0, 0);

    // workbook_close writes the file and frees the workbook, also when writing fails.
    if (const lxw_error error = workbook_close(workbook.release())) return failure(error);
    std::size_t cells = 1;
    for (const Row& row : reading) cells += row.size();
    if (!workbookComplete(file.temporaryPath(), cells))
        return failure("The spreadsheet can't be written: the disk may be full.");
    if (!file.commit()) return failure(LXW_ERROR_CREATING_XLSX_FILE);
    return {true, {}};
}

}  // namespace gridtoolbar
