// The writer of the tax authority's XML document and the check of the texts it is given.
#include "filing/xmlfile.h"

#include "common/dates.h"

#include <charconv>

namespace filing {

namespace {

constexpr std::string_view kEol = "\r\n";

// The text that stands in the file for a character of a value, or nothing when the character
// stands as it is.
std::string_view replacement(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        // A line break inside a value would break the file's line rules, and a reader would get
        // a CR back as LF: both are written as character references.
        case '\r': return "&#13;";
        case '\n': return "&#10;";
        default: return {};
    }
}

// Appends the value with the three characters XML reserves in element text as entities and CR
// and LF as character references.
void appendEscaped(std::string& out, std::string_view value) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string_view with = replacement(value[i]);
        if (with.empty()) continue;
        out.append(value.substr(from, i - from));
        out.append(with);
        from = i + 1;
    }
    out.append(value.substr(from));
}

void appendTabs(std::string& out, int level) { out.append(static_cast<std::size_t>(level), '\t'); }

// A line of its own holding one tag: <tag> or </tag>.
void tagLine(std::string& out, int level, std::string_view tag, bool end = false) {
    appendTabs(out, level);
    out += end ? "</" : "<";
    out += tag;
    out += '>';
    out += kEol;
}

// An element with its value on one line.
void valueLine(std::string& out, int level, std::string_view tag, std::string_view value) {
    appendTabs(out, level);
    out += '<';
    out += tag;
    out += '>';
    appendEscaped(out, value);
    out += "</";
    out += tag;
    out += '>';
    out += kEol;
}

void numberLine(std::string& out, int level, std::string_view tag, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    valueLine(out, level, tag, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// A wrapping element holding one element with a value: parMunicipality, type_income, ...
void wrappedLine(std::string& out, std::string_view wrapper, std::string_view tag,
                 std::string_view value) {
    tagLine(out, 2, wrapper);
    valueLine(out, 3, tag, value);
    tagLine(out, 2, wrapper, true);
}

// Empty, or blanks, TABs, CRs and LFs only.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

void appendItem(std::string& out, const XmlItem& item, std::size_t number,
                std::string_view paymentDate) {
    tagLine(out, 1, "calculation_detail");
    numberLine(out, 2, "row_id", static_cast<long long>(number));
    valueLine(out, 2, "embg", item.embg);
    valueLine(out, 2, "name", trimBlanks(item.name));
    valueLine(out, 2, "surname", trimBlanks(item.surname));
    wrappedLine(out, "parMunicipality", "municipality_code", item.municipalityCode);
    wrappedLine(out, "type_income", "code", item.incomeTypeCode);
    wrappedLine(out, "subtype_income", "code", item.subtypeCode);
    if (item.advance != 0) numberLine(out, 2, "avans", item.advance);
    numberLine(out, 2, "grossIncome", item.gross);
    if (item.vat != 0) numberLine(out, 2, "ddv_iznos", item.vat);
    wrappedLine(out, "type_payment", "ptpCode", item.paymentTypeCode);
    valueLine(out, 2, "bankAccount", item.bankAccount);
    valueLine(out, 2, "paymentdate", paymentDate);
    if (!isBlank(item.decisionNumber)) valueLine(out, 2, "brojResenieDo", item.decisionNumber);
    if (common::isValidDate(item.decisionDate))
        valueLine(out, 2, "datumResenieDo", common::dateToDisplay(item.decisionDate));
    if (!isBlank(item.note)) valueLine(out, 2, "commentDoc", item.note);
    tagLine(out, 1, "calculation_detail", true);
}

// Bytes one block takes besides its texts, with room for the optional lines and the numbers.
constexpr std::size_t kBlockFrame = 720;

}  // namespace

std::string xmlDate(std::string_view yyyymmdd) { return common::dateToDisplay(yyyymmdd); }

std::string xmlDocument(const XmlHeader& header, std::span<const XmlItem> items) {
    std::string out;
    std::size_t size = 512 + header.payerName.size() + header.mail.size();
    for (const XmlItem& item : items)
        size += kBlockFrame + item.embg.size() + item.name.size() + item.surname.size() +
                item.bankAccount.size() + item.decisionNumber.size() + item.note.size();
    out.reserve(size);

    out += R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
    out += kEol;
    tagLine(out, 0, "ujp_ppf_acc_calc");
    tagLine(out, 1, "ppfTaxpayer");
    valueLine(out, 2, "edb", header.taxNumber);
    tagLine(out, 1, "ppfTaxpayer", true);
    valueLine(out, 1, "name", header.payerName);
    valueLine(out, 1, "pca_bank_account", header.bankAccount);
    valueLine(out, 1, "periodfrom", xmlDate(header.periodFrom));
    valueLine(out, 1, "periodto", xmlDate(header.periodTo));
    valueLine(out, 1, "mail", header.mail);
    const std::string paymentDate = xmlDate(header.paymentDate);
    for (std::size_t i = 0; i < items.size(); ++i) appendItem(out, items[i], i + 1, paymentDate);
    tagLine(out, 0, "ujp_ppf_acc_calc", true);
    return out;
}

bool isXmlText(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\t' && lead != '\r' && lead != '\n') return false;
            ++p;
            continue;
        }
        std::size_t length;
        char32_t c;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
        } else {
            return false;  // a continuation byte, an overlong lead or beyond U+10FFFF
        }
        if (static_cast<std::size_t>(end - p) < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((p[k] & 0xC0) != 0x80) return false;
            c = (c << 6) | (p[k] & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates, the two non-characters XML excludes and code
        // points beyond Unicode.
        if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)))
            return false;
        if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF) return false;
        p += length;
    }
    return true;
}

std::optional<XmlTextProblem> xmlTextProblem(const XmlHeader& header,
                                             std::span<const XmlItem> items) {
    for (const std::string* text :
         {&header.taxNumber, &header.payerName, &header.bankAccount, &header.periodFrom,
          &header.periodTo, &header.mail, &header.paymentDate})
        if (!isXmlText(*text)) return XmlTextProblem{0};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const XmlItem& it = items[i];
        for (const std::string* text :
             {&it.embg, &it.name, &it.surname, &it.municipalityCode, &it.incomeTypeCode,
              &it.subtypeCode, &it.paymentTypeCode, &it.bankAccount, &it.decisionNumber, &it.note})
            if (!isXmlText(*text)) return XmlTextProblem{i + 1};
    }
    return std::nullopt;
}

}  // namespace filing
