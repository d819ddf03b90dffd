// The four simple code lists (municipalities, income types, calculation types, payment
// types): one window, frmSimpleForms, shows one of them at a time.
#pragma once

#include <string>
#include <string_view>

namespace registers {

// The code lists as the combos of the other windows read them: ID, code and description of every
// entry, active and inactive alike; kActiveIncomeTypesByID only the active income types, which
// are all a new payment item is offered.
inline constexpr std::string_view kIncomeTypesByID =
    "select ID, Sifra, Opis from TipoviPrihodi order by ID";
inline constexpr std::string_view kActiveIncomeTypesByID =
    "select ID, Sifra, Opis from TipoviPrihodi where Status = 1 order by ID";
inline constexpr std::string_view kIncomeTypesByCode =
    "select ID, Sifra, Opis from TipoviPrihodi order by Sifra";
inline constexpr std::string_view kCalculationTypesByCode =
    "select ID, Sifra, Opis from TipoviKalkulacii order by Sifra";
inline constexpr std::string_view kPaymentTypesByCode =
    "select ID, Sifra, Opis from TipoviPlacanja order by Sifra";

// Entry from the menu: table (Opstini, TipoviPrihodi, TipoviKalkulacii or TipoviPlacanja), the
// window title, and the table, column and message of the reference that forbids deleting an
// entry. Does nothing while frmSimpleForms is open with any of the four lists, and nothing for
// a table or reference that is not one of the program's own.
void SIMPLEFORMS(const std::string& table, const std::string& title, const std::string& refTable,
                 const std::string& refColumn, const std::string& refMessage);
// Loader of the list shown.
void SIMPLEFORMSGETDATA(const std::string& table);
// The add dialog (newRow true) or the edit dialog of the selected line.
void SIMPLEFORMSCHANGE(bool newRow, const std::string& table);
// The dialog's confirm action.
void SIMPLEFORMSSAVE(int line, bool newRow, const std::string& table);
// Deletes the selected entries unless one of them is referenced.
void SIMPLEFORMSDELETE(const std::string& table, const std::string& refTable,
                       const std::string& refColumn, const std::string& refMessage);
// Lays the window out for its current size.
void SIMPLEFORMSFORMRESIZE();

// The menu's four entries: the code list of the given menu item (CMENUOPSTINI,
// CMENUTIPOVIPRIHODI, CMENUTIPOVIKALKULACII, CMENUTIPOVIPLACANJA) with its title and its
// delete reference; nothing for another item.
void SIMPLEFORMSMENU(const std::string& menuItem);

}  // namespace registers
