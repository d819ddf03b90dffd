// Where a save lands, and the refusal of the program's own files as its target.
#include "common/savetarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

namespace common {
namespace {

// Puts the components of path on the stack of those still to walk, the first one on top;
// empty components (doubled or trailing separators) and "." name the folder they stand in.
void pushComponents(std::vector<std::string>& pending, const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = end + 1;
    }
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

// The text a symbolic link holds; nothing when it cannot be read.
std::optional<std::string> linkText(const std::string& link) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), text.data(), text.size());
        if (n < 0) return std::nullopt;
        if (static_cast<std::size_t>(n) < text.size()) {
            text.resize(static_cast<std::size_t>(n));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// The program's own files, as the program gave them.
std::vector<std::string>& programFiles() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

std::optional<std::string> resolvedPath(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // The name walked so far, without a trailing separator: "" is the root.
    std::string resolved;
    if (path.front() != '/') {
        std::error_code ec;
        resolved = std::filesystem::current_path(ec).string();  // holds no link
        if (ec) return std::nullopt;
        if (resolved == "/") resolved.clear();
    }
    std::vector<std::string> pending;
    pushComponents(pending, path);
    int links = 0;
    while (!pending.empty()) {
        std::string part = std::move(pending.back());
        pending.pop_back();
        if (part == "..") {
            // What is walked holds no link: its parent is the folder above.
            const std::size_t slash = resolved.rfind('/');
            resolved.resize(slash == std::string::npos ? 0 : slash);
            continue;
        }
        std::string next = resolved + "/" + part;
        struct stat st {};
        if (::lstat(next.c_str(), &st) != 0) {
            // Only the last component may be missing: it is the file to create.
            if (errno != ENOENT || !pending.empty()) return std::nullopt;
            return next;
        }
        if (S_ISLNK(st.st_mode)) {
            const std::optional<std::string> text = linkText(next);
            if (++links > kMaxLinks || !text || text->empty()) return std::nullopt;
            if (text->front() == '/') resolved.clear();
            pushComponents(pending, *text);
            continue;
        }
        // A file that is no folder ends the path.
        if (!S_ISDIR(st.st_mode) && !pending.empty()) return std::nullopt;
        resolved = std::move(next);
    }
    return resolved.empty() ? std::string("/") : resolved;
}

void setProgramFiles(std::vector<std::string> names) { programFiles() = std::move(names); }

bool isProgramFile(const std::string& path) {
    const std::optional<std::string> target = resolvedPath(path);
    if (!target) return false;
    struct stat targetFile {};
    const bool exists = ::stat(target->c_str(), &targetFile) == 0;
    for (const std::string& name : programFiles()) {
        if (resolvedPath(name) == target) return true;
        struct stat file {};
        if (exists && ::stat(name.c_str(), &file) == 0 && file.st_dev == targetFile.st_dev &&
            file.st_ino == targetFile.st_ino)
            return true;
    }
    return false;
}

}  // namespace common
