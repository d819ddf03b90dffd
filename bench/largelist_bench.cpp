// The payments list at its largest: a database built by the installer's scripts holding
// 100,000 payment items of one payer (and one of 1,000,000 for the sort and the search), opened
// through the payments list itself (payments::TRANSAKCII, whose loader TRANSAKCIIGETDATA runs
// the payments query with its payer condition, the display conversion as the rows are read,
// and LOADGRID into the grid and its grid state), on the headless window toolkit.
//
//   largelist_bench [runs]        all figures; ends with one line per goal: "name value"
//   largelist_bench --build <file> <items>    only the database
//   largelist_bench --open <file>             only the open, as the timed child does it
//   largelist_bench --print <file>            only the print to PDF (beside the database)
//   largelist_bench --xlsx <file>             only the spreadsheet export (temporary folder)
//   largelist_bench --page <file> <png>       the first printed page as an image, 300 dpi
//
// The open is timed in a fresh process (this program started again with --open), interleaved
// with the sqlite3 tool running the same query to /dev/null; the child reports its time from
// the open of the database to the list window with its loaded grid, and its peak memory (VmHWM)
// above what it held before the open. The sort click, the search keystroke and the spreadsheet
// export run in this process through the toolbar's own actions; the print to PDF through the Qt
// front's printer (offscreen). Every mode sets the allocator first, as the program does.
#include "common/sqlitetool.h"
#include "common/texttable.h"
#include "data/db.h"
#include "gridtoolbar/toolbar.h"
#include "payments/transakcii.h"
#include "shell/base/catalogue.h"
#include "shell/base/payments.h"
#include "shell/base/session.h"
#include "shell/startup.h"
#include "ui/headless.h"
#include "ui/qt/printgrid.h"
#include "ui/qt/qtui.h"
#include "ui/toolkit.h"

#include <QApplication>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A value of /proc/self/status in bytes ("VmRSS", "VmHWM").
long long statusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::atoll(line.c_str() + prefix.size()) * 1024;
    return 0;
}

// The payments list's query and its payer condition, as the payments list runs it.
std::string paymentsQuery() {
    return std::string(shell::STRTRANSAKCII) + " WHERE iz.IsplakjaciID = ?";
}

bool exec(const std::string& statement, const data::Binds& binds = {}) {
    return data::MISCSQL1(data::DB, statement, binds);
}

