// What the payers and the recipients registers share, driven on both as a user drives them: the
// save of an owner with its accounts in one transaction, the account grid's own rules, and the
// dialog's Cancel.
#include "owners.h"

#include "registers/primaci.h"

#include <functional>

using ownertest::Owner;
using registertest::typeInto;
using ui::BoxKind;

namespace {

// K1 and K2 are the keys of seeded owners 1 and 2; K3 belongs to no one, so a new owner with it
// can be stored.
constexpr const char* K1 = "4030000000001";
constexpr const char* K2 = "4030000000002";
constexpr const char* K3 = "4030000000003";
// The seeded accounts 1, 2 and 3, in ID order.
constexpr const char* A1 = "100000000000001";  // owner 1's, used by a payment item
constexpr const char* A2 = "100000000000002";  // owner 1's
constexpr const char* B3 = "200000000000003";  // owner 2's
// Numbers that no seeded account holds.
constexpr const char* N1 = "300000000000001";
constexpr const char* N2 = "300000000000002";
constexpr const char* BAD = "999999999999999";  // refused by a trigger where a case sets one

// The boxes a save can show, told apart by what each owner kind shows for them.
enum class Box { Unique, Refused, ForeignKey, OtherOwner, CorrectedToOther, StoreFailed, Gone };

// What one box is expected to show.
struct Expected {
    BoxKind kind;
    std::string title;
    std::string text;  // the whole text of an information box, a part of a stop box's
};

// The expected box for each kind; the two kinds differ only in their texts.
Expected expected(const Owner& o, Box b) {
    const bool payer = &o == &ownertest::payers();
    switch (b) {
        // The stop box carries the database's unique-constraint message for the key column, so
        // only that part is compared.
        case Box::Unique:
            return {BoxKind::Stop, "",
                    payer ? "UNIQUE constraint failed: Isplakjaci.DanocenBroj"
                          : "UNIQUE constraint failed: Primaci.EMBG"};
        // The text raised by refuseBad's trigger.
        case Box::Refused: return {BoxKind::Stop, "", "odbiena smetka"};
        // The database's message when refuseCommit's deferred reference fails at commit.
        case Box::ForeignKey: return {BoxKind::Stop, "", "FOREIGN KEY constraint failed"};
        case Box::OtherOwner:
            return {BoxKind::Info, "Грешка!!!",
                    payer ? "Една од жиро сметките постои кај друг исплаќач!"
                          : "Една од трансакциските сметки постои кај друг примач!"};
        // The text ends with B3, because the cases that expect this box correct an account to
        // owner 2's number.
        case Box::CorrectedToOther:
            return {BoxKind::Info, "Грешка!!!",
                    payer ? std::string("Исправената жиро сметка постои кај друг исплаќач, "
                                        "промените не се зачувани! Жиро сметка: ") +
                                B3
                          : std::string("Исправената трансакциска сметка постои кај друг "
                                        "примач, промените не се зачувани! Трансакциска "
                                        "сметка: ") +
                                B3};
        case Box::StoreFailed:
            return {BoxKind::Info, "Грешка!!!",
                    payer ? "Проблеми при ажурирање на базата!"
                          : "Грешка при чувањето на жиро сметките!"};
        case Box::Gone:
            return {BoxKind::Info, "Грешка!!!",
                    payer ? "Исплаќачот е избришан во меѓувреме, промените не се зачувани!"
                          : "Примачот е избришан во меѓувреме, промените не се зачувани!"};
    }
    // Reached only for a value outside Box.
    return {};
}

// The triggers that make one statement of a save fail, on a real database file.
std::string keyColumn(const Owner& o) {
    // The kind's key column, found by comparing with the static payer Owner.
    return &o == &ownertest::payers() ? "DanocenBroj" : "EMBG";
}

// Aborts the account insert of BAD only, so a save that adds BAD fails after its earlier
// statements have already run.
std::vector<std::string> refuseBad(const Owner& o) {
    return {std::string("CREATE TRIGGER odbij BEFORE INSERT ON ") + o.accountTable +
            " WHEN NEW.ZiroSmetka = '" + BAD +
            "' BEGIN SELECT RAISE(ABORT, 'odbiena smetka'); END"};
}

// Right after an owner row is inserted, its key gets an asterisk added, so K3 becomes
// 4030000000003* and the row no longer holds the key that was typed.
std::vector<std::string> moveKeyAfterInsert(const Owner& o) {
    const std::string t = o.table, k = keyColumn(o);
    return {"CREATE TRIGGER pomesti AFTER INSERT ON " + t + " BEGIN UPDATE " + t + " SET " + k +
            " = NEW." + k + " || '*' WHERE ID = NEW.ID; END"};
}

// An account insert leaves a reference that is checked only at the commit, and is wrong.
std::vector<std::string> refuseCommit(const Owner& o) {
    // Each account insert adds a reference to owner -1, which exists nowhere; being deferred,
    // every statement of the save succeeds and only the commit fails.
    return {std::string("CREATE TABLE Odlozeno (ID INTEGER PRIMARY KEY, Ref INTEGER REFERENCES ") +
                o.table + "(ID) DEFERRABLE INITIALLY DEFERRED)",
            std::string("CREATE TRIGGER odlozi AFTER INSERT ON ") + o.accountTable +
                " BEGIN INSERT INTO Odlozeno (Ref) VALUES (-1); END"};
}

// Fixture for the tests that run both owner kinds.
class Owners : public ownertest::OwnerTest {};

TEST_F(Owners, SaveScenarios) {
    // The seeded state, which every case that stores nothing expects to find afterwards.
    const data::Rows seededOwners = {{"1", K1}, {"2", K2}};
    const data::Rows seededAccounts = {{"1", "1", A1}, {"2", "1", A2}, {"3", "2", B3}};
    struct Case {
        const char* name;
        // Rows are numbered from 1 and the seed's owner IDs match them, so edit 2 edits owner 2.
        int edit;  // 0: a new owner; otherwise the list row edited (its ID too)
        // Empty for most cases; run after the fresh database so it affects only this case.
        std::function<std::vector<std::string>(const Owner&)> triggers;
        // Empty when nothing is typed, in which case the dialog is confirmed unchanged.
        std::function<void(const Owner&, ui::Window&)> fill;
        bool closes;
        std::vector<Box> boxes;
        data::Rows owners;    // ID and key afterwards
        data::Rows accounts;  // ID, owner ID and number afterwards
    };
    // The numbers are copied: an initializer list's elements last only as long as the list.
    auto add = [](std::initializer_list<const char*> list) {
        // The returned function captures the vector by value, so it can be called after add has
        // returned.
        return [numbers = std::vector<const char*>(list)](const Owner& o, ui::Window& d) {
            for (const char* n : numbers) ownertest::addAccount(o, d, n);
        };
    };
    auto addNew = [](std::initializer_list<const char*> list) {
        return [numbers = std::vector<const char*>(list)](const Owner& o, ui::Window& d) {
            // New owners always get K3, the key that no seeded owner has.
            o.fillRequired(d, K3);
            for (const char* n : numbers) ownertest::addAccount(o, d, n);
        };
    };
    // Where a case adds another owner's number B3, only the other numbers are stored. In the
    // new-owner case, N1 becomes account 4 of owner 3 and the dialog still closes with the
    // OtherOwner box.
    const Case cases[] = {
        {"new with two accounts",
         0,
         nullptr,
         addNew({N1, N2}),
         true,
         {},
         {{"1", K1}, {"2", K2}, {"3", K3}},
         {{"1", "1", A1}, {"2", "1", A2}, {"3", "2", B3}, {"4", "3", N1}, {"5", "3", N2}}},
        {"new with the key of another owner",
         0,
         nullptr,
         [](const Owner& o, ui::Window& d) {
             // K2 is owner 2's key, so the owner's insert fails on its unique key and N1 is never
             // stored.
             o.fillRequired(d, K2);
             ownertest::addAccount(o, d, N1);
         },
         false,
         {Box::Unique},
         seededOwners,
         seededAccounts},
        {"edit to the key of another owner",
         2,
         nullptr,
         [](const Owner& o, ui::Window& d) { typeInto(d, o.keyBox, K1); },
         false,
         {Box::Unique},
         seededOwners,
         seededAccounts},
        {"new with an account of another owner",
         0,
         nullptr,
         addNew({B3, N1}),
         true,
         {Box::OtherOwner},
         {{"1", K1}, {"2", K2}, {"3", K3}},
         {{"1", "1", A1}, {"2", "1", A2}, {"3", "2", B3}, {"4", "3", N1}}},
        {"edit given an account of another owner",
         2,
         nullptr,
         add({A2}),
         true,
         {Box::OtherOwner},
         seededOwners,
         seededAccounts},
        {"unchanged edit: every account keeps its row and ID",
         1,
         nullptr,
         nullptr,
         true,
         {},
         seededOwners,
         seededAccounts},
        {"corrected unused account: only the old number goes, only the new one is added",
         1,
         nullptr,
         [](const Owner& o, ui::Window& d) { ownertest::changeAccount(o, d, 2, N1); },
         true,
         {},
         seededOwners,
         {{"1", "1", A1}, {"3", "2", B3}, {"4", "1", N1}}},
        {"unused account corrected to another owner's number: refused, nothing stored",
         1,
         nullptr,
         [](const Owner& o, ui::Window& d) {
             typeInto(d, o.keyBox, K3);  // the owner's own update is rolled back too
             // Row 2 is A2, an unused account; B3 is owner 2's account 3.
             ownertest::changeAccount(o, d, 2, B3);
         },
         false,
         {Box::CorrectedToOther},
         seededOwners,
         seededAccounts},
        {"changed number of a used account: the old one stays, the new one is added",
         1,
         nullptr,
         [](const Owner& o, ui::Window& d) {
             // Row 1 is A1, which a payment item uses, so its row stays as it was and the new
             // number is added as ID 4. In the case of the unused account, ID 2 goes instead.
             ownertest::changeAccount(o, d, 1, "100000000000009");
         },
         true,
         {},
         seededOwners,
         {{"1", "1", A1}, {"2", "1", A2}, {"3", "2", B3}, {"4", "1", "100000000000009"}}},
        {"new whose account insert fails",
         0,
         refuseBad,
         addNew({N1, BAD}),
         false,
         {Box::Refused},
         seededOwners,
         seededAccounts},
        {"edit whose account insert fails",
         1,
         refuseBad,
         add({BAD}),
         false,
         {Box::Refused},
         seededOwners,
         seededAccounts},
        {"an account of another owner, then an insert that fails",
         0,
         refuseBad,
         addNew({B3, BAD}),
         false,
         {Box::Refused, Box::OtherOwner},
         seededOwners,
         seededAccounts},
        {"new whose own row is not found again",
         0,
         moveKeyAfterInsert,
         addNew({N1}),
         false,
         {Box::StoreFailed},
         seededOwners,
         seededAccounts},
        {"new whose commit fails",
         0,
         refuseCommit,
         addNew({N1}),
         false,
         {Box::ForeignKey, Box::StoreFailed},
         seededOwners,
         seededAccounts},
        {"edit of an owner another window deleted meanwhile",
         2,
         nullptr,
         [this](const Owner& o, ui::Window&) {
             // Runs while the dialog is open, acting as another window; account 3 is deleted first
             // because it belongs to owner 2.
             exec(std::string("DELETE FROM ") + o.accountTable + " WHERE ID = 3");
             exec(std::string("DELETE FROM ") + o.table + " WHERE ID = 2");
         },
         false,
         {Box::Gone},
         {{"1", K1}},
         {{"1", "1", A1}, {"2", "1", A2}}},
    };
    // Every case runs for both kinds, each on its own fresh database.
    for (const Owner* o : {&ownertest::payers(), &ownertest::recipients()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(o->name) + ": " + c.name);
            freshDatabase();
            if (c.triggers)
                for (const std::string& s : c.triggers(*o)) exec(s);
            o->open();
            ui::Window& list = ui::window(o->window);
            // The list has read both seeded owners before the dialog opens.
            ASSERT_EQ(list[o->grid].rowCount(), 2);
            bool stayedOpen = false;
            // Confirms, and if the dialog stays open, cancels it so that the list's click returns;
            // stayedOpen records which of the two happened.
            ui::headless::screen().onActivate(o->dialog, [&](ui::Window& d) {
                if (c.fill) c.fill(*o, d);
                ui::user::click(d["cmdConfirm"]);
                stayedOpen = !d.released();
                if (stayedOpen) ui::user::click(d["cmdCancel"]);
            });
            if (c.edit) {
                ui::user::select(list[o->grid], {c.edit});
                ui::user::click(list["btnIzmeni"]);
            } else {
                ui::user::click(list["btnDodaj"]);
            }
            EXPECT_EQ(stayedOpen, !c.closes);
            // Asserted first, so that indexing boxes() in the loop stays in range.
            ASSERT_EQ(boxes().size(), c.boxes.size());
            for (std::size_t i = 0; i < c.boxes.size(); ++i) {
                const Expected e = expected(*o, c.boxes[i]);
                EXPECT_EQ(boxes()[i].kind, e.kind) << i;
                EXPECT_EQ(boxes()[i].title, e.title) << i;
                // Stop boxes carry a database message, so only the expected part must appear in
                // them; information boxes are compared whole.
                if (e.kind == BoxKind::Stop)
                    EXPECT_NE(boxes()[i].text.find(e.text), std::string::npos) << boxes()[i].text;
                else
                    EXPECT_EQ(boxes()[i].text, e.text);
            }
            EXPECT_EQ(owners(*o), c.owners);
            EXPECT_EQ(accounts(*o), c.accounts);
            // A stored owner reloads the list, and so does one found gone; a failed store leaves
            // it as it was.
            const bool reloads = c.closes || c.boxes == std::vector<Box>{Box::Gone};
            // For example, new with two accounts closes and shows 3 rows, the deleted owner shows
            // Gone and 1 row, and a refused key keeps 2.
            EXPECT_EQ(list[o->grid].rowCount(), reloads ? static_cast<int>(c.owners.size()) : 2);
        }
    }
}

