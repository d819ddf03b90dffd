// The large list the benchmarks work on: 100,000 rows of 31 columns shaped like the payments
// grid (IDs, personal numbers, Cyrillic names, dates dd.mm.yyyy, amounts right-aligned in 9
// characters), and the timing helpers they share.
#pragma once

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace bench {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;
using Clock = std::chrono::steady_clock;

// kRows and kColumns fix the list's size: makeRows builds exactly kColumns cells in each of kRows
// rows.
constexpr int kRows = 100000;
constexpr int kColumns = 31;

// makeRows picks from these pools with random() % 16 and random() % 12, so each modulus must stay
// equal to its array's length (16 first names, 12 surnames) or the index runs past the end.
inline const char* const kFirstNames[] = {"Ана",   "Бојана", "Марија", "Ѓорѓи", "Петар",    "Јован",
                                          "Елена", "Никола", "Љубица", "Зоран", "Катерина", "Џемал",
                                          "Сашо",  "Ивана",  "Драган", "Весна"};
inline const char* const kSurnames[] = {"Петровска",   "Јованоски",  "Николовски", "Стојанова",
                                        "Трајковски",  "Илиевска",   "Ристески",   "Ѓорѓиева",
                                        "Димитровски", "Анастасова", "Костадинов", "Шуманска"};
// Picked with random() % 10 and random() % 6 in makeRows; the same length rule holds for places
// and types.
inline const char* const kPlaces[] = {"Скопје", "Битола", "Охрид", "Штип",     "Куманово",
                                      "Прилеп", "Тетово", "Велес", "Струмица", "Кавадарци"};
inline const char* const kTypes[] = {"Авторски хонорар", "Договор за дело", "Закуп",
                                     "Дивиденда",        "Награда",         "Камата"};

// Right-aligns the decimal text in width by putting spaces in front; text already as long as width
// or longer comes back whole, never cut. Example: padded(1234, 9) gives five spaces then "1234",
// and amounts below 2,000,000 have at most 7 digits, so each comes out exactly 9 characters.
inline std::string padded(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Days stop at 28 so that every month gives a real date, and years run 2015 to 2024. The buffer
// holds the 10 characters of dd.mm.yyyy and the terminator, and each call takes three draws from
// the generator.
inline std::string date(std::mt19937& random) {
    char text[11];
    const auto day = static_cast<unsigned>(1 + random() % 28);
    const auto month = static_cast<unsigned>(1 + random() % 12);
    const auto year = static_cast<unsigned>(2015 + random() % 10);
    std::snprintf(text, sizeof text, "%02u.%02u.%04u", day, month, year);
    return text;
}

// One draw a digit, so count digits consume count numbers of the generator's sequence.
inline std::string digits(std::mt19937& random, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
}

// The fixed seed gives the same generator sequence each run, and every cell depends on the draws
// before it, so adding or moving a push_back changes all later cells. The columns: 0 ID, 1 to 3
// dates, 4 payer account of 15 characters, 5 name, 6 personal number, 7 recipient account, 8
// place, 9 type, 10 to 15 small numbers, 16 to 21 amounts, 22 a flag, 23 decision date, 24
// decision number, 25 to 30 notes.
inline Rows makeRows() {
    std::mt19937 random(20240611);
    Rows rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        Row row;
        // One slot beyond the 31 cells, so a single further cell can be appended without the
        // vector growing.
        row.reserve(kColumns + 1);
        row.push_back(std::to_string(i + 1));       // ID
        row.push_back(date(random));                // payment date
        row.push_back(date(random));                // period from
        row.push_back(date(random));                // period to
        row.push_back("300" + digits(random, 12));  // payer account
        row.push_back(std::string(kFirstNames[random() % 16]) + " " + kSurnames[random() % 12]);
        row.push_back(digits(random, 13));          // personal number
        row.push_back("210" + digits(random, 12));  // recipient account
        row.push_back(kPlaces[random() % 10]);
        row.push_back(kTypes[random() % 6]);
        while (row.size() < 16) row.push_back(std::to_string(random() % 100));
        // Six amounts of 0 to 1,999,999, each right-aligned in 9 characters, at columns 16 to 21.
        for (int a = 0; a < 6; ++a) row.push_back(padded(random() % 2000000, 9));  // amounts
        while (row.size() < 23) row.push_back(random() % 2 ? "v" : " ");
        row.push_back(date(random));  // decision date
        // Decision number: five digits, a slash and a year from 2015 to 2024.
        row.push_back(digits(random, 5) + "/" + std::to_string(2015 + random() % 10));
        while (row.size() < kColumns) row.push_back("Забелешка " + std::to_string(random() % 1000));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Elapsed time in fractional milliseconds on the steady clock, which is not moved when the wall
// time is set.
inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs work once and gives its milliseconds; the work's own result is left to the lambda's
// captures.
template <class F>
double timed(F&& work) {
    const auto start = Clock::now();
    work();
    return millisecondsSince(start);
}

// Label left-aligned in 44 columns, then the time; "OVER" is appended when ms is not below target,
// so a time equal to the goal counts as over.
inline void report(const char* what, double ms, double target) {
    std::printf("%-44s %9.2f ms   (target < %g ms)%s\n", what, ms, target,
                ms < target ? "" : "   OVER");
}

}  // namespace bench
