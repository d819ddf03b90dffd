// Temporary file of a fixed-length name beside a target, renamed over it once complete; or the
// target written in place where its folder takes no temporary file, its old content kept to be
// written back when the save is not committed.
#include "common/replacefile.h"

#include "common/savetarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace common {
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

// Reads the whole file from its start, without moving the descriptor's offset.
bool readWhole(int fd, std::string& content) {
    content.clear();
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(content.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        content.append(buffer, static_cast<std::size_t>(n));
    }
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
    // A name that cannot be looked up (too long, for one) cannot be put in place either.
    if (!exists && errno != ENOENT) return;
    if (exists) {
        // Only a regular file we may write is replaced: a folder, a device or a
        // write-protected file cannot be created under that name.
        if (!S_ISREG(existing.st_mode) || ::access(target_.c_str(), W_OK) != 0) return;
        mode = existing.st_mode & 07777;  // the replacement keeps the old file's permissions
    }
    const fs::path path(target_);
    if (!path.has_filename()) return;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // The temporary name does not grow with the target's: a target of the longest name the
    // folder takes has one as well.
    std::string name = (folder / kTemporaryName).string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
        ::fchmod(fd, mode);
        fd_ = fd;
        temporary_ = std::move(name);
        created_ = true;
        return;
    }
    // Only a folder that refuses the temporary name falls back; a full disk or a lack of
    // descriptors would fail the writes as well.
    const int why = errno;
    if (fallback != Fallback::InPlace || (why != EACCES && why != EPERM && why != ENAMETOOLONG))
        return;
    if (!exists) {
        // O_EXCL: a file that appeared meanwhile is not taken over, and the one made here may
        // be removed again on failure.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_CREAT | O_EXCL, mode);
        if (fd_ < 0) return;
        created_ = true;
        createdTarget_ = true;
        return;
    }
    // An existing file is written over, never emptied: its old content is read first, to be
    // written back when the save is not committed. A second descriptor of the same open file
    // shares the writer's offset, which tells commit where the new content ends.
    const int file = ::open(target_.c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0) return;
    const int second = readWhole(file, oldContent_) ? ::fcntl(file, F_DUPFD_CLOEXEC, 0) : -1;
    if (second < 0) {
        ::close(file);
        oldContent_.clear();
        return;
    }
    fd_ = file;
    inPlaceFd_ = second;
    created_ = true;
}

void ReplacementFile::restoreOldContent() {
    // The old bytes go where they were, into blocks the file already has, so a full disk takes
    // them back; then the file is cut to its old length.
    std::size_t done = 0;
    while (done < oldContent_.size()) {
        const ssize_t n = ::pwrite(inPlaceFd_, oldContent_.data() + done, oldContent_.size() - done,
                                   static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done == oldContent_.size()) (void)::ftruncate(inPlaceFd_, static_cast<off_t>(done));
    (void)::fsync(inPlaceFd_);
}

ReplacementFile::~ReplacementFile() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !committed_) {
        if (!temporary_.empty())
            ::unlink(temporary_.c_str());
        else if (createdTarget_)
            ::unlink(target_.c_str());
        else if (inPlaceFd_ >= 0)
            restoreOldContent();
    }
    if (inPlaceFd_ >= 0) ::close(inPlaceFd_);
}

int ReplacementFile::takeDescriptor() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool ReplacementFile::commit() {
    if (!created_ || committed_) return committed_;
    if (!temporary_.empty()) {
        committed_ = std::rename(temporary_.c_str(), target_.c_str()) == 0;
    } else if (inPlaceFd_ >= 0) {
        // Written over an existing file: what stands past the end of the new content is the
        // old file's and goes.
        const off_t end = ::lseek(inPlaceFd_, 0, SEEK_CUR);
        committed_ = end >= 0 && ::ftruncate(inPlaceFd_, end) == 0 && ::fsync(inPlaceFd_) == 0;
    } else {
        committed_ = true;
    }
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
    // On failure `file` removes the temporary file (or the file it created in place), or gives
    // a file written in place its old content again.
    return ok && file.commit();
}

}  // namespace common
