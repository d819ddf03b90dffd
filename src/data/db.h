// The database connection and the two operations through which the program talks to SQLite:
// SQL for queries and MISCSQL1 for every other statement.
//
// Both report a database error themselves, in a stop box with SQLite's message, " Query is : "
// and the statement text as passed (placeholders, never the bound values), so callers show
// nothing more for it.
#pragma once

#include "common/texttable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace data {

// One row of a query: one text per column of the SELECT, NULL as "".
using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// Result of SQL: the rows (possibly none), or std::nullopt when the query failed and the stop
// box has been shown. A failure is never an empty result: test the optional before the rows.
using QueryResult = std::optional<Rows>;

// Values bound in order to the statement's "?" placeholders, each as text.
using Binds = std::vector<std::string>;

// The one SQLite connection of the process. An empty connection is what a failed open leaves.
class Connection {
public:
    Connection() = default;
    explicit Connection(sqlite3* handle);
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&&) noexcept = default;

    sqlite3* handle() const { return handle_.get(); }
    bool empty() const { return handle_ == nullptr; }
    void close() { handle_.reset(); }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> handle_;
};

// The program's connection, opened at start-up and kept until the process ends.
extern Connection DB;
// Full path of the database file: the database folder with its separator, then "Vimarel.db".
extern std::string BAZA;

// Opens an existing database file for reading and writing, with the collation "MK" (Macedonian
// alphabetical order, common/collation.h) registered on it. Never creates a file: a missing
// file, one SQLite cannot open, or an open whose collation SQLite does not take gives an empty
// connection, with nothing left open. The connection takes no lock of its own: it is used from
// one thread at a time.
Connection OpenDatabase(const std::string& path);

// Runs one SELECT with its bound values and fetches the whole result as texts.
// Every call carries exactly one statement; see kMoreThanOneStatement.
QueryResult SQL(const Connection& db, std::string_view statement, const Binds& binds = {});

// Result of SQLTABLE: the rows in one block of texts (possibly none), or std::nullopt when the
// query failed and the stop box has been shown.
using TableResult = std::optional<common::TextTable>;

// Turns each row, as it is read, into the form the caller keeps (a list's display form), in
// place: the texts of one row, one per column of the SELECT.
using RowShape = std::function<void(std::vector<std::string>& row)>;

// SQL for the large lists: the same query, failure and stop box, with the whole result kept in
// one block of texts instead of one string per cell, each row given its display form by shape
// (when given) as it is read, so that the rows are held once, in the form they are shown.
TableResult SQLTABLE(const Connection& db, std::string_view statement, const Binds& binds = {},
                     const RowShape& shape = {});

// Runs one statement that returns no rows. True when it ran; false after the stop box.
bool MISCSQL1(const Connection& db, std::string_view statement, const Binds& binds = {});

// Result of MISCSQL1COUNT: the number of rows the statement itself inserted, updated or
// deleted, or std::nullopt when it failed and the stop box has been shown. Rows changed by
// triggers do not count, and a statement that is no INSERT, UPDATE or DELETE changed none.
using ChangeCount = std::optional<long long>;

// MISCSQL1 that also says how many rows the statement changed, so that an update or delete of
// a row another window deleted or changed meanwhile (0 rows, no error) can be told from one
// that worked. The count belongs to this call alone: it is never left over from an earlier
// statement.
ChangeCount MISCSQL1COUNT(const Connection& db, std::string_view statement,
                          const Binds& binds = {});

// The text shown when the connection is empty.
inline constexpr std::string_view kConnectionError = "Database Connection Error!";

// The message shown (before " Query is : " and the text) when a text passed to SQL or MISCSQL1
// holds more than its first statement: anything after it other than blanks and comments. Such
// a text runs nothing and the call fails, so that nothing after the first statement is dropped
// unseen while the call reports success.
inline constexpr std::string_view kMoreThanOneStatement = "more than one statement";

// Runs "BEGIN TRANSACTION" (or the given begin statement, such as "BEGIN IMMEDIATE
// TRANSACTION" to take the write lock at once) and, unless commit() succeeded, "ROLLBACK;"
// when it goes out of scope, so that a failed step can never leave a transaction open by
// accident.
class Transaction {
public:
    explicit Transaction(const Connection& db, std::string_view begin = "BEGIN TRANSACTION");
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // True when the begin statement ran.
    bool begun() const { return begun_; }
    // Runs the given commit statement ("END TRANSACTION" or "COMMIT;"); true when it ran.
    bool commit(std::string_view statement = "END TRANSACTION");
    // Runs "ROLLBACK;" now, unless the database has ended the transaction already.
    void rollback();

private:
    const Connection& db_;
    bool begun_ = false;
    bool open_ = false;
};

}  // namespace data
