// Read-back check of a written .xlsx workbook: minizip reads the parts, the strict XML reader
// of xmlscan.h parses them.
#include "gridtoolbar/xlsxcheck.h"

#include "common/text.h"
#include "gridtoolbar/xmlscan.h"

#include <unzip.h>

#include <charconv>
#include <memory>
#include <vector>

namespace gridtoolbar {
namespace {

constexpr const char* kSheet = "xl/worksheets/sheet1.xml";
constexpr const char* kStrings = "xl/sharedStrings.xml";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of an escape "_xHHHH_" at text[at], or -1 when none stands there.
long escapeAt(std::string_view text, std::size_t at) {
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_')
        return -1;
    long unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const int h = hexValue(text[i]);
        if (h < 0) return -1;
        unit = unit * 16 + h;
    }
    return unit;
}

using common::appendUtf8;

// A cell reference such as "AB12": 1-based row and column; false when it is none.
bool parseReference(std::string_view ref, std::size_t& row, std::size_t& column) {
    std::size_t i = 0;
    column = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 3)
        column = column * 26 + static_cast<std::size_t>(ref[i++] - 'A' + 1);
    if (i == 0 || i == ref.size()) return false;
    const auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
    return ec == std::errc() && end == ref.data() + ref.size() && row > 0;
}

