// The names of the program's twelve tables. Every database of the program holds them all from
// the start, as the installer's database script builds them in one transaction; the schema
// creates them under these names, and the installer keeps an existing database only when it
// finds all of them in it.
#pragma once

#include <string_view>

namespace common {

inline constexpr std::string_view kProgramTables[] = {"Isplakjaci",       "IsplakjaciZiroSmetki",
                                                      "Primaci",          "PrimaciZiroSmetki",
                                                      "Opstini",          "TipoviPrihodi",
                                                      "TipoviKalkulacii", "TipoviPlacanja",
                                                      "Potprihodi",       "Parametri",
                                                      "Korisnici",        "Transakcii"};

}  // namespace common
