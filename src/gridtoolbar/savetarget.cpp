// Refusal of the program's own files as the target of a save.
#include "gridtoolbar/savetarget.h"

#include "data/db.h"
#include "shell/base/session.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace gridtoolbar {
namespace {

bool sameFile(const struct stat& file, const std::string& other) {
    struct stat st {};
    return !other.empty() && ::stat(other.c_str(), &st) == 0 && st.st_dev == file.st_dev &&
           st.st_ino == file.st_ino;
}

}  // namespace

bool isProgramFile(const std::string& path) {
    struct stat target {};
    if (path.empty() || ::stat(path.c_str(), &target) != 0) return false;
    // The file the connection has open, and the path it was opened from.
    if (!data::DB.empty()) {
        const char* open = sqlite3_db_filename(data::DB.handle(), "main");
        if (open != nullptr && sameFile(target, open)) return true;
    }
    return sameFile(target, data::BAZA) || sameFile(target, shell::CSETTINGSFILE);
}

}  // namespace gridtoolbar
