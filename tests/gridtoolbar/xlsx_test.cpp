/*
 * These tests drive writeSpreadsheet, workbookMismatch and decodeSpreadsheetEscapes, and check the
 * workbook's XML rather than trusting the writer. Each test writes a workbook into a fresh
 * TempDir. readSheet pulls the sheet, style and shared-string parts out through an `unzip` child
 * process and parses them with regular expressions into cells, styles and column widths. The other
 * tests cover what the writer must never leave behind: a changed or half-written file, stray
 * temporary files, open files, used disk space, or a workbook with text it cannot hold.
 */
#include "gridtoolbar/xlsexport.h"
#include "gridtoolbar/xlsxcheck.h"

#include "filelimit.h"
#include "smallfs.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

// The child gets this process's environment, so `unzip` runs with the same PATH and TMPDIR as the
// test.
extern char** environ;

using namespace gridtoolbar;
namespace fs = std::filesystem;

namespace {

// One member of the workbook's zip, read by `unzip -p` started without a shell.
std::string unzipMember(const std::string& archive, const std::string& member) {
    int fds[2];
    // If no pipe can be made, the result is an empty string, and the parsing below then finds no
    // cells.
    if (::pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdout becomes the pipe's write end. Both original ends are closed there, so
    // only stdout keeps the pipe open.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    // argv needs mutable char pointers, so the arguments are copied. The archive path reaches
    // `unzip` as one argument, and no shell ever parses it.
    std::string a0 = "unzip", a1 = "-p", a2 = archive, a3 = member;
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "unzip", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string out;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    // waitpid runs only for a started child. If spawning failed, status stays 0, which reads as a
    // normal exit with code 0, so only the expectation on spawned reports the failure.
    if (spawned == 0) ::waitpid(pid, &status, 0);
    EXPECT_EQ(spawned, 0) << "unzip could not be started";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << member;
    return out;
}

// &amp; is decoded last so that text stored as "&amp;lt;" comes back as "&lt;" rather than "<".
std::string unescape(std::string text) {
    const std::pair<std::string, std::string> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, entity.size(), plain);
    return text;
}

// The sheet's cells by reference (A1, B4, ...): their texts, inline in the cell or in the
// shared strings.
struct Sheet {
    // The raw XML of the sheet part and the styles part.
    std::string xml, styles;
    // Text per cell reference; a cell with no value or no text is recorded as "<blank>".
    std::map<std::string, std::string> cells;
    // The cell's style index as written in s="..."; it is an empty string when the attribute is
    // absent.
    std::map<std::string, std::string> styleOf;
    // Width per column, keyed by the col element's min index; max is ignored.
    std::map<int, double> widths;
};

Sheet readSheet(const std::string& path) {
    Sheet sheet;
    sheet.xml = unzipMember(path, "xl/worksheets/sheet1.xml");
    sheet.styles = unzipMember(path, "xl/styles.xml");
    // The shared strings part is read only when some cell refers to it; otherwise asking `unzip`
    // for a missing member would fail an expectation.
    const bool sharedStrings = sheet.xml.find(" t=\"s\"") != std::string::npos;
    const std::string shared = sharedStrings ? unzipMember(path, "xl/sharedStrings.xml") : "";
    std::vector<std::string> strings;
    // An empty <t/> leaves group 1 unmatched, which gives an empty string and keeps each later
    // string at its index.
    const std::regex si("<si><t(?: [^>]*)?>([^<]*)</t></si>|<si><t/></si>");
    for (std::sregex_iterator it(shared.begin(), shared.end(), si), end; it != end; ++it)
        strings.push_back(unescape((*it)[1].str()));
    // Groups: 1 is the reference, 3 the style, 4 the type, 7 a shared-string index and 8 inline
    // text.
    const std::regex cell(
        "<c r=\"([A-Z]+[0-9]+)\"( s=\"([0-9]+)\")?( t=\"s\"| t=\"inlineStr\")?"
        "(/>|>(<v>([0-9]+)</v>)?</c>|><is><t(?: [^>]*)?>([^<]*)</t></is></c>)");
    for (std::sregex_iterator it(sheet.xml.begin(), sheet.xml.end(), cell), end; it != end; ++it) {
        const std::string ref = (*it)[1];
        sheet.styleOf[ref] = (*it)[3];
        if ((*it)[4] == " t=\"s\"" && (*it)[7].matched)
            sheet.cells[ref] = strings.at(std::stoul((*it)[7].str()));
        else if ((*it)[4] == " t=\"inlineStr\"" && (*it)[8].matched)
            sheet.cells[ref] = unescape((*it)[8].str());
        else
            sheet.cells[ref] = "<blank>";
    }
    // The pattern expects min, max and width in exactly this order.
    const std::regex col("<col min=\"([0-9]+)\" max=\"([0-9]+)\" width=\"([0-9.]+)\"");
    for (std::sregex_iterator it(sheet.xml.begin(), sheet.xml.end(), col), end; it != end; ++it)
        sheet.widths[std::stoi((*it)[1].str())] = std::stod((*it)[3].str());
    return sheet;
}

// Header plus three grid rows. They cover a caret in a header, XML specials in D4, an empty D5,
// 13-digit and zero-led numbers, and 20 two-byte Cyrillic letters set against 20 Latin ones.
const Rows kReading = {
    {"ID", "Даночен број ^", "Назив", "Забелешка"},
    {"1", "0012345678901", "Бојана", "5 < 6 & \"a\""},
    {"2", "4030990123456", "ЃЃЃЃЃЃЃЃЃЃЃЃЃЃЃЃЃЃЃЃ", ""},
    {"003", "007", "Ана", "abcdefghijklmnopqrst"},
};

}  // namespace

