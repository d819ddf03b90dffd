// The names of the program's twelve tables. Every database of the program holds them all from
// the start, as the installer's database script builds them in one transaction; the schema
// creates them under these names, the start-up refuses a database without any of them, and the
// installer keeps an existing database only when it finds all of them in it.
#pragma once

#include <string>
#include <string_view>

namespace common {

inline constexpr std::string_view kProgramTables[] = {"Isplakjaci",       "IsplakjaciZiroSmetki",
                                                      "Primaci",          "PrimaciZiroSmetki",
                                                      "Opstini",          "TipoviPrihodi",
                                                      "TipoviKalkulacii", "TipoviPlacanja",
                                                      "Potprihodi",       "Parametri",
                                                      "Korisnici",        "Transakcii"};

// How the table names stand in the query that counts them.
enum class TableNames {
    Literals,    // each in single quotes: the query runs as it stands (the sqlite3 tool)
    Parameters,  // each as "?": the caller binds kProgramTables to them, in their order
};

// The query that counts how many of the program's tables a database holds: one row, one count.
// SQLite takes table names without regard to the case of ASCII letters, and so does the count.
// The names are the program's own constants, none with a quote in it. No closing ";".
std::string programTablesCountQuery(TableNames names);

}  // namespace common
