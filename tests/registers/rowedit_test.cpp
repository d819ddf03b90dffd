// An edit saved while another copy of the program works on the same database: the code lists,
// the income sub-types and the users store an edited row only while it is stored as their list
// showed it, and never overwrite unseen what the other copy stored.
#include "registerfixture.h"

#include "registers/korisnici.h"
#include "registers/potprihodi.h"
#include "registers/simpleforms.h"
#include "shell/base/password.h"

#include <optional>

using registertest::typeInto;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

// A register whose list shows two rows, IDs 1 and 2, each with the description in column Opis.
struct Register {
    const char* name;
    std::function<void()> open;
    const char* window;
    const char* grid;
    const char* dialog;
    const char* table;
    const char* descriptionBox;  // the dialog's box of the description
    int descriptionColumn;       // the list's column of it
    const char* otherOwnColumn;  // another of the row's own columns, with a value to store
    const char* otherOwnValue;
    const char* passwordBox;  // a box to be typed anew at every save, or nullptr
    // What another copy stores that the list shows but that is not the edited row's own.
    std::string beside;
};

const std::vector<Register>& registersUnderTest() {
    static const std::vector<Register> all = [] {
        std::vector<Register> r;
        const std::pair<const char*, const char*> lists[] = {
            {"CMENUOPSTINI", "Opstini"},
            {"CMENUTIPOVIPRIHODI", "TipoviPrihodi"},
            {"CMENUTIPOVIKALKULACII", "TipoviKalkulacii"},
            {"CMENUTIPOVIPLACANJA", "TipoviPlacanja"},
        };
        for (const auto& [item, table] : lists)
            r.push_back({table, [item] { registers::SIMPLEFORMSMENU(item); }, "frmSimpleForms",
                         "grdSimpleForms", "frmSimpleFormsChange", table, "txtSimpleFormsOpis", 3,
                         "Status", "2", nullptr,
                         std::string("UPDATE ") + table + " SET Opis = 'Друго' WHERE ID = 1"});
        r.push_back({"Potprihodi", registers::POTPRIHODI, "frmPotprihodi", "grdPotprihodi",
                     "frmPotprihodiChange", "Potprihodi", "txtPotprihodiOpis", 2, "ProcentOdbitoci",
                     "40", nullptr,
                     "UPDATE TipoviPrihodi SET Opis = 'Друго', Sifra = '99' WHERE ID = 1"});
        r.push_back({"Korisnici", registers::KORISNICI, "frmKorisnici", "grdKorisnici",
                     "frmKorisniciChange", "Korisnici", "txtKorisniciOpis", 3, "UserName", "цеца",
                     "txtKorisniciPassword", "UPDATE Korisnici SET Opis = 'Друго' WHERE ID = 1"});
        return r;
    }();
    return all;
}

class RowEdits : public registertest::RegisterTest {
protected:
    // A new database file with every table and the two rows of each register.
    void freshDatabase() {
        newDatabaseWithTables();
        for (const char* table : {"Opstini", "TipoviKalkulacii", "TipoviPlacanja"})
            exec(std::string("INSERT INTO ") + table +
                 " (Sifra, Opis, Status) VALUES ('01', 'прв', 1), ('02', 'втор', 1)");
        exec(
            "INSERT INTO TipoviPrihodi (Sifra, Opis, Status) VALUES ('01', 'прв', 1), "
            "('02', 'втор', 1)");
        exec(
            "INSERT INTO Potprihodi (Sifra, Opis, ProcentOdbitoci, SePlakjaPD, Status, "
            "TipoviPrihodiID) VALUES ('01', 'прв', 0, 1, 1, 1), ('02', 'втор', 0, 1, 1, 1)");
        const std::string hash = shell::HASHPASSWORD("стара");
        exec(
            "INSERT INTO Korisnici (UserName, Password, Opis) VALUES ('ана', ?, 'прв'), "
            "('бојан', ?, 'втор')",
            {hash, hash});
        clearBoxes();
    }
    // Row 2's description as stored, or nothing when the row is gone.
    std::optional<std::string> storedDescription(const Register& r) {
        data::Rows rows = query(std::string("SELECT Opis FROM ") + r.table + " WHERE ID = 2");
        if (rows.empty()) return std::nullopt;
        return rows.front().at(0);
    }
};

