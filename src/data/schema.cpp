/*
 * Holds the statements that build the database tables and indexes, the code-list tables with their
 * shared statement, and the delete checks with the query each one runs. Every statement uses IF
 * NOT EXISTS, so running it again on an existing database leaves that table or index as it is.
 * Each list is a function-local static, built on its first call and kept, so the references and
 * pointers handed out stay valid.
 */
#include "data/schema.h"

#include "common/programtables.h"

#include <iterator>

namespace data::schema {

// The statements are kept byte for byte, tabs and doubled blanks included: they are what the
// program has always run, and a database created by them is the reference shape.
const std::string_view kIsplakjaci =
    " CREATE TABLE IF NOT EXISTS Isplakjaci ( ID\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "Naziv\tNVARCHAR(50) NOT NULL, AdresaUlica\tNVARCHAR(50), AdresaBroj\tNVARCHAR(10), "
    "Sediste NVARCHAR(50), DanocenBroj CHAR(13) NOT NULL,  EMail VARCHAR(50) );";
// Makes DanocenBroj unique across Isplakjaci, so an insert of a number that is already stored
// fails.
const std::string_view kIsplakjaci2 =
    "CREATE UNIQUE INDEX IF NOT EXISTS Isplakjaci2 on Isplakjaci (DanocenBroj) ;";
const std::string_view kIsplakjaciZiroSmetki =
    " CREATE TABLE IF NOT EXISTS IsplakjaciZiroSmetki (  ID\tINTEGER NOT NULL PRIMARY KEY "
    "AUTOINCREMENT, IsplakjaciID\tINTEGER NOT NULL, ZiroSmetka CHAR(15) NOT NULL,  FOREIGN "
    "KEY(IsplakjaciID) REFERENCES Isplakjaci(ID) ) ";
// ZiroSmetka is unique across the whole table, not within each Isplakjaci row, so one account text
// can belong to only one row.
const std::string_view kIsplakjaciZiroSmetki1 =
    "CREATE UNIQUE INDEX IF NOT EXISTS IsplakjaciZiroSmetki1 on IsplakjaciZiroSmetki "
    "(ZiroSmetka) ;";
const std::string_view kPrimaci =
    " CREATE TABLE IF NOT EXISTS Primaci ( ID\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "Ime\tNVARCHAR(50) NOT NULL, Prezime\tNVARCHAR(50) NOT NULL, Adresa\tNVARCHAR(50), Mesto "
    "NVARCHAR(50), OpstiniID INTEGER NOT NULL,  EMBG CHAR(13) NOT NULL,  DDVObvrznik INTEGER "
    "NOT NULL  );";
const std::string_view kPrimaci2 = "CREATE UNIQUE INDEX IF NOT EXISTS Primaci2 on Primaci (EMBG) ;";
const std::string_view kPrimaciZiroSmetki =
    " CREATE TABLE IF NOT EXISTS PrimaciZiroSmetki (  ID\tINTEGER NOT NULL PRIMARY KEY "
    "AUTOINCREMENT, PrimaciID\tINTEGER NOT NULL, ZiroSmetka CHAR(15) NOT NULL,  FOREIGN "
    "KEY(PrimaciID) REFERENCES Primaci(ID) ) ";
// The same rule for PrimaciZiroSmetki; Primaci2 above applies it to EMBG.
const std::string_view kPrimaciZiroSmetki1 =
    "CREATE UNIQUE INDEX IF NOT EXISTS PrimaciZiroSmetki1 on PrimaciZiroSmetki (ZiroSmetka) ;";
// Its foreign key names TipoviPrihodi, one of the code-list tables whose statement
// codeListStatement builds.
const std::string_view kPotprihodi =
    "CREATE TABLE IF NOT EXISTS Potprihodi ( ID\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "Sifra\tCHAR(3) NOT NULL, Opis\tNVARCHAR(50) NOT NULL, ProcentOdbitoci\tINTEGER, "
    "SePlakjaPD\tINTEGER, Status\tINTEGER, TipoviPrihodiID\tINTEGER NOT NULL, FOREIGN "
    "KEY(TipoviPrihodiID) REFERENCES TipoviPrihodi(ID));";
// kParametriStartup and kParametriDialog create the same table with its two NUMERIC columns in
// opposite order. Because both use IF NOT EXISTS, whichever runs first on a database fixes the
// order, and the other then does nothing.
const std::string_view kParametriStartup =
    "CREATE TABLE IF NOT EXISTS Parametri ( ID\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "ProcentZaPD\tNUMERIC(2, 0),  ProcentZaDDV\tNUMERIC(2, 0));";
const std::string_view kParametriDialog =
    "CREATE TABLE IF NOT EXISTS Parametri ( ID\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "ProcentZaDDV\tNUMERIC(2, 0), ProcentZaPD\tNUMERIC(2, 0));";
const std::string_view kKorisnici =
    "CREATE TABLE IF NOT EXISTS Korisnici ( ID\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "UserName\tNVARCHAR(50) NOT NULL, Password\tNVARCHAR(50) NOT NULL, Opis\tNVARCHAR(50) );";
const std::string_view kKorisniciUserNamePassword =
    "CREATE UNIQUE INDEX IF NOT EXISTS KorisniciUserNamePassword on Korisnici (UserName, "
    "Password) ;";
