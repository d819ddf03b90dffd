// Fuzz target of the DBF reader (libFuzzer): any bytes are either refused or give a table whose
// every field of every record can be read; nothing is ever read past the input (the address
// sanitizer stops the run if it is).
#include "import/dbf.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const payroll::dbf::ReadResult r = payroll::dbf::read(bytes);
    if (!r.table) {
        if (r.error == payroll::dbf::Error::None || r.detail.empty()) __builtin_trap();
        return 0;
    }
    const payroll::dbf::Table& t = *r.table;
    std::size_t sum = 0;
    for (std::size_t rec = 0; rec < t.recordCount(); ++rec) {
        sum += t.deleted(rec);
        for (std::size_t f = 0; f < t.fields().size(); ++f) {
            const std::string_view v = t.value(rec, f);
            if (v.size() != t.fields()[f].length) __builtin_trap();
            for (char c : v) sum += static_cast<unsigned char>(c);
        }
    }
    for (const auto& f : t.fields())
        if (!t.fieldIndex(f.name)) __builtin_trap();
    return sum == 1 ? 1 : 0;
}
