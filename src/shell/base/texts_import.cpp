// Texts of the payroll import window. Its amount labels, title, question and outcome messages
// are written where they are used.
#include "shell/base/catalogue_tables.h"

namespace shell::texts {

namespace {

constexpr Text kTexts[] = {
    {"CPORNEPOSTOIRADNIK", "Во фолдерот не постои датотека за работниците!"},
    {"CVALUELBLFOLDERQV", "Фолдер за QV:"},
    {"CTOOLTIPFOLDERQV", "Фолдер каде се сместени податоците за плата - QV"},

    // The worker table exists but cannot be opened or read.
    {"CPORNEMOZEOTVORIRADNIK", "Датотеката за работниците не може да се отвори!"},
};

}  // namespace

std::span<const Text> importTexts() { return kTexts; }

}  // namespace shell::texts
