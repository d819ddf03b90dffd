// The income sub-types register: each sub-type refines an income type and carries the
// deductions percentage and the flag saying whether personal income tax is paid.
#pragma once

namespace registers {

// Entry (menu "П&одвидови на приходи"): opens frmPotprihodi; does nothing while it is open.
void POTPRIHODI();
// Loader: the sub-types joined with their income types, in ID order.
void POTPRIHODIGETDATA();
// The add dialog (newRow true) or the edit dialog of the selected line; refused while there is
// no income type.
void POTPRIHODICHANGE(bool newRow);
// The dialog's confirm action.
void POTPRIHODISAVE(int line, bool newRow);
// Deletes the selected sub-types unless a payment item uses one of them.
void POTPRIHODIDELETE();
// Lays the window out for its current size.
void POTPRIHODIFORMRESIZE();

}  // namespace registers
