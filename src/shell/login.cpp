// The login dialog and the check of a user name and password against Korisnici.
#include "shell/login.h"

#include "data/db.h"
#include "data/schema.h"
#include "shell/base/catalogue.h"
#include "shell/base/password.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

#include <memory>

namespace shell {

namespace {

constexpr const char* kLogon = "frmLogon";

// What one open login dialog keeps.
struct LogonState {
    int attempt = 1;         // IBROJPOKUSAI
    bool haveUsers = false;  // LIMAUSER: Korisnici had rows when the dialog opened
};

void setMainStatus() {
    if (ui::Window* main = ui::findWindow("frmMain"))
        main->setStatusText(TXT("CMAINSTATUSITEM") + CUSEROPIS);
}

}  // namespace

void ZATVORISE() {
    ui::release(kLogon);
    ui::releaseAll();
}

void LOGON(LogonKind kind) {
    if (ui::isWindowDefined(kLogon)) return;
    auto state = std::make_shared<LogonState>();

    data::MISCSQL1(data::DB, data::schema::kKorisnici);
    data::MISCSQL1(data::DB, data::schema::kKorisniciUserNamePassword);
    auto users = data::SQL(data::DB, "SELECT * FROM Korisnici");
    if (!users) {  // nobody is let in when the users cannot be read
        ui::releaseAll();
        return;
    }
    state->haveUsers = !users->empty();

    ui::Window& w = ui::defineWindow({.name = kLogon,
                                      .kind = ui::WindowKind::Modal,
                                      .title = TXT("CTITLOGON"),
                                      .rect = {0, 0, 500, 200},
                                      .sizable = false,
                                      .closeBox = true,
                                      .minimiseBox = false,
                                      .maximiseBox = false});
    w.setState(state);
    w.addLabel("lblLogonUserName", {30, 20, 100, 20}, TXT("CVALUELBLKORISNICKOIME"));
    ui::Control& name = w.addTextBox("txtLogonUserName", {150, 20, 200, 20});
    name.tooltip = TXT("CTOOLTIPKORISNICKOIME");
    w.addLabel("lblLogonPassword", {30, 50, 100, 20}, TXT("CVALUELBLLOZINKA"));
    ui::Control& password =
        w.addTextBox("txtLogonPassword", {150, 50, 200, 20}, ui::TextMode::Password);
    password.tooltip = TXT("CTOOLTIPLOZINKA");
    const int width = w.width(), height = w.height();
    w.addButton("btnOK", {30, height - 95, 100, 25}, TXT("CCAPTIONPOTVRDI"), "img16OK", NAJAVISE)
        .tooltip = TXT("CTOOLTIPNAJAVISE");
    ui::Control& cancel = w.addButton("btnCancel", {width - 140, height - 95, 100, 25},
                                      TXT("CCAPTIONOTKAZI"), "img16Cancel", ZATVORISE);
    cancel.tooltip = TXT("CTOOLTIPCANCEL");
    // "&Откажи" ends the program, so it is no cancel button that Esc may press: Esc closes the
    // dialog as its close box does (at start-up that too ends the program, at a repeated login
    // the session stays).
    if (!state->haveUsers) {
        name.enabled = false;
        password.enabled = false;
        w.setTitle(TXT("CTITNEMAKORISNICI"));
    }
    if (kind == LogonKind::Startup) w.onCloseBox = ZATVORISE;
    // At a repeated login the close box only releases the dialog: the session stays.

    w.centre();
    ui::activate(w);
}

void NAJAVISE() {
    ui::Window* w = ui::findWindow(kLogon);
    if (!w) return;
    LogonState& state = w->state<LogonState>();
    const std::string typedName = (*w)["txtLogonUserName"].text;
    const std::string typedPassword = (*w)["txtLogonPassword"].text;

    auto candidates = data::SQL(
        data::DB, "SELECT UserName, Password, Opis FROM Korisnici WHERE UserName = ?", {typedName});
    if (!candidates) {
        ZATVORISE();
        return;
    }
    std::vector<const data::Row*> matches;
    bool checked = false;
    for (const data::Row& row : *candidates) {
        if (row.size() < 3 || row[0] != typedName) continue;
        checked = true;
        if (CHECKPASSWORD(typedPassword, row[1])) matches.push_back(&row);
    }
    // No user has this name: the same work as checking one who has, so that the time of the
    // answer does not tell which names exist.
    if (!checked) CHECKNOPASSWORD(typedPassword);

    if (matches.empty() && state.haveUsers) {
        // The next attempt starts in the password box, its text selected to be typed over.
        ui::focusControl((*w)["txtLogonPassword"]);
        ui::MSGBOX(TXT("CPORNEVOZMOZNAKOMBINACIJA"));
        if (++state.attempt > 3) ZATVORISE();
        return;
    }
    if (matches.size() == 1) {
        CUSER = (*matches.front())[0];
        CUSEROPIS = (*matches.front())[2];
        setMainStatus();
        ui::release(kLogon);
        return;
    }
    if (!state.haveUsers) {
        ui::release(kLogon);
        return;
    }
    ui::MSGBOX(TXT("CPORGRESKAVOKORISNICI"));
    ZATVORISE();
}

}  // namespace shell
