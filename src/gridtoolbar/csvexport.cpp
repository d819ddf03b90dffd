// The CSV writer of the grid export and its file handling.
#include "gridtoolbar/csvexport.h"

#include "common/replacefile.h"
#include "gridtoolbar/gridtext.h"

#include <unistd.h>

#include <cctype>

namespace gridtoolbar {
namespace {

constexpr std::size_t kChunk = 1 << 20;

bool writeAll(std::FILE* out, const std::string& bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

}  // namespace

void _PARSEQUOTE(std::string_view text, std::string& out) {
    for (std::size_t at = text.find('"'); at != std::string_view::npos; at = text.find('"')) {
        out.append(text.substr(0, at + 1)).push_back('"');
        text.remove_prefix(at + 1);
    }
    out.append(text);
}

std::string _PARSEQUOTE(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    _PARSEQUOTE(text, out);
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

namespace {

// Appends one row of the reading as a CSV line: every field in double quotes, with its own
// quotes doubled (_PARSEQUOTE), commas between the fields, a carriage return at the end.
void appendLine(std::string& out, const Reading& rows, std::size_t row) {
    const std::size_t n = rows.cellCount(row);
    for (std::size_t c = 0; c < n; ++c) {
        if (c > 0) out += ',';
        out += '"';
        _PARSEQUOTE(rows.cell(row, c), out);
        out += '"';
    }
    out += '\r';
}

}  // namespace

bool writeCsv(std::FILE* out, const Reading& rows) {
    std::string buffer;
    buffer.reserve(kChunk + 4096);
    bool ok = true;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        appendLine(buffer, rows, row);
        if (buffer.size() >= kChunk) {
            ok = writeAll(out, buffer) && ok;
            buffer.clear();
        }
    }
    ok = writeAll(out, buffer) && ok;
    ok = std::fflush(out) == 0 && ok;
    return ok && !std::ferror(out);
}

CsvResult writeCsvFile(const std::string& path, const Reading& rows) {
    // Where the folder takes no temporary file the file is written in place, as an export
    // that simply creates the file would.
    common::ReplacementFile file(path, common::ReplacementFile::Fallback::InPlace);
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
    // On failure the temporary file (or a file that was new) goes with `file`, and a file
    // written in place gets its old content back: the chosen name holds what it held.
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
