// The payments query on a real database, and the display conversions of the payment grids.
#include "shell/base/payments.h"
#include "shell/base/catalogue.h"

#include "data/db.h"
#include "schemacheck.h"
#include "testsupport.h"

#include <algorithm>

using namespace shell;

namespace {

// A payments query row as a payment grid shows it.
std::vector<std::string> paymentDisplayRow(std::vector<std::string> row) {
    // Converts in place; taking the row by value lets a test compare the converted copy with the
    // query's own row.
    toPaymentDisplay(row);
    return row;
}

// A database with every table and one payer, two recipients and their accounts, the code lists
// and a sub-type; rows inserted through the program's own schema with foreign keys on.
class PaymentsQuery : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        FILLCATALOGUE("MK", "1.1");
        // All tables are created with foreign keys on, so each insert below must follow the rows
        // it refers to: payers before their accounts, Opstini before Primaci, TipoviPrihodi before
        // Potprihodi.
        testsupport::createAllTables(data::DB);
        exec(
            "INSERT INTO Isplakjaci (Naziv, AdresaUlica, AdresaBroj, Sediste, DanocenBroj, EMail) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {"Македонска Фирма", "Партизанска", "5", "Битола", "4030000000001", "a@b.mk"});
        // The second payer, ID 2, with its own account ID 2 below, gives the payer condition
        // something to exclude.
        exec("INSERT INTO Isplakjaci (Naziv, Sediste, DanocenBroj) VALUES (?, ?, ?)",
             {"Друг Исплаќач", "Охрид", "4030000000002"});
        exec("INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (1, ?)",
             {"300000000000001"});
        exec("INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (2, ?)",
             {"300000000000002"});
        exec("INSERT INTO Opstini (Sifra, Opis, Status) VALUES ('04', 'Битола', 1)");
        // The blanks around the first name and surname are kept in storage; the query's TRIM
        // removes them. OpstiniID 1 is the '04' municipality inserted just above.
        exec(
            "INSERT INTO Primaci (Ime, Prezime, Adresa, Mesto, OpstiniID, EMBG, DDVObvrznik) "
            "VALUES (?, ?, ?, ?, 1, ?, 0)",
            {"  Ана ", " Петровска  ", "Широк Сокак 1", "Битола", "0101990455001"});
        exec("INSERT INTO PrimaciZiroSmetki (PrimaciID, ZiroSmetka) VALUES (1, ?)",
             {"010000000000001"});
        exec("INSERT INTO TipoviPrihodi (Sifra, Opis, Status) VALUES ('01', 'Авторски права', 1)");
        exec(
            "INSERT INTO Potprihodi (Sifra, Opis, ProcentOdbitoci, SePlakjaPD, Status, "
            "TipoviPrihodiID) VALUES ('011', 'Книжевни дела', 25, 1, 1, 1)");
        exec("INSERT INTO TipoviKalkulacii (Sifra, Opis, Status) VALUES ('01', 'Редовна', 1)");
        exec("INSERT INTO TipoviPlacanja (Sifra, Opis, Status) VALUES ('01', 'На сметка', 1)");
    }

    // Inserts a payment item as the entry form stores it (values bound as text).
    void item(const std::string& paid, const std::string& decisionDate,
              const std::string& payerAccount = "1", const std::string& recipientAccount = "1") {
        // Every code ID is fixed at 1. An empty paid date also leaves both period dates empty,
        // which is how the unpaid items get their blank dates. The amounts are fixed: advance 0,
        // gross 10000, deductions 2500, tax 750, net 9250 and VAT 1800.
        exec(
            "INSERT INTO Transakcii (DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, IznosAvans, "
            "IznosBruto, IznosOdbitoci, IznosDanok, IznosNeto, IznosDDV, BrojResenieDo, "
            "DatumResenieDo, Komentar, IsplakjaciZiroSmetkiID, PrimaciZiroSmetkiID, "
            "TipoviPrihodiID, PotprihodiID, TipoviKalkulaciiID, TipoviPlacanjaID) VALUES (?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 1, 1)",
            {paid, paid.empty() ? "" : "20240101", paid.empty() ? "" : "20240131", "0", "10000",
             "2500", "750", "9250", "1800", "12/2024", decisionDate, "Белешка", payerAccount,
             recipientAccount});
    }

