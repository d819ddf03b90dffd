// Read-back check of a written .xlsx workbook through minizip.
#include "gridtoolbar/xlsxcheck.h"

#include <unzip.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace gridtoolbar {
namespace {

struct Member {
    bool read = false;        // found, read to its end, checksum right
    std::size_t matches = 0;  // occurrences of the counted pattern
    std::string tail;         // its last bytes, trailing blanks removed
};

Member readMember(unzFile archive, const char* name, std::string_view pattern) {
    Member member;
    if (unzLocateFile(archive, name, 1) != UNZ_OK) return member;
    if (unzOpenCurrentFile(archive) != UNZ_OK) return member;
    std::vector<char> chunk(1 << 16);
    // The carry holds the last pattern.size() - 1 bytes read, too short to hold a match of
    // its own, so a match across two chunks is counted once.
    std::string carry, buffer;
    int n = 0;
    while ((n = unzReadCurrentFile(archive, chunk.data(), static_cast<unsigned>(chunk.size()))) >
           0) {
        buffer.assign(carry).append(chunk.data(), static_cast<std::size_t>(n));
        for (std::size_t at = buffer.find(pattern); at != std::string::npos;
             at = buffer.find(pattern, at + 1))
            ++member.matches;
        const std::size_t keep = std::min(buffer.size(), pattern.size() - 1);
        carry.assign(buffer, buffer.size() - keep, keep);
        member.tail.append(chunk.data(), static_cast<std::size_t>(n));
        if (member.tail.size() > 64) member.tail.erase(0, member.tail.size() - 64);
    }
    const bool checksumRight = unzCloseCurrentFile(archive) == UNZ_OK;
    member.read = n == 0 && checksumRight;
    while (!member.tail.empty() &&
           (member.tail.back() == '\n' || member.tail.back() == '\r' || member.tail.back() == ' '))
        member.tail.pop_back();
    return member;
}

}  // namespace

bool workbookComplete(const std::string& path, std::size_t cells) {
    unzFile archive = unzOpen64(path.c_str());
    if (archive == nullptr) return false;
    const Member sheet = readMember(archive, "xl/worksheets/sheet1.xml", "<c r=");
    const Member strings = readMember(archive, "xl/sharedStrings.xml", "<si>");
    unzClose(archive);
    return sheet.read && sheet.matches == cells && sheet.tail.ends_with("</worksheet>") &&
           strings.read && strings.tail.ends_with("</sst>");
}

}  // namespace gridtoolbar
