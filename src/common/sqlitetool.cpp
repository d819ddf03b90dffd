// Running the sqlite3 command-line tool on a script, and building a new database with it.
#include "common/sqlitetool.h"

#include "common/folders.h"
#include "common/text.h"

#include <cctype>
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

// Starts the tool with the arguments after its name, the descriptor input as its standard input
// and one pipe as its standard output and error, and waits for it. Gives its exit status, or
// kToolDidNotRun (with the reason in words) when it could not start or was ended by a signal.
int runTool(const std::string& tool, std::vector<std::string> arguments, Fd& input,
            std::string& words) {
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

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.get(), 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), 1);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), 2);
    std::string program = tool;
    std::vector<char*> argv = {program.data()};
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    input.reset();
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

// The absolute path of a file: a name beginning with "-" cannot read as one of the tool's options.
std::string absolutePath(const std::string& file) {
    std::error_code ec;
    std::string path = std::filesystem::absolute(file, ec).string();
    return ec ? file : path;
}

// A URI that names the file for SQLite: every byte but letters, digits, "-._~" and "/"
// percent-encoded, so that no "?", "#" or "%" of a folder's name reads as part of the URI.
std::string fileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) && c < 0x80)
            uri += static_cast<char>(c);
        else if (c == '-' || c == '.' || c == '_' || c == '~' || c == '/')
            uri += static_cast<char>(c);
        else
            uri.append({'%', kHex[c >> 4], kHex[c & 0x0F]});
    }
    return uri;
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
    return runTool(tool, {absolutePath(database)}, in, words);
}

int querySqliteReadOnly(const std::string& database, const std::string& query, std::string* output,
                        const std::string& tool) {
    std::string ignored;
    std::string& words = output ? *output : ignored;
    words.clear();

    Fd in(aboveStandard(::open("/dev/null", O_RDONLY | O_CLOEXEC)));
    if (in.get() < 0) {
        words = "The " + tool + " tool cannot be started: " + std::strerror(errno);
        return kToolDidNotRun;
    }
    // Read-only, so that a missing file is not made; immutable, so that SQLite writes nothing
    // beside the file either (a database in WAL mode would otherwise get its -wal and -shm files).
    return runTool(tool,
                   {"-readonly", "-batch", "-noheader", "-list",
                    fileUri(absolutePath(database)) + "?immutable=1", query},
                   in, words);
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
