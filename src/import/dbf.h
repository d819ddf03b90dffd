// A reader of dBASE tables (the published DBF format): the 32-byte header, the field
// descriptors up to their end mark, and the fixed-length records behind them, deleted ones
// included. It gives every field of every record as the bytes stored, so that the caller decides
// what a character, numeric or date field means to it.
//
// A file is taken only when its parts agree with each other and with its size: a damaged file
// is refused with the reason, and nothing is ever read past its end. The reader has no window
// and no database, and needs nothing but the standard library (a fuzz target builds it alone).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace payroll::dbf {

struct Field {
    std::string name;        // as in the file, without its NUL padding
    char type = 'C';         // 'C' character, 'N' numeric, 'D' date, 'L' logical, ...
    std::size_t length = 0;  // bytes in every record
    int decimals = 0;
    std::size_t offset = 0;  // of its bytes within a record, after the deletion mark
};

class Table {
public:
    const std::vector<Field>& fields() const { return fields_; }
    std::size_t recordCount() const { return count_; }
    // The position of the field of that name, compared without regard to ASCII case as dBASE
    // does; nothing when the table has none.
    std::optional<std::size_t> fieldIndex(std::string_view name) const;
    // The bytes of a field of a record (0-based), exactly as stored: padded to the field's
    // length, nothing trimmed or converted.
    std::string_view value(std::size_t record, std::size_t field) const;
    // True when the record carries the deletion mark "*".
    bool deleted(std::size_t record) const;

private:
    friend struct Reader;
    std::vector<Field> fields_;
    std::string records_;  // every record, one after the other, each with its deletion mark
    std::size_t recordLength_ = 0;
    std::size_t count_ = 0;
};

// Why a file was refused.
enum class Error {
    None,
    ShortHeader,           // fewer bytes than the header, or a header length too small
    HeaderPastEnd,         // the header length runs past the end of the file
    FieldTablePastEnd,     // a descriptor runs past the header or the file, or has no end mark
    NoFields,              // no field at all
    BadField,              // a field that cannot hold what it claims, or a name given twice
    RecordLengthMismatch,  // the record length is not the fields' lengths plus the mark
    TruncatedRecords,      // fewer bytes than the records the header counts
    BadDeletionMark,       // a record that starts with neither " " nor "*"
    CannotRead,            // the file cannot be opened or read
};

struct ReadResult {
    std::optional<Table> table;  // set exactly when error is None
    Error error = Error::None;
    std::string detail;  // what was wrong, for logs and tests (English, never shown in a box)
};

// Reads a table from its bytes.
ReadResult read(std::string_view bytes);
// Reads the table file whole, then closes it: the file is not held open afterwards.
ReadResult readFile(const std::string& path);

}  // namespace payroll::dbf
