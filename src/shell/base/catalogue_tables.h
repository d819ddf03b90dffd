// The catalogue's entries as the source files of each subsystem keep them. Only the catalogue
// itself includes this header; windows read the texts through shell::TXT and shell::HEADERS.
#pragma once

#include <span>
#include <string_view>

namespace shell::texts {

struct Text {
    std::string_view name;
    std::string_view text;
};

struct Headers {
    std::string_view name;
    std::span<const std::string_view> headers;
};

// The start of CVALUELBLPROGRAMA; the version text follows it.
inline constexpr std::string_view kProgramaPrefix = "Програма Vimarel верзија: ";

// Texts shared by several windows, and those of the start-up, main window, login and about window.
std::span<const Text> shellTexts();
// Toolbar tooltips, export texts and the checks before change and delete.
std::span<const Text> gridToolbarTexts();
// Users, code lists, income sub-types, parameters, payers and recipients.
std::span<const Text> registerTexts();
std::span<const Headers> registerHeaders();
// Payments list, entry form and calculation; the payments grid headers.
std::span<const Text> paymentTexts();
std::span<const Headers> paymentHeaders();
// Filing window and the tax authority's XML file.
std::span<const Text> filingTexts();
// Payment report and its two operations.
std::span<const Text> reportTexts();
// Payroll import.
std::span<const Text> importTexts();

}  // namespace shell::texts
