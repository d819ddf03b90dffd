// The box in which the windows report a refusal or a failure: an information box titled
// CPORGRESKA "Грешка!!!".
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The box with the catalogue text of the name.
void errorBox(std::string_view name);

// The box with a text that is ready, e.g. a catalogue text followed by a number.
void errorBoxText(const std::string& text);

}  // namespace shell
