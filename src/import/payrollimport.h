// The payroll import's operation: the worker table read and checked, its index written, and all
// recipients, their accounts and all payment items replaced, in one transaction, by the workers
// who worked more than 182 days of the current year.
#pragma once

#include "import/dbf.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace payroll {

// The days a record of a worker adds to the current year (year): its start and end dates as
// the table holds them (YYYYMMDD, or empty: blanks). Neither is checked here: the import
// refuses a table with anything else in a date field before it counts.
int recordDays(std::string_view start, std::string_view end, int year);

// True for a date field that holds no date: blanks, NULs, or the eight zeros some writers put
// for "no date".
bool isEmptyDate(std::string_view field);

// The worker table in index order, with the positions of the fields the import uses.
struct WorkerTable {
    dbf::Table table;
    std::vector<std::size_t> order;  // records in index order
    std::size_t MAT_RAB = 0, IME_RAB = 0, PRZ_RAB = 0, ADR_RAB = 0, OPS_RAB = 0, KART_RAB = 0,
                POC_RAB = 0, KRAJ_RAB = 0;
};

// A position in the worker table's index order, as the import walks it.
struct WorkerCursor {
    const WorkerTable& workers;
    std::size_t position = 0;  // in workers.order
    bool atEnd() const { return position >= workers.order.size(); }
    std::size_t record() const { return workers.order[position]; }
};

// The days worked in the current year by the worker whose personal number (MAT_RAB as stored)
// is matrab: the sum over the records from the cursor on while their MAT_RAB equals it exactly.
// Leaves the cursor at the next worker's first record or at the end.
int PRESMETAJDENOVI(WorkerCursor& cursor, std::string_view matrab, int year);

// The ID of the first row of the table whose column equals value (bound), as the database
// returns it; "" when no row matches; nothing when the query failed (its error has been shown).
// Table and column are the caller's fixed names, never input.
std::optional<std::string> NAJDICID(std::string_view table, std::string_view column,
                                    const std::string& value);

// What the window hands to the import.
struct ImportRequest {
    std::string tablePath;       // the worker table's file (".dbf")
    std::string indexPath;       // the index file "Matrab" in the working folder
    std::string payerAccountID;  // IsplakjaciZiroSmetki ID shown in the account combo
    long long gross = 0, tax = 0, net = 0;
};

// Runs the import after the user has confirmed it, showing every outcome itself:
// - the table cannot be read or is damaged: CPORNEMOZEOTVORIRADNIK; it lacks one of the
//   fields the import reads (MAT_RAB, IME_RAB, PRZ_RAB, ADR_RAB, OPS_RAB, KART_RAB, POC_RAB,
//   KRAJ_RAB): CPORNEMAPOLERADNIK with the first missing field's name; the index file cannot
//   be written: CPORNEMOZEZAPISEINDEKS; a date field that holds no date, or a text of an
//   imported worker that is not valid UTF-8 after the letter code: CPORNEISPRAVENDATUMRADNIK /
//   CPORNEISPRAVNIZNACIRADNIK with the record number; two imported workers with one account
//   number, or both without one, which the database would refuse: CPORISTASMETKARADNICI /
//   CPORBEZSMETKARADNICI with both record numbers (all information boxes titled CPORGRESKA,
//   before the database is touched);
// - "BEGIN TRANSACTION" failed: "Бришењето неуспешно!"; a delete failed: "Проблеми при
//   бришење од табелата" + table + "!", rolled back; an insert, a look-up or "COMMIT;" failed:
//   the database's error only, rolled back;
// - success: "Префрлањето успешно!".
// True when the import was committed. On every other path the database is as it was.
bool importWorkers(const ImportRequest& request);

// The worker table read and checked as importWorkers reads it, or nothing after its message.
std::optional<WorkerTable> readWorkerTable(const std::string& path);

}  // namespace payroll
