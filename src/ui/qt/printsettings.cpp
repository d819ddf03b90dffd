// The print choices of a grid and the print settings file: see printsettings.h and qtui.h.
//
// The settings file is a small text file of sections, one per window and grid:
//   [frmIsplakjaci/grdIsplakjaci]
//   target=pdf                      (or printer)
//   orientation=landscape           (or portrait)
//   pdf=/home/user/isplakjaci.pdf
//   columns=0,1,1,1                 (one flag per grid column)
// A file that does not read as this format is ignored as a whole (and replaced on the next
// save); it is written to a temporary file first and then put in place.
#include "ui/qt/printsettings.h"

#include "ui/qt/printlayout.h"
#include "ui/window.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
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

// Every column with a width above 0.
std::vector<bool> visibleColumns(const Control& grid) {
    std::vector<bool> columns;
    for (std::size_t i = 0; i < grid.headers.size(); ++i)
        columns.push_back(i >= grid.widths.size() || grid.widths[i] > 0);
    return columns;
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
    c.columns = visibleColumns(grid);
    // A list too wide for an upright page at the normal type is printed on a turned one.
    c.landscape = printColumns(grid, c.columns).totalPt() > a4PrintWidthPt(false);
    return c;
}

PrintChoices fitted(const Control& grid, PrintChoices choices) {
    if (choices.columns.size() != grid.headers.size()) choices.columns = visibleColumns(grid);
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

}  // namespace ui::qt
