// The program Vimarel: the Qt application with the window model's Qt front, running the start-up
// in the current folder, which holds the settings file.
#include "shell/startup.h"
#include "ui/qt/qtui.h"

#include <QApplication>

#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    // Before anything is allocated: the print to PDF of a long list needs the freed memory
    // kept for the next page (see keepFreedMemoryForReuse).
    shell::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    ui::qt::install(app);
    // A working folder that was removed after the program was started has no path: the start-up
    // then looks for the settings file in "." and says that it cannot read it.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    return shell::MAIN(ec ? std::string(".") : folder.string());
}
