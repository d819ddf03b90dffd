// The installer setup: the Qt application with the window model's Qt front, installing from the
// current folder, which holds the program file Vimarel and the two SQL scripts.
#include "setup/setupwindow.h"
#include "ui/qt/qtui.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::qt::install(app);
    return setup::MAIN(setup::currentPlace());
}