TEST_F(Owners, AFailedSaveKeepsEverythingTypedAndASecondTryStoresIt) {
    for (const Owner* o : {&ownertest::payers(), &ownertest::recipients()}) {
        SCOPED_TRACE(o->name);
        freshDatabase();
        o->open();
        ui::headless::screen().onActivate(o->dialog, [&](ui::Window& d) {
            // K2 clashes with owner 2, so this first try must fail with one box.
            o->fillRequired(d, K2);
            ownertest::addAccount(*o, d, N1);
            ownertest::addAccount(*o, d, N2);
            ui::user::click(d["cmdConfirm"]);
            ASSERT_FALSE(d.released());
            EXPECT_EQ(boxes().size(), 1u);
            EXPECT_EQ(d[o->keyBox].text, K2);
            // Both unsaved accounts stay in the grid, without IDs.
            EXPECT_EQ(ownertest::accountRows(*o, d), (data::Rows{{"", N1}, {"", N2}}));
            // Page 1 is the general page, where the key box is.
            ui::user::showPage(d[o->tab], 1);
            typeInto(d, o->keyBox, K3);
            ui::user::click(d["cmdConfirm"]);
            EXPECT_TRUE(d.released());
        });
        ui::user::click(ui::window(o->window)["btnDodaj"]);
        // Still one box: the second try showed none.
        EXPECT_EQ(boxes().size(), 1u);
        // The first try left nothing behind: the owner and its accounts take the next IDs.
        EXPECT_EQ(owners(*o), (data::Rows{{"1", K1}, {"2", K2}, {"3", K3}}));
        EXPECT_EQ(
            accounts(*o),
            (data::Rows{
                {"1", "1", A1}, {"2", "1", A2}, {"3", "2", B3}, {"4", "3", N1}, {"5", "3", N2}}));
    }
}