    data::Rows listFor(const std::string& payerId) {
        // STRTRANSAKCII must end where a WHERE clause can follow. Filtering on iz.IsplakjaciID
        // picks the items whose payer account belongs to that payer.
        return query(std::string(STRTRANSAKCII) + " WHERE iz.IsplakjaciID = ? ORDER BY t.ID",
                     {payerId});
    }
};

TEST_F(PaymentsQuery, GivesTheColumnsInTheirOrder) {
    item("20240215", "20231120");
    auto rows = listFor("1");
    ASSERT_EQ(rows.size(), 1u);
    // The 31 cells in query order. Name and surname arrive trimmed ("  Ана " becomes "Ана"),
    // account numbers keep their leading zeros, and the six code and account IDs at the end are
    // all 1.
    const data::Row expected = {"1",
                                "20240215",
                                "20240101",
                                "20240131",
                                "300000000000001",
                                "Авторски права",
                                "01",
                                "Книжевни дела",
                                "011",
                                "На сметка",
                                "01",
                                "Ана",
                                "Петровска",
                                "0101990455001",
                                "04",
                                "010000000000001",
                                "0",
                                "10000",
                                "2500",
                                "750",
                                "9250",
                                "1800",
                                "12/2024",
                                "20231120",
                                "Белешка",
                                "1",
                                "1",
                                "1",
                                "1",
                                "1",
                                "1"};
    EXPECT_EQ(rows[0], expected);
    // The row width and the header count both equal kPaymentColumns, so the headers line up with
    // the cells.
    EXPECT_EQ(rows[0].size(), static_cast<std::size_t>(kPaymentColumns));
    EXPECT_EQ(AHEADERSTRANSAKCII().size(), static_cast<std::size_t>(kPaymentColumns));
}

TEST_F(PaymentsQuery, ConditionOnThePayerSelectsItsItemsOnly) {
    // The items get IDs 1, 2 and 3 in insertion order; payer 1 owns items 1 and 3.
    item("", "        ", "1");
    item("", "        ", "2");
    item("20240301", "        ", "1");
    auto first = listFor("1");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0][0], "1");
    EXPECT_EQ(first[1][0], "3");
    auto second = listFor("2");
    ASSERT_EQ(second.size(), 1u);
    // Column 5 is the payer's account number, here the second payer's account.
    EXPECT_EQ(second[0][4], "300000000000002");
}

TEST_F(PaymentsQuery, ItemWithAMissingRecipientAccountStillLists) {
    item("", "        ");
    // The account disappears outside the program, behind the foreign key's back.
    exec("PRAGMA foreign_keys = OFF;");
    // Foreign keys are off only for this delete, so the item keeps PrimaciZiroSmetkiID 1, which
    // now points at no row.
    exec("DELETE FROM PrimaciZiroSmetki");
    exec("PRAGMA foreign_keys = ON;");
    auto rows = listFor("1");
    ASSERT_EQ(rows.size(), 1u);
    // Columns 12 to 16 (name, surname, EMBG, municipality code and recipient account) come through
    // the recipient's account. They come back empty, but the item is not dropped from the list.
    for (int c = 12; c <= 16; ++c) EXPECT_EQ(rows[0][c - 1], "") << "column " << c;
    // Index 26 is column 27, PrimaciZiroSmetkiID.
    EXPECT_EQ(rows[0][26], "1");  // the item still names its account
}

