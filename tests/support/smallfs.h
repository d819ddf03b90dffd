// Test helper: a small file system of its own (tmpfs mounted on a new folder), to fill a disk
// for real where the tests may mount (as root); mounted() is false where they may not, and a
// test falls back to a file-size limit (filelimit.h).
#pragma once

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class SmallFileSystem {
public:
    SmallFileSystem(std::filesystem::path folder, std::size_t bytes) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           options.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::string file(const std::string& name) const { return (folder_ / name).string(); }

    unsigned long long freeBytes() const {
        struct statvfs s {};
        if (::statvfs(folder_.c_str(), &s) != 0) return 0;
        return static_cast<unsigned long long>(s.f_bavail) * s.f_frsize;
    }
    // Takes all but about `left` bytes of the free space with the file "filler".
    void fill(unsigned long long left) {
        std::filesystem::remove(file("filler"));
        const unsigned long long take = freeBytes() > left ? freeBytes() - left : 0;
        std::ofstream(file("filler"), std::ios::binary) << std::string(take, 'x');
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

// The files under `folder` that this process holds open, as /proc shows them (a removed one
// ends in " (deleted)").
inline std::vector<std::string> openFilesUnder(const std::string& folder) {
    std::vector<std::string> open;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        if (!ec && target.rfind(folder + "/", 0) == 0) open.push_back(target);
    }
    return open;
}