// An unused account corrected to another owner's number: the save is refused as a whole, the
// box names the number, and the dialog keeps what was typed; correcting it again then stores the
// new number in place of the old one, and every other account keeps its ID.
TEST_F(Owners, ARefusedCorrectionKeepsTheDialogAsTypedAndASecondTryStoresIt) {
    for (const Owner* o : {&ownertest::payers(), &ownertest::recipients()}) {
        SCOPED_TRACE(o->name);
        freshDatabase();
        o->open();
        ui::Window& list = ui::window(o->window);
        ui::headless::screen().onActivate(o->dialog, [&](ui::Window& d) {
            typeInto(d, o->keyBox, K3);
            // Row 2 holds the unused A2, which is changed here to owner 2's B3.
            ownertest::changeAccount(*o, d, 2, B3);
            ui::user::click(d["cmdConfirm"]);
            ASSERT_FALSE(d.released());
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_NE(boxes()[0].text.find(B3), std::string::npos) << boxes()[0].text;
            EXPECT_EQ(d[o->keyBox].text, K3);
            // The corrected row keeps ID 2 in the grid, and the database still holds the seeded
            // owners.
            EXPECT_EQ(ownertest::accountRows(*o, d), (data::Rows{{"1", A1}, {"2", B3}}));
            EXPECT_EQ(owners(*o), (data::Rows{{"1", K1}, {"2", K2}}));
            ownertest::changeAccount(*o, d, 2, N1);
            ui::user::click(d["cmdConfirm"]);
            EXPECT_TRUE(d.released());
        });
        ui::user::select(list[o->grid], {1});
        ui::user::click(list["btnIzmeni"]);
        EXPECT_EQ(boxes().size(), 1u);
        EXPECT_EQ(owners(*o), (data::Rows{{"1", K3}, {"2", K2}}));
        // ID 2 is gone, N1 takes the next ID, 4, and the key K3 from the first try is stored with
        // it.
        EXPECT_EQ(accounts(*o), (data::Rows{{"1", "1", A1}, {"3", "2", B3}, {"4", "1", N1}}));
    }
}

