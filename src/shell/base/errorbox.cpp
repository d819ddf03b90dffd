/*
 * Both boxes end in one information box titled with the catalogue text CPORGRESKA.
 */
#include "shell/base/errorbox.h"

#include "shell/base/catalogue.h"
#include "ui/boxes.h"

namespace shell {

void errorBox(std::string_view name) { errorBoxText(TXT(name)); }

void errorBoxText(const std::string& text) { ui::MSGINFO(text, TXT("CPORGRESKA")); }

}  // namespace shell
