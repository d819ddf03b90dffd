// The DBF reader on tables written by shapelib's DBF writer, and on damaged copies of them:
// every cut of a file and every broken part of its header is refused, never read past.
#include "importfixture.h"

#include "import/dbf.h"
#include "import/matrab.h"

#include <gtest/gtest.h>

namespace {

using importtest::Worker;
using payroll::dbf::Error;

// Each test gets its own temporary folder holding a three-record worker table written by shapelib,
// and bytes_ keeps that file's raw bytes so that damaged copies can be made from it.
class DbfReader : public ::testing::Test {
protected:
    void SetUp() override {
        // The first and third records share worker number "2", the middle one is marked deleted
        // and has blanks before its address, and only the third has an end date; the other fields
        // are left empty.
        importtest::writeWorkerTable(path(), {{.matrab = "2", .ime = "Ana", .poc = "20240301"},
                                              {.matrab = "1", .adr = "  ул. 1", .deleted = true},
                                              {.matrab = "2", .kraj = "20250115"}});
        bytes_ = importtest::fileBytes(path());
        // A fatal assertion in SetUp skips the test body, so no test runs on an unreadable table.
        ASSERT_FALSE(bytes_.empty());
    }
    std::string path() const { return dir_.file("Radnik.dbf"); }
    testsupport::TempDir dir_;
    std::string bytes_;
};

// Each field is checked as "name type length decimals", in the order shapelib wrote them.
TEST_F(DbfReader, ReadsEveryFieldOfEveryRecordAsStored) {
    auto r = payroll::dbf::readFile(path());
    ASSERT_TRUE(r.table) << r.detail;
    const auto& t = *r.table;
    ASSERT_EQ(t.recordCount(), 3u);
    std::vector<std::string> fields;
    for (const auto& f : t.fields())
        fields.push_back(f.name + " " + f.type + " " + std::to_string(f.length) + " " +
                         std::to_string(f.decimals));
    EXPECT_EQ(fields,
              (std::vector<std::string>{"MAT_RAB C 13 0", "IME_RAB C 20 0", "PRZ_RAB C 25 0",
                                        "ADR_RAB C 30 0", "OPS_RAB C 2 0", "KART_RAB C 15 0",
                                        "POC_RAB D 8 0", "KRAJ_RAB D 8 0", "PLATA N 10 2"}));
    // The lookup ignores case, since "mat_rab" finds MAT_RAB; a name that is not there gives an
    // empty optional.
    const std::size_t mat = *t.fieldIndex("mat_rab"), adr = *t.fieldIndex("ADR_RAB"),
                      poc = *t.fieldIndex("POC_RAB"), kraj = *t.fieldIndex("KRAJ_RAB"),
                      plata = *t.fieldIndex("PLATA");
    EXPECT_FALSE(t.fieldIndex("NEMA"));
    // Character fields padded to their width, blanks inside and before kept.
    EXPECT_EQ(t.value(0, mat), "2            ");
    // Width counts bytes, not letters: "  ул. 1" is 9 bytes (two blanks, two 2-byte Cyrillic
    // letters, then ". 1"), so 30 - 9 = 21 blanks follow.
    EXPECT_EQ(t.value(1, adr), "  ул. 1" + std::string(30 - 9, ' '));
    EXPECT_EQ(t.value(0, poc), "20240301");
    // An empty date is stored as eight blanks, not as an empty value.
    EXPECT_EQ(t.value(0, kraj), "        ");
    EXPECT_EQ(t.value(2, kraj), "20250115");
    // The writer stores 12345.5 with 2 decimals right-aligned in a width of 10, giving "
    // 12345.50".
    EXPECT_EQ(t.value(0, plata), "  12345.50");
    // The deleted record is read like any other.
    EXPECT_EQ((std::vector<bool>{t.deleted(0), t.deleted(1), t.deleted(2)}),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ(t.value(1, mat), "1            ");
}

TEST_F(DbfReader, AnEmptyTableHasNoRecords) {
    importtest::writeWorkerTable(path(), {});
    auto r = payroll::dbf::readFile(path());
    ASSERT_TRUE(r.table) << r.detail;
    EXPECT_EQ(r.table->recordCount(), 0u);
    EXPECT_EQ(r.table->fields().size(), 9u);
}

TEST_F(DbfReader, EveryCutOfTheFileIsRefused) {
    // Header length and record length are 16-bit little-endian values at bytes 8-9 and 10-11 of
    // the header.
    const std::size_t headerLength =
        static_cast<unsigned char>(bytes_[8]) | static_cast<unsigned char>(bytes_[9]) << 8;
    const std::size_t recordLength =
        static_cast<unsigned char>(bytes_[10]) | static_cast<unsigned char>(bytes_[11]) << 8;
    // The header plus three whole records; the written file may be longer by the end-of-file mark.
    const std::size_t complete = headerLength + 3 * recordLength;
    ASSERT_LE(complete, bytes_.size());
    // Every proper prefix of the file is tried: those shorter than complete must fail with an
    // error, and those at least that long must read without one.
    for (std::size_t n = 0; n < bytes_.size(); ++n) {
        auto r = payroll::dbf::read(std::string_view(bytes_).substr(0, n));
        // Only the end-of-file mark after the last record may go.
        EXPECT_EQ(r.table.has_value(), n >= complete) << n;
        EXPECT_EQ(r.error == Error::None, n >= complete) << n;
    }
}

// A damaged copy: the change made to the written bytes, and the refusal it gives.
struct Damage {
    const char* name;
    void (*change)(std::string& bytes);
    Error error;
};

// set16 and get16 write and read a 16-bit little-endian value at a byte offset, as the DBF header
// stores its lengths.
void set16(std::string& b, std::size_t at, unsigned v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}
unsigned get16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
// Field n's descriptor (0-based).
std::size_t descriptor(int n) { return 32 + 32 * static_cast<std::size_t>(n); }

// A descriptor's byte 16 is its length and byte 17 its decimals. A header length of 64 leaves room
// for one descriptor but not its end mark. 32 + 32 + 16 ends inside the first descriptor. 0x0D at
// byte 32 puts the end mark where the first field should be. Byte 4 is the low byte of the record
// count, so 4 asks for one more record than the three written. Fields 6, 1 and 8 are POC_RAB,
// IME_RAB and PLATA. The last case overwrites the first byte of the second record.
const Damage kDamages[] = {
    {"fewer bytes than the header", [](std::string& b) { b.resize(31); }, Error::ShortHeader},
    {"header length below one field", [](std::string& b) { set16(b, 8, 64); }, Error::ShortHeader},
    {"header length past the end", [](std::string& b) { set16(b, 8, b.size() + 1); },
     Error::HeaderPastEnd},
    {"field table without its end mark", [](std::string& b) { b[get16(b, 8) - 1] = 'X'; },
     Error::FieldTablePastEnd},
    {"header length inside a descriptor", [](std::string& b) { set16(b, 8, 32 + 32 + 16); },
     Error::FieldTablePastEnd},
    {"no field", [](std::string& b) { b[32] = 0x0D; }, Error::NoFields},
    {"record length one too long", [](std::string& b) { set16(b, 10, get16(b, 10) + 1); },
     Error::RecordLengthMismatch},
    {"record length one too short", [](std::string& b) { set16(b, 10, get16(b, 10) - 1); },
     Error::RecordLengthMismatch},
    {"one record more than the file holds", [](std::string& b) { b[4] = 4; },
     Error::TruncatedRecords},
    {"the largest record count",
     [](std::string& b) { b[4] = b[5] = b[6] = b[7] = static_cast<char>(0xFF); },
     Error::TruncatedRecords},
    {"last record cut", [](std::string& b) { b.resize(b.size() - 3); }, Error::TruncatedRecords},
    {"date field of 6 bytes", [](std::string& b) { b[descriptor(6) + 16] = 6; }, Error::BadField},
    {"character field of 0 bytes", [](std::string& b) { b[descriptor(1) + 16] = 0; },
     Error::BadField},
    {"numeric field with more decimals than digits",
     [](std::string& b) { b[descriptor(8) + 17] = 10; }, Error::BadField},
    {"a field without a name", [](std::string& b) { b[descriptor(2)] = 0; }, Error::BadField},
    {"a name given twice",
     [](std::string& b) { std::copy_n(b.begin() + 32, 11, b.begin() + descriptor(1)); },
     Error::BadField},
    {"a record without its deletion mark",
     [](std::string& b) { b[get16(b, 8) + get16(b, 10)] = 'X'; }, Error::BadDeletionMark},
};

// Each damage is applied to a fresh copy of the good bytes. It must give no table, the listed
// error and a non-empty detail.
TEST_F(DbfReader, DamagedFilesAreRefusedWithTheirReason) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        std::string b = bytes_;
        d.change(b);
        auto r = payroll::dbf::read(b);
        EXPECT_FALSE(r.table);
        EXPECT_EQ(r.error, d.error) << r.detail;
        EXPECT_FALSE(r.detail.empty());
    }
    // A file that does not exist is reported as CannotRead rather than as a format error.
    auto missing = payroll::dbf::readFile(dir_.file("nema.dbf"));
    EXPECT_EQ(missing.error, Error::CannotRead);
}

