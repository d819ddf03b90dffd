// The payroll import at 10,000 workers (20,000 records of the worker table, written by
// shapelib's DBF writer), run through its window on the headless toolkit, against the sqlite3
// tool inserting the same recipients, accounts and payment items in one transaction into a copy
// of the same database. Each side runs on a fresh copy, three times; the medians are compared.
//
//   import_bench [workers]     ends with the line "import-10k-ratio <import / tool>"
#include "common/sqlitetool.h"
#include "common/today.h"
#include "data/db.h"
#include "import/prefrlanje.h"
#include "import/qvfolder.h"
#include "shell/base/catalogue.h"
#include "ui/headless.h"
#include "ui/toolkit.h"

#include <shapefil.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Sorts a copy; an odd count gives the middle value, an even count the mean of the two middle
// ones: {3, 1, 2} gives 2 and {4, 1, 3, 2} gives 2.5.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Prefix, zeros, then i, filling width exactly; width must be at least the prefix's and the
// digits' lengths together. Example: number("01019", 42, 13) is "01019" plus six zeros plus "42".
std::string number(const char* prefix, int i, std::size_t width) {
    std::string digits = std::to_string(i);
    return prefix + std::string(width - std::string(prefix).size() - digits.size(), '0') + digits;
}

// One worker's six text fields, in the order of writeTable's first six columns.
struct Worker {
    std::string matrab, ime, prz, adr, ops, kart;
};

// Names cycle every five workers, first and last name by the same index, so a worker's pair is
// fixed; the street number cycles every 300. Every third worker, from i = 0, gets "30" and the
// rest "01", which writeScript turns into OpstiniID 28 or 1.
std::vector<Worker> makeWorkers(int n) {
    std::vector<Worker> w;
    static const char* first[] = {"Marko", "Ana", "^edomir", "Qubica", "Petar"};
    static const char* last[] = {"Markovski", "Petrova", "@ivkovi}", "Stojanovska", "Nikolov"};
    for (int i = 0; i < n; ++i)
        w.push_back({number("01019", i, 13), first[i % 5], last[i % 5],
                     "Ul. Partizanska " + std::to_string(i % 300), i % 3 ? "01" : "30",
                     number("2100", i, 15)});
    return w;
}

// Two records a worker, the second ones after all the first ones (so that the index has work):
// an earlier employment of last year and the present one since the first of January.
bool writeTable(const std::string& path, const std::vector<Worker>& workers) {
    // Only the creation of the file is checked; field additions and writes are not. Row r takes
    // worker r % n and date pair r / n, so with n = 10,000 row 12345 is worker 2345 with start
    // 20240101 and an empty end.
    DBFHandle h = DBFCreate(path.c_str());
    if (!h) return false;
    DBFAddField(h, "MAT_RAB", FTString, 13, 0);
    DBFAddField(h, "IME_RAB", FTString, 20, 0);
    DBFAddField(h, "PRZ_RAB", FTString, 25, 0);
    DBFAddField(h, "ADR_RAB", FTString, 30, 0);
    DBFAddField(h, "OPS_RAB", FTString, 2, 0);
    DBFAddField(h, "KART_RAB", FTString, 15, 0);
    // The two date fields are added by their native type 'D', 8 characters of yyyymmdd each.
    DBFAddNativeFieldType(h, "POC_RAB", 'D', 8, 0);
    DBFAddNativeFieldType(h, "KRAJ_RAB", 'D', 8, 0);
    const int n = static_cast<int>(workers.size());
    for (int r = 0; r < 2 * n; ++r) {
        const Worker& w = workers[static_cast<std::size_t>(r % n)];
        const std::string dates[2][2] = {{"20230101", "20230630"}, {"20240101", ""}};
        const std::string* values[] = {&w.matrab, &w.ime,  &w.prz,           &w.adr,
                                       &w.ops,    &w.kart, &dates[r / n][0], &dates[r / n][1]};
        // Field index f follows the order of the DBFAdd calls above, so values must keep that
        // order.
        for (int f = 0; f < 8; ++f)
            DBFWriteAttributeDirectly(h, r, f, const_cast<char*>(values[f]->c_str()));
    }
    DBFClose(h);
    return true;
}

