// Temporary file beside a target, renamed over it once complete; or the target written in
// place where its folder takes no temporary file.
#include "gridtoolbar/replacefile.h"

#include "gridtoolbar/savetarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace gridtoolbar {
namespace {

// The permission bits a newly created file gets from the process's file-creation mask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Flushes the folder's entries to the disk, so that a rename or a new file in it survives a
// power cut. A folder that cannot be opened to read, or a file system that syncs no folder,
// leaves nothing to do.
bool syncFolder(const std::string& file) {
    const std::filesystem::path path(file);
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP;
    ::close(fd);
    return synced;
}

}  // namespace

ReplacementFile::ReplacementFile(std::string target, Fallback fallback)
    : target_(std::move(target)) {
    namespace fs = std::filesystem;
    // A name that ends in a separator names a folder, no file.
    if (!fs::path(target_).has_filename()) return;
    // A symbolic link stays a link, also one whose file does not exist yet: the file at the end
    // of its chain is the one created or replaced, in its own folder.
    std::optional<std::string> resolved = resolvedPath(target_);
    if (!resolved) return;
    target_ = std::move(*resolved);
    // The program's own files are never replaced by a save.
    if (isProgramFile(target_)) return;
    mode_t mode = newFileMode();
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists) {
        // Only a regular file we may write is replaced: a folder, a device or a
        // write-protected file cannot be created under that name.
        if (!S_ISREG(existing.st_mode) || ::access(target_.c_str(), W_OK) != 0) return;
        mode = existing.st_mode & 07777;  // the replacement keeps the old file's permissions
    }
    const fs::path path(target_);
    if (!path.has_filename()) return;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".XXXXXX";
    std::string name = (folder / hidden).string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
        ::fchmod(fd, mode);
        fd_ = fd;
        temporary_ = std::move(name);
        created_ = true;
        return;
    }
    // Only a folder that refuses the temporary name falls back; a full disk or a lack of
    // descriptors would fail the writes as well, and an emptied file would then be lost.
    const int why = errno;
    if (fallback != Fallback::InPlace || (why != EACCES && why != EPERM && why != ENAMETOOLONG))
        return;
    // O_EXCL for a new file: one that appeared meanwhile is not taken over, and the one made
    // here may be removed again on failure.
    const int flags = O_WRONLY | O_CLOEXEC | (exists ? O_TRUNC : O_CREAT | O_EXCL);
    fd_ = ::open(target_.c_str(), flags, mode);
    if (fd_ < 0) return;
    created_ = true;
    createdTarget_ = !exists;
}

ReplacementFile::~ReplacementFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!created_ || committed_) return;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    else if (createdTarget_)
        ::unlink(target_.c_str());
}

int ReplacementFile::takeDescriptor() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool ReplacementFile::commit() {
    if (!created_ || committed_) return committed_;
    committed_ = temporary_.empty() || std::rename(temporary_.c_str(), target_.c_str()) == 0;
    // The new name (or the file made in place) is on the disk before the caller goes on, for
    // instance to mark the filed items as paid.
    return committed_ && syncFolder(target_);
}

bool writeReplacing(const std::string& target, std::string_view bytes,
                    ReplacementFile::Fallback fallback) {
    ReplacementFile file(target, fallback);
    if (!file.created()) return false;
    const int fd = file.takeDescriptor();
    bool ok = true;
    while (ok && !bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // On failure `file` removes the temporary file (or the file it created in place).
    return ok && file.commit();
}

}  // namespace gridtoolbar