const std::string_view kTransakcii =
    "CREATE TABLE IF NOT EXISTS Transakcii  ( ID\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "DatumNaPlacanje CHAR(8), DatumPeriodOd CHAR(8), DatumPeriodDo CHAR(8), IznosAvans INTEGER "
    ", IznosBruto INTEGER NOT NULL, IznosOdbitoci INTEGER , IznosDanok INTEGER, IznosNeto "
    "INTEGER, IznosDDV INTEGER , BrojResenieDo TEXT, DatumResenieDo CHAR(8), Komentar\tTEXT,  "
    "IsplakjaciZiroSmetkiID INTEGER NOT NULL, PrimaciZiroSmetkiID INTEGER NOT NULL, "
    "TipoviPrihodiID\tINTEGER NOT NULL, PotprihodiID INTEGER, TipoviKalkulaciiID\tINTEGER NOT "
    "NULL, TipoviPlacanjaID\tINTEGER NOT NULL, FOREIGN KEY(IsplakjaciZiroSmetkiID) REFERENCES "
    "IsplakjaciZiroSmetki(ID) FOREIGN KEY(PrimaciZiroSmetkiID) REFERENCES PrimaciZiroSmetki(ID) "
    "FOREIGN KEY(TipoviPrihodiID) REFERENCES TipoviPrihodi(ID) FOREIGN KEY(TipoviKalkulaciiID) "
    "REFERENCES TipoviKalkulacii(ID) FOREIGN KEY(TipoviPlacanjaID) REFERENCES "
    "TipoviPlacanja(ID));";

// These are the four tables that share one layout; codeListStatement accepts only these names.
const std::vector<std::string_view>& codeListTables() {
    static const std::vector<std::string_view> tables = {"Opstini", "TipoviPrihodi",
                                                         "TipoviKalkulacii", "TipoviPlacanja"};
    return tables;
}

// Copies the names of common::kProgramTables once into a vector, in the same order.
const std::vector<std::string_view>& tables() {
    static const std::vector<std::string_view> names(std::begin(common::kProgramTables),
                                                     std::end(common::kProgramTables));
    return names;
}

// Builds the query a delete check runs. For Primaci and OpstiniID it gives "SELECT OpstiniID FROM
// Primaci WHERE OpstiniID = ? LIMIT 1". The names are pasted into the text and only the ID is
// bound. LIMIT 1 stops at the first matching row, because one row is enough to show that any
// exist.
std::string referenceQuery(const DeleteCheck& check) {
    const std::string column(check.childColumn);
    return "SELECT " + column + " FROM " + std::string(check.childTable) + " WHERE " + column +
           " = ? LIMIT 1";
}

// Gives the CREATE statement for a code-list table, copying the name from the known list. Any
// other name gives an empty text, so a name outside the list never reaches the SQL text.
std::string codeListStatement(std::string_view table) {
    for (std::string_view known : codeListTables()) {
        if (known == table) {
            std::string s = "CREATE TABLE IF NOT EXISTS ";
            s += known;
            s += " ( ID\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, Sifra\tNVARCHAR(10) NOT NULL "
                 "UNIQUE, Opis\tNVARCHAR(50) NOT NULL,  Status\tINTEGER NOT NULL );";
            return s;
        }
    }
    return {};
}

// For IsplakjaciZiroSmetki and PrimaciZiroSmetki, the foreign keys declared above show that the
// second and third texts are a table and its column that refer to the first table's ID.
const std::vector<DeleteCheck>& deleteChecks() {
    static const std::vector<DeleteCheck> checks = {
        {"Isplakjaci", "IsplakjaciZiroSmetki", "IsplakjaciID", "CPORNEBRISEISPLAKJACPOSTOIZIRO"},
        {"Primaci", "PrimaciZiroSmetki", "PrimaciID", "CPORNEBRISEPRIMACPOSTOIZIRO"},
        {"Potprihodi", "Transakcii", "PotprihodiID", "CPORNEBRISEPOTPRIHODI"},
        {"Opstini", "Primaci", "OpstiniID", "CPORNEBRISEOPSTINA"},
        {"TipoviPrihodi", "Potprihodi", "TipoviPrihodiID", "CPORNEBRISETIPOVIPRIHODI"},
        {"TipoviKalkulacii", "Transakcii", "TipoviKalkulaciiID", "CPORNEBRISETIPOVIKALKULACII"},
        {"TipoviPlacanja", "Transakcii", "TipoviPlacanjaID", "CPORNEBRISETIPOVIPLACANJA"},
        {"IsplakjaciZiroSmetki", "Transakcii", "IsplakjaciZiroSmetkiID",
         "CPORNEBRISEISPLAKJACZIRO"},
        {"PrimaciZiroSmetki", "Transakcii", "PrimaciZiroSmetkiID", "CPORNEBRISEPRIMACZIRO"},
    };
    return checks;
}

// Both table and column are compared because Transakcii is the second table of five checks.
// Returns null when no entry matches.
const DeleteCheck* findDeleteCheck(std::string_view childTable, std::string_view childColumn) {
    for (const DeleteCheck& c : deleteChecks()) {
        if (c.childTable == childTable && c.childColumn == childColumn) return &c;
    }
    return nullptr;
}

}  // namespace data::schema