std::string reference(std::size_t row, std::size_t column) {
    std::string letters;
    for (std::size_t c = column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

const XmlAttribute* attribute(std::span<const XmlAttribute> attributes, std::string_view name) {
    for (const XmlAttribute& a : attributes)
        if (a.name == name) return &a;
    return nullptr;
}

// Reads one part of the archive into a reader, in large pieces: a sheet of 100,000 rows
// inflates to some 200 MB. Nothing when it was read whole, passed its checksum and parsed to
// the end; otherwise what went wrong (a reader that stopped keeps its own reason).
std::optional<std::string> parsePart(unzFile archive, const char* name, XmlScanner& scanner) {
    if (unzLocateFile(archive, name, 1) != UNZ_OK) return std::string(name) + " is missing";
    if (unzOpenCurrentFile(archive) != UNZ_OK) return std::string(name) + " cannot be read";
    std::vector<char> chunk(1 << 20);
    std::optional<std::string> problem;
    for (;;) {
        const int n =
            unzReadCurrentFile(archive, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (n < 0) {
            problem = std::string(name) + " is damaged";
            break;
        }
        const bool read =
            n == 0 ? scanner.finish() : scanner.feed({chunk.data(), static_cast<std::size_t>(n)});
        if (!read) {
            problem = std::string(name) + ": " + (scanner.stopped() ? "stopped" : scanner.error());
            break;
        }
        if (n == 0) break;
    }
    const bool checksumRight = unzCloseCurrentFile(archive) == UNZ_OK;
    if (!problem && !checksumRight) problem = std::string(name) + " fails its checksum";
    return problem;
}

// The shared strings, in order of their index, decoded as a spreadsheet program shows them.
// One buffer and the offsets into it, for sheets of many thousand texts.
struct SharedStrings {
    std::string texts;
    std::vector<std::size_t> ends;

    std::size_t size() const { return ends.size(); }
    std::string_view at(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(texts).substr(begin, ends[i] - begin);
    }
};

// Reads <sst>: each <si> is one text, the <t> texts inside it (of its runs, if it has any)
// joined; the phonetic hints of <rPh> are no part of it.
class StringsReader : public XmlEvents {
public:
    explicit StringsReader(SharedStrings& out) : out_(out) {}

    void startElement(std::string_view element, std::span<const XmlAttribute>) override {
        if (element == "si") {
            inItem_ = true;
            raw_.clear();
        } else if (element == "rPh") {
            ++inPhonetic_;
        } else if (element == "t" && inItem_ && inPhonetic_ == 0) {
            inText_ = true;
        }
    }
    void endElement(std::string_view element) override {
        if (element == "t") {
            inText_ = false;
        } else if (element == "rPh") {
            --inPhonetic_;
        } else if (element == "si") {
            inItem_ = false;
            out_.texts += decodeSpreadsheetEscapes(raw_);
            out_.ends.push_back(out_.texts.size());
        }
    }
    void text(std::string_view s) override {
        if (inText_) raw_ += s;
    }

private:
    SharedStrings& out_;
    std::string raw_;
    bool inItem_ = false, inText_ = false;
    int inPhonetic_ = 0;
};

// Reads the sheet's cells in the order they stand and compares each with the text expected at
// its place. Cells must come row by row, left to right, each once.
class SheetReader : public XmlEvents {
public:
    SheetReader(const SharedStrings& strings, const std::string& title, const Reading& reading)
        : strings_(strings), title_(title), reading_(reading) {
        if (!title.empty()) ++expectedTexts_;
        for (std::size_t r = 0; r < reading.size(); ++r) {
            const std::size_t n = reading.cellCount(r);
            for (std::size_t c = 0; c < n; ++c)
                if (!reading.cell(r, c).empty()) ++expectedTexts_;
        }
    }

    // Why the sheet is wrong, once a cell was found wrong.
    std::string problem;

    void startElement(std::string_view element, std::span<const XmlAttribute> attributes) override {
        if (element == "c") {
            const XmlAttribute* ref = attribute(attributes, "r");
            const XmlAttribute* type = attribute(attributes, "t");
            inCell_ = true;
            if (type)
                type_.assign(type->value);
            else
                type_.clear();
            value_.clear();
            hasValue_ = false;
            if (!ref || !parseReference(ref->value, row_, column_)) {
                fail("a cell has no valid reference");
                return;
            }
            if (row_ < lastRow_ || (row_ == lastRow_ && column_ <= lastColumn_))
                fail("cell " + reference(row_, column_) + " stands out of order");
            lastRow_ = row_;
            lastColumn_ = column_;
        } else if (inCell_ && (element == "v" || (element == "t" && type_ == "inlineStr"))) {
            collecting_ = true;
            hasValue_ = true;
        }
    }
    void endElement(std::string_view element) override {
        if (element == "v" || element == "t") {
            collecting_ = false;
        } else if (element == "c" && inCell_) {
            inCell_ = false;
            checkCell();
        }
    }
    void text(std::string_view s) override {
        if (collecting_) value_ += s;
    }
    // Called once the whole sheet was read.
    void finish() {
        if (problem.empty() && foundTexts_ != expectedTexts_)
            problem = "the sheet holds " + std::to_string(foundTexts_) + " of " +
                      std::to_string(expectedTexts_) + " texts";
    }
    bool failed() const { return !problem.empty(); }

    XmlScanner* scanner = nullptr;

private:
    void fail(std::string why) {
        if (!problem.empty()) return;
        problem = std::move(why);
        if (scanner) scanner->stop();
    }

    std::string_view expected(std::size_t row, std::size_t column) const {
        if (row == 1 && column == 1) return title_;
        if (row < 3 || row - 3 >= reading_.size() || column < 1) return {};
        return reading_.cell(row - 3, column - 1);
    }

    void checkCell() {
        if (failed()) return;
        const std::string_view want = expected(row_, column_);
        const auto where = [&] { return "cell " + reference(row_, column_); };
        if (!hasValue_) {
            if (!want.empty()) fail(where() + " is empty");
            return;
        }
        std::string_view got;
        if (type_ == "s") {
            std::size_t index = 0;
            const auto [end, ec] =
                std::from_chars(value_.data(), value_.data() + value_.size(), index);
            if (ec != std::errc() || end != value_.data() + value_.size() ||
                index >= strings_.size()) {
                fail(where() + " refers to no shared string");
                return;
            }
            got = strings_.at(index);
        } else if (type_ == "inlineStr") {
            // Texts inline in their cells, as the constant-memory mode writes them.
            if (value_.find("_x") == std::string::npos) {
                got = value_;
            } else {
                decoded_ = decodeSpreadsheetEscapes(value_);
                got = decoded_;
            }
        } else {
            fail(where() + " is not a text");
            return;
        }
        if (got != want) {
            fail(where() + " differs from the grid");
            return;
        }
        if (!got.empty()) ++foundTexts_;
    }

    const SharedStrings& strings_;
    const std::string& title_;
    const Reading& reading_;
    std::size_t expectedTexts_ = 0, foundTexts_ = 0;
    std::size_t row_ = 0, column_ = 0, lastRow_ = 0, lastColumn_ = 0;
    std::string type_, value_, decoded_;
    bool inCell_ = false, hasValue_ = false, collecting_ = false;
};

struct ArchiveClose {
    void operator()(unzFile archive) const { unzClose(archive); }
};

}  // namespace

std::string decodeSpreadsheetEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        long unit = escapeAt(text, i);
        if (unit < 0) {
            out += text[i++];
            continue;
        }
        char32_t c = static_cast<char32_t>(unit);
        std::size_t used = 7;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const long low = escapeAt(text, i + 7);
            if (low < 0xDC00 || low > 0xDFFF) {  // half a pair: shown as it stands
                out += text[i++];
                continue;
            }
            c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                (static_cast<char32_t>(low) - 0xDC00);
            used = 14;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            out += text[i++];
            continue;
        }
        appendUtf8(out, c);
        i += used;
    }
    return out;
}

std::optional<std::string> workbookMismatch(const std::string& path, const std::string& title,
                                            const Reading& reading) {
    std::unique_ptr<void, ArchiveClose> archive(unzOpen64(path.c_str()));
    if (!archive) return "the workbook is no readable archive";

    SharedStrings strings;
    // A workbook without any text has no shared strings at all.
    if (unzLocateFile(archive.get(), kStrings, 1) == UNZ_OK) {
        StringsReader stringsReader(strings);
        XmlScanner scanner(stringsReader);
        if (auto problem = parsePart(archive.get(), kStrings, scanner)) return problem;
    }

    SheetReader sheetReader(strings, title, reading);
    XmlScanner scanner(sheetReader);
    sheetReader.scanner = &scanner;
    if (auto problem = parsePart(archive.get(), kSheet, scanner))
        return sheetReader.failed() ? sheetReader.problem : *problem;
    sheetReader.finish();
    if (sheetReader.failed()) return sheetReader.problem;
    return std::nullopt;
}

}  // namespace gridtoolbar