// The database of the installer's scripts with one payer, its account, 5,000 recipients with
// an account each and `items` payment items of that payer, made by the database itself.
bool buildDatabase(const std::string& path, long items) {
    const std::string error = common::buildDatabase(path, VIMAREL_SQL_DIR);
    if (!error.empty()) {
        std::fprintf(stderr, "database: %s\n", error.c_str());
        return false;
    }
    data::DB = data::OpenDatabase(path);
    if (data::DB.empty()) return false;
    bool ok = exec("BEGIN TRANSACTION");
    ok = ok && exec(
                   "INSERT INTO Isplakjaci (Naziv, AdresaUlica, AdresaBroj, Sediste, DanocenBroj, "
                   "EMail) VALUES ('Фирма ДООЕЛ Скопје', 'Партизанска', '12', 'Скопје', "
                   "'4030990123456', 'firma@example.mk')");
    ok = ok && exec(
                   "INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (1, "
                   "'300000000000001')");
    ok =
        ok && exec(
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                  "INSERT INTO Primaci (Ime, Prezime, Adresa, Mesto, OpstiniID, EMBG, DDVObvrznik) "
                  "SELECT CASE i % 8 WHEN 0 THEN 'Ана' WHEN 1 THEN 'Бојана' WHEN 2 THEN 'Марија' "
                  "WHEN 3 THEN 'Ѓорѓи' WHEN 4 THEN 'Петар' WHEN 5 THEN 'Јован' WHEN 6 THEN "
                  "'Љубица' ELSE 'Зоран' END, CASE i % 6 WHEN 0 THEN 'Петровска' WHEN 1 THEN "
                  "'Јованоски' WHEN 2 THEN 'Николовски' WHEN 3 THEN 'Стојанова' WHEN 4 THEN "
                  "'Трајковски' ELSE 'Шуманска' END || ' ' || i, 'Улица ' || i, 'Скопје', "
                  "(SELECT MIN(ID) FROM Opstini), printf('%013d', 101199045000 + i), i % 2 "
                  "FROM n");
    ok = ok && exec(
                   "INSERT INTO PrimaciZiroSmetki (PrimaciID, ZiroSmetka) SELECT ID, "
                   "printf('210%012d', ID) FROM Primaci");
    ok = ok &&
         exec(
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
             "WHERE i < CAST(? AS INTEGER)) "
             "INSERT INTO Transakcii (DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, "
             "IznosAvans, IznosBruto, IznosOdbitoci, IznosDanok, IznosNeto, IznosDDV, "
             "BrojResenieDo, DatumResenieDo, Komentar, IsplakjaciZiroSmetkiID, "
             "PrimaciZiroSmetkiID, TipoviPrihodiID, PotprihodiID, TipoviKalkulaciiID, "
             "TipoviPlacanjaID) SELECT CASE WHEN i % 3 = 0 THEN '' ELSE printf('2024%02d%02d', "
             "1 + i % 12, 1 + i % 28) END, printf('2024%02d01', 1 + i % 12), "
             "printf('2024%02d28', 1 + i % 12), 0, 1000 + (i * 7919) % 200000, "
             "(i * 7919) % 40000, (i * 31) % 20000, 900 + (i * 7919) % 150000, "
             "CASE WHEN i % 2 = 0 THEN (i * 13) % 30000 ELSE 0 END, "
             "printf('%05d/2024', i % 100000), CASE WHEN i % 5 = 0 THEN '        ' ELSE "
             "printf('2024%02d%02d', 1 + i % 12, 1 + i % 28) END, 'Забелешка ' || (i % 1000), "
             "1, 1 + i % 5000, (SELECT MIN(ID) FROM TipoviPrihodi), (SELECT MIN(ID) FROM "
             "Potprihodi), (SELECT MIN(ID) FROM TipoviKalkulacii), (SELECT MIN(ID) FROM "
             "TipoviPlacanja) FROM n",
             {std::to_string(items)});
    ok = ok && exec("END TRANSACTION");
    data::DB.close();
    return ok;
}

// The payments list window as the menu opens it, headless: its grid and its toolbar.
struct PaymentsList {
    ui::Window* window = nullptr;
    ui::Control* grid = nullptr;
};

// Opens the payments list of the first (the only) payer of the open database: the table's
// creation statement, the payers behind the combo, the window and its loader. Nothing opened
// when a box was shown (the database's error or the missing payer), or not all rows arrived.
std::optional<PaymentsList> openList() {
    ui::headless::boxes().clear();
    payments::TRANSAKCII();
    for (const auto& b : ui::headless::boxes().shown())
        std::fprintf(stderr, "box: %s\n", b.text.c_str());
    if (!ui::headless::boxes().shown().empty() || !ui::isWindowDefined("frmTransakcii"))
        return std::nullopt;
    ui::Window& w = ui::window("frmTransakcii");
    return PaymentsList{&w, &w["grdTransakcii"]};
}

// What the program holds before its first window: the catalogue and a logged-in user, on the
// headless toolkit with nothing defined.
void startProgram() {
    shell::FILLCATALOGUE("MK", "bench");
    shell::CUSER = "bench";
    shell::CUSEROPIS = "bench";
    ui::resetToolkit();
    ui::headless::screen().clear();
    ui::headless::boxes().clear();
}

bool openDatabase(const std::string& path) {
    data::DB = data::OpenDatabase(path);
    return !data::DB.empty() && exec("PRAGMA foreign_keys = ON;");
}

// The child: opens the list once and reports; its memory is returned by the end of the process.
int openChild(const std::string& path) {
    startProgram();
    const long long before = statusBytes("VmRSS");
    const auto start = Clock::now();
    if (!openDatabase(path)) return 1;
    const std::optional<PaymentsList> opened = openList();
    if (!opened) return 1;
    const double seconds = secondsSince(start);
    const PaymentsList& list = *opened;
    std::size_t bytes = 0, cells = 0;
    const common::TextTable& texts = list.grid->rows.texts();
    bytes = texts.textBytes();
    for (std::size_t r = 0; r < texts.size(); ++r) cells += texts.cellCount(r);
    std::printf("open-s %.6f\nrss-before %lld\nhwm %lld\ntext-bytes %zu\ncells %zu\nrows %d\n",
                seconds, before, statusBytes("VmHWM"), bytes, cells, list.grid->rowCount());
    std::fflush(stdout);
    std::_Exit(0);
}