// An owner the list shows that another window deleted: its dialog does not open, the box says
// so and the list is read again.
TEST_F(Owners, AnOwnerDeletedMeanwhileOpensNoDialogAndTheListIsReadAgain) {
    for (const Owner* o : {&ownertest::payers(), &ownertest::recipients()}) {
        SCOPED_TRACE(o->name);
        freshDatabase();
        o->open();
        ui::Window& list = ui::window(o->window);
        ASSERT_EQ(list[o->grid].rowCount(), 2);
        // The account goes first, because it belongs to owner 2.
        exec(std::string("DELETE FROM ") + o->accountTable + " WHERE ID = 3");
        exec(std::string("DELETE FROM ") + o->table + " WHERE ID = 2");
        ui::user::select(list[o->grid], {2});
        ui::user::click(list["btnIzmeni"]);  // a dialog opening here fails the test
        const bool payer = o == &ownertest::payers();
        EXPECT_EQ(boxes(), (std::vector<ui::headless::BoxRecord>{
                               {BoxKind::Info, "Грешка!!!",
                                payer ? "Исплаќачот е избришан во меѓувреме, листата е обновена!"
                                      : "Примачот е избришан во меѓувреме, листата е обновена!"}}));
        // The list, read again, shows only owner 1.
        EXPECT_EQ(list[o->grid].rowCount(), 1);
        // Released so that the next kind's open() starts a new window.
        ui::release(o->window);
    }
}

