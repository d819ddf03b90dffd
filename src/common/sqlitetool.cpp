// Running the sqlite3 command-line tool on a script, and building a new database with it.
#include "common/sqlitetool.h"

#include "common/folders.h"
#include "common/text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace common {

namespace {

// Closes a descriptor once, whatever way the function is left.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// A descriptor above the three standard ones, closed on exec: the child's dup2 onto 0, 1 and 2
// then always makes a new descriptor, even when the process was started with one of them closed.
int aboveStandard(int fd) {
    if (fd < 0 || fd > 2) return fd;
    int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    int err = errno;
    ::close(fd);
    errno = err;
    return moved;
}

// The longest part of a tool's words a message shows: a broken script cannot fill the screen.
constexpr std::size_t kShownOutput = 2000;

std::string shownOutput(const std::string& output) {
    std::string_view text = trimmedView(output);
    if (text.size() <= kShownOutput) return std::string(text);
    std::size_t cut = kShownOutput;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // UTF-8
    return std::string(text.substr(0, cut)) + " ...";
}

// Removes the file if it is there; false (with the reason) when it is there and stays.
bool removeIfThere(const std::string& path, std::string& reason) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (!ec) return true;
    reason = path + ": " + ec.message();
    return false;
}

// The tool's temporary database and the files SQLite may keep beside it.
bool removeBuildFiles(const std::string& temp, std::string& reason) {
    bool all = true;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        all &= removeIfThere(temp + suffix, reason);
    return all;
}

}  // namespace

int runSqliteScript(const std::string& database, const std::string& script, std::string* output,
                    const std::string& tool) {
    std::string ignored;
    std::string& words = output ? *output : ignored;
    words.clear();

    Fd in(aboveStandard(::open(script.c_str(), O_RDONLY | O_CLOEXEC)));
    if (in.get() < 0) {
        words = script + " cannot be read: " + std::strerror(errno);
        return kToolDidNotRun;
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        words = "The " + tool + " tool cannot be started: " + std::strerror(errno);
        return kToolDidNotRun;
    }
    Fd readEnd(aboveStandard(pipeFds[0]));
    Fd writeEnd(aboveStandard(pipeFds[1]));
    if (readEnd.get() < 0 || writeEnd.get() < 0) {
        words = "The " + tool + " tool cannot be started: " + std::strerror(errno);
        return kToolDidNotRun;
    }

    // An absolute path: a database name beginning with "-" cannot read as an option.
    std::error_code ec;
    std::string path = std::filesystem::absolute(database, ec).string();
    if (ec) path = database;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.get(), 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), 1);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), 2);
    std::string program = tool;
    std::vector<char*> argv = {program.data(), path.data(), nullptr};
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    in.reset();
    writeEnd.reset();
    if (rc != 0) {
        words = "The " + tool + " tool cannot be started: " + std::strerror(rc);
        return kToolDidNotRun;
    }

    // Everything the tool writes, until it closes its end of the pipe.
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(readEnd.get(), buffer, sizeof buffer);
        if (n > 0) {
            words.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    readEnd.reset();

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            words += "\nThe " + tool + " tool was lost: " + std::strerror(errno);
            return kToolDidNotRun;
        }
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        words += "\nThe " + tool + " tool was ended by signal " + std::to_string(WTERMSIG(status));
    return kToolDidNotRun;
}

std::string buildDatabase(const std::string& path, const std::string& scriptFolder,
                          const std::string& tool) {
    const std::string temp = path + ".new";
    std::string reason;
    // A file left by a build that was cut off is the tool's own and starts afresh.
    if (!removeBuildFiles(temp, reason)) return "The database cannot be built: " + reason;

    for (std::string_view name : {kSchemaScript, kCleanScript}) {
        const std::string script = FOLDERSOSLASH(scriptFolder) + std::string(name);
        std::string output;
        int status = runSqliteScript(temp, script, &output, tool);
        if (status == 0) continue;
        removeBuildFiles(temp, reason);
        std::string said = shownOutput(output);
        // A tool that did not run says why, naming the script or the tool itself.
        if (status == kToolDidNotRun) return said;
        std::string message = std::string(name) + ": the " + tool + " tool ended with status " +
                              std::to_string(status);
        return said.empty() ? message : message + ": " + said;
    }

    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        removeBuildFiles(temp, reason);
        return "The database " + path + " cannot be put in place: " + ec.message();
    }
    return {};
}

}  // namespace common
