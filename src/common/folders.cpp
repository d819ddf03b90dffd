/*
 * Appends the separator to folder texts and tests paths, where a trailing separator asks whether
 * that folder lists any entry.
 */
#include "common/folders.h"

#include <filesystem>
#include <system_error>

namespace common {

std::string FOLDERSOSLASH(const std::string& folder) {
    if (!folder.empty() && folder.back() == kSeparator) return folder;
    return folder + kSeparator;
}

bool IMAFOLDER(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty()) return false;
    if (path.back() == kSeparator) {
        fs::directory_iterator it(path, ec);
        if (ec) return false;
        return it != fs::directory_iterator();
    }
    // symlink_status rather than status, so a link counts as existing even when the file it points
    // to is missing.
    return fs::exists(fs::symlink_status(path, ec)) && !ec;
}

}  // namespace common
