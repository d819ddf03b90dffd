// The shared steps and database of the payer and recipient tests.
#include "owners.h"

#include "registers/isplakjaci.h"
#include "registers/primaci.h"

namespace ownertest {

namespace {

// Types the payer dialog's required general-page values; key goes into the 13-position tax number
// box, so each case decides whether the new owner's key is unique or clashes with a seeded one.
void fillPayer(ui::Window& d, const std::string& key) {
    registertest::typeInto(d, "txtIsplakjaciNaziv", "Фирма ДООЕЛ");
    registertest::typeInto(d, "txtIsplakjaciSediste", "Скопје");
    registertest::typeInto(d, "txtIsplakjaciDanocenBroj", key);
    registertest::typeInto(d, "txtIsplakjaciEMail", "firma@primer.mk");
}

// The recipient counterpart of fillPayer, with key in the EMBG box.
void fillRecipient(ui::Window& d, const std::string& key) {
    registertest::typeInto(d, "txtPrimaciIme", "Ана");
    registertest::typeInto(d, "txtPrimaciPrezime", "Петрова");
    registertest::typeInto(d, "txtPrimaciEMBG", key);
}

}  // namespace

// A function-local static is built on the first call and lives for the whole run, so its address
// identifies the payer kind wherever code compares &o with &payers().
const Owner& payers() {
    static const Owner o{"payers",
                         registers::ISPLAKJACI,
                         "frmIsplakjaci",
                         "grdIsplakjaci",
                         "frmIsplakjaciChange",
                         "tabIsplakjaci",
                         "grdIsplakjaci2",
                         "frmIsplakjaci2Change",
                         "txtIsplakjaci2ZiroSmetka",
                         "Isplakjaci",
                         "IsplakjaciZiroSmetki",
                         "IsplakjaciID",
                         "IsplakjaciZiroSmetkiID",
                         "txtIsplakjaciDanocenBroj",
                         fillPayer};
    return o;
}

// Initialized in the order of Owner's fields, like payers(), with the recipient register's names.
const Owner& recipients() {
    static const Owner o{"recipients",
                         registers::PRIMACI,
                         "frmPrimaci",
                         "grdPrimaci",
                         "frmPrimaciChange",
                         "tabPrimaci",
                         "grdPrimaci2",
                         "frmPrimaci2Change",
                         "txtPrimaci2ZiroSmetka",
                         "Primaci",
                         "PrimaciZiroSmetki",
                         "PrimaciID",
                         "PrimaciZiroSmetkiID",
                         "txtPrimaciEMBG",
                         fillRecipient};
    return o;
}

// The base SetUp runs first; the tables must exist before seed() inserts into them.
void OwnerTest::SetUp() {
    RegisterTest::SetUp();
    createTables();
    seed();
}

// A new file restarts every ID at 1 and drops any trigger an earlier case created; clearing the
// boxes lets a case index its own boxes from 0.
void OwnerTest::freshDatabase() {
    newDatabaseWithTables();
    seed();
    clearBoxes();
}

// The order matters: municipalities before recipients, whose OpstiniID values 1 and 2 refer to
// them, and owners before the account rows that refer to owner IDs 1 and 2.
void OwnerTest::seed() {
    exec(
        "INSERT INTO Opstini (Sifra, Opis, Status) VALUES ('001', 'Скопје', 1), ('002', "
        "'Битола', 1), ('003', 'Охрид', 1)");
    exec(
        "INSERT INTO Isplakjaci (Naziv, AdresaUlica, AdresaBroj, Sediste, DanocenBroj, EMail) "
        "VALUES ('Прва', 'Улица', '1', 'Скопје', '4030000000001', 'prva@primer.mk'), ('Втора', "
        "'', '', 'Битола', '4030000000002', 'vtora@primer.mk')");
    exec(
        "INSERT INTO Primaci (Ime, Prezime, Adresa, Mesto, OpstiniID, EMBG, DDVObvrznik) VALUES "
        "('Марко', 'Марковски', 'Улица 1', 'Скопје', 1, '4030000000001', 0), ('Јана', "
        "'Јановска', '', 'Битола', 2, '4030000000002', 1)");
    // On a new file each kind's account table receives IDs 1 to 3 in this order, and account 1 is
    // then tied to a payment item, which is why the tests treat it as used.
    for (const Owner* o : {&payers(), &recipients()}) {
        exec(std::string("INSERT INTO ") + o->accountTable + " (" + o->ownerColumn +
             ", ZiroSmetka) VALUES (1, '100000000000001'), (1, '100000000000002'), (2, "
             "'200000000000003')");
        usePayment(*o, "1");
    }
}

void OwnerTest::usePayment(const Owner& o, const std::string& accountId) {
    // The payment item's other references are of no interest here.
    exec("PRAGMA foreign_keys = OFF;");
    // The column for this kind gets accountId, bound as a parameter; the other kind's column gets
    // 99, and the type IDs are all 1. For payers, other is PrimaciZiroSmetkiID.
    const std::string other = std::string(o.usedBy) == "IsplakjaciZiroSmetkiID"
                                  ? "PrimaciZiroSmetkiID"
                                  : "IsplakjaciZiroSmetkiID";
    exec(std::string("INSERT INTO Transakcii (IznosBruto, ") + o.usedBy + ", " + other +
             ", TipoviPrihodiID, TipoviKalkulaciiID, TipoviPlacanjaID) VALUES (1, ?, 99, 1, 1, 1)",
         {accountId});
    // Checks are turned back on so that later statements, the deferred reference in the tests
    // included, are enforced.
    exec("PRAGMA foreign_keys = ON;");
}

data::Rows OwnerTest::owners(const Owner& o) {
    // The two kinds are told apart by the identity of the static Owner; the key column is the one
    // their fill functions type into.
    const std::string key = &o == &payers() ? "DanocenBroj" : "EMBG";
    return query(std::string("SELECT ID, ") + key + " FROM " + o.table + " ORDER BY ID");
}

// Ordered by ID, so that tests can compare the result directly with an expected list, IDs
// included.
data::Rows OwnerTest::accounts(const Owner& o) {
    return query(std::string("SELECT ID, ") + o.ownerColumn + ", ZiroSmetka FROM " +
                 o.accountTable + " ORDER BY ID");
}

namespace {

// Opens the account dialog by the button, types the number and confirms; the dialog must close.
void typeAccount(const Owner& o, ui::Window& dialog, const char* button, const std::string& typed) {
    // Stays false if the account dialog never appears, which the check after the click reports.
    bool opened = false;
    ui::headless::screen().onActivate(o.accountDialog, [&](ui::Window& a) {
        opened = true;
        ui::user::type(a[o.accountBox], typed);
        ui::user::click(a["cmdConfirm"]);
        // On a refusal the dialog is cancelled so that the button's click returns; the failed
        // expectation names the number.
        EXPECT_TRUE(a.released()) << typed << " was refused";
        if (!a.released()) ui::user::click(a["cmdCancel"]);
    });
    ui::user::click(dialog[button]);
    EXPECT_TRUE(opened) << o.accountDialog;
}

}  // namespace

void addAccount(const Owner& o, ui::Window& dialog, const std::string& typed) {
    // Page 2 is the account page, and the grid's buttons are used there.
    ui::user::showPage(dialog[o.tab], 2);
    typeAccount(o, dialog, "btnDodaj", typed);
}

void changeAccount(const Owner& o, ui::Window& dialog, int row, const std::string& typed) {
    ui::user::showPage(dialog[o.tab], 2);
    // Rows are numbered from 1, so row 2 is the owner's second account.
    ui::user::select(dialog[o.accounts], {row});
    typeAccount(o, dialog, "btnIzmeni", typed);
}

// The grid as shown in the dialog: an ID and a number for each row, with an empty ID for an
// account that has not been stored yet.
data::Rows accountRows(const Owner& o, ui::Window& dialog) { return dialog[o.accounts].rows; }

}  // namespace ownertest