// KONVKIR of the bench's names, written out for the tool's script.
std::string cyrillic(const std::string& code) {
    // A linear search over ten pairs; a code not in the list is returned unchanged.
    static const std::pair<std::string, std::string> names[] = {
        {"Marko", "Марко"},     {"Ana", "Ана"},           {"^edomir", "Чедомир"},
        {"Qubica", "Љубица"},   {"Petar", "Петар"},       {"Markovski", "Марковски"},
        {"Petrova", "Петрова"}, {"@ivkovi}", "Живковиќ"}, {"Stojanovska", "Стојановска"},
        {"Nikolov", "Николов"}};
    for (const auto& [c, k] : names)
        if (c == code) return k;
    return code;
}

std::string padded(const std::string& s, std::size_t width) {
    // Pads with trailing spaces and never cuts; the script pads addresses to 30, the ADR_RAB width
    // in writeTable.
    return s + std::string(width > s.size() ? width - s.size() : 0, ' ');
}

// The tool's script: the rows the import stores, in one transaction.
void writeScript(const std::string& path, const std::vector<Worker>& workers) {
    // IDs run from 1 in worker order, and each recipient's account has the recipient's own ID.
    // Each worker gives one recipient, one account and one payment item, even though the table
    // holds two records a worker; importOnce likewise expects one item a worker. Payer account 1
    // is the one main inserts, and the amounts 12000, 1200 and 10800 match what importOnce types.
    std::ofstream out(path);
    out << "PRAGMA foreign_keys = ON;\nBEGIN TRANSACTION;\n";
    int id = 1;
    for (const Worker& w : workers) {
        out << "INSERT INTO Primaci (ID, Ime, Prezime, Adresa, Mesto, OpstiniID, EMBG, "
               "DDVObvrznik) VALUES ("
            << id << ", '" << cyrillic(w.ime) << "', '" << cyrillic(w.prz) << "', '"
            << padded(w.adr, 30) << "', '', " << (w.ops == "01" ? 1 : 28) << ", '" << w.matrab
            << "', 0);\n";
        out << "INSERT INTO PrimaciZiroSmetki (ID, PrimaciID, ZiroSmetka) VALUES (" << id << ", "
            << id << ", '" << w.kart << "');\n";
        out << "INSERT INTO Transakcii (DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, "
               "IznosAvans, IznosBruto, IznosOdbitoci, IznosDanok, IznosNeto, IznosDDV, "
               "BrojResenieDo, DatumResenieDo, Komentar, IsplakjaciZiroSmetkiID, "
               "PrimaciZiroSmetkiID, TipoviPrihodiID, PotprihodiID, TipoviKalkulaciiID, "
               "TipoviPlacanjaID) VALUES ('', '', '', 0, 12000, 0, 1200, 10800, 0, '', '', '', 1, "
            << id << ", 28, 49, 1, 1);\n";
        ++id;
    }
    out << "COMMIT;\n";
}