// Runs a program and gives its standard output and its wall time; false when it failed.
bool run(std::vector<std::string> args, const std::string& outputFile, std::string* output,
         double& seconds) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    seconds = secondsSince(start);
    if (output) {
        std::ifstream in(outputFile);
        std::stringstream text;
        text << in.rdbuf();
        *output = text.str();
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double field(const std::string& output, const std::string& name) {
    std::istringstream in(output);
    std::string key;
    double value = 0;
    while (in >> key >> value)
        if (key == name) return value;
    return 0;
}

struct ClickTimes {
    double ascending = 0, descending = 0, back = 0;
};

// Header clicks on a column through the toolbar's action: each of the three states `runs`
// times, medians.
ClickTimes sortClicks(const PaymentsList& list, int column, int runs) {
    std::vector<double> up, down, back;
    list.grid->setSelection({list.grid->rowCount() / 2});
    for (int i = 0; i < runs; ++i) {
        for (std::vector<double>* times : {&up, &down, &back}) {
            const auto start = Clock::now();
            ui::user::headerClick(*list.grid, column);
            times->push_back(secondsSince(start));
        }
    }
    return {median(up), median(down), median(back)};
}

// The program started headless on the database at path, with the payments list open.
std::optional<PaymentsList> startWithList(const std::string& path) {
    startProgram();
    if (!openDatabase(path)) return std::nullopt;
    return openList();
}

// The Qt application the print needs, started without arguments of its own.
struct QtApplication {
    int argc = 1;
    char name[16] = "largelist_bench";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

// Only the print to PDF of the list, for a profiler.
int printOnly(const std::string& path) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::optional<PaymentsList> opened = startWithList(path);
    if (!opened) return 1;
    const PaymentsList& list = *opened;
    QtApplication app;
    ui::qt::PrintChoices choices = ui::qt::defaultPrintChoices(*list.grid);
    choices.toPdf = true;
    choices.landscape = true;
    const auto start = Clock::now();
    const bool printed = ui::qt::printGridToPdf(*list.grid, choices, path + ".pdf");
    std::printf("print %.2f s %s\n", secondsSince(start), printed ? "written" : "FAILED");
    return printed ? 0 : 1;
}

// The first printed page as an image, to look at the print without a PDF viewer.
int pageOnly(const std::string& path, const std::string& image) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::optional<PaymentsList> opened = startWithList(path);
    if (!opened) return 1;
    const PaymentsList& list = *opened;
    QtApplication app;
    ui::qt::PrintChoices choices = ui::qt::defaultPrintChoices(*list.grid);
    choices.landscape = true;
    return ui::qt::firstPrintPage(*list.grid, choices, 300).save(QString::fromStdString(image)) ? 0
                                                                                                : 1;
}

// Only the spreadsheet export of the list through its button, for a profiler.
int xlsxOnly(const std::string& path) {
    const std::optional<PaymentsList> opened = startWithList(path);
    if (!opened) return 1;
    const PaymentsList& list = *opened;
    const auto start = Clock::now();
    ui::user::click((*list.window)["Excel"]);
    std::printf("xlsx %.2f s\n", secondsSince(start));
    for (const auto& b : ui::headless::boxes().shown()) std::printf("  box: %s\n", b.text.c_str());
    return ui::headless::boxes().shown().empty() ? 0 : 1;
}

// The figures of the goals, in the order of the lines that end the output.
struct Figures {
    double openRatio = 0, bytesPerTextByte = 0, sort100k = 0, sort1m = 0, search1m = 0, xlsx = 0,
           pdf = 0;
};

