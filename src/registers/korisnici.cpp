// The users register: list window frmKorisnici and its dialog frmKorisniciChange.
#include "registers/korisnici.h"

#include "data/schema.h"
#include "registers/register.h"
#include "shell/base/catalogue.h"
#include "shell/base/errorbox.h"
#include "shell/base/password.h"
#include "ui/toolkit.h"

namespace registers {

using shell::TXT;

namespace {

constexpr const char* kWindow = "frmKorisnici";
constexpr const char* kDialog = "frmKorisniciChange";
// Shown when no random salt could be drawn for a password (the catalogue has no text for it).
constexpr const char* kHashFailed = "Лозинката не може да се зачува, обидете се повторно!";

// The list's query; a user as the list shows it is the same query for its ID.
constexpr std::string_view kListQuery = "SELECT ID, UserName, Opis FROM Korisnici";

data::QueryResult listedUser(const std::string& id) {
    return listedByID(kListQuery, "ID", id);
}

RegisterForm usersForm() {
    return {.window = kWindow,
            .title = TXT("CTITKORISNICI"),
            .width = 600,
            .height = 400,
            .createStatements = {std::string(data::schema::kKorisnici)},
            .grid = "grdKorisnici",
            .headers = shell::HEADERS("AHEADERSKORISNICI"),
            .widths = {0, 120, 300},
            .justify = {ui::Justify::Left, ui::Justify::Left, ui::Justify::Left},
            .buttonRowFromBottom = 98};
}

// True when a user other than the one with ID mid has this name and this password.
// nullopt when the users could not be read (the error has been shown).
std::optional<bool> sameUserExists(const std::string& name, const std::string& password,
                                   const std::string& mid) {
    auto rows =
        data::SQL(data::DB, "SELECT ID, Password FROM Korisnici WHERE UserName = ?", {name});
    if (!rows) return std::nullopt;
    for (const data::Row& r : *rows) {
        if (r.size() < 2 || r[0] == mid) continue;
        if (shell::CHECKPASSWORD(password, r[1])) return true;
    }
    return false;
}

}  // namespace

void KORISNICI() {
    if (registerOpen(kWindow)) return;
    auto st = std::make_shared<RegisterState>(newRegisterState(usersForm()));
    openRegister(st, {.load = KORISNICIGETDATA,
                      .add = [] { KORISNICICHANGE(true); },
                      .edit = [] { KORISNICICHANGE(false); },
                      .remove = KORISNICIDELETE,
                      .resize = KORISNICIFORMRESIZE});
}

void KORISNICIGETDATA() {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    auto rows = data::SQLTABLE(data::DB, std::string(kListQuery) + " ORDER BY ID");
    if (!rows) return;  // the error has been shown; the list stays as it was
    fillRegister(*w, *st, std::move(*rows));
    KORISNICIFORMRESIZE();
}

void KORISNICICHANGE(bool newRow) {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    ui::Control& grid = registerGrid(*w, *st);
    auto target = beginChange(newRow, grid);
    if (!target) return;
    const std::string userName = newRow ? "" : grid.cell(target->LINENO, 2);
    const std::string opis = newRow ? "" : grid.cell(target->LINENO, 3);

    ui::Window& dlg = defineChangeDialog(kDialog, newRow, 700, 300);
    dlg.setState(std::make_shared<ChangeTarget>(*target));
    struct Field {
        const char* label;
        const char* labelText;
        const char* box;
        ui::TextMode mode;
        int row, width;
        const char* tooltip;
        std::string value;
    };
    const Field fields[] = {
        {"lblKorisniciUserName", "CVALUELBLKORISNICKOIME", "txtKorisniciUserName",
         ui::TextMode::Plain, 20, 200, "CTOOLTIPKORISNICKOIME", userName},
        {"lblKorisniciPassword", "CVALUELBLLOZINKA", "txtKorisniciPassword", ui::TextMode::Password,
         50, 200, "CTOOLTIPLOZINKA", ""},
        {"lblKorisniciOpis", "CVALUELBLOPISNAKORSINIK", "txtKorisniciOpis", ui::TextMode::Plain, 80,
         300, "CTOOLTIPOPISNAKORSINIK", opis},
    };
    for (const Field& f : fields) {
        dlg.addLabel(f.label, {30, f.row, 200, 20}, TXT(f.labelText));
        ui::Control& box = dlg.addTextBox(f.box, {330, f.row, f.width, 20}, f.mode);
        box.tooltip = TXT(f.tooltip);
        box.text = f.value;
    }
    const int line = target->LINENO;
    addConfirmCancel(dlg, {100, 220}, {500, 220}, [line, newRow] { KORISNICISAVE(line, newRow); });
    showDialog(dlg);
}

void KORISNICISAVE(int /*line*/, bool newRow) {
    ui::Window* dlg = ui::findWindow(kDialog);
    if (!dlg) return;
    const ChangeTarget& target = dlg->state<ChangeTarget>();
    const std::string mid = target.MID;
    const std::string userName = (*dlg)["txtKorisniciUserName"].text;
    const std::string password = (*dlg)["txtKorisniciPassword"].text;
    const std::string opis = (*dlg)["txtKorisniciOpis"].text;

    if (!requireFields(*dlg, {{"txtKorisniciUserName", "CPORPRAZNOKORISNICKOIME"},
                              {"txtKorisniciPassword", "CPORPRAZNALOZINKA"}}))
        return;

    // Every stored text has its own salt, so the unique index cannot see the same user twice:
    // compare the typed password with each stored user of the same name.
    auto exists = sameUserExists(userName, password, mid);
    if (!exists) return;  // the users could not be read: nothing stored, the dialog stays
    if (*exists) {
        shell::errorBox("CPORKORISNIKVEKJEPOSTOI");
        return;  // nothing stored; the dialog keeps what was typed
    }

    const std::string hash = shell::HASHPASSWORD(password);
    if (hash.empty()) {
        // No salt could be drawn: never store a password without one.
        shell::errorBoxText(kHashFailed);
        return;
    }
    const bool stored =
        newRow ? data::MISCSQL1(data::DB,
                                "INSERT INTO Korisnici (UserName, Password, Opis) "
                                "VALUES (?, ?, ?)",
                                {userName, hash, opis})
               : storeEdit({.dialog = kDialog,
                            .target = &target,
                            .listedNow = listedUser,
                            .ownColumns = {1, 2, 3},
                            .update = "UPDATE Korisnici SET UserName = ?, Password = ?, "
                                      "Opis = ? WHERE ID = ?",
                            .values = {userName, hash, opis},
                            .changedMessage = "CPORZAPISPROMENET",
                            .goneMessage = "CPORZAPISIZBRISAN",
                            .reloadList = KORISNICIGETDATA});
    finishSave(kDialog, stored, KORISNICIGETDATA);
}

void KORISNICIDELETE() {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    deleteSelected(*w, *st, "Korisnici", std::nullopt, KORISNICIGETDATA);
}

void KORISNICIFORMRESIZE() {
    auto [w, st] = findRegister(kWindow);
    if (!w) return;
    resizeRegister(*w, *st);
}

}  // namespace registers
