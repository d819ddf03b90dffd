// The payroll import: the worker table read whole and checked before the database is touched,
// then the three tables emptied and filled again in one transaction.
#include "import/payrollimport.h"

#include "common/dates.h"
#include "common/lettercode.h"
#include "common/text.h"
#include "common/today.h"
#include "data/db.h"
#include "import/matrab.h"
#include "shell/base/catalogue.h"
#include "shell/base/errorbox.h"
#include "ui/boxes.h"

#include <algorithm>
#include <unordered_map>

namespace payroll {

using shell::TXT;

namespace {

// The fixed code-list IDs of every imported payment item: income type, sub-type, calculation
// type, payment type. They come with the installer's database.
constexpr const char* kIncomeType = "28";
constexpr const char* kSubtype = "49";
constexpr const char* kCalculationType = "1";
constexpr const char* kPaymentType = "1";

// The tables the import empties, in this order (items first: they refer to the accounts, the
// accounts to the recipients).
constexpr const char* kEmptied[] = {"Transakcii", "PrimaciZiroSmetki", "Primaci"};

// A worker needs more than this many days of the current year to be imported.
constexpr int kMinimumDays = 182;

// Days since 1 January of year 1 for a valid date (the civil calendar), so that a difference
// of two is the plain difference in days.
long dayNumber(int y, int m, int d) {
    y -= m <= 2;
    const long era = y / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

int digits(std::string_view s) {
    int n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}

int yearOf(std::string_view yyyymmdd) { return digits(yyyymmdd.substr(0, 4)); }

long dayNumber(std::string_view yyyymmdd) {
    return dayNumber(yearOf(yyyymmdd), digits(yyyymmdd.substr(4, 2)),
                     digits(yyyymmdd.substr(6, 2)));
}

// A stored text that every window and file can show: valid UTF-8 without NUL.
bool showableText(std::string_view text) {
    return text.find('\0') == std::string_view::npos && common::isValidUtf8(text);
}

// One worker as the import visits it: the record that supplies the worker's fields, and the
// days of all the worker's records.
struct Worker {
    std::size_t record;
    int days;
};

// The first record (1-based, in file order) with a date field that holds neither a date nor
// nothing; 0 when there is none.
std::size_t firstBadDate(const WorkerTable& w) {
    for (std::size_t r = 0; r < w.table.recordCount(); ++r) {
        for (std::size_t f : {w.POC_RAB, w.KRAJ_RAB}) {
            const std::string_view v = w.table.value(r, f);
            if (!isEmptyDate(v) && !common::isValidDate(v)) return r + 1;
        }
    }
    return 0;
}

// The values of a worker's first record as the import stores them.
struct WorkerValues {
    std::string matrab, firstName, surname, address, municipality, account;
};

WorkerValues valuesOf(const WorkerTable& w, std::size_t record) {
    const dbf::Table& t = w.table;
    return {
        std::string(t.value(record, w.MAT_RAB)),     common::KONVKIR(t.value(record, w.IME_RAB)),
        common::KONVKIR(t.value(record, w.PRZ_RAB)), std::string(t.value(record, w.ADR_RAB)),
        std::string(t.value(record, w.OPS_RAB)),     std::string(t.value(record, w.KART_RAB))};
}

// Two imported workers (records, 0-based, in file order) whose accounts the database would
// refuse as one: the same account number, or both without one.
struct SharedAccount {
    std::size_t first, second;
    bool blank;
};

std::optional<SharedAccount> firstSharedAccount(const WorkerTable& w,
                                                const std::vector<Worker>& workers) {
    std::unordered_map<std::string_view, std::size_t> seen;
    for (const Worker& worker : workers) {
        if (worker.days <= kMinimumDays) continue;
        const std::string_view account = w.table.value(worker.record, w.KART_RAB);
        const auto [at, added] = seen.emplace(account, worker.record);
        if (added) continue;
        return SharedAccount{std::min(at->second, worker.record),
                             std::max(at->second, worker.record), common::isBlankText(account)};
    }
    return std::nullopt;
}

bool showable(const WorkerValues& v) {
    for (const std::string* s :
         {&v.matrab, &v.firstName, &v.surname, &v.address, &v.municipality, &v.account})
        if (!showableText(*s)) return false;
    return true;
}

// Stores one worker; false after the database's error was shown.
bool storeWorker(const WorkerValues& v, const std::string& municipalityID,
                 const ImportRequest& rq) {
    if (!data::MISCSQL1(data::DB,
                        "INSERT INTO Primaci (Ime, Prezime, Adresa, Mesto, OpstiniID, EMBG, "
                        "DDVObvrznik) VALUES (?, ?, ?, ?, ?, ?, ?)",
                        {v.firstName, v.surname, v.address, "", municipalityID, v.matrab, "0"}))
        return false;
    const auto recipient = NAJDICID("Primaci", "EMBG", v.matrab);
    if (!recipient) return false;
    if (!data::MISCSQL1(data::DB,
                        "INSERT INTO PrimaciZiroSmetki (PrimaciID, ZiroSmetka) VALUES (?, ?)",
                        {*recipient, v.account}))
        return false;
    const auto account = NAJDICID("PrimaciZiroSmetki", "ZiroSmetka", v.account);
    if (!account) return false;
    return data::MISCSQL1(
        data::DB,
        "INSERT INTO Transakcii (DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, IznosAvans, "
        "IznosBruto, IznosOdbitoci, IznosDanok, IznosNeto, IznosDDV, BrojResenieDo, "
        "DatumResenieDo, Komentar, IsplakjaciZiroSmetkiID, PrimaciZiroSmetkiID, TipoviPrihodiID, "
        "PotprihodiID, TipoviKalkulaciiID, TipoviPlacanjaID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"", "", "", "0", std::to_string(rq.gross), "0", std::to_string(rq.tax),
         std::to_string(rq.net), "0", "", "", "", rq.payerAccountID, *account, kIncomeType,
         kSubtype, kCalculationType, kPaymentType});
}

}  // namespace

bool isEmptyDate(std::string_view field) {
    if (field == "00000000") return true;
    return field.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

int recordDays(std::string_view start, std::string_view end, int year) {
    const long jan1 = dayNumber(year, 1, 1), dec31 = dayNumber(year, 12, 31);
    const bool startInYear = !isEmptyDate(start) && yearOf(start) == year;
    if (isEmptyDate(end)) return static_cast<int>(dec31 - (startInYear ? dayNumber(start) : jan1));
    if (yearOf(end) != year) return 0;
    return static_cast<int>(dayNumber(end) - (startInYear ? dayNumber(start) : jan1));
}

int PRESMETAJDENOVI(WorkerCursor& c, std::string_view matrab, int year) {
    const WorkerTable& w = c.workers;
    int days = 0;
    while (!c.atEnd() && w.table.value(c.record(), w.MAT_RAB) == matrab) {
        days += recordDays(w.table.value(c.record(), w.POC_RAB),
                           w.table.value(c.record(), w.KRAJ_RAB), year);
        ++c.position;
    }
    return days;
}

std::optional<std::string> NAJDICID(std::string_view table, std::string_view column,
                                    const std::string& value) {
    std::string statement = "select ID, ";
    statement.append(column).append(" from ").append(table).append(" where ");
    statement.append(column).append(" = ?");
    auto rows = data::SQL(data::DB, statement, {value});
    if (!rows) return std::nullopt;
    return rows->empty() ? std::string() : rows->front().at(0);
}

std::optional<WorkerTable> readWorkerTable(const std::string& path) {
    dbf::ReadResult read = dbf::readFile(path);
    if (!read.table) {
        shell::errorBoxText(TXT("CPORNEMOZEOTVORIRADNIK"));
        return std::nullopt;
    }
    WorkerTable w;
    w.table = std::move(*read.table);
    const std::pair<const char*, std::size_t*> fields[] = {
        {"MAT_RAB", &w.MAT_RAB}, {"IME_RAB", &w.IME_RAB},  {"PRZ_RAB", &w.PRZ_RAB},
        {"ADR_RAB", &w.ADR_RAB}, {"OPS_RAB", &w.OPS_RAB},  {"KART_RAB", &w.KART_RAB},
        {"POC_RAB", &w.POC_RAB}, {"KRAJ_RAB", &w.KRAJ_RAB}};
    for (auto [name, position] : fields) {
        const auto at = w.table.fieldIndex(name);
        if (!at) {
            shell::errorBoxText(TXT("CPORNEMAPOLERADNIK") + name);
            return std::nullopt;
        }
        *position = *at;
    }
    w.order = indexOrder(w.table, w.MAT_RAB);
    return w;
}

bool importWorkers(const ImportRequest& rq) {
    // Everything that can be wrong with the table is found before anything is deleted; the
    // table file itself is closed once read, so the payroll program is not locked out.
    const std::optional<WorkerTable> table = readWorkerTable(rq.tablePath);
    if (!table) return false;
    const WorkerTable& w = *table;
    if (!writeMatrab(rq.indexPath, w.table, w.MAT_RAB, w.order)) {
        shell::errorBoxText(TXT("CPORNEMOZEZAPISEINDEKS"));
        return false;
    }
    if (const std::size_t bad = firstBadDate(w)) {
        shell::errorBoxText(TXT("CPORNEISPRAVENDATUMRADNIK") + std::to_string(bad));
        return false;
    }
    const int year = common::currentYear();
    std::vector<Worker> workers;
    for (WorkerCursor c{w}; !c.atEnd();) {
        const std::size_t first = c.record();
        const int days = PRESMETAJDENOVI(c, w.table.value(first, w.MAT_RAB), year);
        if (days > kMinimumDays && !showable(valuesOf(w, first))) {
            shell::errorBoxText(TXT("CPORNEISPRAVNIZNACIRADNIK") + std::to_string(first + 1));
            return false;
        }
        workers.push_back({first, days});
    }
    // The accounts are unique in the database: a clash would fail only after the deletes.
    if (const auto shared = firstSharedAccount(w, workers)) {
        shell::errorBoxText(TXT(shared->blank ? "CPORBEZSMETKARADNICI" : "CPORISTASMETKARADNICI") +
                            std::to_string(shared->first + 1) + " и " +
                            std::to_string(shared->second + 1));
        return false;
    }

    data::Transaction tx(data::DB);
    if (!tx.begun()) {
        ui::MSGBOX("Бришењето неуспешно!");
        return false;
    }
    for (const char* name : kEmptied) {
        if (!data::MISCSQL1(data::DB, std::string("delete from ") + name)) {
            ui::MSGBOX(std::string("Проблеми при бришење од табелата") + name + "!");
            tx.rollback();
            return false;
        }
    }
    for (const Worker& worker : workers) {
        const WorkerValues v = valuesOf(w, worker.record);
        // A failed look-up is a failure like a failed statement: an empty municipality is
        // stored only when no municipality has the code.
        const auto municipality = NAJDICID("Opstini", "Sifra", v.municipality);
        if (!municipality) return false;  // rolled back by tx
        if (worker.days <= kMinimumDays) continue;
        if (!storeWorker(v, *municipality, rq)) return false;  // rolled back by tx
    }
    if (!tx.commit("COMMIT;")) return false;  // rolled back by tx
    ui::MSGBOX("Префрлањето успешно!");
    return true;
}

}  // namespace payroll