// The open: sqlite3 tool and a fresh process of the program, interleaved.
bool measureOpen(const std::string& db100k, const fs::path& folder, int runs, Figures& figures) {
    std::string toolQuery = paymentsQuery();
    toolQuery.replace(toolQuery.find('?'), 1, "1");
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<double> tool, open, child, perText;
    std::string output;
    for (int i = 0; i < runs; ++i) {
        double seconds = 0;
        if (!run({std::string(common::kSqliteTool), db100k, toolQuery}, "/dev/null", nullptr,
                 seconds)) {
            std::fprintf(stderr, "the sqlite3 tool failed\n");
            return false;
        }
        tool.push_back(seconds);
        if (!run({self, "--open", db100k}, (folder / "child.txt").string(), &output, seconds)) {
            std::fprintf(stderr, "the open failed: %s\n", output.c_str());
            return false;
        }
        if (field(output, "rows") != 100000) {
            std::fprintf(stderr, "the list showed %.0f items, not 100,000\n",
                         field(output, "rows"));
            return false;
        }
        child.push_back(seconds);
        open.push_back(field(output, "open-s"));
        perText.push_back((field(output, "hwm") - field(output, "rss-before")) /
                          field(output, "text-bytes"));
    }
    const double textBytes = field(output, "text-bytes"), cells = field(output, "cells");
    std::printf("open of 100,000 items (%.0f cells, %.1f MB of text), medians of %d runs:\n", cells,
                textBytes / 1e6, runs);
    std::printf("  sqlite3 tool, query to /dev/null:   %7.3f s\n", median(tool));
    std::printf("  program, open to loaded grid:       %7.3f s  (child process %.3f s)\n",
                median(open), median(child));
    std::printf(
        "  peak memory of the list: %.1f MB above the %.1f MB before the open (%.0f MB "
        "peak), %.1f bytes a cell\n",
        median(perText) * textBytes / 1e6, field(output, "rss-before") / 1e6,
        field(output, "hwm") / 1e6, median(perText) * textBytes / cells);
    figures.openRatio = median(open) / median(tool);
    figures.bytesPerTextByte = median(perText);
    return true;
}

// Spreadsheet export of the 100,000 items through its button (temporary folder of its own).
double measureXlsx(const PaymentsList& list, const fs::path& folder, int runs) {
    const fs::path books = folder / "tmp";
    fs::create_directories(books);
    setenv("TMPDIR", books.c_str(), 1);
    std::vector<double> xlsx;
    for (int i = 0; i < std::min(runs, 3); ++i) {
        const auto start = Clock::now();
        ui::user::click((*list.window)["Excel"]);
        xlsx.push_back(secondsSince(start));
        for (const auto& b : ui::headless::boxes().shown())
            std::printf("  box: %s\n", b.text.c_str());
        ui::headless::boxes().clear();
    }
    std::uintmax_t bookSize = 0;
    for (const auto& entry : fs::directory_iterator(books)) bookSize = entry.file_size();
    std::printf("spreadsheet export, 100,000 items: %.2f s (%.1f MB)\n", median(xlsx),
                static_cast<double>(bookSize) / 1e6);
    return median(xlsx);
}

// Print of the 100,000 items to PDF, the payments list's visible columns, landscape.
double measurePdf(const PaymentsList& list, const fs::path& folder) {
    QtApplication app;
    ui::qt::PrintChoices choices = ui::qt::defaultPrintChoices(*list.grid);
    choices.toPdf = true;
    choices.landscape = true;
    const std::string file = (folder / "list.pdf").string();
    const auto start = Clock::now();
    const bool printed = ui::qt::printGridToPdf(*list.grid, choices, file);
    const double pdf = secondsSince(start);
    std::printf("print to PDF, 100,000 items: %.2f s (%s, %.1f MB)\n", pdf,
                printed ? "written" : "FAILED",
                printed ? static_cast<double>(fs::file_size(file)) / 1e6 : 0.0);
    return pdf;
}

constexpr int kName = shell::col::Ime;  // the recipient's first name, Cyrillic

// Sort, spreadsheet export and print of the 100,000 items, in this process.
bool measure100k(const std::string& db100k, const fs::path& folder, int runs, Figures& figures) {
    if (!openDatabase(db100k)) return false;
    const std::optional<PaymentsList> opened = openList();
    if (!opened) return false;
    const PaymentsList& list = *opened;
    const ClickTimes sort100k = sortClicks(list, kName, runs);
    const ClickTimes amount100k = sortClicks(list, shell::col::IznosBruto, runs);
    std::printf(
        "sort click, 100,000 items: name ascending %.3f s, descending %.3f s, back %.3f s; "
        "gross amount ascending %.3f s\n",
        sort100k.ascending, sort100k.descending, sort100k.back, amount100k.ascending);
    figures.sort100k = std::max({sort100k.ascending, sort100k.descending, sort100k.back});
    figures.xlsx = measureXlsx(list, folder, runs);
    figures.pdf = measurePdf(list, folder);
    ui::release("frmTransakcii");
    data::DB.close();
    return true;
}

