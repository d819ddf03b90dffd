// Loading of the parameters at start-up.
#include "shell/parameters.h"

#include "data/db.h"
#include "data/schema.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace shell {

long long MPROCENTZAPD = kDefaultProcentZaPD;
long long MPROCENTZADDV = kDefaultProcentZaDDV;

long long parameterNumber(const std::string_view text) {
    // Leading blanks, an optional sign, digits and an optional fraction; anything after them
    // is ignored, as is a text that starts otherwise.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) return 0;
    double value = std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > 1e15) return 0;
    return static_cast<long long>(std::round(value));  // halves away from zero
}

void PARAMETRIGETDATA() {
    data::MISCSQL1(data::DB, data::schema::kParametriStartup);
    auto rows = data::SQL(data::DB, " select ID, ProcentZaPD, ProcentZaDDV from Parametri");
    MPROCENTZAPD = kDefaultProcentZaPD;
    MPROCENTZADDV = kDefaultProcentZaDDV;
    if (!rows) return;  // unreadable table: keep the defaults, write nothing
    if (!rows->empty()) {
        const data::Row& first = rows->front();
        MPROCENTZAPD = first.size() > 1 ? parameterNumber(first[1]) : 0;
        MPROCENTZADDV = first.size() > 2 ? parameterNumber(first[2]) : 0;
        return;
    }
    data::MISCSQL1(data::DB, "INSERT INTO Parametri (ProcentZaPD, ProcentZaDDV) VALUES (?, ?)",
                   {std::to_string(kDefaultProcentZaPD), std::to_string(kDefaultProcentZaDDV)});
}

}  // namespace shell
