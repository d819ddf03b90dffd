// Speed of the tax authority's XML file for 10,000 filed items: the document made from the
// header and the items, then written to a file and put in place, as the filing window's Export
// does it. Prints the best of five runs of each; the last line, "xml-10k-s <seconds>", is the
// whole write against its goal of 0.2 s.
#include "filing/xmlfile.h"
#include "filing/xmlsave.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace filing;

namespace {

// Each measurement is repeated kRuns times over the same kItems items.
constexpr int kItems = 10000;
constexpr int kRuns = 5;

// Keeps the shortest of the kRuns runs; best starts at 1e9 s so that the first run always replaces
// it.
template <class F>
double bestSeconds(F&& work) {
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// The personal number is "0101990" plus i zero-padded to 6 digits, 13 characters in all (i = 42
// gives "0101990000042"), and the account is "2100000" plus 8 digits, 15 characters. Every third
// item has an advance, every fifth a VAT amount, odd items a decision number and date (even ones
// an empty number and eight spaces), and three of four notes carry &, < and >, which XML text must
// escape.
std::vector<XmlItem> items() {
    std::vector<XmlItem> out;
    out.reserve(kItems);
    for (int i = 0; i < kItems; ++i) {
        const std::string n = std::to_string(i);
        out.push_back({.embg = "0101990" + std::string(6 - n.size(), '0') + n,
                       .name = "Александра",
                       .surname = "Петровска-Николовска " + n,
                       .municipalityCode = "001",
                       .incomeTypeCode = "11",
                       .subtypeCode = "101",
                       .advance = i % 3 == 0 ? 500 : 0,
                       .gross = 10000 + i,
                       .vat = i % 5 == 0 ? 1800 : 0,
                       .paymentTypeCode = "01",
                       .bankAccount = "2100000" + std::string(8 - n.size(), '0') + n,
                       .decisionNumber = i % 2 ? "Р-" + n + "/2024" : "",
                       .decisionDate = i % 2 ? "20240215" : "        ",
                       .note = i % 4 ? "Хонорар за март & април <" + n + ">" : ""});
    }
    return out;
}

}  // namespace

int main() {
    const XmlHeader header{.taxNumber = "4030000000002",
                           .payerName = "Алфа & Бета ДОО",
                           .bankAccount = "300000000000002",
                           .periodFrom = "20240301",
                           .periodTo = "20240331",
                           .mail = "info@alfa.mk",
                           .paymentDate = "20240405"};
    const std::vector<XmlItem> filed = items();
    // mkdtemp replaces the XXXXXX in the array itself, so it must be a writable array; a null
    // return ends the program with 1.
    char folder[] = "/tmp/vimarel-filing-bench-XXXXXX";
    if (!::mkdtemp(folder)) return 1;
    const std::string path = std::string(folder) + "/f.xml";

    std::size_t bytes = 0;
    // bytes is overwritten by each run; all runs build the document of the same header and items.
    const double document = bestSeconds([&] { bytes = xmlDocument(header, filed).size(); });
    bool written = true;
    // written keeps its own earlier value in the conjunction, so one failed run leaves it false. A
    // text problem short-circuits, and then no document is built or written in that run.
    const double whole = bestSeconds([&] {
        written = !xmlTextProblem(header, filed) &&
                  writeXmlFile(path, xmlDocument(header, filed)) && written;
    });
    // The folder is removed before the result is checked, so a failed write leaves nothing behind.
    std::filesystem::remove_all(folder);
    if (!written) {
        std::printf("the file could not be written\n");
        return 1;
    }
    std::printf("%d items, %zu bytes\n", kItems, bytes);
    std::printf("%-40s %9.4f s\n", "document", document);
    std::printf("%-40s %9.4f s (goal 0.2 s)\n", "check, document, file written and in place",
                whole);
    // The last line, in the form name value, is the whole write's best time in seconds.
    std::printf("xml-10k-s %.4f\n", whole);
    return 0;
}
