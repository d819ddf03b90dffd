// The filing tests' database, window steps and looks at the file.
#include "filingfixture.h"

#include "shell/base/session.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace filingtest {

// The base SetUp runs first. Then today is fixed, and the database folder is pointed at the test's
// folder, so the XML folder of xmlDir is created inside it.
void FilingTest::SetUp() {
    PaymentsTest::SetUp();
    today_ = std::make_unique<common::FixedToday>(kToday);
    shell::CFOLDERNAINSTALACIJABAZA = dir_.path().string();
}

// Teardown runs in the reverse order: the base first, then the fixed today is dropped and the
// folder is cleared, so no test inherits them.
void FilingTest::TearDown() {
    PaymentsTest::TearDown();
    today_.reset();
    shell::CFOLDERNAINSTALACIJABAZA.clear();
}

void FilingTest::setDates(const std::string& from, const std::string& to,
                          const std::string& payment) {
    ui::user::typeDate(win()["txtVPregledDatumPeriodOd"], from);
    ui::user::typeDate(win()["txtVPregledDatumPeriodDo"], to);
    ui::user::typeDate(win()["txtVPregledDatumNaPlakjanje"], payment);
}

// The first answer is always queued before the click. The file and the second answer are queued
// only for Yes, since a No ends the export before the dialog. A second answer of nullopt queues
// nothing, for exports that fail before the marking question.
void FilingTest::exportTo(std::optional<std::string> file, bool first, std::optional<bool> second) {
    answerNext(first);
    if (first) {
        ui::headless::screen().answerSaveFile(std::move(file));
        if (second) answerNext(*second);
    }
    ui::user::click(win()["btnConfirm"]);
}

std::string FilingTest::xmlDir() const { return (dir_.path() / "Kvelxml").string(); }

data::Rows FilingTest::marks() {
    return query(
        "SELECT ID, DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, TipoviKalkulaciiID FROM "
        "Transakcii ORDER BY ID");
}

namespace {

// A trace callback that counts the statements containing the list query's alias. SQLite ignores
// its return value.
int countLoads(unsigned, void* counter, void* statement, void*) {
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql && std::string_view(sql).find("from Transakcii AS t") != std::string_view::npos)
        ++*static_cast<int*>(counter);
    return 0;
}

}  // namespace

int FilingTest::loadsDuring(const std::function<void()>& work) {
    int loads = 0;
    // Tracing is on only while work runs and is switched off before the count is returned.
    sqlite3_trace_v2(data::DB.handle(), SQLITE_TRACE_STMT, countLoads, &loads);
    work();
    sqlite3_trace_v2(data::DB.handle(), 0, nullptr, nullptr);
    return loads;
}

std::optional<std::string> readFile(const std::string& path) {
    // The file is read in binary, so CR LF line ends and non-UTF-8 bytes come back unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace filingtest
