// The DBF reader: header, field descriptors and records, each checked against the others and
// against the size of the file before anything behind it is read.
#include "import/dbf.h"

#include <cstdio>
#include <memory>

namespace payroll::dbf {

namespace {

// Descriptors start right after the 32-byte header and each takes 32 bytes, so descriptor k
// (0-based) starts at byte 32 + 32k.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr unsigned char kFieldTableEnd = 0x0D;

// Little-endian: bytes 0x10 0x02 give 0x0210 = 528. The caller must make sure both bytes exist;
// read calls it only inside the first 32 bytes, after checking the size.
unsigned u16(std::string_view b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) |
           static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8;
}

// Builds the value from the highest byte down, so the little-endian bytes 01 00 00 00 give 1.
std::uint32_t u32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Only ASCII letters are folded; bytes above 127 must match exactly.
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

ReadResult refuse(Error error, std::string detail) {
    ReadResult r;
    r.error = error;
    r.detail = std::move(detail);
    return r;
}

// Why a field cannot hold what its descriptor claims, or "" when it can. Types the payroll
// table does not use are taken as they are, with any length but 0.
std::string fieldFault(const Field& f) {
    // Checks run in this order: the name, then the length, then the type-specific rules, and the
    // first fault found is reported.
    if (f.name.empty()) return "a field without a name";
    if (f.length == 0) return "field " + f.name + " of length 0";
    switch (f.type) {
        case 'C': return f.length > 254 ? "character field " + f.name + " longer than 254" : "";
        case 'D': return f.length != 8 ? "date field " + f.name + " not 8 bytes long" : "";
        case 'N':
        case 'F':
            // Decimals equal to the length are also refused: length 5 with 5 decimals fails, while
            // 0 decimals always passes.
            return f.decimals > 0 && static_cast<std::size_t>(f.decimals) >= f.length
                       ? "numeric field " + f.name + " with more decimals than digits"
                       : "";
        case 'L': return f.length != 1 ? "logical field " + f.name + " not 1 byte long" : "";
        default: return "";
    }
}

}  // namespace

std::optional<std::size_t> Table::fieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (sameName(fields_[i].name, name)) return i;
    return std::nullopt;
}

std::string_view Table::value(std::size_t record, std::size_t field) const {
    // at() throws for a field index out of range before the record is checked; a record past the
    // end gives an empty view.
    const Field& f = fields_.at(field);
    if (record >= count_) return {};
    // The +1 skips the deletion mark. For record 2, record length 11 and field offset 3, the bytes
    // start at 2*11+1+3 = 26.
    return std::string_view(records_).substr(record * recordLength_ + 1 + f.offset, f.length);
}

bool Table::deleted(std::size_t record) const {
    // A record out of range counts as not deleted.
    return record < count_ && records_[record * recordLength_] == '*';
}

struct Reader {
    static ReadResult read(std::string_view b) {
        if (b.size() < kHeaderSize) return refuse(Error::ShortHeader, "fewer than 32 bytes");
        const std::uint64_t count = u32(b, 4);
        const std::size_t headerLength = u16(b, 8);
        const std::size_t recordLength = u16(b, 10);
        // The smallest header: 32 bytes, one descriptor and the end mark.
        if (headerLength < kHeaderSize + kDescriptorSize + 1)
            return refuse(Error::ShortHeader, "header length " + std::to_string(headerLength));
        if (headerLength > b.size())
            return refuse(Error::HeaderPastEnd, "header length past the end of the file");

        Table t;
        std::size_t at = kHeaderSize;
        std::size_t offset = 0;
        for (;;) {
            // This bound is checked before b[at] is read. It keeps the read inside the file,
            // because headerLength is at most b.size().
            if (at >= headerLength)
                return refuse(Error::FieldTablePastEnd, "field table without its end mark");
            // The end mark is tested before the room for a whole descriptor, so the mark may be
            // the header's last byte.
            if (static_cast<unsigned char>(b[at]) == kFieldTableEnd) break;
            if (at + kDescriptorSize > headerLength)
                return refuse(Error::FieldTablePastEnd, "field descriptor past the header");
            const std::string_view d = b.substr(at, kDescriptorSize);
            Field f;
            const std::string_view name = d.substr(0, 11);
            // The name is cut at its first NUL. A name with no NUL takes all 11 bytes, and an
            // empty result is refused by fieldFault.
            f.name = std::string(name.substr(0, name.find('\0')));
            f.type = d[11];
            // Length and decimals are single bytes, so a length is at most 255.
            f.length = static_cast<unsigned char>(d[16]);
            f.decimals = static_cast<unsigned char>(d[17]);
            f.offset = offset;
            if (std::string fault = fieldFault(f); !fault.empty())
                return refuse(Error::BadField, fault);
            // Duplicates use the same case-insensitive match as fieldIndex, so "Name" and "NAME"
            // clash.
            if (t.fieldIndex(f.name))
                return refuse(Error::BadField, "field " + f.name + " given twice");
            // Each field's offset is the sum of the lengths before it.
            offset += f.length;
            t.fields_.push_back(std::move(f));
            at += kDescriptorSize;
        }
        if (t.fields_.empty()) return refuse(Error::NoFields, "no field");
        // Fields of lengths 10 and 8 need a record length of 19: 18 bytes plus the deletion mark.
        if (recordLength != offset + 1)
            return refuse(Error::RecordLengthMismatch,
                          "record length " + std::to_string(recordLength) + ", fields " +
                              std::to_string(offset + 1));
        // 64-bit: a count near 2^32 times a record length near 2^16 cannot overflow.
        const std::uint64_t needed =
            static_cast<std::uint64_t>(headerLength) + count * recordLength;
        // This reports the first record that does not fit. With a file of 1000 bytes, a header of
        // 97 and records of 19, 903/19 = 47 whole records fit, so record 48 is named. The record
        // length is at least 2 here, so the division is safe.
        if (needed > b.size())
            return refuse(Error::TruncatedRecords,
                          "the file ends before record " +
                              std::to_string((b.size() - headerLength) / recordLength + 1));
        t.recordLength_ = recordLength;
        t.count_ = static_cast<std::size_t>(count);
        // Bytes after the counted records are not kept.
        t.records_ =
            std::string(b.substr(headerLength, static_cast<std::size_t>(count) * recordLength));
        for (std::size_t r = 0; r < t.count_; ++r) {
            const char mark = t.records_[r * recordLength];
            if (mark != ' ' && mark != '*')
                return refuse(Error::BadDeletionMark,
                              "record " + std::to_string(r + 1) + " without a deletion mark");
        }
        ReadResult ok;
        ok.table = std::move(t);
        return ok;
    }
};

ReadResult read(std::string_view bytes) { return Reader::read(bytes); }

ReadResult readFile(const std::string& path) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) return refuse(Error::CannotRead, "cannot open " + path);
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        // A short read ends the loop at end of file or on an error; ferror then tells the two
        // apart.
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) return refuse(Error::CannotRead, "cannot read " + path);
    file.reset();  // closed before the table is even parsed
    return read(bytes);
}

}  // namespace payroll::dbf