// Another copy of the program saves the owner the dialog edits, or its accounts, after the
// list was read: the dialog's save writes nothing, the dialog closes over the list read again,
// and the box says why. Nothing the other copy stored is overwritten unseen. A change of what
// the list only shows beside the owner (its municipality's name) is no change of the owner.
TEST_F(Owners, AnOwnerChangedByAnotherCopyOfTheProgramIsNotOverwritten) {
    // One change made through a second connection.
    struct Case {
        const char* name;
        std::function<std::string(const Owner&)> change;  // by the other copy
        bool beforeTheDialogOpens;                        // else while it is open
        bool refused;
    };
    // Changes owner 1's name column, which is Naziv for payers and Ime for recipients.
    auto ownValue = [](const Owner& o) {
        return std::string("UPDATE ") + o.table + " SET " +
               (&o == &ownertest::payers() ? "Naziv" : "Ime") + " = 'Друго' WHERE ID = 1";
    };
    const Case cases[] = {
        {"its own value, while the dialog is open", ownValue, false, true},
        {"its own value, before the dialog opened on the list read earlier", ownValue, true, true},
        {"its key number",
         [](const Owner& o) {
             return std::string("UPDATE ") + o.table + " SET " + keyColumn(o) +
                    " = '4030000000009' WHERE ID = 1";
         },
         false, true},
        {"an account added",
         [](const Owner& o) {
             return std::string("INSERT INTO ") + o.accountTable + " (" + o.ownerColumn +
                    ", ZiroSmetka) VALUES (1, '" + N1 + "')";
         },
         false, true},
        {"an account's number corrected",
         [](const Owner& o) {
             return std::string("UPDATE ") + o.accountTable + " SET ZiroSmetka = '" + N2 +
                    "' WHERE ID = 2";
         },
         false, true},
        {"an unused account removed",
         [](const Owner& o) {
             return std::string("DELETE FROM ") + o.accountTable + " WHERE ID = 2";
         },
         false, true},
        {"another owner changed",
         [](const Owner& o) {
             return std::string("UPDATE ") + o.table + " SET " + keyColumn(o) +
                    " = '4030000000009' WHERE ID = 2";
         },
         false, false},
        {"a municipality renamed",
         [](const Owner&) { return std::string("UPDATE Opstini SET Opis = 'Друга'"); }, false,
         false},
    };
    for (const Owner* o : {&ownertest::payers(), &ownertest::recipients()}) {
        const bool payer = o == &ownertest::payers();
        const ui::headless::BoxRecord changed{
            BoxKind::Info, "Грешка!!!",
            payer ? "Исплаќачот е променет во меѓувреме, промените не се зачувани!"
                  : "Примачот е променет во меѓувреме, промените не се зачувани!"};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(o->name) + ": " + c.name);
            freshDatabase();
            o->open();
            ui::Window& list = ui::window(o->window);
            // A second connection to the fixture's database file, acting as the other copy of the
            // program.
            testsupport::OtherConnection other(dbPath_);
            // The list has already been read, so this change falls between the list's read and the
            // opening of the dialog.
            if (c.beforeTheDialogOpens) other.exec(c.change(*o));
            data::Rows ownersThen, accountsThen;
            ui::headless::screen().onActivate(o->dialog, [&](ui::Window& d) {
                // K3 and a new account mean the save would write both the owner row and the
                // account table, so any write it made would show.
                typeInto(d, o->keyBox, K3);
                ownertest::addAccount(*o, d, BAD);
                if (!c.beforeTheDialogOpens) other.exec(c.change(*o));
                // Taken after the other copy's change and before the save, so a refused save must
                // leave exactly this behind.
                ownersThen = owners(*o);
                accountsThen = accounts(*o);
                ui::user::click(d["cmdConfirm"]);
                EXPECT_TRUE(d.released());
            });
            ui::user::select(list[o->grid], {1});
            ui::user::click(list["btnIzmeni"]);
            // Changes to another owner or to a municipality do not stop the save, so owner 1 is
            // stored with K3.
            if (c.refused) {
                EXPECT_EQ(boxes(), (std::vector<ui::headless::BoxRecord>{changed}));
                EXPECT_EQ(owners(*o), ownersThen);
                EXPECT_EQ(accounts(*o), accountsThen);
            } else {
                EXPECT_TRUE(boxes().empty());
                EXPECT_EQ(owners(*o).at(0), (data::Row{"1", K3}));
            }
            // The list shows the owner as it is stored now.
            EXPECT_EQ(list[o->grid].cell(1, payer ? 6 : 8), owners(*o).at(0).at(1));
            ui::release(o->window);
        }
    }
}

// While another program holds the database's write lock, the owner's save says so at once and
// stores nothing; the dialog stays open with what was typed, and a later try stores it.
TEST_F(Owners, ALockedDatabaseKeepsTheDialogOpenForAnotherTry) {
    for (const Owner* o : {&ownertest::payers(), &ownertest::recipients()}) {
        SCOPED_TRACE(o->name);
        freshDatabase();
        o->open();
        ui::Window& list = ui::window(o->window);
        testsupport::OtherConnection other(dbPath_);
        ui::headless::screen().onActivate(o->dialog, [&](ui::Window& d) {
            typeInto(d, o->keyBox, K3);
            // BEGIN IMMEDIATE takes the write lock on the other connection, and the save runs
            // while it is held; ROLLBACK releases it before the second try.
            other.exec("BEGIN IMMEDIATE");
            ui::user::click(d["cmdConfirm"]);
            other.exec("ROLLBACK");
            ASSERT_FALSE(d.released());
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
            EXPECT_NE(boxes()[0].text.find("database is locked"), std::string::npos);
            EXPECT_EQ(owners(*o), (data::Rows{{"1", K1}, {"2", K2}}));
            EXPECT_EQ(d[o->keyBox].text, K3);
            // With the lock released, the same unchanged dialog is saved this time.
            ui::user::click(d["cmdConfirm"]);
            EXPECT_TRUE(d.released());
        });
        ui::user::select(list[o->grid], {1});
        ui::user::click(list["btnIzmeni"]);
        EXPECT_EQ(owners(*o), (data::Rows{{"1", K3}, {"2", K2}}));
        ui::release(o->window);
    }
}

