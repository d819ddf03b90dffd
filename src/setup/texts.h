// The installer's own texts, for its one interface language (code "MK"), and its language table.
// The installer shares no catalogue with the main program: these are all the texts it shows.
// Names follow the main program's catalogue: CTIT titles, CVALUELBL labels, CTOOLTIP tooltips,
// CCAPTION captions, POR messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace setup {

// The version the installer writes into the settings file (CVERZIJA) and shows in its title.
inline constexpr std::string_view CVER = "1.1";

// The text of an entry; an unknown name gives the name itself.
const std::string& TXT(std::string_view name);

// One row of the language table: the name shown in the combo box and the code written into the
// settings file.
struct Language {
    std::string name;
    std::string code;
};

// AJAZICI2: the languages the installer offers, in the combo box's order.
const std::vector<Language>& AJAZICI2();

}  // namespace setup
