// The CSV writer of the grid export and its file handling.
#include "gridtoolbar/csvexport.h"

#include "gridtoolbar/gridtext.h"
#include "gridtoolbar/replacefile.h"

#include <unistd.h>

#include <cctype>

namespace gridtoolbar {
namespace {

constexpr std::size_t kChunk = 1 << 20;

bool writeAll(std::FILE* out, const std::string& bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

// Appends the text with every double quote doubled.
void appendDoubled(std::string& out, std::string_view text) {
    for (const char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
}

}  // namespace

std::string _PARSEQUOTE(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendDoubled(out, text);
    return out;
}

std::optional<std::string> csvFileName(std::string_view chosen) {
    if (isBlankText(chosen)) return std::nullopt;
    std::string name(chosen);
    std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending != ".csv") name += ".csv";
    return name;
}

void appendCsvLine(std::string& out, const Row& row) {
    bool first = true;
    for (const std::string& field : row) {
        if (!first) out += ',';
        first = false;
        out += '"';
        appendDoubled(out, field);
        out += '"';
    }
    out += '\r';
}

bool writeCsv(std::FILE* out, const Rows& rows) {
    std::string buffer;
    buffer.reserve(kChunk + 4096);
    bool ok = true;
    for (const Row& row : rows) {
        appendCsvLine(buffer, row);
        if (buffer.size() >= kChunk) {
            ok = writeAll(out, buffer) && ok;
            buffer.clear();
        }
    }
    ok = writeAll(out, buffer) && ok;
    ok = std::fflush(out) == 0 && ok;
    return ok && !std::ferror(out);
}

CsvResult writeCsvFile(const std::string& path, const Rows& rows) {
    ReplacementFile file(path);
    if (!file.created()) return CsvResult::CannotCreate;
    const int fd = file.takeDescriptor();
    std::FILE* out = ::fdopen(fd, "wb");
    if (out == nullptr) {
        ::close(fd);
        return CsvResult::CannotCreate;
    }
    bool ok = writeCsv(out, rows);
    ok = ::fsync(::fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    // On failure the temporary file goes with `file`; the chosen name is left untouched.
    if (!ok || !file.commit()) return CsvResult::SaveError;
    return CsvResult::Written;
}

std::string csvResultText(CsvResult result, const std::string& name) {
    switch (result) {
        case CsvResult::Written: return "Exported Successfully!";
        case CsvResult::CannotCreate: return "The file " + name + " can't be created!";
        case CsvResult::SaveError: break;
    }
    return "Error in saving!";
}

}  // namespace gridtoolbar
