// The .xlsx writer of the grid export, on libxlsxwriter.
#include "gridtoolbar/xlsexport.h"

#include "common/replacefile.h"
#include "gridtoolbar/gridtext.h"
#include "gridtoolbar/xlsxcheck.h"

#include <unicode/utf8.h>
#include <xlsxwriter.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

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

// The temporary file in which the library keeps the sheet's rows in constant-memory mode: the
// library closes it when the workbook is written, but leaves it open when writing fails, and
// a removed file that stays open holds its space on the disk (all that was free, on a full
// one) until the program ends. This closes it when the library has not.
//
// A second descriptor on the file, held from the start, keeps its identity: while it is held,
// no other file can have the same device and inode, so a descriptor of the library's that
// still shows them is the library's own file, still open.
class SheetFileRelease {
public:
    explicit SheetFileRelease(FILE* file) : file_(file) {
        if (file_ == nullptr) return;
        fd_ = ::fileno(file_);
        held_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        if (held_ < 0 || ::fstat(held_, &identity_) != 0) file_ = nullptr;
    }
    ~SheetFileRelease() {
        struct stat now {};
        if (file_ != nullptr && ::fstat(fd_, &now) == 0 && now.st_dev == identity_.st_dev &&
            now.st_ino == identity_.st_ino)
            std::fclose(file_);
        if (held_ >= 0) ::close(held_);
    }
    SheetFileRelease(const SheetFileRelease&) = delete;
    SheetFileRelease& operator=(const SheetFileRelease&) = delete;

private:
    FILE* file_;
    int fd_ = -1;
    int held_ = -1;
    struct stat identity_ {};
};

SpreadsheetOutcome failure(std::string why) { return {false, std::move(why)}; }

SpreadsheetOutcome failure(lxw_error error) {
    return failure(std::string("The spreadsheet can't be written: ") + lxw_strerror(error));
}

// The text as it goes into the file, NUL-terminated in out: an "_" that begins what a
// spreadsheet program would read as an escape "_xHHHH_" is itself written escaped ("_x005F_"),
// so the text reads back as it stands. libxlsxwriter escapes the control characters itself.
const char* escapedText(std::string_view text, std::string& out) {
    out.clear();
    std::size_t from = 0;
    for (std::size_t at = text.find("_x"); at != std::string_view::npos;
         at = text.find("_x", at + 1)) {
        if (at + 7 > text.size() || text[at + 6] != '_') continue;
        bool hex = true;
        for (std::size_t i = at + 2; i < at + 6; ++i)
            hex = hex && std::isxdigit(static_cast<unsigned char>(text[i]));
        if (!hex) continue;
        out.append(text.substr(from, at - from)).append("_x005F");
        from = at;
    }
    out.append(text.substr(from));
    return out.c_str();
}

// The folder for temporary files, as the C++ library finds it, without its test for a folder:
// a missing one fails where the file is made, as an unwritable one does.
std::string temporaryFolder() {
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
    return "/tmp";
}

// The refusal of a text that no workbook can hold, if there is one; counts the columns of the
// reading as it goes.
std::optional<SpreadsheetOutcome> refusedText(const std::string& title, const Reading& reading,
                                              std::size_t& columns) {
    if (!spreadsheetCanHold(title))
        return failure("The spreadsheet can't be written: the title is not valid text.");
    for (std::size_t r = 0; r < reading.size(); ++r) {
        const std::size_t n = reading.cellCount(r);
        columns = std::max(columns, n);
        for (std::size_t c = 0; c < n; ++c) {
            if (spreadsheetCanHold(reading.cell(r, c))) continue;
            if (r == 0)
                return failure("The spreadsheet can't be written: a header is not valid text.");
            SpreadsheetOutcome refused =
                failure("The spreadsheet can't be written: row " + std::to_string(r) +
                        " holds text that is not valid.");
            refused.unwritableRow = r;
            return refused;
        }
    }
    return std::nullopt;
}

}  // namespace

bool spreadsheetCanHold(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c <= 0 || c == 0xFFFE || c == 0xFFFF) return false;
    }
    return true;
}

TemporaryWorkbook newTemporaryWorkbook() {
    TemporaryWorkbook book;
    std::string folder = temporaryFolder();
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    book.path = folder + "/Vimarel-XXXXXX.xlsx";
    std::string name = book.path;
    const int fd = ::mkostemps(name.data(), 5, O_CLOEXEC);
    if (fd < 0) {
        book.error = std::strerror(errno);
        return book;
    }
    ::close(fd);
    book.created = true;
    book.path = std::move(name);
    return book;
}

