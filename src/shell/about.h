// The about window frmZaProgramata: the program's name and version and two links, the maker's
// web address and e-mail address. A click on a link hands the address to the desktop.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The maker's addresses shown in the about window.
inline constexpr std::string_view CWEBLINK = "https://www.vimarel.mk";
inline constexpr std::string_view CEMAIL = "info@vimarel.mk";

// Opens the about window modally; returns at once when it is open already.
void ZAPROGRAMATA();

// The window's resize handler: keeps "&OK" centred near the bottom edge.
void ZAPROGRAMATAFORMRESIZE();

// What a link hands to the desktop: an address beginning with "http://" or "https://" (in any
// letter case) as it stands, any other address as "mailto:" followed by it.
std::string linkTarget(const std::string& address);

}  // namespace shell
