// The payroll import window frmPrefrlanje: the payer and its account whose payment items the
// import makes, the payroll folder with the worker table, the three amounts every item gets, and
// the import itself (payrollimport.h). The window stays open after an import.
#pragma once

#include <string>

namespace payroll {

// Entry (menu "&Префрлање податоци од qv"): opens the window with the first payer (by name and
// seat), its first account, the default payroll folder (qvfolder.h) and three zero amounts;
// does nothing while it is open. Without any payer, or when the first payer has no account, it
// says so and opens no window; a failed query opens none either.
void PREFRLANJE();

// The browse button: the chosen folder, blanks trimmed ("" when cancelled), into the named box;
// CPORNEPOSTOIRADNIK when it holds no worker table.
void FOLDERZAQV(const std::string& boxName);

// The payer combo's change: the accounts of that payer into the account combo, the first
// chosen. A payer without accounts is reported and the combo is emptied (also when the query
// fails), so that no item is ever stored on another payer's account.
void TRANSAKCIIGETZIROSMETKA(const std::string& payerID);

// "&Потврди": an account chosen (CPORNEMAZIROSMETKAISPLAKJAC when the combo holds none), the
// worker table of the folder the box shows (CPORNEPOSTOIRADNIK when there is none, also for an
// empty box), the question, then the import; an account the combo shows that is no longer
// stored is reported and the combo read again instead.
void PREFRLANJESAVE();

// Lays the two buttons out for the window's current size.
void PREFRLANJEFORMRESIZE();

}  // namespace payroll
