#include "data/db.h"

#include "ui/boxes.h"

#include <sqlite3.h>

namespace data {

Connection DB;
std::string BAZA;

Connection::Connection(sqlite3* handle) : handle_(handle) {}

void Connection::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Connection OpenDatabase(const std::string& path) {
    sqlite3* handle = nullptr;
    // No SQLITE_OPEN_CREATE: a missing file must never be created as an empty database.
    int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(handle);
        return Connection();
    }
    return Connection(handle);
}

namespace {

void showError(sqlite3* db, std::string_view statement) {
    std::string text = sqlite3_errmsg(db);
    text += " Query is : ";
    text += statement;
    ui::MSGSTOP(text);
}

struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Prepares the statement and binds its values. False after the error box was shown; true with
// a null statement when the text holds nothing to run (only blanks or a comment).
bool prepare(sqlite3* db, std::string_view statement, const Binds& binds, Statement& stmt) {
    sqlite3_stmt* raw = nullptr;
    int rc =
        sqlite3_prepare_v2(db, statement.data(), static_cast<int>(statement.size()), &raw, nullptr);
    stmt.reset(raw);
    if (rc != SQLITE_OK) {
        showError(db, statement);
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

}  // namespace

QueryResult SQL(const Connection& db, std::string_view statement, const Binds& binds) {
    if (db.empty()) {
        ui::MSGSTOP(std::string(kConnectionError));
        return std::nullopt;
    }
    Statement stmt;
    if (!prepare(db.handle(), statement, binds, stmt)) return std::nullopt;
    if (!stmt) return Rows{};
    Rows rows;
    const int columns = sqlite3_column_count(stmt.get());
    for (;;) {
        int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            showError(db.handle(), statement);
            return std::nullopt;
        }
        Row row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const unsigned char* text = sqlite3_column_text(stmt.get(), c);
            int len = sqlite3_column_bytes(stmt.get(), c);
            row.emplace_back(text ? std::string(reinterpret_cast<const char*>(text),
                                                static_cast<std::size_t>(len))
                                  : std::string());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

bool MISCSQL1(const Connection& db, std::string_view statement, const Binds& binds) {
    if (db.empty()) {
        ui::MSGSTOP(std::string(kConnectionError));
        return false;
    }
    Statement stmt;
    if (!prepare(db.handle(), statement, binds, stmt)) return false;
    if (!stmt) return true;
    for (;;) {
        int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE) return true;
        if (rc != SQLITE_ROW) {
            showError(db.handle(), statement);
            return false;
        }
    }
}

Transaction::Transaction(const Connection& db) : db_(db) {
    begun_ = MISCSQL1(db_, "BEGIN TRANSACTION");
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
    MISCSQL1(db_, "ROLLBACK;");
    open_ = false;
}

}  // namespace data
