// The process-wide text catalogue: filled from the entry tables of the subsystems, read by name.
#include "shell/base/catalogue.h"

#include "shell/base/catalogue_tables.h"

#include <map>
#include <set>

namespace shell {

namespace {

struct Catalogue {
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::vector<std::string>, std::less<>> headers;
    std::vector<std::string> duplicates;
    // Unknown names asked for: TXT hands out a reference to the name itself, which must outlive
    // the call. The set only grows by misspelt names, so it stays small.
    std::set<std::string, std::less<>> unknown;
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

bool known(const Catalogue& c, std::string_view name) {
    return c.texts.find(name) != c.texts.end() || c.headers.find(name) != c.headers.end();
}

void addTexts(Catalogue& c, std::span<const texts::Text> entries) {
    for (const auto& e : entries) {
        if (known(c, e.name)) {
            c.duplicates.emplace_back(e.name);
            continue;
        }
        c.texts.emplace(std::string(e.name), std::string(e.text));
    }
}

void addHeaders(Catalogue& c, std::span<const texts::Headers> entries) {
    for (const auto& e : entries) {
        if (known(c, e.name)) {
            c.duplicates.emplace_back(e.name);
            continue;
        }
        c.headers.emplace(std::string(e.name),
                          std::vector<std::string>(e.headers.begin(), e.headers.end()));
    }
}

}  // namespace

void FILLCATALOGUE(const std::string& cjazik, const std::string& cverzija) {
    // Only Macedonian texts exist; any other language code gets them too rather than a program
    // without texts.
    (void)cjazik;
    Catalogue& c = catalogue();
    c.texts.clear();
    c.headers.clear();
    c.duplicates.clear();
    for (auto table : {texts::shellTexts(), texts::gridToolbarTexts(), texts::registerTexts(),
                       texts::paymentTexts(), texts::filingTexts(), texts::reportTexts(),
                       texts::importTexts()}) {
        addTexts(c, table);
    }
    addHeaders(c, texts::registerHeaders());
    addHeaders(c, texts::paymentHeaders());
    // The one entry built from a setting.
    const std::string programa = std::string(texts::kProgramaPrefix) + cverzija;
    const texts::Text built[] = {{"CVALUELBLPROGRAMA", programa}};
    addTexts(c, built);
}

const std::string& TXT(std::string_view name) {
    Catalogue& c = catalogue();
    if (auto it = c.texts.find(name); it != c.texts.end()) return it->second;
    if (auto it = c.unknown.find(name); it != c.unknown.end()) return *it;
    return *c.unknown.emplace(name).first;
}

const std::vector<std::string>& HEADERS(std::string_view name) {
    static const std::vector<std::string> none;
    const Catalogue& c = catalogue();
    if (auto it = c.headers.find(name); it != c.headers.end()) return it->second;
    return none;
}

bool hasText(std::string_view name) {
    const Catalogue& c = catalogue();
    return c.texts.find(name) != c.texts.end();
}

bool hasHeaders(std::string_view name) {
    const Catalogue& c = catalogue();
    return c.headers.find(name) != c.headers.end();
}

std::vector<std::string> catalogueNames() {
    const Catalogue& c = catalogue();
    std::set<std::string> names;
    for (const auto& [name, text] : c.texts) names.insert(name);
    for (const auto& [name, list] : c.headers) names.insert(name);
    return {names.begin(), names.end()};
}

const std::vector<std::string>& catalogueDuplicates() { return catalogue().duplicates; }

}  // namespace shell
