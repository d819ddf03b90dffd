// The payroll folder's default, the worker table in a folder, and the working folder.
#include "import/qvfolder.h"

#include "common/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace payroll {

namespace {

// Two function-local statics hold the test overrides for the payroll roots and the working folder,
// and each getter returns its override when non-empty, else the platform default. The default
// payroll folder is the first root before the last that common::IMAFOLDER accepts, or else the
// last root, with "qv" appended. The worker table is looked up first under its exact name, then by
// a case-blind scan of the folder. The home folder comes from HOME, then the password entry, then
// "/".
std::vector<std::string>& rootsGiven() {
    static std::vector<std::string> roots;
    return roots;
}

std::string& workingFolderGiven() {
    static std::string folder;
    return folder;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// Only ASCII letters are lowered, so names differing in other characters never match.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameButCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::vector<std::string> payrollRoots() {
    if (!rootsGiven().empty()) return rootsGiven();
    return {"/mnt/d/", "/mnt/e/", common::FOLDERSOSLASH(homeFolder())};
}

void setPayrollRoots(std::vector<std::string> roots) { rootsGiven() = std::move(roots); }

std::string defaultPayrollFolder(const std::vector<std::string>& roots) {
    if (roots.empty()) return {};
    // The bound skips the last root, which is returned unchecked: with roots {"/mnt/d/",
    // "/mnt/e/", "/home/u/"} and neither mount accepted, the result is "/home/u/qv".
    for (std::size_t i = 0; i + 1 < roots.size(); ++i)
        if (common::IMAFOLDER(roots[i])) return roots[i] + "qv";
    return roots.back() + "qv";
}

std::optional<std::string> workerTableIn(const std::string& folder) {
    namespace fs = std::filesystem;
    if (folder.empty()) return std::nullopt;
    const std::string name = "Radnik.dbf";
    const std::string exact = common::FOLDERSOSLASH(folder) + name;
    std::error_code ec;
    if (fs::is_regular_file(exact, ec)) return exact;
    std::vector<std::string> found;
    // A folder that cannot be opened, or an error while reading it, ends the loop and gives
    // nothing found.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        std::error_code fileEc;
        if (sameButCase(entry, name) && it->is_regular_file(fileEc)) found.push_back(entry);
    }
    if (found.empty()) return std::nullopt;
    // Byte order makes the choice stable when several match: "RADNIK.DBF" comes before
    // "Radnik.DBF".
    std::sort(found.begin(), found.end());
    return common::FOLDERSOSLASH(folder) + found.front();
}

std::string workingFolder() {
    if (!workingFolderGiven().empty()) return workingFolderGiven();
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    return ec ? std::string(".") : current.string();
}

void setWorkingFolder(std::string folder) { workingFolderGiven() = std::move(folder); }

}  // namespace payroll