// The deleted record is still ordered and indexed like the others.
TEST_F(DbfReader, TheIndexOrdersByWorkerNumberStablyAndIsWrittenWhole) {
    importtest::writeWorkerTable(path(), {{.matrab = "3", .ime = "a"},
                                          {.matrab = "1", .ime = "b"},
                                          {.matrab = "3", .ime = "c", .deleted = true},
                                          {.matrab = "10", .ime = "d"},
                                          {.matrab = "1", .ime = "e"}});
    auto r = payroll::dbf::readFile(path());
    ASSERT_TRUE(r.table);
    const std::size_t mat = *r.table->fieldIndex("MAT_RAB");
    // indexOrder returns 0-based record positions.
    const auto order = payroll::indexOrder(*r.table, mat);
    // "10" sorts before "3" as the texts they are; equal numbers keep the file's order.
    EXPECT_EQ(order, (std::vector<std::size_t>{1, 4, 3, 0, 2}));

    const std::string index = dir_.file("Matrab");
    // An index file that already exists must be replaced whole by the new one.
    importtest::writeBytes(index, "an earlier index");
    ASSERT_TRUE(payroll::writeMatrab(index, *r.table, mat, order));
    auto back = importtest::readMatrab(index);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->keyField, "MAT_RAB");
    // The index stores 1-based record numbers: the order {1, 4, 3, 0, 2} becomes {2, 5, 4, 1, 3}.
    EXPECT_EQ(back->records, (std::vector<std::uint32_t>{2, 5, 4, 1, 3}));
    // Entry 2 is record 3, whose "10" is padded with blanks to the 13-byte field width.
    EXPECT_EQ(back->keys.at(2), "10           ");
    // Nothing but the index is left in the folder: no temporary file.
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
        EXPECT_FALSE(e.path().filename().string().starts_with(".Matrab")) << e.path();
    // A folder that does not exist takes no index, and nothing is made.
    EXPECT_FALSE(payroll::writeMatrab(dir_.file("nema/Matrab"), *r.table, mat, order));
    // A failed write must not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("nema")));
}

}  // namespace
