// An installation folder that the user may not write into. Root writes everywhere, so the
// installer runs in a child process that has given up root's rights (as the user "nobody"),
// for which the folder is as read-only as for anyone else.
#include "setupfixture.h"

#include <filesystem>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using setuptest::SetupTest;

constexpr uid_t kNobody = 65534;

// What the child saw: MAIN's exit code and the boxes it showed, or why it could not run.
struct ChildRun {
    std::string problem;
    int exitCode = -1;
    std::vector<ui::headless::BoxRecord> boxes{};
};

class ReadOnlyFolder : public SetupTest {
protected:
    // Runs the installation of folder and databaseFolder in a child process without root's
    // rights; readOnly must be a folder the child cannot write to.
    ChildRun installAsUser(const std::string& folder, const std::string& databaseFolder,
                           const std::string& readOnly) {
        int fds[2];
        if (::pipe(fds) != 0) return {"no pipe"};
        pid_t pid = ::fork();
        if (pid < 0) return {"no child"};
        if (pid == 0) {
            ::close(fds[0]);
            std::string report;
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                report = "!rights not given up";
            else if (::access(readOnly.c_str(), W_OK) == 0)
                report = "!the folder is writable";
            else {
                int code = install(folder, databaseFolder);
                report = std::to_string(code);
                for (const auto& b : boxes())
                    report += std::string("\x1F") + std::to_string(static_cast<int>(b.kind)) +
                              "\x1E" + b.title + "\x1E" + b.text;
            }
            ssize_t unused = ::write(fds[1], report.data(), report.size());
            (void)unused;
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string report;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ChildRun run;
        if (report.empty() || report[0] == '!') {
            run.problem = report.empty() ? "the child ended without a report" : report.substr(1);
            return run;
        }
        std::size_t at = report.find('\x1F');
        run.exitCode = std::stoi(report.substr(0, at));
        while (at != std::string::npos) {
            std::size_t next = report.find('\x1F', at + 1);
            std::string box =
                report.substr(at + 1, next == std::string::npos ? next : next - at - 1);
            std::size_t a = box.find('\x1E'), b = box.find('\x1E', a + 1);
            run.boxes.push_back({static_cast<ui::BoxKind>(std::stoi(box.substr(0, a))),
                                 box.substr(a + 1, b - a - 1), box.substr(b + 1)});
            at = next;
        }
        return run;
    }
};

TEST_F(ReadOnlyFolder, FailureIsReportedAndTheDatabaseBuiltForItIsRemoved) {
    // The child reaches the working folder and the home, and makes the database folder in a
    // folder open to everyone.
    fs::permissions(dir_.path(), fs::perms(0755));
    fs::create_directory(path("ro"));
    fs::create_directory(path("open"));
    fs::permissions(path("open"), fs::perms(0777));
    fs::permissions(home(), fs::perms(0777));
    fs::permissions(path("ro"), fs::perms(0555));

    struct Case {
        std::string message;
    };
    // The program is copied first, so it is the copy that fails.
    const Case cases[] = {
        {"Не може да се копира програмата во фолдерот за инсталација!!\nThe program " + kit() +
         "/Vimarel cannot be copied to " + path("ro") + "/Vimarel: "},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string databaseFolder = path("open/baza" + std::to_string(++n));
        auto expected = tree();
        expected["open/baza" + std::to_string(n)] = "<folder>";

        ChildRun run = installAsUser(path("ro"), databaseFolder, path("ro"));
        ASSERT_EQ(run.problem, "");
        EXPECT_EQ(run.exitCode, setup::kExitFailed);
        ASSERT_EQ(run.boxes.size(), 1u);
        EXPECT_EQ(run.boxes[0].kind, ui::BoxKind::Plain);
        EXPECT_EQ(run.boxes[0].title, "");
        EXPECT_TRUE(run.boxes[0].text.starts_with(c.message)) << run.boxes[0].text;
        EXPECT_NE(run.boxes[0].text.find("Permission denied"), std::string::npos)
            << run.boxes[0].text;
        // The database folder made stays, empty: the database the tool built for this
        // installation went with it.
        EXPECT_EQ(tree(), expected);
    }
}

}  // namespace