// Row 2 is edited (its description typed anew) while another copy of the program stores what
// the case says: before the dialog opened on the list read earlier, or while it is open. A row
// changed meanwhile is not overwritten: nothing is written, the dialog closes over the list read
// again and the box says why; a row deleted meanwhile gives its box and the list is read again.
// A locked database keeps the dialog open with what was typed. Nothing else refuses the save.
TEST_F(RowEdits, ARowAnotherCopyOfTheProgramStoredIsNotOverwritten) {
    enum class When { Never, BeforeTheDialogOpens, WhileItIsOpen };
    enum class Outcome { Stored, Changed, Gone, Locked };
    struct Case {
        const char* name;
        When when;
        std::function<std::string(const Register&)> other;  // what the other copy runs
        Outcome outcome;
        const char* description;  // row 2's description afterwards (nullptr: the row is gone)
    };
    auto description = [](const Register& r) {
        return std::string("UPDATE ") + r.table + " SET Opis = 'Друго' WHERE ID = 2";
    };
    auto otherColumn = [](const Register& r) {
        return std::string("UPDATE ") + r.table + " SET " + r.otherOwnColumn + " = '" +
               r.otherOwnValue + "' WHERE ID = 2";
    };
    auto removal = [](const Register& r) {
        return std::string("DELETE FROM ") + r.table + " WHERE ID = 2";
    };
    const Case cases[] = {
        {"unchanged", When::Never, nullptr, Outcome::Stored, "ново"},
        {"its description, while the dialog is open", When::WhileItIsOpen, description,
         Outcome::Changed, "Друго"},
        {"its description, before the dialog opened on the list read earlier",
         When::BeforeTheDialogOpens, description, Outcome::Changed, "Друго"},
        {"another of its own values", When::WhileItIsOpen, otherColumn, Outcome::Changed, "втор"},
        {"deleted while the dialog is open", When::WhileItIsOpen, removal, Outcome::Gone, nullptr},
        {"deleted before the dialog opened", When::BeforeTheDialogOpens, removal, Outcome::Gone,
         nullptr},
        {"what the list shows beside it", When::WhileItIsOpen,
         [](const Register& r) { return r.beside; }, Outcome::Stored, "ново"},
        {"the write lock held by the other copy", When::Never, nullptr, Outcome::Locked, "ново"},
    };
    const BoxRecord changed{BoxKind::Info, "Грешка!!!",
                            "Записот е променет во меѓувреме, промените не се зачувани!"};
    const BoxRecord gone{BoxKind::Info, "Грешка!!!",
                         "Записот е избришан во меѓувреме, промените не се зачувани!"};
    for (const Register& r : registersUnderTest()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(r.name) + ": " + c.name);
            freshDatabase();
            r.open();
            ui::Window& list = ui::window(r.window);
            testsupport::OtherConnection other(dbPath_);
            if (c.when == When::BeforeTheDialogOpens) other.exec(c.other(r));
            ui::headless::screen().onActivate(r.dialog, [&](ui::Window& d) {
                typeInto(d, r.descriptionBox, "ново");
                if (r.passwordBox) typeInto(d, r.passwordBox, "нова");
                if (c.when == When::WhileItIsOpen) other.exec(c.other(r));
                if (c.outcome == Outcome::Locked) other.exec("BEGIN IMMEDIATE");
                ui::user::click(d["cmdConfirm"]);
                if (c.outcome == Outcome::Locked) {
                    other.exec("ROLLBACK");
                    ASSERT_FALSE(d.released());
                    ASSERT_EQ(boxes().size(), 1u);
                    EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
                    EXPECT_NE(boxes()[0].text.find("database is locked"), std::string::npos);
                    EXPECT_EQ(storedDescription(r), "втор");
                    EXPECT_EQ(d[r.descriptionBox].text, "ново");
                    clearBoxes();
                    ui::user::click(d["cmdConfirm"]);
                }
                if (c.outcome == Outcome::Gone) {
                    ASSERT_FALSE(d.released());
                    ui::user::click(d["cmdCancel"]);
                }
                EXPECT_TRUE(d.released());
            });
            ui::user::select(list[r.grid], {2});
            ui::user::click(list["btnIzmeni"]);
            switch (c.outcome) {
                case Outcome::Stored:
                case Outcome::Locked: EXPECT_TRUE(boxes().empty()); break;
                case Outcome::Changed: EXPECT_EQ(boxes(), (std::vector<BoxRecord>{changed})); break;
                case Outcome::Gone: EXPECT_EQ(boxes(), (std::vector<BoxRecord>{gone})); break;
            }
            EXPECT_EQ(storedDescription(r),
                      c.description ? std::optional<std::string>(c.description) : std::nullopt);
            // The list shows the rows as they are stored now.
            ASSERT_EQ(list[r.grid].rowCount(), c.description ? 2 : 1);
            if (c.description) {
                EXPECT_EQ(list[r.grid].cell(2, r.descriptionColumn), c.description);
            }
            ui::release(r.window);
        }
    }
}

}  // namespace