double spreadsheetColumnWidth(std::size_t characters) {
    if (characters == 0) return LXW_DEF_COL_WIDTH;
    // The unit of a column width is a digit of the default 11-point font; the sheet's
    // 12-point Arial is about a third wider.
    return std::min(kMaxWidth, static_cast<double>(characters) * 1.3 + 1);
}

SpreadsheetOutcome writeSpreadsheet(const std::string& path, const std::string& title,
                                    const Reading& reading) {
    // A text that the workbook cannot hold gives a file that no program reads: refused before
    // anything is written.
    std::size_t columns = 1;
    if (std::optional<SpreadsheetOutcome> refused = refusedText(title, reading, columns))
        return *refused;
    const std::size_t sheetRows = reading.size() + 2;
    if (sheetRows > LXW_ROW_MAX) return failure(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    if (columns > LXW_COL_MAX) return failure(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);

    common::ReplacementFile file(path);
    if (!file.created()) return failure(LXW_ERROR_CREATING_XLSX_FILE);
    // libxlsxwriter opens the file by its name itself.
    ::close(file.takeDescriptor());

    // The library's temporary files go beside the file just made, a folder known to take files.
    std::string folder = std::filesystem::path(file.writtenPath()).parent_path().string();
    if (folder.empty()) folder = ".";
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.data();
    // Made before the workbook, so ended after it: the library has let go of the sheet's file.
    std::optional<SheetFileRelease> sheetFile;
    std::unique_ptr<lxw_workbook, WorkbookFree> workbook(
        workbook_new_opt(file.writtenPath().c_str(), &options));
    if (!workbook) return failure(LXW_ERROR_MEMORY_MALLOC_FAILED);
    // In constant-memory mode the sheet opens its temporary file here: nothing without it.
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), nullptr);
    if (sheet == nullptr) return failure(LXW_ERROR_CREATING_TMPFILE);
    sheetFile.emplace(sheet->optimize_tmpfile);
    lxw_format* text = textFormat(workbook.get(), false);
    lxw_format* bold = textFormat(workbook.get(), true);

    // Column widths from the longest text of each column, counted in characters.
    std::vector<std::size_t> longest(columns, 0);
    longest[0] = characterCount(title);
    for (std::size_t r = 0; r < reading.size(); ++r) {
        const std::size_t n = reading.cellCount(r);
        for (std::size_t c = 0; c < n; ++c)
            longest[c] = std::max(longest[c], characterCount(reading.cell(r, c)));
    }

    // Every column of the grid carries the text format and the font, so that also cells typed
    // later into them are text in Arial 12.
    for (std::size_t c = 0; c < columns; ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        if (const lxw_error error = worksheet_set_column(sheet, column, column,
                                                         spreadsheetColumnWidth(longest[c]), text))
            return failure(error);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    worksheet_set_selection(sheet, 0, 0, 0, 0);

    // Rows go out in order, as constant-memory mode writes them.
    std::string buffer;
    if (const lxw_error error =
            worksheet_write_string(sheet, 0, 0, escapedText(title, buffer), bold))
        return failure(error);
    worksheet_set_row(sheet, 2, LXW_DEF_ROW_HEIGHT, bold);
    for (std::size_t r = 0; r < reading.size(); ++r) {
        const auto sheetRow = static_cast<lxw_row_t>(r + 2);
        lxw_format* format = r == 0 ? bold : text;
        const std::size_t n = reading.cellCount(r);
        for (std::size_t c = 0; c < n; ++c) {
            if (const lxw_error error =
                    worksheet_write_string(sheet, sheetRow, static_cast<lxw_col_t>(c),
                                           escapedText(reading.cell(r, c), buffer), format))
                return failure(error);
        }
    }

    // workbook_close writes the file and frees the workbook, also when writing fails.
    if (const lxw_error error = workbook_close(workbook.release())) return failure(error);
    if (const auto mismatch = workbookMismatch(file.writtenPath(), title, reading))
        return failure("The spreadsheet can't be written (the disk may be full): " + *mismatch);
    if (!file.commit()) return failure(LXW_ERROR_CREATING_XLSX_FILE);
    return {true, {}};
}

}  // namespace gridtoolbar
