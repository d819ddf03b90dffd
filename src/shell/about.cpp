// The about window.
#include "shell/about.h"

#include "shell/base/catalogue.h"
#include "ui/toolkit.h"

#include <cctype>

namespace shell {

namespace {

// Used to tell whether the window is open already, to find it in the resize handler and to release
// it from "&OK".
constexpr const char* kAbout = "frmZaProgramata";

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

void openLink(const std::string& address) { ui::openWithDesktop(linkTarget(address)); }

}  // namespace

// An address with either web prefix passes unchanged. Anything else, the e-mail address included,
// gets "mailto:" prepended so the desktop opens a mail client.
std::string linkTarget(const std::string& address) {
    if (startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://"))
        return address;
    return "mailto:" + address;
}

void ZAPROGRAMATAFORMRESIZE() {
    ui::Window* w = ui::findWindow(kAbout);
    if (!w) return;
    (*w)["btnOK"].setPlace(w->height() - 95, w->width() / 2 - 50);
}

void ZAPROGRAMATA() {
    // Guards against a second copy when the window is already defined.
    if (ui::isWindowDefined(kAbout)) return;
    ui::Window& w = ui::defineWindow({.name = kAbout,
                                      .kind = ui::WindowKind::Modal,
                                      .title = TXT("CTITZAPROGRAMATA"),
                                      .rect = {0, 0, 500, 200},
                                      .sizable = true,
                                      .closeBox = true,
                                      .minimiseBox = false,
                                      .maximiseBox = false});
    w.addLabel("lblZaProgramataPrograma", {30, 20, 300, 20}, TXT("CVALUELBLPROGRAMA"));
    w.addLabel("lblZaProgramataWebLink", {30, 50, 100, 20}, TXT("CVALUELBLWEBLINK"));
    ui::Control& web =
        w.add(ui::ControlKind::Hyperlink, "hplZaProgramataWebLink", {150, 50, 400, 20});
    web.caption = std::string(CWEBLINK);
    web.onClick = [] { openLink(std::string(CWEBLINK)); };
    w.addLabel("lblZaProgramataEMail", {30, 70, 100, 20}, TXT("CVALUELBLEMAIL"));
    ui::Control& mail =
        w.add(ui::ControlKind::Hyperlink, "hplZaProgramataEMail", {150, 70, 200, 20});
    mail.caption = std::string(CEMAIL);
    mail.onClick = [] { openLink(std::string(CEMAIL)); };
    ui::Control& ok = w.addButton("btnOK", {w.width() / 2 - 40, w.height() - 95, 100, 25},
                                  TXT("CCAPTIONOK"), "img16OK", [] { ui::release(kAbout); });
    ok.tooltip = TXT("CTOOLTIPNAJAVISE");
    // The links are tab stops before it, but the window opens on "&OK": Enter closes it.
    w.onInit = [&ok] { ui::focusControl(ok); };
    w.onSize = ZAPROGRAMATAFORMRESIZE;
    // Centred before activate, so the window first appears centred rather than at its defined 0,0
    // corner.
    w.centre();
    ui::activate(w);
}

}  // namespace shell