TEST(Spreadsheet, LayoutAndCells) {
    testsupport::TempDir dir;
    const std::string path = dir.file("export.xlsx");
    const SpreadsheetOutcome outcome = writeSpreadsheet(path, "Исплаќачи", kReading);
    ASSERT_TRUE(outcome) << outcome.error;
    // The folder holds exactly the workbook, so no temporary file outlived the write.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir.path()), {}),
              std::vector<fs::path>{path});
    const Sheet sheet = readSheet(path);

    // Title in A1, row 2 empty, headers in row 3, grid row i in sheet row i + 3; every value
    // a string, leading zeros and Cyrillic kept.
    const std::map<std::string, std::string> expected = {
        {"A1", "Исплаќачи"},
        {"A3", "ID"},
        {"B3", "Даночен број ^"},
        {"C3", "Назив"},
        {"D3", "Забелешка"},
        {"A4", "1"},
        {"B4", "0012345678901"},
        {"C4", "Бојана"},
        {"D4", "5 < 6 & \"a\""},
        {"A5", "2"},
        {"B5", "4030990123456"},
        {"C5", "ЃЃЃЃЃЃЃЃЃЃЃЃЃЃЃЃЃЃЃЃ"},
        {"D5", "<blank>"},
        {"A6", "003"},
        {"B6", "007"},
        {"C6", "Ана"},
        {"D6", "abcdefghijklmnopqrst"},
    };
    EXPECT_EQ(sheet.cells, expected);
    // The empty row 2 must have no row element at all.
    EXPECT_EQ(sheet.xml.find("<row r=\"2\""), std::string::npos);

    // Title and header row bold, the rest not; every cell in the text format, Arial 12.
    const std::string bold = sheet.styleOf.at("A1");
    const std::string plain = sheet.styleOf.at("A4");
    EXPECT_NE(bold, plain);
    // ref[1] is the row digit, because every reference here is one column letter and a one-digit
    // row. So row 3 and A1 must use the bold style and every other cell the plain one, D5's blank
    // cell included.
    for (const auto& [ref, style] : sheet.styleOf)
        EXPECT_EQ(style, ref == "A1" || ref[1] == '3' ? bold : plain) << ref;
    const std::regex xf("<xf numFmtId=\"([0-9]+)\" fontId=\"([0-9]+)\"");
    std::vector<std::pair<std::string, std::string>> xfs;
    // Searching from "<cellXfs" makes the xf list line up with the s indices; xf entries in any
    // earlier section are skipped.
    const std::string cellXfs = sheet.styles.substr(sheet.styles.find("<cellXfs"));
    for (std::sregex_iterator it(cellXfs.begin(), cellXfs.end(), xf), end; it != end; ++it)
        xfs.emplace_back((*it)[1], (*it)[2]);
    for (const std::string& style : {bold, plain}) {
        const auto& [format, font] = xfs.at(std::stoul(style));
        // Built-in format 49 is "@", text, which is what keeps "007" from turning into the number
        // 7.
        EXPECT_EQ(format, "49") << "number format @";
        const std::string fonts = sheet.styles.substr(sheet.styles.find("<fonts"));
        std::vector<std::string> fontList;
        const std::regex fontRe("<font>(.*?)</font>");
        for (std::sregex_iterator it(fonts.begin(), fonts.end(), fontRe), end; it != end; ++it)
            fontList.push_back((*it)[1]);
        const std::string& f = fontList.at(std::stoul(font));
        EXPECT_NE(f.find("<sz val=\"12\"/>"), std::string::npos) << f;
        EXPECT_NE(f.find("<name val=\"Arial\"/>"), std::string::npos) << f;
        // Only the bold style's font may carry <b/>.
        EXPECT_EQ(f.find("<b/>") != std::string::npos, style == bold) << f;
    }

    // Row 1 frozen, A1 selected.
    EXPECT_NE(sheet.xml.find("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                             "state=\"frozen\"/>"),
              std::string::npos)
        << sheet.xml;
    // A1 is the default selection, which the sheet may also state by naming no other cell.
    EXPECT_NE(sheet.xml.find("<selection"), std::string::npos);
    // Every activeCell and sqref attribute anywhere in the sheet must name A1.
    const std::regex active("(activeCell|sqref)=\"([^\"]*)\"");
    for (std::sregex_iterator it(sheet.xml.begin(), sheet.xml.end(), active), end; it != end; ++it)
        EXPECT_EQ((*it)[2], "A1") << sheet.xml;
    // Four columns and six sheet rows: title, empty row, header and three grid rows.
    EXPECT_NE(sheet.xml.find("<dimension ref=\"A1:D6\"/>"), std::string::npos) << sheet.xml;

    // Widths follow the longest text in characters: 20 Cyrillic letters (40 bytes) as wide
    // as 20 Latin ones; a 13-digit column narrower; column A as wide as the title.
    EXPECT_DOUBLE_EQ(sheet.widths.at(3), sheet.widths.at(4));
    EXPECT_LT(sheet.widths.at(2), sheet.widths.at(3));
    EXPECT_GT(sheet.widths.at(2), sheet.widths.at(1));
    EXPECT_LT(sheet.widths.at(1), sheet.widths.at(2));
}

