#include "sqlitetool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace testsupport {

std::string sqlScriptFolder() { return VIMAREL_SQL_DIR; }

int runSqliteScript(const std::string& database, const std::string& script, std::string* output) {
    const std::string outPath = output ? database + ".out" : "/dev/null";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, script.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string tool = "sqlite3";
    std::vector<char*> argv = {tool.data(), const_cast<char*>(database.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    if (output) {
        std::ifstream in(outPath, std::ios::binary);
        output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::filesystem::remove(outPath);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool buildInstallerDatabase(const std::string& path) {
    const std::string dir = sqlScriptFolder();
    return runSqliteScript(path, dir + "/dbskripta.sql") == 0 &&
           runSqliteScript(path, dir + "/ocistitabele.sql") == 0;
}

}  // namespace testsupport