// A required value not entered, refused while the account page is shown: the general page
// comes back with the focus in that box. The account dialog's blank number keeps the focus in
// its box too.
TEST_F(Owners, ARefusalNamesItsBoxWithTheFocusOnItsPage) {
    for (const Owner* o : {&ownertest::payers(), &ownertest::recipients()}) {
        SCOPED_TRACE(o->name);
        freshDatabase();
        o->open();
        const char* first = o == &ownertest::payers() ? "txtIsplakjaciNaziv" : "txtPrimaciIme";
        ui::headless::screen().onActivate(o->dialog, [&](ui::Window& d) {
            // Blank spaces alone are refused as a missing value, as the checks below expect.
            typeInto(d, first, "  ");
            ui::user::showPage(d[o->tab], 2);
            // Confirming a blank account number keeps the account dialog open, with one box,
            // before it is cancelled.
            ui::headless::screen().onActivate(o->accountDialog, [&](ui::Window& a) {
                ui::user::click(a["cmdConfirm"]);
                ASSERT_FALSE(a.released());
                ASSERT_NE(a.focus(), nullptr);
                EXPECT_EQ(a.focus()->name(), o->accountBox);
                ui::user::click(a["cmdCancel"]);
            });
            ui::user::click(d["btnDodaj"]);
            ui::user::click(d["cmdConfirm"]);
            ASSERT_FALSE(d.released());
            // Value 1 is the general page, which the refusal brings back.
            EXPECT_EQ(d[o->tab].value, 1);
            ASSERT_NE(d.focus(), nullptr);
            EXPECT_EQ(d.focus()->name(), first);
            ui::user::click(d["cmdCancel"]);
        });
        ui::user::select(ui::window(o->window)[o->grid], {1});
        ui::user::click(ui::window(o->window)["btnIzmeni"]);
        // Two boxes: one for the account dialog's blank number and one for the missing required
        // value.
        EXPECT_EQ(boxes().size(), 2u);
        ui::release(o->window);
    }
}

TEST_F(Owners, CancelAfterChangingTheAccountsChangesNothing) {
    for (const Owner* o : {&ownertest::payers(), &ownertest::recipients()}) {
        SCOPED_TRACE(o->name);
        freshDatabase();
        o->open();
        ui::Window& list = ui::window(o->window);
        const int changes = totalChanges();
        ui::headless::screen().onActivate(o->dialog, [&](ui::Window& d) {
            // Owner 1's two accounts, with their IDs.
            EXPECT_EQ(ownertest::accountRows(*o, d), (data::Rows{{"1", A1}, {"2", A2}}));
            typeInto(d, o->keyBox, K3);
            ownertest::addAccount(*o, d, N1);
            // Row 1 becomes N2, row 2 (A2) is then removed after a Yes answer, and the new N1
            // stays without an ID.
            ownertest::changeAccount(*o, d, 1, N2);
            ui::user::select(d[o->accounts], {2});
            answerNext(true);
            ui::user::click(d["btnIzbrisi"]);
            EXPECT_EQ(ownertest::accountRows(*o, d), (data::Rows{{"1", N2}, {"", N1}}));
            ui::user::click(d["cmdCancel"]);
        });
        ui::user::select(list[o->grid], {1});
        // A double-click on the selected row opens the dialog for that owner, as btnIzmeni does.
        ui::user::doubleClick(list[o->grid]);
        // An unchanged count shows that Cancel sent no statement that changed a row.
        EXPECT_EQ(totalChanges(), changes);
        EXPECT_EQ(owners(*o), (data::Rows{{"1", K1}, {"2", K2}}));
        EXPECT_EQ(accounts(*o), (data::Rows{{"1", "1", A1}, {"2", "1", A2}, {"3", "2", B3}}));
    }
}