TEST(Spreadsheet, Failures) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("file.txt")) << "x";
    SpreadsheetOutcome outcome =
        writeSpreadsheet(dir.file("file.txt") + "/export.xlsx", "Наслов", kReading);
    EXPECT_FALSE(outcome);
    EXPECT_FALSE(outcome.error.empty());

    // A write that fails halfway leaves the file that was there untouched.
    const std::string existing = dir.file("existing.xlsx");
    std::ofstream(existing) << "previous";
    Rows reading = {{"ID", "Назив"}};
    for (int i = 0; i < 20000; ++i)
        reading.push_back({std::to_string(i), "Ред " + std::to_string(i)});
    {
        // The limit lives only in this block, so the reads after it run without it.
        FileSizeLimit limit(8192);
        outcome = writeSpreadsheet(existing, "Наслов", reading);
    }
    EXPECT_FALSE(outcome);
    std::ifstream in(existing);
    std::string contents;
    std::getline(in, contents);
    EXPECT_EQ(contents, "previous");
    // Only file.txt and existing.xlsx remain; no partial or temporary file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2);
}

// A disk that fills up during the export: the export fails, holds no file open and leaves
// the disk's space as it found it, and the file that was there as it was.
TEST(Spreadsheet, AFailureOnAFullDiskReleasesEveryFileAndItsSpace) {
    testsupport::TempDir dir;
    Rows reading = {{"ID", "Назив"}};
    for (int i = 0; i < 20000; ++i)
        reading.push_back({std::to_string(i), "Ред " + std::to_string(i)});
    // A 512 KiB file system. Where mounting is not possible, the test falls back to a file-size
    // limit in the temporary folder.
    SmallFileSystem disk(dir.path() / "disk", 512 * 1024);
    const std::string folder = disk.mounted() ? disk.folder().string() : dir.path().string();
    const std::string path = folder + "/export.xlsx";
    std::ofstream(path) << "previous";
    unsigned long long freeBefore = 0;
    SpreadsheetOutcome outcome;
    if (disk.mounted()) {
        disk.fill(96 * 1024);
        // Free space is read after the filler, so the comparison below covers only the export.
        freeBefore = disk.freeBytes();
        outcome = writeSpreadsheet(path, "Наслов", reading);
    } else {  // no mount allowed here: a file-size limit fails the writes instead
        FileSizeLimit limit(8192);
        outcome = writeSpreadsheet(path, "Наслов", reading);
    }
    EXPECT_FALSE(outcome);
    // No descriptor may still point into the folder; a deleted but open file would keep its space
    // in use.
    EXPECT_EQ(openFilesUnder(folder), std::vector<std::string>{});
    if (disk.mounted()) {
        EXPECT_EQ(disk.freeBytes(), freeBefore);
    }
    std::ifstream in(path);
    std::string contents;
    std::getline(in, contents);
    EXPECT_EQ(contents, "previous");
}

