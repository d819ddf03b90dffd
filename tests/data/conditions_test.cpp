// The conditions of a list's query: their text, their values, and what a real database lists
// with them.
#include "data/conditions.h"
#include "testsupport.h"

namespace {

using data::Conditions;

// The query text for a recipient, an income type and the paid state, each set or not.
Conditions itemConditions(const std::string& recipient, const std::string& incomeType,
                          bool paidOnly) {
    Conditions c;
    // An empty value adds the always-true text and no bind, so each slot keeps its place in the
    // text while the binds list only the values that were set.
    c.addIfSet(" r = ? ", recipient)
        .addIfSet(" t = ? ", incomeType)
        .add(paidOnly ? " paid <> '' " : data::kAlwaysTrue)
        .add(" owner = ? ", "1");
    return c;
}

TEST(Conditions, AnUnsetOneIsAlwaysTrueAndTheValuesKeepTheirOrder) {
    struct Case {
        const char* recipient;
        const char* incomeType;
        bool paidOnly;
        const char* text;
        // The binds follow the order of the "?" marks: recipient, income type, then the owner's
        // "1".
        data::Binds binds;
    } cases[] = {
        {"", "", false, " 1 = 1  AND  1 = 1  AND  1 = 1  AND  owner = ? ", {"1"}},
        {"7", "", false, " r = ?  AND  1 = 1  AND  1 = 1  AND  owner = ? ", {"7", "1"}},
        {"", "3", true, " 1 = 1  AND  t = ?  AND  paid <> ''  AND  owner = ? ", {"3", "1"}},
        {"7", "3", true, " r = ?  AND  t = ?  AND  paid <> ''  AND  owner = ? ", {"7", "3", "1"}},
    };
    // The doubled blanks come from " AND " joining texts that already carry their own blanks, e.g.
    // " r = ? " + " AND " + " 1 = 1 ".
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const Conditions c = itemConditions(k.recipient, k.incomeType, k.paidOnly);
        EXPECT_EQ(c.text(), k.text);
        EXPECT_EQ(c.binds(), k.binds);
    }
    // Nothing added, nothing written; one alone stands without " AND ".
    EXPECT_EQ(Conditions().text(), "");
    // A single condition is returned as given, without the spaces being added or trimmed.
    EXPECT_EQ(Conditions().add("a = ?", "x").text(), "a = ?");
}

class ConditionsOnADatabase : public testsupport::DbTest {};

TEST_F(ConditionsOnADatabase, TheRowsAreThoseOfTheConditionsSet) {
    exec("CREATE TABLE Items (ID INTEGER PRIMARY KEY, r TEXT, t TEXT, paid TEXT, owner TEXT)");
    // Row 4 has owner '2', so no case lists it; row 1's paid is '', so it drops out when only paid
    // rows are asked for.
    exec(
        "INSERT INTO Items (r, t, paid, owner) VALUES ('7', '3', '', '1'), ('7', '4', "
        "'20240101', '1'), ('8', '3', '20240102', '1'), ('7', '3', '20240103', '2')");
    struct Case {
        const char* recipient;
        const char* incomeType;
        bool paidOnly;
        // Recipient 7, type 3, paid gives nothing: row 1 is unpaid and row 4 belongs to owner 2.
        std::vector<std::string> ids;
    } cases[] = {
        {"", "", false, {"1", "2", "3"}}, {"7", "", false, {"1", "2"}},
        {"", "3", false, {"1", "3"}},     {"7", "3", true, {}},
        {"", "", true, {"2", "3"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.recipient) + "/" + k.incomeType);
        const Conditions c = itemConditions(k.recipient, k.incomeType, k.paidOnly);
        std::vector<std::string> ids;
        // The text and binds come from the same Conditions, so each "?" meets its value in order.
        for (const data::Row& row :
             query("SELECT ID FROM Items WHERE " + c.text() + " ORDER BY ID", c.binds()))
            ids.push_back(row.at(0));
        EXPECT_EQ(ids, k.ids);
    }
}

}  // namespace
