// The values the running program keeps from start-up to its end, below every window, so that any
// window can read them without linking the start-up, the main window or the login.
//
// Kept elsewhere, for the same reason below the windows: the connection data::DB and the database
// path data::BAZA (data/db.h), the percentages registers::MPROCENTZAPD and
// registers::MPROCENTZADDV (registers/parameters.h).
#pragma once

#include <string>

namespace shell {

// Settings of the run, read from the settings file at start-up: interface language code, version
// text shown in the about window, and the folder that holds the database file.
extern std::string CJAZIK;
extern std::string CVERZIJA;
extern std::string CFOLDERNAINSTALACIJABAZA;
// The path of the settings file read at start-up ("" before), which no export may overwrite.
extern std::string CSETTINGSFILE;

// Session: user name and description of the logged-in user; "" until a registered user logs in.
extern std::string CUSER;
extern std::string CUSEROPIS;

}  // namespace shell
