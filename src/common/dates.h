// Dates as the program keeps them: text YYYYMMDD in the database and in file names,
// dd.mm.yyyy on screen.
#pragma once

#include <string>
#include <string_view>

namespace common {

// True for eight digits YYYYMMDD naming a day that exists (year 1 or later).
bool isValidDate(std::string_view yyyymmdd);
// dd.mm.yyyy for a valid YYYYMMDD, "" for anything else.
std::string dateToDisplay(std::string_view yyyymmdd);
// YYYYMMDD for a valid dd.mm.yyyy, "" for anything else.
std::string dateFromDisplay(std::string_view ddmmyyyy);

}  // namespace common
