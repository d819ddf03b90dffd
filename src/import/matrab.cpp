// The index order on MAT_RAB and its index file.
#include "import/matrab.h"

#include "common/replacefile.h"

#include <algorithm>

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

}  // namespace payroll
