// Printing a grid and keeping the print choices: see printgrid.h and qtui.h.
//
// The settings file is a small text file of sections, one per window and grid:
//   [frmIsplakjaci/grdIsplakjaci]
//   target=pdf                      (or printer)
//   orientation=landscape           (or portrait)
//   pdf=/home/user/isplakjaci.pdf
//   columns=0,1,1,1                 (one flag per grid column)
// A file that does not read as this format is ignored as a whole (and replaced on the next
// save); it is written to a temporary file first and then put in place.
#include "ui/qt/printgrid.h"

#include "ui/window.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextStream>
#include <map>

namespace ui::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

using Section = std::map<QString, QString>;
using Sections = std::map<QString, Section>;

constexpr qint64 kMaxFileSize = 1 << 20;

// Reads the settings file; false when it is missing, unreadable or damaged.
bool readSections(const QString& path, Sections& out) {
    QFile f(path);
    if (!f.exists() || f.size() > kMaxFileSize || !f.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = f.readAll();
    if (bytes.contains('\0')) return false;
    QString text = QString::fromUtf8(bytes);
    QString current;
    for (QString line : text.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']') || line.size() < 3) return false;
            current = line.mid(1, line.size() - 2);
            out[current];
            continue;
        }
        int eq = line.indexOf('=');
        if (current.isEmpty() || eq <= 0) return false;
        out[current][line.left(eq)] = line.mid(eq + 1);
    }
    return true;
}

QString columnsText(const std::vector<bool>& columns) {
    QStringList parts;
    for (bool on : columns) parts << (on ? "1" : "0");
    return parts.join(',');
}

}  // namespace

std::string printKey(const Control& grid) { return grid.window().name() + "/" + grid.name(); }

PrintChoices defaultPrintChoices(const Control& grid) {
    PrintChoices c;
    for (std::size_t i = 0; i < grid.headers.size(); ++i)
        c.columns.push_back(i >= grid.widths.size() || grid.widths[i] > 0);
    return c;
}

PrintChoices fitted(const Control& grid, PrintChoices choices) {
    if (choices.columns.size() != grid.headers.size())
        choices.columns = defaultPrintChoices(grid).columns;
    return choices;
}

PrintChoices loadPrintChoices(const Control& grid, const std::string& file) {
    PrintChoices defaults = defaultPrintChoices(grid);
    Sections sections;
    if (!readSections(qs(file), sections)) return defaults;
    auto it = sections.find(qs(printKey(grid)));
    if (it == sections.end()) return defaults;
    const Section& s = it->second;
    PrintChoices c = defaults;
    auto value = [&](const char* key) {
        auto v = s.find(key);
        return v == s.end() ? QString() : v->second;
    };
    QString target = value("target"), orientation = value("orientation");
    if (target != "pdf" && target != "printer") return defaults;
    if (orientation != "portrait" && orientation != "landscape") return defaults;
    c.toPdf = target == "pdf";
    c.landscape = orientation == "landscape";
    c.pdfFile = value("pdf").toStdString();
    QStringList flags = value("columns").split(',', Qt::SkipEmptyParts);
    if (flags.size() == static_cast<int>(grid.headers.size())) {
        c.columns.clear();
        for (const QString& f : flags) {
            if (f != "0" && f != "1") return defaults;
            c.columns.push_back(f == "1");
        }
    }
    return c;
}

bool savePrintChoices(const Control& grid, const PrintChoices& choices, const std::string& file) {
    Sections sections;
    if (!readSections(qs(file), sections)) sections.clear();  // a damaged file is replaced
    Section& s = sections[qs(printKey(grid))];
    s["target"] = choices.toPdf ? "pdf" : "printer";
    s["orientation"] = choices.landscape ? "landscape" : "portrait";
    s["pdf"] = qs(choices.pdfFile).remove('\n').remove('\r');
    s["columns"] = columnsText(fitted(grid, choices).columns);
    QSaveFile out(qs(file));
    if (!out.open(QIODevice::WriteOnly)) return false;
    QTextStream ts(&out);
    ts << "# Vimarel print settings: one section per window and grid\n";
    for (const auto& [key, values] : sections) {
        ts << '[' << key << "]\n";
        for (const auto& [k, v] : values) ts << k << '=' << v << '\n';
    }
    ts.flush();
    return out.commit();
}

QString gridHtml(const Control& grid, const std::vector<bool>& columns) {
    std::vector<int> cols;
    for (std::size_t i = 0; i < grid.headers.size(); ++i)
        if (i < columns.size() && columns[i]) cols.push_back(static_cast<int>(i));
    auto align = [&](int col) {
        auto i = static_cast<std::size_t>(col);
        Justify j = i < grid.justify.size() ? grid.justify[i] : Justify::Left;
        return j == Justify::Right ? "right" : j == Justify::Center ? "center" : "left";
    };
    QString html;
    html.reserve(static_cast<qsizetype>(grid.rowCount()) * static_cast<qsizetype>(cols.size()) * 24 + 256);
    html += "<html><body>";
    if (!grid.window().title().empty())
        html += "<p style=\"font-weight:bold\">" + qs(grid.window().title()).toHtmlEscaped() + "</p>";
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><thead><tr>";
    // Columns share the page as they share the grid (a hidden column printed counts as 60).
    auto widthOf = [&](int col) {
        auto i = static_cast<std::size_t>(col);
        int w = i < grid.widths.size() ? grid.widths[i] : 100;
        return w > 0 ? w : 60;
    };
    int total = 0;
    for (int c : cols) total += widthOf(c);
    for (int c : cols)
        html += QString("<th width=\"%1%\">").arg(std::max(1, widthOf(c) * 100 / std::max(1, total))) +
                qs(grid.header(c + 1)).toHtmlEscaped() + "</th>";
    html += "</tr></thead><tbody>";
    for (int r = 1; r <= grid.rowCount(); ++r) {
        html += "<tr>";
        for (int c : cols) {
            html += QString("<td align=\"%1\">").arg(align(c));
            html += qs(grid.cell(r, c + 1)).toHtmlEscaped();
            html += "</td>";
        }
        html += "</tr>";
    }
    html += "</tbody></table></body></html>";
    return html;
}

void printGridOn(const Control& grid, const PrintChoices& choices, QPrinter& printer) {
    PrintChoices c = fitted(grid, choices);
    printer.setPageOrientation(c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QTextDocument doc;
    QFont f("DejaVu Sans");
    f.setPointSize(8);
    doc.setDefaultFont(f);
    doc.setHtml(gridHtml(grid, c.columns));
    doc.print(&printer);
}

bool printGridToPdf(const Control& grid, const PrintChoices& choices, const std::string& pdfFile) {
    QFileInfo target(qs(pdfFile));
    if (pdfFile.empty() || !target.dir().exists()) return false;
    QString part = target.absoluteFilePath() + ".part";
    QFile::remove(part);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(part);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setCreator("Vimarel");
        printer.setDocName(qs(grid.window().title()));
        printGridOn(grid, choices, printer);
    }
    QFileInfo written(part);
    if (!written.exists() || written.size() == 0) {
        QFile::remove(part);
        return false;
    }
    if (target.exists() && !QFile::remove(target.absoluteFilePath())) {
        QFile::remove(part);
        return false;
    }
    return QFile::rename(part, target.absoluteFilePath());
}

}  // namespace ui::qt
