// vimarel-settings: writes a settings file Vimarel.mem with the settings writer the installer
// uses, for scripts that make an installation without the installer.
//
//   vimarel-settings <settings file> <language code> <version text> <database folder>
#include "common/settings.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: vimarel-settings <settings file> <language code> <version text> "
                     "<database folder>\n");
        return 2;
    }
    common::Settings s{.CJAZIK = argv[2], .CVERZIJA = argv[3], .CFOLDERNAINSTALACIJABAZA = argv[4]};
    std::string error = common::writeSettings(argv[1], s);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
