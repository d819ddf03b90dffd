// The report's two operations on the selected rows of its grid, each in one transaction:
// paid items back to unpaid, and the items copied as new unpaid ones.
#pragma once

#include <string>

namespace report {

// "Платени->Неплатени": clears the payment date and the period of every selected item.
// "Селектирани->Нови ставки": adds for every selected item a new unpaid item with its amounts,
// decision, note, accounts and types.
//
// Both work only while the report's remembered paid choice is "Платени" and a row is selected
// (otherwise a message, and nothing changes). They put the selection's count and gross-plus-VAT
// sum into the totals boxes, ask for confirmation (No changes nothing), then change the rows in
// the order shown inside one transaction. A statement that fails, an item that is no longer
// there, or a commit that fails rolls everything back with "Проблеми при ажурирање на базата!";
// on success "Успех!!!" says so. After a confirmation the report window closes in every case.
void PLATENIVONEPLATENI(const std::string& window, const std::string& grid);
void PLATENIVONOVI(const std::string& window, const std::string& grid);

}  // namespace report