// One import through the window on a fresh copy of the database; its seconds, or -1.
double importOnce(const std::string& start, const std::string& db, const std::string& folder,
                  int workers) {
    // Each run starts from a new copy of the start database, and the global connection is reopened
    // on it.
    fs::remove(db);
    fs::copy_file(start, db);
    data::DB = data::OpenDatabase(db);
    data::MISCSQL1(data::DB, "PRAGMA foreign_keys = ON;");
    // The toolkit and the box record are cleared so windows and messages of an earlier run do not
    // count in this one.
    ui::resetToolkit();
    ui::headless::boxes().clear();
    payroll::PREFRLANJE();
    ui::Window* w = ui::findWindow("frmPrefrlanje");
    if (!w) return -1;
    ui::user::setText((*w)["txtFolder"], folder);
    ui::user::typeNumber((*w)["txtTransakciiIznosBruto"], "12000");
    ui::user::typeNumber((*w)["txtTransakciiIznosDanok"], "1200");
    ui::user::typeNumber((*w)["txtTransakciiIznosNeto"], "10800");
    // A yes is readied for a question box the confirm click may show.
    ui::headless::boxes().answerNext(true);
    // Only the click is timed; opening the window and typing the amounts are not.
    const auto t0 = Clock::now();
    ui::user::click((*w)["cmdConfirm"]);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    auto count = data::SQL(data::DB, "SELECT count(*) FROM Transakcii");
    // The run counts only when the last box shown is the success message and the payment items
    // equal the worker count.
    const bool ok = !ui::headless::boxes().shown().empty() &&
                    ui::headless::boxes().shown().back().text == "Префрлањето успешно!" && count &&
                    count->at(0).at(0) == std::to_string(workers);
    // The window is released and the database closed before the next run removes the file.
    ui::release("frmPrefrlanje");
    data::DB.close();
    return ok ? seconds : -1;
}

// The time covers the whole sqlite3 run, its process start included, on the same kind of fresh
// copy; on failure its output goes to stderr and -1 is returned.
double toolOnce(const std::string& start, const std::string& db, const std::string& script) {
    fs::remove(db);
    fs::copy_file(start, db);
    const auto t0 = Clock::now();
    std::string output;
    const int status = common::runSqliteScript(db, script, &output);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (status != 0) std::fprintf(stderr, "sqlite3: %s\n", output.c_str());
    return status == 0 ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number.
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const fs::path dir =
        fs::temp_directory_path() / ("vimarel-import-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "qv");
    // The destructor removes the folder on every return from main after this point; the error_code
    // form keeps a failed removal from throwing.
    struct Cleanup {
        fs::path d;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(d, ec);
        }
    } cleanup{dir};

    const std::string start = (dir / "start.db").string();
    if (const std::string error = common::buildDatabase(start, VIMAREL_SQL_DIR); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    data::DB = data::OpenDatabase(start);
    // Payer 1 and its account 1, which every payment item of the tool's script refers to.
    data::MISCSQL1(data::DB,
                   "INSERT INTO Isplakjaci (ID, Naziv, Sediste, DanocenBroj) VALUES (1, "
                   "'Фирма', 'Скопје', '4030000000001')");
    data::MISCSQL1(data::DB,
                   "INSERT INTO IsplakjaciZiroSmetki (ID, IsplakjaciID, ZiroSmetka) "
                   "VALUES (1, 1, '300000000000001')");
    data::DB.close();

    const std::vector<Worker> workers = makeWorkers(n);
    // The table is written into the qv folder, the folder later typed into the import window.
    if (!writeTable((dir / "qv" / "Radnik.dbf").string(), workers)) return 1;
    const std::string script = (dir / "rows.sql").string();
    writeScript(script, workers);

    shell::FILLCATALOGUE("MK", "1.0");
    payroll::setWorkingFolder(dir.string());
    // The import runs with today fixed while this object lives.
    common::FixedToday today("20240610");
    const std::string db = (dir / "Vimarel.db").string();
    std::vector<double> import, tool;
    // The tool and the import alternate, three runs each; any failed run ends the program with 1.
    for (int run = 0; run < 3; ++run) {
        tool.push_back(toolOnce(start, db, script));
        import.push_back(importOnce(start, db, (dir / "qv").string(), n));
        if (tool.back() < 0 || import.back() < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
    }
    std::printf("workers %d, records %d\n", n, 2 * n);
    std::printf("  import through its window:        %7.3f s\n", median(import));
    std::printf("  sqlite3 tool, same rows inserted: %7.3f s\n", median(tool));
    // Import time over tool time; above 1 means the import is slower.
    std::printf("import-10k-ratio %.2f\n", median(import) / median(tool));
    return 0;
}
