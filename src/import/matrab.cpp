// The index order on MAT_RAB and its index file.
#include "import/matrab.h"

#include "common/replacefile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace payroll {

namespace {

constexpr std::string_view kMagic = "VMATRAB1";
constexpr std::size_t kNameBytes = 11;

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}

std::uint32_t get32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

std::vector<std::size_t> indexOrder(const dbf::Table& table, std::size_t keyField) {
    std::vector<std::size_t> order(table.recordCount());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Keys compare by their bytes as unsigned values (string_view's order), the order of a
    // dBASE index on a character field.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return table.value(a, keyField) < table.value(b, keyField);
    });
    return order;
}

bool writeMatrab(const std::string& path, const dbf::Table& table, std::size_t keyField,
                 const std::vector<std::size_t>& order) {
    const dbf::Field& key = table.fields().at(keyField);
    std::string bytes(kMagic);
    std::string name = key.name.substr(0, kNameBytes);
    name.resize(kNameBytes, '\0');
    bytes += name;
    put32(bytes, static_cast<std::uint32_t>(order.size()));
    put16(bytes, static_cast<unsigned>(key.length));
    bytes.reserve(bytes.size() + order.size() * (4 + key.length));
    for (std::size_t r : order) {
        put32(bytes, static_cast<std::uint32_t>(r + 1));
        bytes += table.value(r, keyField);
    }
    return common::writeReplacing(path, bytes);
}

std::optional<MatrabFile> readMatrab(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::size_t head = kMagic.size() + kNameBytes + 4 + 2;
    if (b.size() < head || std::string_view(b).substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    MatrabFile f;
    const std::string_view name = std::string_view(b).substr(kMagic.size(), kNameBytes);
    f.keyField = std::string(name.substr(0, name.find('\0')));
    const std::size_t n = get32(b, kMagic.size() + kNameBytes);
    const std::size_t width = static_cast<unsigned char>(b[head - 2]) |
                              static_cast<std::size_t>(static_cast<unsigned char>(b[head - 1]))
                                  << 8;
    if (b.size() != head + n * (4 + width)) return std::nullopt;
    for (std::size_t i = 0, at = head; i < n; ++i, at += 4 + width) {
        f.records.push_back(get32(b, at));
        f.keys.push_back(b.substr(at + 4, width));
    }
    return f;
}

}  // namespace payroll
