// vimarel-install: the installer's installation without its window, for scripts. It runs in
// the folder that holds Vimarel and the two SQL scripts, as the installer does, and installs
// with the language MK and no desktop shortcut.
//
//   vimarel-install <installation folder> [<database folder>]
//
// The database folder defaults to the installation folder. Prints the installer's message;
// the exit status is 0 after an installation, 1 when it was refused or failed.
#include "setup/install.h"
#include "setup/setupwindow.h"
#include "setup/texts.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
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