TEST_F(PaymentsQuery, DisplayRowOfAnUnpaidAndAPaidItem) {
    item("", "        ");
    item("20240215", "20231120");
    auto rows = listFor("1");
    ASSERT_EQ(rows.size(), 2u);
    auto unpaid = paymentDisplayRow(rows[0]);
    auto paid = paymentDisplayRow(rows[1]);
    ASSERT_EQ(unpaid.size(), rows[0].size());
    // Empty and eight-blank dates both show as the blank mask "  .  .    ": two places, a dot, two
    // places, a dot and four places.
    for (int c : {2, 3, 4, 24}) EXPECT_EQ(unpaid[c - 1], "  .  .    ") << "column " << c;
    // The stored form yyyymmdd 20240215 is shown as dd.mm.yyyy 15.02.2024.
    EXPECT_EQ(paid[1], "15.02.2024");
    EXPECT_EQ(paid[2], "01.01.2024");
    EXPECT_EQ(paid[3], "31.01.2024");
    EXPECT_EQ(paid[23], "20.11.2023");
    // Amounts are right-aligned in nine characters: "0" gets eight leading blanks and "10000" gets
    // four.
    const char* amounts[] = {"        0", "    10000", "     2500",
                             "      750", "     9250", "     1800"};
    for (int c = 17; c <= 22; ++c) EXPECT_EQ(paid[c - 1], amounts[c - 17]) << "column " << c;
    // Every other cell as the query gave it: the decision number that looks like a date, the
    // account numbers with their leading zeros, the IDs.
    for (int c : {1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 23, 25, 26, 27, 28, 29, 30, 31})
        EXPECT_EQ(paid[c - 1], rows[1][c - 1]) << "column " << c;
}

// One stored date and the text a grid shows for it.
struct DateCase {
    const char* stored;
    const char* shown;
};

TEST(PaymentDisplay, Dates) {
    // Valid dates include the 2024 leap day and year 0001. Every bad date shows as the blank mask:
    // a 2023 leap day, 31 April, month 13, day 00, seven or nine characters, dashes, and year
    // 0000. So the calendar is checked, not only the digits.
    const DateCase cases[] = {
        {"20211231", "31.12.2021"}, {"20240229", "29.02.2024"},  {"00010101", "01.01.0001"},
        {"", "  .  .    "},         {"        ", "  .  .    "},  {"20230229", "  .  .    "},
        {"20210431", "  .  .    "}, {"20211301", "  .  .    "},  {"20210100", "  .  .    "},
        {"2021123", "  .  .    "},  {"202112311", "  .  .    "}, {"2021-1-1", "  .  .    "},
        {"00000101", "  .  .    "},
    };
    for (const auto& c : cases) EXPECT_EQ(displayDate(c.stored), c.shown) << c.stored;
}

// For valid dates storedDate undoes displayDate. It gives no value for the blank mask, an empty
// text, an impossible date, single-digit parts, other separators, a two-digit year or letters.
TEST(PaymentDisplay, ShownDatesGoBackToTheirStoredForm) {
    for (const char* stored : {"20211231", "20240229", "19991001"})
        EXPECT_EQ(storedDate(displayDate(stored)), stored);
    for (const char* shown :
         {"  .  .    ", "", "31.04.2021", "1.1.2021", "01-01-2021", "01.01.21", "aa.bb.cccc"})
        EXPECT_FALSE(storedDate(shown).has_value()) << shown;
}

// The stored amount, the shown text and the number amountValue reads back from that text.
struct AmountCase {
    const char* stored;
    const char* shown;
    long long value;
};

