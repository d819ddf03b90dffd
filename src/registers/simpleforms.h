// The four simple code lists (municipalities, income types, calculation types, payment
// types): one window, frmSimpleForms, shows one of them at a time.
#pragma once

#include <string>

namespace registers {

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