TEST_F(Owners, TheAccountDialogRefusesABlankNumberAndOneOfAnotherRow) {
    for (const Owner* o : {&ownertest::payers(), &ownertest::recipients()}) {
        SCOPED_TRACE(o->name);
        freshDatabase();
        o->open();
        ui::Window& list = ui::window(o->window);
        ui::headless::screen().onActivate(o->dialog, [&](ui::Window& d) {
            ui::user::showPage(d[o->tab], 2);
            // One use of the account dialog.
            struct Try {
                const char* button;
                int row;              // selected before the button
                const char* typed;    // into the account box
                const char* message;  // nothing: accepted
            } tries[] = {
                {"btnDodaj", 0, "", "Не е внесена жиро сметката!"},
                {"btnDodaj", 0, A2, "Оваа жиро сметка веќе постои. Грешка!!!"},
                {"btnIzmeni", 2, A1, "Оваа жиро сметка веќе постои. Грешка!!!"},
                {"btnIzmeni", 2, A2, nullptr},  // its own number, unchanged
                {"btnDodaj", 0, N1, nullptr},
            };
            for (const Try& t : tries) {
                // Cleared so that each try's boxes are compared on their own.
                clearBoxes();
                if (t.row) ui::user::select(d[o->accounts], {t.row});
                ui::headless::screen().onActivate(o->accountDialog, [&](ui::Window& a) {
                    // A new account's box starts as 15 spaces; a changed one starts with the
                    // selected row's number, from column 2.
                    if (std::string(t.button) == "btnDodaj")
                        EXPECT_EQ(a[o->accountBox].text, std::string(15, ' '));
                    else
                        EXPECT_EQ(a[o->accountBox].text, d[o->accounts].cell(t.row, 2));
                    ui::user::type(a[o->accountBox], t.typed);
                    ui::user::click(a["cmdConfirm"]);
                    // In order: a blank number is refused, A2 already exists in row 2, A1 is
                    // refused for row 2, row 2's own A2 is accepted, and N1 is new.
                    EXPECT_EQ(a.released(), t.message == nullptr) << t.typed;
                    if (!a.released()) ui::user::click(a["cmdCancel"]);
                });
                ui::user::click(d[t.button]);
                if (t.message)
                    EXPECT_EQ(boxes(), (std::vector<ui::headless::BoxRecord>{
                                           {BoxKind::Info, "Грешка!!!", t.message}}))
                        << t.typed;
                else
                    EXPECT_TRUE(boxes().empty()) << t.typed;
            }
            // Only N1 was added; the accepted change of row 2 left A2 as it was.
            EXPECT_EQ(ownertest::accountRows(*o, d), (data::Rows{{"1", A1}, {"2", A2}, {"", N1}}));
            ui::user::click(d["cmdCancel"]);
        });
        ui::user::select(list[o->grid], {1});
        ui::user::click(list["btnIzmeni"]);
    }
}

TEST_F(Owners, TheAccountGridChecksItsSelection) {
    for (const Owner* o : {&ownertest::payers(), &ownertest::recipients()}) {
        SCOPED_TRACE(o->name);
        freshDatabase();
        o->open();
        ui::Window& list = ui::window(o->window);
        ui::headless::screen().onActivate(o->dialog, [&](ui::Window& d) {
            ui::user::showPage(d[o->tab], 2);
            // Each refused click shows one box, and the boxes are compared in click order after
            // the dialog closes.
            ui::user::click(d["btnIzmeni"]);   // no rows
            ui::user::click(d["btnIzbrisi"]);  // nothing selected
            ownertest::addAccount(*o, d, N1);
            ownertest::addAccount(*o, d, N2);
            ui::user::select(d[o->accounts], {});
            ui::user::click(d["btnIzmeni"]);
            ui::user::click(d["btnIzbrisi"]);  // rows, but none selected
            ui::user::select(d[o->accounts], {1, 2});
            ui::user::click(d["btnIzmeni"]);
            ui::user::doubleClick(d[o->accounts]);
            ui::user::click(d["cmdCancel"]);
        });
        ui::user::click(list["btnDodaj"]);
        const std::string none = "Не постои ниту еден ред!";
        const std::string several = "Селектирани се повеќе редови!";
        // The last two entries come from btnIzmeni and the double-click with rows 1 and 2 both
        // selected.
        EXPECT_EQ(boxTexts(),
                  (std::vector<std::string>{none, none, "Ниту еден ред не е селектиран!", none,
                                            several, several}));
    }
}