TEST(PaymentDisplay, Amounts) {
    // Halves round away from zero: 1000.5 gives 1001, -2.5 gives -3 and 999.5 gives 1000, while
    // 1000.49 gives 1000. Leading blanks and zeros are dropped. Empty and non-numeric texts show
    // 0. Longer numbers overflow the nine places instead of being cut. One past the largest 64-bit
    // value is shown as written, but its value reads back as 0.
    const AmountCase cases[] = {
        {"2500", "     2500", 2500},
        {"0", "        0", 0},
        {"", "        0", 0},
        {"99999999", " 99999999", 99999999},
        {"-150", "     -150", -150},
        {"100000000", "100000000", 100000000},
        {"1234567890", "1234567890", 1234567890},  // never cut to 9 characters
        {"1000.5", "     1001", 1001},
        {"1000.49", "     1000", 1000},
        {"-2.5", "       -3", -3},
        {"999.5", "     1000", 1000},
        {"  42", "       42", 42},
        {"007", "        7", 7},
        {"000", "        0", 0},
        {"123456789012345678", "123456789012345678", 123456789012345678},
        {"0123456789012345678", "123456789012345678", 123456789012345678},
        {"9223372036854775807", "9223372036854775807", 9223372036854775807},
        {"9223372036854775808", "9223372036854775808", 0},  // past the largest number
        {"abc", "        0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayAmount(c.stored), c.shown) << c.stored;
        // The shown text is what amountValue reads, so the two functions make a round trip for
        // every value in range.
        EXPECT_EQ(amountValue(displayAmount(c.stored)), c.value) << c.stored;
    }
}

TEST(PaymentDisplay, ShortRowsAreConvertedAsFarAsTheyGo) {
    // An empty row stays empty. A two-cell row has only its second cell converted as a date, so
    // the conversion stops at the row's end rather than expecting all 31 cells.
    EXPECT_TRUE(paymentDisplayRow({}).empty());
    EXPECT_EQ(paymentDisplayRow({"7", "20240101"}), (std::vector<std::string>{"7", "01.01.2024"}));
}

TEST(PaymentGridLayouts, WidthsAndAlignment) {
    // The three grids differ only in columns 2 to 5; the IDs of columns 1 and 26 to 31 are
    // hidden everywhere but still present.
    for (int c = 1; c <= kPaymentColumns; ++c) {
        int i = c - 1;
        // Only columns 2 to 5 may differ in width between the three grids.
        if (c < 2 || c > 5) {
            EXPECT_EQ(AWIDTHSTRANS[i], AWIDTHSVPREGLED[i]) << c;
            EXPECT_EQ(AWIDTHSTRANS[i], AWIDTHSIZVESTAJ[i]) << c;
        }
        bool hiddenId = c == 1 || c >= 26;
        // A width of 0 hides a column. AWIDTHSTRANS hides the IDs and the three dates in columns 2
        // to 4, AWIDTHSVPREGLED also hides column 5, and AWIDTHSIZVESTAJ hides only the IDs.
        EXPECT_EQ(AWIDTHSTRANS[i] == 0, hiddenId || (c >= 2 && c <= 4)) << c;
        EXPECT_EQ(AWIDTHSVPREGLED[i] == 0, hiddenId || (c >= 2 && c <= 5)) << c;
        EXPECT_EQ(AWIDTHSIZVESTAJ[i] == 0, hiddenId) << c;
        // The alignment flag is 1 for the six amount columns 17 to 22 and 0 for every other
        // column.
        EXPECT_EQ(AJUSTTRANS[i], c >= 17 && c <= 22 ? 1 : 0) << c;
    }
    // Indexes are zero-based: 4 is column 5, 1 is column 2 and 24 is column 25, the comment.
    EXPECT_EQ(AWIDTHSTRANS[4], 120);
    EXPECT_EQ(AWIDTHSIZVESTAJ[1], 80);
    EXPECT_EQ(AWIDTHSTRANS[24], 200);
}

// Pairs a col:: constant with the exact text of its select-list item.
struct NamedColumn {
    int column;
    const char* item;  // the query's select-list item it names
};

TEST(PaymentColumns, EveryNameIsItsItemOfTheQuerysSelectList) {
    const NamedColumn columns[] = {
        {col::ID, "t.ID"},
        {col::DatumNaPlacanje, "t.DatumNaPlacanje"},
        {col::DatumPeriodOd, "t.DatumPeriodOd"},
        {col::DatumPeriodDo, "t.DatumPeriodDo"},
        {col::IsplakjacZiroSmetka, "iz.ZiroSmetka"},
        {col::TipPrihodOpis, "tp.Opis"},
        {col::TipPrihodSifra, "tp.Sifra"},
        {col::PotprihodOpis, "pp.Opis"},
        {col::PotprihodSifra, "pp.Sifra"},
        {col::TipPlacanjeOpis, "pl.Opis"},
        {col::TipPlacanjeSifra, "pl.Sifra"},
        {col::Ime, "TRIM(p.Ime)"},
        {col::Prezime, "TRIM(p.Prezime)"},
        {col::Embg, "p.EMBG"},
        {col::OpstinaSifra, "o.Sifra"},
        {col::PrimacZiroSmetka, "pz.ZiroSmetka"},
        {col::IznosAvans, "t.IznosAvans"},
        {col::IznosBruto, "t.IznosBruto"},
        {col::IznosOdbitoci, "t.IznosOdbitoci"},
        {col::IznosDanok, "t.IznosDanok"},
        {col::IznosNeto, "t.IznosNeto"},
        {col::IznosDDV, "t.IznosDDV"},
        {col::BrojResenieDo, "t.BrojResenieDo"},
        {col::DatumResenieDo, "t.DatumResenieDo"},
        {col::Komentar, "t.Komentar"},
        {col::IsplakjaciZiroSmetkiID, "t.IsplakjaciZiroSmetkiID"},
        {col::PrimaciZiroSmetkiID, "t.PrimaciZiroSmetkiID"},
        {col::TipoviPrihodiID, "t.TipoviPrihodiID"},
        {col::PotprihodiID, "t.PotprihodiID"},
        {col::TipoviKalkulaciiID, "t.TipoviKalkulaciiID"},
        {col::TipoviPlacanjaID, "t.TipoviPlacanjaID"},
    };
    // One name a column, in the query's order: the table holds every column once.
    ASSERT_EQ(std::size(columns), static_cast<std::size_t>(kPaymentColumns));
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        // The col:: constants count from 1 in the query's order, so constant i + 1 sits at
        // position i.
        EXPECT_EQ(columns[i].column, static_cast<int>(i) + 1) << columns[i].item;
        EXPECT_EQ(selectListItem(STRTRANSAKCII, columns[i].column), columns[i].item);
    }
    // One past the last column gives an empty item.
    EXPECT_EQ(selectListItem(STRTRANSAKCII, kPaymentColumns + 1), "");
}

