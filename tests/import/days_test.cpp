// The days a worker worked in the current year: the rule for one record, and the import's
// decision around 182 and 183 days on tables written by shapelib, with a fixed today.
#include "importfixture.h"

#include "import/payrollimport.h"

namespace {

using importtest::Worker;

struct DaysCase {
    const char* name;
    const char* start;
    const char* end;
    int year;
    int days;
};

const DaysCase kDays[] = {
    {"no end, start 1 July", "20230701", "", 2023, 183},
    {"no end, start 2 July", "20230702", "", 2023, 182},
    {"no end, start 1 July of a leap year", "20240701", "", 2024, 183},
    {"no end, start in an earlier year", "20190310", "", 2023, 364},
    {"no end, start in an earlier year, leap year", "20190310", "", 2024, 365},
    {"no end, start in a later year", "20250101", "", 2024, 365},
    {"no end, no start", "", "", 2023, 364},
    {"eight zeros for no end", "20230701", "00000000", 2023, 183},
    {"end 3 July, start earlier", "20200101", "20230703", 2023, 183},
    {"end 2 July, start earlier", "20200101", "20230702", 2023, 182},
    {"end 2 July of a leap year, start earlier", "20200101", "20240702", 2024, 183},
    {"end and start in the year", "20230201", "20230301", 2023, 28},
    {"end before start", "20230301", "20230201", 2023, -28},
    {"end in the year, no start", "", "20230111", 2023, 10},
    {"end in a later year", "20230101", "20240101", 2023, 0},
    {"end in an earlier year", "20200101", "20221231", 2023, 0},
};

TEST(RecordDays, FollowTheRuleForEachKindOfRecord) {
    for (const DaysCase& c : kDays) {
        EXPECT_EQ(payroll::recordDays(c.start, c.end, c.year), c.days) << c.name;
        // The table holds an empty date as blanks.
        const std::string start = *c.start ? c.start : "        ";
        const std::string end = *c.end ? c.end : "        ";
        EXPECT_EQ(payroll::recordDays(start, end, c.year), c.days) << c.name << " (blanks)";
    }
}

class ImportDays : public importtest::ImportTest {};

// Each worker's records and whether the import takes the worker, today 15 October 2023.
struct WorkerCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> records;  // start, end
    bool imported;
};

TEST_F(ImportDays, WorkersOfMoreThan182DaysAreImported) {
    const WorkerCase cases[] = {
        {"start 1 July", {{"20230701", ""}}, true},
        {"start 2 July", {{"20230702", ""}}, false},
        {"end 3 July", {{"20150101", "20230703"}}, true},
        {"end 2 July", {{"20150101", "20230702"}}, false},
        {"end in a later year", {{"20230101", "20240101"}}, false},
        {"start in a later year, no end", {{"20240101", ""}}, true},
        {"100 and 90 days", {{"20230101", "20230411"}, {"20230501", "20230730"}}, true},
        {"100 and 82 days", {{"20230101", "20230411"}, {"20230501", "20230722"}}, false},
        {"200 days, then an end before its start",
         {{"20230101", "20230720"}, {"20230901", "20230801"}},
         false},
    };
    std::vector<Worker> table;
    std::vector<std::string> expected;
    int n = 0;
    for (const WorkerCase& c : cases) {
        const std::string matrab = "01019904500" + std::to_string(10 + n);
        const std::string account = "2100000000000" + std::to_string(10 + n);
        ++n;
        for (const auto& [start, end] : c.records)
            table.push_back({.matrab = matrab, .kart = account, .poc = start, .kraj = end});
        if (c.imported) expected.push_back(matrab);
    }
    writeWorkers(table);
    importOn("20231015");
    std::vector<std::string> got;
    for (const auto& r : recipients()) got.push_back(r.at(5));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(boxTexts().back(), "Префрлањето успешно!");
}

TEST_F(ImportDays, TheCurrentYearIsTodaysYear) {
    writeWorkers({{.poc = "20230701"}});
    importOn("20241231");  // a start in the year before counts the whole of 2024
    EXPECT_EQ(recipients().size(), 1u);
    importOn("20220101");  // a start in a later year: the whole of 2022
    EXPECT_EQ(recipients().size(), 1u);
    writeWorkers({{.poc = "20230701", .kraj = "20231231"}});
    importOn("20240601");  // an end in the year before adds nothing
    EXPECT_TRUE(recipients().empty());
}

}  // namespace
