// What the payer and recipient tests share: the names of the two registers, a database with
// two owners of each kind and their accounts, one account used by a payment item, and the
// steps of a user on the account page of an owner's dialog.
#pragma once

#include "registerfixture.h"

#include <string>
#include <vector>

namespace ownertest {

// One of the two registers whose owners have accounts.
struct Owner {
    const char* name;           // for messages
    void (*open)();             // the menu's entry
    const char* window;         // frmIsplakjaci
    const char* grid;           // grdIsplakjaci
    const char* dialog;         // frmIsplakjaciChange
    const char* tab;            // tabIsplakjaci
    const char* accounts;       // grdIsplakjaci2
    const char* accountDialog;  // frmIsplakjaci2Change
    const char* accountBox;     // txtIsplakjaci2ZiroSmetka
    const char* table;          // Isplakjaci
    const char* accountTable;   // IsplakjaciZiroSmetki
    const char* ownerColumn;    // IsplakjaciID
    const char* usedBy;         // the payment items' column: IsplakjaciZiroSmetkiID
    const char* keyBox;         // the 13-position box: txtIsplakjaciDanocenBroj
    // Types every required value of the general page, with key in the 13-position box.
    void (*fillRequired)(ui::Window& dialog, const std::string& key);
};

const Owner& payers();
const Owner& recipients();

class OwnerTest : public registertest::RegisterTest {
protected:
    void SetUp() override;
    // Starts again from a new database file holding every table and the rows of seed().
    void freshDatabase();
    // Two owners of each kind, IDs 1 and 2 with the keys (tax or personal numbers)
    // 4030000000001 and 4030000000002; owner 1 has the accounts 1 (100000000000001, used by a
    // payment item) and 2 (100000000000002), owner 2 the account 3 (200000000000003); three
    // municipalities.
    void seed();
    // A payment item that uses the owner kind's account with this ID.
    void usePayment(const Owner& o, const std::string& accountId);

    // The owner's stored rows: ID and the key number.
    data::Rows owners(const Owner& o);
    // The stored accounts: ID, owner ID, number, in ID order.
    data::Rows accounts(const Owner& o);
};

// On the open owner dialog: shows the account page and adds the number typed into a new
// account's box; the account dialog must close.
void addAccount(const Owner& o, ui::Window& dialog, const std::string& typed);
// The same for the number of row row, which is selected first and changed through btnIzmeni.
void changeAccount(const Owner& o, ui::Window& dialog, int row, const std::string& typed);
// The rows of the dialog's account grid.
data::Rows accountRows(const Owner& o, ui::Window& dialog);

}  // namespace ownertest