// Sort and search of the 1,000,000 items, in this process.
bool measure1m(const std::string& db1m, int runs, Figures& figures) {
    if (!openDatabase(db1m)) return false;
    const auto start = Clock::now();
    const std::optional<PaymentsList> openedLarge = openList();
    if (!openedLarge) return false;
    const PaymentsList& large = *openedLarge;
    std::printf("open of 1,000,000 items in this process: %.2f s\n", secondsSince(start));
    const ClickTimes sort1m = sortClicks(large, kName, std::min(runs, 3));
    std::printf(
        "sort click, 1,000,000 items: name ascending %.3f s, descending %.3f s, back "
        "%.3f s\n",
        sort1m.ascending, sort1m.descending, sort1m.back);
    figures.sort1m = std::max({sort1m.ascending, sort1m.descending, sort1m.back});
    // Search keystrokes on the name column sorted ascending: a first-pass hit, a second-pass
    // hit (a text inside the names) and a miss, which reads the whole column twice.
    ui::user::headerClick(*large.grid, kName);
    ui::Control& search = (*large.window)["tbSearch"];
    std::vector<double> keystrokes;
    for (const char* text : {"Ѓ", "ѓорѓ", "рѓи", "Непостоечко"}) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            ui::user::setText(search, "");
            const auto typed = Clock::now();
            ui::user::setText(search, text);
            times.push_back(secondsSince(typed) * 1000);
        }
        std::printf("search keystroke, 1,000,000 items, \"%s\": %.2f ms (row %d)\n", text,
                    median(times), large.grid->selection.empty() ? 0 : large.grid->selection[0]);
        keystrokes.push_back(median(times));
    }
    figures.search1m = *std::max_element(keystrokes.begin(), keystrokes.end());
    ui::releaseAll();
    data::DB.close();
    return true;
}

// All figures, in a temporary folder of their own; ends with one line per goal.
int allFigures(int runs) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    startProgram();

    const fs::path folder =
        fs::temp_directory_path() / ("vimarel-largelist-" + std::to_string(getpid()));
    fs::create_directories(folder);
    struct RemoveFolder {
        fs::path path;
        ~RemoveFolder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } removeFolder{folder};
    const std::string db100k = (folder / "Vimarel100k.db").string();
    const std::string db1m = (folder / "Vimarel1m.db").string();
    const auto start = Clock::now();
    if (!buildDatabase(db100k, 100000) || !buildDatabase(db1m, 1000000)) return 1;
    std::printf("databases built in %.1f s (100,000 and 1,000,000 items of one payer)\n",
                secondsSince(start));

    Figures figures;
    if (!measureOpen(db100k, folder, runs, figures) ||
        !measure100k(db100k, folder, runs, figures) || !measure1m(db1m, runs, figures))
        return 1;
    std::printf("open-ratio %.2f\n", figures.openRatio);
    std::printf("bytes-per-text-byte %.2f\n", figures.bytesPerTextByte);
    std::printf("sort-100k-s %.3f\n", figures.sort100k);
    std::printf("sort-1m-s %.3f\n", figures.sort1m);
    std::printf("search-1m-ms %.2f\n", figures.search1m);
    std::printf("xlsx-100k-s %.2f\n", figures.xlsx);
    std::printf("pdf-100k-s %.2f\n", figures.pdf);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    shell::keepFreedMemoryForReuse();  // as the program's start-up does, in every mode
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 3 && mode == "--open") return openChild(argv[2]);
    if (argc == 3 && mode == "--print") return printOnly(argv[2]);
    if (argc == 4 && mode == "--page") return pageOnly(argv[2], argv[3]);
    if (argc == 3 && mode == "--xlsx") return xlsxOnly(argv[2]);
    // The database alone, kept for a closer look (a profiler on --open).
    if (argc == 4 && mode == "--build") return buildDatabase(argv[2], std::atol(argv[3])) ? 0 : 1;
    return allFigures(argc > 1 ? std::max(1, std::atoi(argv[1])) : 5);
}
