#include "data/db.h"

#include "common/collation.h"
#include "ui/boxes.h"

#include <sqlite3.h>

namespace data {

Connection DB;
std::string BAZA;

Connection::Connection(sqlite3* handle) : handle_(handle) {}

void Connection::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

namespace {
// The collation "MK" of the connection: Macedonian alphabetical order, for the ORDER BY of
// lists the user reads ("order by Opis collate MK").
int collateMk(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return common::collate(std::string_view(static_cast<const char*>(a), lengthA),
                           std::string_view(static_cast<const char*>(b), lengthB));
}
}  // namespace

Connection OpenDatabase(const std::string& path) {
    sqlite3* handle = nullptr;
    // No SQLITE_OPEN_CREATE: a missing file must never be created as an empty database.
    // SQLITE_OPEN_NOMUTEX: the program reads and writes its connection from its one thread only,
    // so the connection needs no lock of its own, which would be taken for every cell read.
    int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // A connection without its collation would fail every list sorted in Macedonian order
    // ("no such collation sequence"): a registration that SQLite refuses (memory ran out)
    // fails the open as a refused open does.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation_v2(handle, "MK", SQLITE_UTF8, nullptr, collateMk, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(handle);
        return Connection();
    }
    return Connection(handle);
}

namespace {

void showMessage(std::string_view message, std::string_view statement) {
    std::string text(message);
    text += " Query is : ";
    text += statement;
    ui::MSGSTOP(text);
}

void showError(sqlite3* db, std::string_view statement) {
    showMessage(sqlite3_errmsg(db), statement);
}

// True when rest holds nothing but blanks and comments, as SQLite reads them: "--" to the end
// of the line, "/*" to "*/" or to the end of the text. A NUL, where SQLite stops reading,
// is something else, so text hidden behind one is refused too.
bool onlyBlanksAndComments(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size()) {
        const char c = rest[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') {
            ++i;
        } else if (rest.substr(i, 2) == "--") {
            std::size_t end = rest.find('\n', i);
            i = end == std::string_view::npos ? rest.size() : end + 1;
        } else if (rest.substr(i, 2) == "/*") {
            std::size_t end = rest.find("*/", i + 2);
            i = end == std::string_view::npos ? rest.size() : end + 2;
        } else {
            return false;
        }
    }
    return true;
}

struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Prepares the statement and binds its values. False after the error box was shown, also for
// a text with more than one statement; true with a null statement when the text holds nothing
// to run (only blanks or a comment).
bool prepare(sqlite3* db, std::string_view statement, const Binds& binds, Statement& stmt) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc =
        sqlite3_prepare_v2(db, statement.data(), static_cast<int>(statement.size()), &raw, &tail);
    stmt.reset(raw);
    if (rc != SQLITE_OK) {
        showError(db, statement);
        return false;
    }
    const std::size_t used = tail ? static_cast<std::size_t>(tail - statement.data()) : 0;
    if (tail && !onlyBlanksAndComments(statement.substr(used))) {
        stmt.reset();
        showMessage(kMoreThanOneStatement, statement);
        return false;
    }
    for (std::size_t i = 0; stmt && i < binds.size(); ++i) {
        rc = sqlite3_bind_text(stmt.get(), static_cast<int>(i + 1), binds[i].data(),
                               static_cast<int>(binds[i].size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK) {
            showError(db, statement);
            return false;
        }
    }
    return true;
}

// Checks the connection and prepares the statement; false when either failed (the box has
// been shown). A text without a statement leaves stmt empty.
bool begin(const Connection& db, std::string_view statement, const Binds& binds, Statement& stmt) {
    if (db.empty()) {
        ui::MSGSTOP(std::string(kConnectionError));
        return false;
    }
    return prepare(db.handle(), statement, binds, stmt);
}

// Steps the statement to its end, running onRow at each result row; false when a step failed
// (the box has been shown).
template <typename OnRow>
bool stepAll(const Connection& db, std::string_view statement, Statement& stmt, OnRow onRow) {
    for (;;) {
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE) return true;
        if (rc != SQLITE_ROW) {
            showError(db.handle(), statement);
            return false;
        }
        onRow();
    }
}

// The text of column c of the current row (empty for NULL).
std::string_view columnText(Statement& stmt, int c) {
    const unsigned char* t = sqlite3_column_text(stmt.get(), c);
    const int n = sqlite3_column_bytes(stmt.get(), c);
    return t ? std::string_view(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n))
             : std::string_view();
}

}  // namespace

QueryResult SQL(const Connection& db, std::string_view statement, const Binds& binds) {
    Statement stmt;
    if (!begin(db, statement, binds, stmt)) return std::nullopt;
    if (!stmt) return Rows{};
    Rows rows;
    const int columns = sqlite3_column_count(stmt.get());
    const bool done = stepAll(db, statement, stmt, [&] {
        Row row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) row.emplace_back(columnText(stmt, c));
        rows.push_back(std::move(row));
    });
    if (!done) return std::nullopt;
    return rows;
}

TableResult SQLTABLE(const Connection& db, std::string_view statement, const Binds& binds,
                     const RowShape& shape) {
    Statement stmt;
    if (!begin(db, statement, binds, stmt)) return std::nullopt;
    common::TextTable table;
    if (!stmt) return table;
    const int columns = sqlite3_column_count(stmt.get());
    // One row's texts, reused from row to row, when the rows are shaped before they are kept.
    std::vector<std::string> row(shape ? static_cast<std::size_t>(columns) : 0);
    const bool done = stepAll(db, statement, stmt, [&] {
        if (shape) {
            row.resize(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c)
                row[static_cast<std::size_t>(c)].assign(columnText(stmt, c));
            shape(row);
            table.addRow(row);
        } else {
            for (int c = 0; c < columns; ++c) table.addCell(columnText(stmt, c));
            table.endRow();
        }
    });
    if (!done) return std::nullopt;
    table.shrinkToFit();
    return table;
}

ChangeCount MISCSQL1COUNT(const Connection& db, std::string_view statement, const Binds& binds) {
    Statement stmt;
    if (!begin(db, statement, binds, stmt)) return std::nullopt;
    if (!stmt) return 0;
    // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE that completed, also
    // across other statements; the total moves only when a row changed. So the count is taken
    // only when the total moved during this statement, and is 0 otherwise.
    const sqlite3_int64 totalBefore = sqlite3_total_changes64(db.handle());
    if (!stepAll(db, statement, stmt, [] {})) return std::nullopt;
    if (sqlite3_total_changes64(db.handle()) == totalBefore) return 0;
    return static_cast<long long>(sqlite3_changes64(db.handle()));
}

bool MISCSQL1(const Connection& db, std::string_view statement, const Binds& binds) {
    return MISCSQL1COUNT(db, statement, binds).has_value();
}

Transaction::Transaction(const Connection& db, std::string_view begin) : db_(db) {
    begun_ = MISCSQL1(db_, begin);
    open_ = begun_;
}

Transaction::~Transaction() {
    if (open_) rollback();
}

bool Transaction::commit(std::string_view statement) {
    if (!open_) return false;
    if (!MISCSQL1(db_, statement)) return false;
    open_ = false;
    return true;
}

void Transaction::rollback() {
    if (!open_) return;
    // A statement's failure may have ended the transaction already (a trigger's
    // RAISE(ROLLBACK), a full disk): then there is nothing to roll back and no error to show.
    if (!sqlite3_get_autocommit(db_.handle())) MISCSQL1(db_, "ROLLBACK;");
    open_ = false;
}

}  // namespace data
