// The tax authority's XML file (root element ujp_ppf_acc_calc) as bytes: the header of one payer
// account and one calculation_detail block per filed payment item, with no window and no file
// behind it, so that the document can be checked and timed on its own.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace filing {

// What the header is written from.
struct XmlHeader {
    std::string taxNumber{};  // edb: written exactly as given (the payer read-out's 13 characters)
    std::string payerName{};  // name under the root
    std::string bankAccount{};  // pca_bank_account: the listed payer account's number
    std::string periodFrom{};   // YYYYMMDD
    std::string periodTo{};     // YYYYMMDD
    std::string mail{};         // empty element when empty
    std::string paymentDate{};  // YYYYMMDD, the same in every block
};

// One filed payment item: the texts as stored (the payments query's columns), the amounts as
// the stored numbers.
struct XmlItem {
    std::string embg{};
    std::string name{};     // first name; trimmed of blanks at both ends when written
    std::string surname{};  // trimmed of blanks at both ends when written
    std::string municipalityCode{};
    std::string incomeTypeCode{};
    std::string subtypeCode{};
    long long advance = 0;  // avans: left out when 0
    long long gross = 0;    // grossIncome: always written
    long long vat = 0;      // ddv_iznos: left out when 0
    std::string paymentTypeCode{};
    std::string bankAccount{};     // the recipient account the item is paid to
    std::string decisionNumber{};  // left out when blank; otherwise as stored
    std::string decisionDate{};    // stored YYYYMMDD; left out unless a real date
    std::string note{};            // left out when blank; otherwise as stored

    bool operator==(const XmlItem&) const = default;
};

// The whole document: UTF-8 without a byte-order mark, every line ended by CR LF, one TAB per
// level, "&", "<" and ">" in values written as &amp; &lt; &gt;, CR and LF as &#13; &#10; (so
// that a line break in a value neither breaks a line nor reads back changed), nothing else
// changed. The
// texts must pass xmlTextProblem (a text XML does not allow would make a file that no parser
// reads).
std::string xmlDocument(const XmlHeader& header, std::span<const XmlItem> items);

// Where the document cannot hold the given texts.
struct XmlTextProblem {
    // 0 for the header; otherwise the 1-based place of the item in the items given.
    std::size_t item = 0;
};

// The first header or item text that is not UTF-8 or holds a character XML 1.0 does not allow
// in a document (a control character other than TAB, CR and LF, U+FFFE, U+FFFF); nothing
// when every text may be written.
std::optional<XmlTextProblem> xmlTextProblem(const XmlHeader& header,
                                             std::span<const XmlItem> items);

// True when the text is UTF-8 and every character of it is allowed in an XML 1.0 document.
bool isXmlText(std::string_view text);

// dd.mm.yyyy for a real date YYYYMMDD, "" for anything else.
std::string xmlDate(std::string_view yyyymmdd);

}  // namespace filing