TEST_F(Owners, RemovingAccountsFromTheGrid) {
    for (const Owner* o : {&ownertest::payers(), &ownertest::recipients()}) {
        SCOPED_TRACE(o->name);
        freshDatabase();
        // On a fresh database these become owner 1's accounts 4 and 5, after the seeded 1 to 3.
        exec(std::string("INSERT INTO ") + o->accountTable + " (" + o->ownerColumn +
             ", ZiroSmetka) VALUES (1, '100000000000004'), (1, '100000000000005')");
        o->open();
        ui::Window& list = ui::window(o->window);
        const int changes = totalChanges();
        ui::headless::screen().onActivate(o->dialog, [&](ui::Window& d) {
            ui::Control& g = d[o->accounts];
            ui::user::showPage(d[o->tab], 2);
            ASSERT_EQ(g.rowCount(), 4);  // IDs 1 (used), 2, 4, 5
            // One used account among the selected: nothing is removed, nothing is asked.
            ui::user::select(g, {1, 2, 3});
            ui::user::click(d["btnIzbrisi"]);
            EXPECT_EQ(boxes().back().text,
                      o == &ownertest::payers()
                          ? "Некоја од избраните жиро сметки на исплаќачите не може да се брише, "
                            "постои запис во други табели со таа шифра!"
                          : "Некоја од избраните трансакциски сметки на примачите не може да се "
                            "брише, постои запис во други табели со таа шифра!");
            EXPECT_EQ(g.rowCount(), 4);
            // Several: No changes nothing, the selection included.
            ui::user::select(g, {2, 3});
            // The next question is answered No.
            answerNext(false);
            ui::user::click(d["btnIzbrisi"]);
            EXPECT_EQ(boxes().back().text,
                      "Дали навистина сакате да ги избришете сите селектирани редови ?");
            EXPECT_EQ(g.rowCount(), 4);
            EXPECT_EQ(g.selection, (std::vector<int>{2, 3}));
            // Yes removes them; the row above the block is selected.
            answerNext(true);
            ui::user::click(d["btnIzbrisi"]);
            // Rows 2 and 3, IDs 2 and 4, are gone from the grid.
            EXPECT_EQ(ownertest::accountRows(*o, d),
                      (data::Rows{{"1", A1}, {"5", "100000000000005"}}));
            // Row 1 is the row above the removed block.
            EXPECT_EQ(g.selection, (std::vector<int>{1}));
            // One: the question names its number; the row that takes its place is selected.
            ownertest::addAccount(*o, d, N1);
            // Row 2 now holds account 5.
            ui::user::select(g, {2});
            answerNext(true);
            ui::user::click(d["btnIzbrisi"]);
            EXPECT_EQ(boxes().back().text,
                      "Дали навистина сакате да го избришете записот 100000000000005 ?");
            EXPECT_EQ(ownertest::accountRows(*o, d), (data::Rows{{"1", A1}, {"", N1}}));
            // N1 moves up into row 2, which stays selected.
            EXPECT_EQ(g.selection, (std::vector<int>{2}));
            // The working copy only: the database is as it was until the save.
            EXPECT_EQ(totalChanges(), changes);
            // The save removes IDs 2, 4 and 5 and stores N1 as 6, the next ID after 5.
            ui::user::click(d["cmdConfirm"]);
        });
        ui::user::select(list[o->grid], {1});
        ui::user::click(list["btnIzmeni"]);
        EXPECT_EQ(accounts(*o), (data::Rows{{"1", "1", A1}, {"3", "2", B3}, {"6", "1", N1}}));
    }
}

TEST_F(Owners, AnOwnerWithAnAccountIsNotDeleted) {
    for (const Owner* o : {&ownertest::payers(), &ownertest::recipients()}) {
        SCOPED_TRACE(o->name);
        freshDatabase();
        // A third owner, with ID 3 and no account.
        exec(
            std::string("INSERT INTO ") + o->table +
            (o == &ownertest::payers()
                 ? " (Naziv, Sediste, DanocenBroj, EMail) VALUES ('Трета', 'Охрид', '4030000000003', 'e')"
                 : " (Ime, Prezime, Mesto, OpstiniID, EMBG, DDVObvrznik) VALUES ('Трета', "
                   "'Трајковска', 'Охрид', 3, '4030000000003', 0)"));
        o->open();
        ui::Window& list = ui::window(o->window);
        // The first two own accounts, the third none.
        ui::user::select(list[o->grid], {3, 2});
        ui::user::click(list["btnIzbrisi"]);
        EXPECT_EQ(boxTexts().back(),
                  o == &ownertest::payers()
                      ? "Некој од избраните исплаќачи не може да се брише, постои жиро сметка за "
                        "тој исплаќач!"
                      : "Некој од избраните примачи не може да се брише, постои трансакциска "
                        "сметка за тој примач!");
        EXPECT_EQ(owners(*o).size(), 3u);
        ui::user::select(list[o->grid], {3});
        answerNext(true);
        // The Delete key asks the same question as btnIzbrisi.
        ui::user::pressKey(list, ui::kKeyDelete);
        EXPECT_EQ(boxTexts().back(), "Дали навистина сакате да го избришете записот Трета ?");
        EXPECT_EQ(owners(*o), (data::Rows{{"1", K1}, {"2", K2}}));
        EXPECT_EQ(list[o->grid].rowCount(), 2);
        // Row 2 is the last remaining row and becomes selected.
        EXPECT_EQ(list[o->grid].selection, (std::vector<int>{2}));
    }
}

// Runs on SetUp's database; the account tables are separate, so a payer's number does not count as
// one of the recipients'.
TEST_F(Owners, TheSameNumberMayBeAPayersAndARecipientsAccount) {
    // Payer 2's N2 takes ID 4 in the payers' account table.
    exec("INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (2, ?)", {N2});
    registers::PRIMACI();
    ui::headless::screen().onActivate("frmPrimaciChange", [](ui::Window& d) {
        ownertest::recipients().fillRequired(d, K3);
        ownertest::addAccount(ownertest::recipients(), d, N2);  // payer 2's number
        ui::user::click(d["cmdConfirm"]);
    });
    ui::user::click(ui::window("frmPrimaci")["btnDodaj"]);
    EXPECT_TRUE(boxes().empty());
    // Recipient 3's N2 takes ID 4 in its own table, the same ID as the payer's.
    EXPECT_EQ(accounts(ownertest::recipients()).back(), (data::Row{"4", "3", N2}));
    EXPECT_EQ(accounts(ownertest::payers()).back(), (data::Row{"4", "2", N2}));
}

}  // namespace
