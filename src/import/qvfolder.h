// Where the payroll program keeps its data: the default folder of the import window, and the
// worker table "Radnik.dbf" in a folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace payroll {

// The roots where the payroll folder "qv" is looked for, in order, each ending in the folder
// separator: the mount points of the second and third drive ("/mnt/d/", "/mnt/e/", where the
// payroll program's drives are mounted), then the user's home folder, the fallback.
std::vector<std::string> payrollRoots();
// Makes the import window use these roots instead (tests); an empty list restores the
// platform's.
void setPayrollRoots(std::vector<std::string> roots);

// The first root, except the last, that holds at least one entry (common::IMAFOLDER), else the
// last, followed by "qv". Empty for an empty list.
std::string defaultPayrollFolder(const std::vector<std::string>& roots);

// The worker table of a folder: "Radnik.dbf" in it, or, when there is none under exactly that
// name, the file whose name is the same but for ASCII case ("RADNIK.DBF"), as the payroll
// program's Windows folders name it (the first in name order when several are). Nothing for
// an empty folder text or a folder without such a file.
std::optional<std::string> workerTableIn(const std::string& folder);

// The folder in which the import writes its index file "Matrab": the program's working folder
// (the current folder), unless a test has set another.
std::string workingFolder();
void setWorkingFolder(std::string folder);  // "" restores the current folder

}  // namespace payroll