TEST(Spreadsheet, ATextNoWorkbookCanHoldIsRefusedNamingItsRow) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"a byte that is not UTF-8", "Ана \xff"},
        {"a NUL", std::string("Ана\0Марко", 13)},
        {"a cut-off character", "Ан\xd0"},
        {"an overlong form", "a\xc0\xaf"},
        {"a surrogate", "a\xed\xa0\x80"},
        {"U+FFFE", "a\xef\xbf\xbe"},
        {"U+FFFF", "a\xef\xbf\xbf"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        Rows reading = kReading;
        // Index 0 is the header row, so index 2 is grid row 2, which unwritableRow must report.
        reading[2][3] = c.text;  // grid row 2
        const SpreadsheetOutcome outcome =
            writeSpreadsheet(dir.file("export.xlsx"), "Наслов", reading);
        EXPECT_FALSE(outcome) << c.what;
        EXPECT_EQ(outcome.unwritableRow, 2u) << c.what;
        // A refused text must leave no file behind, not even a partial one.
        EXPECT_TRUE(fs::is_empty(dir.path())) << c.what;
    }
    // In a header or the title it is a failure of its own, with no row to name.
    testsupport::TempDir dir;
    Rows reading = kReading;
    reading[0][1] = "\xff";
    SpreadsheetOutcome outcome = writeSpreadsheet(dir.file("export.xlsx"), "Наслов", reading);
    EXPECT_FALSE(outcome);
    // 0 means that no grid row is named.
    EXPECT_EQ(outcome.unwritableRow, 0u);
    outcome = writeSpreadsheet(dir.file("export.xlsx"), "\xfe", kReading);
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.unwritableRow, 0u);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Spreadsheet, UnusualButValidTextsComeBackAsTheyStand) {
    testsupport::TempDir dir;
    const std::string path = dir.file("export.xlsx");
    const Rows reading = {
        {"ID", "Текст"},
        {"1", "_x0041_"},  // looks like Excel's escape of "A"
        {"2", "a_x005F_b_x00e9_"},
        {"3", "ред 1\rред 2\nред 3\tкрај"},
        {"4", "\x01\x1f\x7f"},
        {"5", "  blanks at both ends  "},
        {"6", "\xf0\x9f\x98\x80 \xef\xbf\xbd"},  // a 4-byte character, U+FFFD
    };
    const SpreadsheetOutcome outcome = writeSpreadsheet(path, "_x0041_ Наслов", reading);
    ASSERT_TRUE(outcome) << outcome.error;
    // Reading the workbook back must give every text exactly as it was given.
    EXPECT_EQ(workbookMismatch(path, "_x0041_ Наслов", reading), std::nullopt);
    // The texts stand inline in the sheet's cells.
    const std::string shared = unzipMember(path, "xl/worksheets/sheet1.xml");
    // Each text that already looks like an escape gets its underscore written as _x005F_. 0x01 and
    // 0x1F are escaped while 0x7F stands raw, and spaces at the ends need xml:space="preserve".
    for (const char* stored :
         {"<t>_x005F_x0041_</t>", "<t>a_x005F_x005F_b_x005F_x00e9_</t>",
          "<t>_x0001__x001F_\x7f</t>", "<t xml:space=\"preserve\">  blanks at both ends  </t>",
          "<t>_x005F_x0041_ Наслов</t>"})
        EXPECT_NE(shared.find(stored), std::string::npos) << stored << "\n" << shared;
}

