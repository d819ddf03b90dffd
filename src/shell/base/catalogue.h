// The catalogue of user-interface texts: every window title, menu caption, label, button
// caption, tooltip, option text, grid header list, status text and message of the main program,
// each under its own name. The start-up fills it once, after the settings are read; from then on
// every window reads its texts from here by name.
//
// Names tell the kind of text by their prefix: CPOR messages, CMENU menu captions, CTIT titles,
// CVALUELBL / CVALUETAB / CVALUE labels, tab captions and count/sum captions, CCAPTION button
// and check-box captions, CTOOLTIP tooltips, COPT radio options, AHEADERS grid header lists,
// CSTATUSITEM the list windows' status hint and CMAINSTATUSITEM the main window's status text.
// Texts are UTF-8 and kept exactly: trailing blanks, " ..." and "!!" belong to them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Fills (or refills) the catalogue. The Macedonian texts are the only ones there are, so every
// language code gets them. cverzija is the version text of the settings: CVALUELBLPROGRAMA is
// "Програма Vimarel верзија: " followed by it.
void FILLCATALOGUE(const std::string& cjazik, const std::string& cverzija);

// The text of an entry. An unknown name (a misspelt one, or any name before the catalogue is
// filled) gives the name itself, so a window shows something recognisable instead of failing.
const std::string& TXT(std::string_view name);

// The grid header list of an AHEADERS entry, one text per column; an empty list for an unknown
// name.
const std::vector<std::string>& HEADERS(std::string_view name);

// Whether the catalogue holds a text, or a header list, under the name.
bool hasText(std::string_view name);
bool hasHeaders(std::string_view name);

// Every name of the filled catalogue, texts and header lists, in name order.
std::vector<std::string> catalogueNames();

// Names that the last fill met more than once (one entry per repetition). A name must be kept in
// one place only, so that two windows can never show two versions of one text.
const std::vector<std::string>& catalogueDuplicates();

}  // namespace shell
