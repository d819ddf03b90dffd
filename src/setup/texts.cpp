// The installer's texts. The messages after PORNEMOZEDAKREIRAFOLDER tell of failures that the
// installer reports in place of passing over them; each is followed by the failure's details.
#include "setup/texts.h"

#include <map>
#include <set>

namespace setup {

namespace {

// Views into string literals keep kTexts a constant table. texts() copies each one into an owned
// string once.
struct Entry {
    std::string_view name;
    std::string_view text;
};

// Each name may appear only once here. map::emplace keeps the first entry of a repeated name and
// drops any later one without a word.
constexpr Entry kTexts[] = {
    {"CVALUELBLFOLDER", "Фолдер за инсталацијата:"},
    {"CVALUELBLFOLDERBAZA", "Фолдер за базата на податоци:"},
    {"CVALUELBLJAZIK", "Јазик на апликацијата:"},
    {"CVALUETXBFOLDER", "Vimarel"},
    {"CTOOLTIPFOLDER", "Се внесува фолдерот во кој ќе биде копирана апликацијата"},
    {"CTOOLTIPFOLDERBAZA", "Се внесува фолдерот во кој ќе биде копирана базата на податоци"},
    {"CTOOLTIPJAZIK", "Јазик на апликацијата"},
    {"CTOOLTIPKREIRASHORTCUT",
     "Дали се креира кратенка (shortcut) на десктопот при инсталација на програмата?"},
    {"CCAPTIONKREIRASHORTCUT", "Се креира кратенка (shortcut)"},
    {"CCAPTIONSHORTCUT", "Vimarel"},
    {"CCAPTIONPOTVRDI", "&Потврди"},
    {"CCAPTIONOTKAZI", "&Откажи"},
    {"PORINSTALACIJAVEKJEPOSTOI", "Постои веќе инсталација во овој фолдер!!"},
    {"PORNEMOZEDAKREIRAFOLDER", "Не може да се креира фолдерот за инсталација!!"},
    // Refusals before anything is written; each is followed by the file's path.
    {"PORNEPOSTOIPROGRAMA",
     "Програмата Vimarel не постои во фолдерот од кој се стартува инсталацијата!!"},
    {"PORNEISPRAVNABAZA",
     "Постоечката датотека Vimarel.db не е исправна база на податоци и не може да се задржи!!"},
    {"PORBAZANENAVIMAREL",
     "Постоечката датотека Vimarel.db не е база на податоци на Vimarel (во неа ги нема табелите "
     "на програмата) и не може да се задржи!!"},
    {"PORNEMOZEDAPROVERIBAZA",
     "Не може да се провери дали постоечката датотека Vimarel.db е база на податоци на "
     "Vimarel!!"},
    {"PORNEMOZEDAKREIRABAZA", "Не може да се креира базата на податоци!!"},
    {"PORNEMOZEDAKOPIRAPROGRAMA", "Не може да се копира програмата во фолдерот за инсталација!!"},
    {"PORNEMOZEDAZAPISEPOSTAVKI", "Не може да се запише фајлот со поставки!!"},
    {"PORNEMOZEDAKREIRASHORTCUT", "Не може да се креира кратенката (shortcut) на десктопот!!"},
    {"CTITUSPESNAINSTALACIJA", "Успешна инсталација!"},
    {"PORUSPESNAINSTALACIJA", "Програмата Vimarel е инсталирана во фолдерот: "},
};

// Joined with CVER to build CTITSETUP, the only entry that is not in kTexts.
constexpr std::string_view kTitlePrefix = "Инсталација за Vimarel верзија: ";

const std::map<std::string, std::string, std::less<>>& texts() {
    // Built on the first call, under the thread-safe initialisation of a function-local static.
    // std::less<> lets find take a string_view without building a string.
    static const auto all = [] {
        std::map<std::string, std::string, std::less<>> m;
        for (const Entry& e : kTexts) m.emplace(e.name, e.text);
        m.emplace("CTITSETUP", std::string(kTitlePrefix) + std::string(CVER));
        return m;
    }();
    return all;
}

}  // namespace

const std::string& TXT(std::string_view name) {
    if (auto it = texts().find(name); it != texts().end()) return it->second;
    // Unknown names are stored so that the returned reference outlives the call. Asking again for
    // the same name returns the element already stored, and the set never shrinks.
    static std::set<std::string, std::less<>> unknown;
    if (auto it = unknown.find(name); it != unknown.end()) return *it;
    return *unknown.emplace(name).first;
}

const std::vector<Language>& AJAZICI2() {
    // The single row is the default everywhere: the combo box's value 1, POTVRDI's fallback row 0
    // and the command-line installer's front() all land on it.
    static const std::vector<Language> languages = {{"македонски", "MK"}};
    return languages;
}

}  // namespace setup
