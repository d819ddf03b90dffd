// vimarel-install run as a script runs it, in the kit's folder: an argument that begins with
// "-" is taken for an option, never for a folder.
#include "setupfixture.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace {

using setuptest::SetupTest;

struct CliRun {
    int status = -1;  // the exit status, -1 when it did not exit by itself
    std::string out, err;
};

class InstallCli : public SetupTest {
protected:
    // Runs vimarel-install with the arguments in the kit folder; its output goes to files of a
    // temporary folder of its own, so that tree() shows only what the program made.
    CliRun run(const std::vector<std::string>& arguments) {
        const std::string out = outputs_.file("out"), err = outputs_.file("err");
        const pid_t child = ::fork();
        if (child == 0) {
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 ||
                ::chdir(kit().c_str()) != 0)
                ::_exit(120);
            std::vector<char*> argv{const_cast<char*>(VIMAREL_INSTALL_CLI)};
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(121);
        }
        CliRun r;
        int status = 0;
        if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
            r.status = WEXITSTATUS(status);
        r.out = contents(out);
        r.err = contents(err);
        return r;
    }

    testsupport::TempDir outputs_;
};

const std::string kUsage = "usage: vimarel-install <installation folder> [<database folder>]\n";

TEST_F(InstallCli, AnArgumentThatBeginsWithAHyphenIsNoFolder) {
    const std::map<std::string, std::string> before = tree();
    const std::vector<std::vector<std::string>> cases = {
        {"--help"}, {"-h"}, {"-"}, {"--help", "baza"}, {"inst", "--help"}, {"-x", "-y"}};
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : ""));
        const CliRun r = run(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, kUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(tree(), before);  // nothing made, in the kit or anywhere else
    }
}

// The same run with a folder installs there: what refuses the options is the check of the
// arguments, not the place. A folder whose name begins with "-" is given as ./-name.
TEST_F(InstallCli, AFolderInstallsAndAHyphenFolderIsGivenWithItsPath) {
    CliRun r = run({"inst"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(kit() + "/inst/Vimarel.mem"));
    EXPECT_TRUE(std::filesystem::is_regular_file(kit() + "/inst/Vimarel.db"));
    r = run({"./-inst"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(kit() + "/-inst/Vimarel.mem"));
    r = run({});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, kUsage);
}

}  // namespace
