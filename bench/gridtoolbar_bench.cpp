// Speed of the grid toolbar's core on a large list: 100,000 rows of 31 columns, shaped like the
// payments grid (IDs, personal numbers, Cyrillic names, dates dd.mm.yyyy, amounts right-aligned
// in 9 characters). Times the load, the three states of a sort click, a search keystroke that
// hits in the first pass, one that hits in the second pass and one that misses, and the CSV
// write, and prints the figures.
#include "gridtoolbar/csvexport.h"
#include "gridtoolbar/gridstate.h"
#include "gridtoolbar/sortsearch.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace gridtoolbar;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 31;

const char* const kFirstNames[] = {"Ана", "Бојана", "Марија", "Ѓорѓи", "Петар", "Јован",
                                   "Елена", "Никола", "Љубица", "Зоран", "Катерина", "Џемал",
                                   "Сашо", "Ивана", "Драган", "Весна"};
const char* const kSurnames[] = {"Петровска", "Јованоски", "Николовски", "Стојанова",
                                 "Трајковски", "Илиевска", "Ристески", "Ѓорѓиева",
                                 "Димитровски", "Анастасова", "Костадинов", "Шуманска"};
const char* const kPlaces[] = {"Скопје", "Битола", "Охрид", "Штип", "Куманово", "Прилеп",
                               "Тетово", "Велес", "Струмица", "Кавадарци"};
const char* const kTypes[] = {"Авторски хонорар", "Договор за дело", "Закуп", "Дивиденда",
                              "Награда", "Камата"};

std::string padded(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string date(std::mt19937& random) {
    char text[11];
    const auto day = static_cast<unsigned>(1 + random() % 28);
    const auto month = static_cast<unsigned>(1 + random() % 12);
    const auto year = static_cast<unsigned>(2015 + random() % 10);
    std::snprintf(text, sizeof text, "%02u.%02u.%04u", day, month, year);
    return text;
}

std::string digits(std::mt19937& random, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
}

Rows makeRows() {
    std::mt19937 random(20240611);
    Rows rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        Row row;
        row.reserve(kColumns + 1);
        row.push_back(std::to_string(i + 1));                                  // ID
        row.push_back(date(random));                                           // payment date
        row.push_back(date(random));                                           // period from
        row.push_back(date(random));                                           // period to
        row.push_back("300" + digits(random, 12));                             // payer account
        row.push_back(std::string(kFirstNames[random() % 16]) + " " + kSurnames[random() % 12]);
        row.push_back(digits(random, 13));                                     // personal number
        row.push_back("210" + digits(random, 12));                             // recipient account
        row.push_back(kPlaces[random() % 10]);
        row.push_back(kTypes[random() % 6]);
        while (row.size() < 16) row.push_back(std::to_string(random() % 100));
        for (int a = 0; a < 6; ++a) row.push_back(padded(random() % 2000000, 9));  // amounts
        while (row.size() < 23) row.push_back(random() % 2 ? "v" : " ");
        row.push_back(date(random));                                           // decision date
        row.push_back(digits(random, 5) + "/" + std::to_string(2015 + random() % 10));
        while (row.size() < kColumns) row.push_back("Забелешка " + std::to_string(random() % 1000));
        rows.push_back(std::move(row));
    }
    return rows;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <class F>
double timed(F&& work) {
    const auto start = Clock::now();
    work();
    return millisecondsSince(start);
}

void report(const char* what, double ms, double target) {
    std::printf("%-44s %9.2f ms   (target < %g ms)%s\n", what, ms, target,
                ms < target ? "" : "   OVER");
}

}  // namespace

int main() {
    std::printf("grid toolbar core: %d rows x %d columns\n", kRows, kColumns);
    std::vector<std::string> headers;
    for (int c = 1; c <= kColumns; ++c) headers.push_back("Колона " + std::to_string(c));
    GridState state;
    initGridState(state, headers);

    Rows rows = makeRows();
    // One name found only by the second pass, low in the list sorted descending.
    rows[kRows / 2][5] = "Ана Уникатна";
    const double load = timed([&] { loadRows(state, std::move(rows)); });
    std::printf("%-44s %9.2f ms\n", "load", load);

    const int nameColumn = 6;
    SortOutcome outcome;
    report("sort click: name ascending",
           timed([&] { outcome = sortColumn(state, nameColumn, {50000}); }), 500);
    report("sort click: name descending",
           timed([&] { outcome = sortColumn(state, nameColumn, {*outcome.selectRow}); }), 500);
    // The search keystrokes run on the column sorted descending by name.
    std::optional<int> found;
    report("search keystroke: first pass hit (\"Ѓор\")",
           timed([&] { found = searchRow(state, "Ѓор"); }), 20);
    report("search keystroke: second pass hit (\"уникат\")",
           timed([&] { found = searchRow(state, "уникат"); }), 20);
    std::printf("  (found at row %d of %zu)\n", found.value_or(0), state.ADATA.size());
    report("search keystroke: miss", timed([&] { found = searchRow(state, "Непостоечко"); }), 20);
    if (found) std::printf("  (unexpected hit for the miss: row %d)\n", *found);
    report("sort click: back to ID order",
           timed([&] { outcome = sortColumn(state, nameColumn, {*outcome.selectRow}); }), 500);
    report("sort click: amount column ascending",
           timed([&] { outcome = sortColumn(state, 17, {1}); }), 500);

    Rows reading;
    reading.reserve(state.ADATA.size() + 1);
    const double reading_ms = timed([&] {
        reading.push_back(headers);
        for (int r = 1; r <= static_cast<int>(state.ADATA.size()); ++r) {
            const auto cells = displayedCells(state, r);
            reading.emplace_back(cells.begin(), cells.end());
        }
    });
    std::printf("%-44s %9.2f ms\n", "grid reading for the export (copy)", reading_ms);
    const auto folder = std::filesystem::temp_directory_path() / "vimarel_gridtoolbar_bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "bench.csv").string();
    CsvResult result{};
    report("CSV write", timed([&] { result = writeCsvFile(path, reading); }), 1000);
    std::printf("  CSV: %s, %.1f MB\n", csvResultText(result, path).c_str(),
                static_cast<double>(std::filesystem::file_size(path)) / 1e6);
    std::filesystem::remove_all(folder);
    return 0;
}