TEST(Spreadsheet, EscapesDecodeAsASpreadsheetProgramReadsThem) {
    const std::pair<std::string, std::string> cases[] = {
        {"_x0041_", "A"},
        {"_x005F_x0041_", "_x0041_"},
        {"a_x000D_b", "a\rb"},
        {"_x00e9_", "é"},
        {"_xD83D__xDE00_", "\xf0\x9f\x98\x80"},
        {"_xD83D_", "_xD83D_"},  // half a pair stays as it stands
        {"_x12G4_", "_x12G4_"},
        {"_x004", "_x004"},
        {"", ""},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(decodeSpreadsheetEscapes(stored), shown) << stored;
}

TEST(Spreadsheet, TheReadBackComparesEveryCellWithTheGrid) {
    testsupport::TempDir dir;
    const std::string path = dir.file("export.xlsx");
    ASSERT_TRUE(writeSpreadsheet(path, "Исплаќачи", kReading));
    EXPECT_EQ(workbookMismatch(path, "Исплаќачи", kReading), std::nullopt);

    Rows changed = kReading;
    changed[2][2] = "Ѓорѓи";
    // Grid row 2, column C, lands in sheet row 2 + 3 = 5.
    EXPECT_EQ(workbookMismatch(path, "Исплаќачи", changed), "cell C5 differs from the grid");
    EXPECT_EQ(workbookMismatch(path, "Примачи", kReading), "cell A1 differs from the grid");
    Rows longer = kReading;
    longer.push_back({"4", "", "Марко", ""});
    // Non-empty texts are counted: the title plus 15 grid texts (D5 is empty) makes 16. The added
    // row brings two more, making 18.
    EXPECT_EQ(workbookMismatch(path, "Исплаќачи", longer), "the sheet holds 16 of 18 texts");
    changed = kReading;
    changed[2][3] = "was empty";
    // The grid has text where the workbook holds an empty cell.
    EXPECT_EQ(workbookMismatch(path, "Исплаќачи", changed), "cell D5 is empty");

    // A workbook cut short, or no workbook at all.
    const auto size = fs::file_size(path);
    fs::resize_file(path, size / 2);
    // Only that some mismatch is found is checked; its wording is not.
    EXPECT_NE(workbookMismatch(path, "Исплаќачи", kReading), std::nullopt);
    std::ofstream(path, std::ios::trunc) << "not a zip";
    EXPECT_EQ(workbookMismatch(path, "Исплаќачи", kReading), "the workbook is no readable archive");
}

TEST(Spreadsheet, TheLibrarysTemporaryFilesGoBesideTheWorkbook) {
    // No system temporary folder: the library works in the workbook's folder and leaves
    // nothing there but the workbook.
    testsupport::TempDir dir;
    const char* old = std::getenv("TMPDIR");
    // The old value is copied, since setenv may invalidate the pointer getenv returned.
    const std::string kept = old ? old : "";
    ::setenv("TMPDIR", dir.file("missing").c_str(), 1);
    const std::string path = dir.file("export.xlsx");
    const SpreadsheetOutcome outcome = writeSpreadsheet(path, "Исплаќачи", kReading);
    // TMPDIR is restored before the ASSERT, because a failing ASSERT returns at once and would
    // leave the environment changed for later tests.
    if (old)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ASSERT_TRUE(outcome) << outcome.error;
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir.path()), {}),
              std::vector<fs::path>{path});
    EXPECT_EQ(workbookMismatch(path, "Исплаќачи", kReading), std::nullopt);
}
