// The payment tests' database and steps.
#include "paymentfixture.h"

#include "payments/transakcii.h"

namespace paymenttest {

// Runs the base SetUp first, then creates the tables before any insert, because every row below is
// put in with fixed IDs that the tests and Item's defaults name. Recipient 2's name begins with a
// blank and the surname ends with one. The calculation-type codes run against their IDs: ID 1 has
// code "2".
void PaymentsTest::SetUp() {
    RegisterTest::SetUp();
    createTables();
    exec("INSERT INTO Opstini (ID, Sifra, Opis, Status) VALUES (1, '001', 'Скопје', 1)");
    exec(
        "INSERT INTO Isplakjaci (ID, Naziv, AdresaUlica, AdresaBroj, Sediste, DanocenBroj, EMail) "
        "VALUES (1, 'Фирма ДООЕЛ', '', '', 'Скопје', '4030000000001', ''), (2, 'Алфа ДОО', '', "
        "'', 'Битола', '4030000000002', '')");
    exec(
        "INSERT INTO IsplakjaciZiroSmetki (ID, IsplakjaciID, ZiroSmetka) VALUES (1, 1, "
        "'300000000000001'), (2, 2, '300000000000002'), (3, 2, '300000000000003')");
    exec(
        "INSERT INTO Primaci (ID, Ime, Prezime, Adresa, Mesto, OpstiniID, EMBG, DDVObvrznik) "
        "VALUES (1, 'Ана', 'Петрова', '', 'Скопје', 1, '0101990450001', 1), (2, ' Марко', "
        "'Марковски ', '', 'Битола', 1, '0202990450002', 0), (3, 'Без', 'Сметка', '', 'Охрид', 1, "
        "'0303990450003', 0)");
    exec(
        "INSERT INTO PrimaciZiroSmetki (ID, PrimaciID, ZiroSmetka) VALUES (1, 1, "
        "'210000000000001'), (2, 2, '210000000000002'), (3, 2, '210000000000003')");
    exec(
        "INSERT INTO TipoviPrihodi (ID, Sifra, Opis, Status) VALUES (1, '11', 'Авторски хонорар', "
        "1), (2, '20', 'Закуп', 2), (3, '30', 'Без подвидови', 1)");
    exec(
        "INSERT INTO Potprihodi (ID, Sifra, Opis, ProcentOdbitoci, SePlakjaPD, Status, "
        "TipoviPrihodiID) VALUES (1, '102', 'Превод', 0, 0, 1, 1), (2, '101', 'Книжевно дело', 25, "
        "1, 1, 1), (3, '201', 'Закуп на стан', 0, 1, 1, 2), (4, '103', 'Рецензија', 0, 1, 1, 1)");
    exec(
        "INSERT INTO TipoviKalkulacii (ID, Sifra, Opis, Status) VALUES (1, '2', 'Втора', 1), (2, "
        "'1', 'Прва', 1)");
    exec(
        "INSERT INTO TipoviPlacanja (ID, Sifra, Opis, Status) VALUES (1, '01', 'Готовина', 1), (2, "
        "'02', 'Вирман', 1)");
}

// The eighteen values bind to the placeholders in the column order listed, all as text. The ID
// handed back is the table's largest, read as text from the first cell of the first row.
std::string PaymentsTest::addItem(const Item& i) {
    exec(
        "INSERT INTO Transakcii (DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, IznosAvans, "
        "IznosBruto, IznosOdbitoci, IznosDanok, IznosNeto, IznosDDV, BrojResenieDo, "
        "DatumResenieDo, Komentar, IsplakjaciZiroSmetkiID, PrimaciZiroSmetkiID, TipoviPrihodiID, "
        "PotprihodiID, TipoviKalkulaciiID, TipoviPlacanjaID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?)",
        {i.paid, i.from, i.to, i.advance, i.gross, i.deductions, i.tax, i.net, i.vat,
         i.decisionNumber, i.decisionDate, i.note, i.bankAccount, i.recipientAccount, i.incomeType,
         i.subtype, i.calculationType, i.paymentType});
    return query("SELECT max(ID) FROM Transakcii").at(0).at(0);
}

// Ordered by ID, so row 0 is the oldest item. Column 5 is the gross and column 14 the recipient's
// account, the indexes the Qt tests read.
data::Rows PaymentsTest::items() {
    return query(
        "SELECT ID, DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, IznosAvans, IznosBruto, "
        "IznosOdbitoci, IznosDanok, IznosNeto, IznosDDV, BrojResenieDo, DatumResenieDo, Komentar, "
        "IsplakjaciZiroSmetkiID, PrimaciZiroSmetkiID, TipoviPrihodiID, PotprihodiID, "
        "TipoviKalkulaciiID, TipoviPlacanjaID FROM Transakcii ORDER BY ID");
}

// TRANSAKCII opens the list first, since grid() looks the list window up by name.
void PaymentsTest::openAndSelect(int row) {
    payments::TRANSAKCII();
    ui::user::select(grid(), {row});
}

void type(ui::Window& form, const std::string& box, const std::string& text) {
    ui::user::setText(form[box], text);
}

void choose(ui::Window& form, const std::string& combo, int item) {
    ui::user::choose(form[combo], item);
}

// Reads each box's number rather than its text.
std::vector<long long> amounts(const ui::Window& form) {
    std::vector<long long> out;
    for (const char* box :
         {"txtTransakciiIznosAvans", "txtTransakciiIznosBruto", "txtTransakciiIznosOdbitoci",
          "txtTransakciiIznosDanok", "txtTransakciiIznosNeto", "txtTransakciiIznosDDV"})
        out.push_back(form[box].number);
    return out;
}

}  // namespace paymenttest
