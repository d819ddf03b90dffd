#include "schemacheck.h"

#include "data/schema.h"

#include <algorithm>
#include <map>
#include <set>

namespace testsupport {

namespace {

struct Column {
    std::string name, type;
    bool notNull;
};
struct Fk {
    std::string from, table, to;
};
// columns lists what follows ID; schemaDifferences puts ID in front itself. Each entry of
// uniqueIndexes holds one index's column names in key order, and the entries are compared as a
// set.
struct Table {
    std::string name;
    std::vector<Column> columns;  // after ID
    std::vector<Fk> fks;
    std::vector<std::vector<std::string>> uniqueIndexes;  // named and automatic
};

// The lambda runs on the first call only, and the function-local static keeps its result. Every
// call returns the same list.
const std::vector<Table>& expected() {
    static const std::vector<Table> tables = [] {
        std::vector<Table> t;
        t.push_back({"Isplakjaci",
                     {{"Naziv", "NVARCHAR(50)", true},
                      {"AdresaUlica", "NVARCHAR(50)", false},
                      {"AdresaBroj", "NVARCHAR(10)", false},
                      {"Sediste", "NVARCHAR(50)", false},
                      {"DanocenBroj", "CHAR(13)", true},
                      {"EMail", "VARCHAR(50)", false}},
                     {},
                     {{"DanocenBroj"}}});
        t.push_back({"IsplakjaciZiroSmetki",
                     {{"IsplakjaciID", "INTEGER", true}, {"ZiroSmetka", "CHAR(15)", true}},
                     {{"IsplakjaciID", "Isplakjaci", "ID"}},
                     {{"ZiroSmetka"}}});
        t.push_back({"Primaci",
                     {{"Ime", "NVARCHAR(50)", true},
                      {"Prezime", "NVARCHAR(50)", true},
                      {"Adresa", "NVARCHAR(50)", false},
                      {"Mesto", "NVARCHAR(50)", false},
                      {"OpstiniID", "INTEGER", true},
                      {"EMBG", "CHAR(13)", true},
                      {"DDVObvrznik", "INTEGER", true}},
                     {},
                     {{"EMBG"}}});
        t.push_back({"PrimaciZiroSmetki",
                     {{"PrimaciID", "INTEGER", true}, {"ZiroSmetka", "CHAR(15)", true}},
                     {{"PrimaciID", "Primaci", "ID"}},
                     {{"ZiroSmetka"}}});
        // These four tables share one shape, so each gets an entry from the same template with
        // only its name changed.
        for (const char* code :
             {"Opstini", "TipoviPrihodi", "TipoviKalkulacii", "TipoviPlacanja"}) {
            t.push_back({code,
                         {{"Sifra", "NVARCHAR(10)", true},
                          {"Opis", "NVARCHAR(50)", true},
                          {"Status", "INTEGER", true}},
                         {},
                         {{"Sifra"}}});
        }
        t.push_back({"Potprihodi",
                     {{"Sifra", "CHAR(3)", true},
                      {"Opis", "NVARCHAR(50)", true},
                      {"ProcentOdbitoci", "INTEGER", false},
                      {"SePlakjaPD", "INTEGER", false},
                      {"Status", "INTEGER", false},
                      {"TipoviPrihodiID", "INTEGER", true}},
                     {{"TipoviPrihodiID", "TipoviPrihodi", "ID"}},
                     {}});
        t.push_back(
            {"Parametri",
             {{"ProcentZaPD", "NUMERIC(2, 0)", false}, {"ProcentZaDDV", "NUMERIC(2, 0)", false}},
             {},
             {}});
        t.push_back({"Korisnici",
                     {{"UserName", "NVARCHAR(50)", true},
                      {"Password", "NVARCHAR(50)", true},
                      {"Opis", "NVARCHAR(50)", false}},
                     {},
                     {{"UserName", "Password"}}});
        t.push_back({"Transakcii",
                     {{"DatumNaPlacanje", "CHAR(8)", false},
                      {"DatumPeriodOd", "CHAR(8)", false},
                      {"DatumPeriodDo", "CHAR(8)", false},
                      {"IznosAvans", "INTEGER", false},
                      {"IznosBruto", "INTEGER", true},
                      {"IznosOdbitoci", "INTEGER", false},
                      {"IznosDanok", "INTEGER", false},
                      {"IznosNeto", "INTEGER", false},
                      {"IznosDDV", "INTEGER", false},
                      {"BrojResenieDo", "TEXT", false},
                      {"DatumResenieDo", "CHAR(8)", false},
                      {"Komentar", "TEXT", false},
                      {"IsplakjaciZiroSmetkiID", "INTEGER", true},
                      {"PrimaciZiroSmetkiID", "INTEGER", true},
                      {"TipoviPrihodiID", "INTEGER", true},
                      {"PotprihodiID", "INTEGER", false},
                      {"TipoviKalkulaciiID", "INTEGER", true},
                      {"TipoviPlacanjaID", "INTEGER", true}},
                     {{"IsplakjaciZiroSmetkiID", "IsplakjaciZiroSmetki", "ID"},
                      {"PrimaciZiroSmetkiID", "PrimaciZiroSmetki", "ID"},
                      {"TipoviPrihodiID", "TipoviPrihodi", "ID"},
                      {"TipoviKalkulaciiID", "TipoviKalkulacii", "ID"},
                      {"TipoviPlacanjaID", "TipoviPlacanja", "ID"}},
                     {}});
        return t;
    }();
    return tables;
}

// A failed query reads as no rows. For table_info that becomes the "missing" case; for the key and
// index queries it becomes an empty set.
data::Rows rowsOf(const data::Connection& db, const std::string& q) {
    auto r = data::SQL(db, q);
    return r ? *r : data::Rows{};
}

}  // namespace

void createAllTables(const data::Connection& db) {
    using namespace data::schema;
    data::MISCSQL1(db, kParametriStartup);
    data::MISCSQL1(db, kKorisnici);
    data::MISCSQL1(db, kKorisniciUserNamePassword);
    for (auto t : codeListTables()) data::MISCSQL1(db, codeListStatement(t));
    // kTransakcii runs last, after every table its foreign keys name.
    for (auto s : {kIsplakjaci, kIsplakjaci2, kIsplakjaciZiroSmetki, kIsplakjaciZiroSmetki1,
                   kPrimaci, kPrimaci2, kPrimaciZiroSmetki, kPrimaciZiroSmetki1, kPotprihodi,
                   kParametriDialog, kTransakcii}) {
        data::MISCSQL1(db, s);
    }
}

std::vector<std::string> schemaDifferences(const data::Connection& db, bool allowExtraColumns) {
    std::vector<std::string> diffs;
    std::set<std::string> names;
    for (const Table& t : expected()) {
        names.insert(t.name);
        // PRAGMA table_info: cid, name, type, notnull, dflt_value, pk
        auto cols = rowsOf(db, "PRAGMA table_info(" + t.name + ")");
        // A table that does not exist gives no table_info rows. It is reported once, and its other
        // checks are skipped.
        if (cols.empty()) {
            diffs.push_back(t.name + ": missing");
            continue;
        }
        std::vector<Column> want = t.columns;
        // ID is put first so positions line up with table_info's cid: expected column i is
        // compared with row i.
        want.insert(want.begin(), Column{"ID", "INTEGER", true});
        // Too few columns is always a difference; extra columns are one only without
        // allowExtraColumns. For example, 7 expected and 8 found passes with the flag and fails
        // without it, while 6 found fails either way.
        if (cols.size() < want.size() || (!allowExtraColumns && cols.size() != want.size()))
            diffs.push_back(t.name + ": " + std::to_string(cols.size()) + " columns");
        // Only positions both sides have are compared, so a short or long table still reports
        // which of its shared columns differ.
        for (std::size_t i = 0; i < std::min(cols.size(), want.size()); ++i) {
            const auto& c = cols[i];
            if (c[1] != want[i].name || c[2] != want[i].type || (c[3] == "1") != want[i].notNull)
                diffs.push_back(t.name + " column " + std::to_string(i) + ": " + c[1] + " " + c[2] +
                                " notnull=" + c[3]);
        }
        // table_info's pk field is "1" for the first column of the primary key.
        if (cols[0][5] != "1") diffs.push_back(t.name + ": ID is not the key");
        // AUTOINCREMENT leaves no mark in table_info, so it is looked for in the stored CREATE
        // text.
        auto seq = rowsOf(db, "SELECT sql FROM sqlite_master WHERE name = '" + t.name + "'");
        if (seq.empty() || seq[0][0].find("AUTOINCREMENT") == std::string::npos)
            diffs.push_back(t.name + ": ID without AUTOINCREMENT");

        // PRAGMA foreign_key_list: id, seq, table, from, to, on_update, on_delete, match
        auto fks = rowsOf(db, "PRAGMA foreign_key_list(" + t.name + ")");
        std::set<std::string> gotFk, wantFk;
        for (const auto& f : fks) {
            // Each key becomes one "from>table.to" text, for example "IsplakjaciID>Isplakjaci.ID",
            // so the found and wanted sets compare in one step whatever their order.
            gotFk.insert(f[3] + ">" + f[2] + "." + f[4]);
            // An ON UPDATE or ON DELETE action other than NO ACTION is reported on its own, apart
            // from the set comparison.
            if (f[5] != "NO ACTION" || f[6] != "NO ACTION")
                diffs.push_back(t.name + ": foreign key with an action");
        }
        for (const auto& f : t.fks) wantFk.insert(f.from + ">" + f.table + "." + f.to);
        if (gotFk != wantFk) diffs.push_back(t.name + ": foreign keys differ");

        // PRAGMA index_list: seq, name, unique, origin, partial
        auto idx = rowsOf(db, "PRAGMA index_list(" + t.name + ")");
        std::set<std::vector<std::string>> gotIdx,
            wantIdx(t.uniqueIndexes.begin(), t.uniqueIndexes.end());
        // Every index on the table must be unique, including the automatic ones SQLite makes for
        // UNIQUE constraints. A plain index is reported here and also makes the sets differ.
        for (const auto& i : idx) {
            if (i[2] != "1") diffs.push_back(t.name + ": index " + i[1] + " is not unique");
            std::vector<std::string> idxCols;
            // index_info's third field is the column name, listed in key order, so {"UserName",
            // "Password"} does not match the reverse order.
            for (const auto& ic : rowsOf(db, "PRAGMA index_info(" + i[1] + ")"))
                idxCols.push_back(ic[2]);
            gotIdx.insert(idxCols);
        }
        if (gotIdx != wantIdx) diffs.push_back(t.name + ": indexes differ");
    }
    // The per-table check sees only column lists. This one proves that each named index exists
    // under that name and belongs to the right table.
    static const std::map<std::string, std::string> named = {
        {"Isplakjaci2", "Isplakjaci"},
        {"IsplakjaciZiroSmetki1", "IsplakjaciZiroSmetki"},
        {"Primaci2", "Primaci"},
        {"PrimaciZiroSmetki1", "PrimaciZiroSmetki"},
        {"KorisniciUserNamePassword", "Korisnici"}};
    for (const auto& [index, table] : named) {
        auto r = rowsOf(db, "SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = '" +
                                index + "'");
        if (r.empty() || r[0][0] != table) diffs.push_back("index " + index + " missing");
    }
    // Internal sqlite_ tables, such as the sqlite_sequence that AUTOINCREMENT creates, are
    // skipped. Any other table not in the expected list is reported.
    for (const auto& r : rowsOf(db,
                                "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                "name NOT LIKE 'sqlite_%'")) {
        if (!names.count(r[0])) diffs.push_back("unexpected table " + r[0]);
    }
    return diffs;
}

}  // namespace testsupport