struct SelectListCase {
    const char* query;
    int n;
    const char* item;
    int length;
};

TEST(PaymentColumns, SelectListItemsAreCutAtTheCommasOutsideParentheses) {
    // Items are numbered from 1 and trimmed. Commas inside TRIM(...) or IN (...) do not split
    // them. The list ends at "from", so the WHERE clause is never counted. Position 0 and
    // positions past the end give an empty item. A query starting with lower-case "select" has
    // length 0. A list with no FROM runs to the end of the text.
    const SelectListCase cases[] = {
        {"SELECT  a,  TRIM(b, ' ') , c   from t WHERE x IN (1, 2)", 1, "a", 3},
        {"SELECT  a,  TRIM(b, ' ') , c   from t WHERE x IN (1, 2)", 2, "TRIM(b, ' ')", 3},
        {"SELECT  a,  TRIM(b, ' ') , c   from t WHERE x IN (1, 2)", 3, "c", 3},
        {"SELECT  a,  TRIM(b, ' ') , c   from t WHERE x IN (1, 2)", 4, "", 3},
        {"SELECT a from t", 0, "", 1},
        {"select a from t", 1, "", 0},
        {"SELECT a, b", 2, "b", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(selectListItem(c.query, c.n), c.item) << c.query << " " << c.n;
        EXPECT_EQ(selectListLength(c.query), c.length) << c.query;
    }
}

}  // namespace
