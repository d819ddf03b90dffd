// The program Vimarel: the Qt application with the window model's Qt front, running the start-up
// in the current folder, which holds the settings file.
#include "shell/startup.h"
#include "ui/qt/qtui.h"

#include <QApplication>

#include <filesystem>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::qt::install(app);
    return shell::MAIN(std::filesystem::current_path().string());
}
