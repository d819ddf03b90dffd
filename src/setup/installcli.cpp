// vimarel-install: the installer's installation without its window, for scripts. It runs in
// the folder that holds Vimarel and the two SQL scripts, as the installer does, and installs
// with the language MK and no desktop shortcut.
//
//   vimarel-install <installation folder> [<database folder>]
//
// The database folder defaults to the installation folder. An argument that begins with "-"
// (such as --help) is taken for an option, not a folder: the usage line is printed and nothing
// is made (a folder of such a name is given as ./-name). Prints the installer's message; the
// exit status is 0 after an installation, 1 when it was refused or failed, 2 after the usage
// line.
#include "setup/install.h"
#include "setup/setupwindow.h"
#include "setup/texts.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const auto option = [&](int i) { return i < argc && argv[i][0] == '-'; };
    if ((argc != 2 && argc != 3) || option(1) || option(2)) {
        std::fprintf(stderr, "usage: vimarel-install <installation folder> [<database folder>]\n");
        return 2;
    }
    const setup::SetupPlace where = setup::currentPlace();
    setup::InstallChoices choices{.folder = argv[1],
                                  .databaseFolder = argc == 3 ? argv[2] : argv[1],
                                  .language = setup::AJAZICI2().front().code,
                                  .shortcut = false};
    setup::InstallPlace place{
        .workingFolder = where.workingFolder, .desktopFolder = {}, .sqliteTool = where.sqliteTool};
    setup::InstallResult result = setup::install(choices, place);
    const std::string message = setup::resultMessage(result);
    const bool ok = result.outcome == setup::Outcome::Installed;
    std::fprintf(ok ? stdout : stderr, "%s\n", message.c_str());
    return ok ? 0 : 1;
}
