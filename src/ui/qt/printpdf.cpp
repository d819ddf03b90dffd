// Printing a grid straight to a PDF file (printGridToPdf, qtui.h): the pages of printGridOn
// written beside the file, every write checked, and put in place only when whole.
#include "common/replacefile.h"
#include "ui/qt/printgrid.h"
#include "ui/window.h"

#include <unistd.h>

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>

namespace ui::qt {

bool printGridToPdf(const Control& grid, const PrintChoices& choices, const std::string& pdfFile) {
    if (pdfFile.empty()) return false;
    // Written beside the file and put in place only when whole; a link stays a link.
    common::ReplacementFile file(pdfFile);
    if (!file.created()) return false;
    const int fd = file.takeDescriptor();
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    int pages = 0;
    {
        QPdfWriter writer(&out);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setCreator("Vimarel");
        writer.setTitle(QString::fromStdString(grid.window().title()));
        pages = printGridOn(grid, choices, writer);
    }
    // Every write checked: a write that failed (a full disk) leaves the error on the file.
    bool ok = pages > 0 && out.flush() && out.error() == QFileDevice::NoError;
    ok = ok && out.size() == out.pos() && ::fsync(out.handle()) == 0;
    out.close();
    ok = ok && out.error() == QFileDevice::NoError;
    return ok && file.commit();
}

}  // namespace ui::qt
