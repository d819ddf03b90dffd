#include "gridtoolbar/csvexport.h"

#include "filelimit.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace gridtoolbar;
namespace fs = std::filesystem;
using testsupport::asUnprivilegedUser;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// The reading of a payers grid sorted by name: header row first, hidden ID column included.
const Rows kReading = {
    {"ID", "Назив ^", "Забелешка"},
    {"1", "Фирма \"Прима\" ДОО", "a,b"},
    {"12", "", "ред 1\rред 2"},
};
const std::string kBytes =
    "\"ID\",\"Назив ^\",\"Забелешка\"\r"
    "\"1\",\"Фирма \"\"Прима\"\" ДОО\",\"a,b\"\r"
    "\"12\",\"\",\"ред 1\rред 2\"\r";

int csvResult(const std::string& path, const Rows& rows) {
    return static_cast<int>(writeCsvFile(path, rows));
}

// A name of the given length in bytes, ending in ".csv".
std::string nameOfLength(std::size_t length) { return std::string(length - 4, 'a') + ".csv"; }

}  // namespace

TEST(Csv, ParseQuote) {
    EXPECT_EQ(_PARSEQUOTE("a \"b\" c"), "a \"\"b\"\" c");
    EXPECT_EQ(_PARSEQUOTE("\"\""), "\"\"\"\"");
    EXPECT_EQ(_PARSEQUOTE("Скопје, 1000"), "Скопје, 1000");
    EXPECT_EQ(_PARSEQUOTE(""), "");
}

TEST(Csv, FileNameRule) {
    struct Case {
        std::string chosen;
        std::optional<std::string> name;
    } cases[] = {
        {"report", "report.csv"},
        {"report.txt", "report.txt.csv"},
        {"report.csv", "report.csv"},
        {"REPORT.CSV", "REPORT.CSV"},
        {"извештај.Csv", "извештај.Csv"},
        {"/home/a/извештај", "/home/a/извештај.csv"},
        {"report.csvx", "report.csvx.csv"},
        {"csv", "csv.csv"},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(csvFileName(c.chosen), c.name) << c.chosen;
}

TEST(Csv, ExactBytes) {
    testsupport::TempDir dir;
    const std::string path = dir.file("плаќачи.csv");
    ASSERT_EQ(writeCsvFile(path, kReading), CsvResult::Written);
    const std::string bytes = readFile(path);
    EXPECT_EQ(bytes, kBytes);
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // Nothing else is left in the folder.
    EXPECT_EQ(testsupport::folderEntries(dir.path()), (std::vector<std::string>{"плаќачи.csv"}));

    // A grid of n rows: n + 1 carriage returns, the last at the very end.
    Rows reading = {{"ID", "Износ"}};
    for (int i = 0; i < 5000; ++i) reading.push_back({std::to_string(i), "     1234"});
    ASSERT_EQ(writeCsvFile(path, reading), CsvResult::Written);
    const std::string big = readFile(path);
    EXPECT_EQ(std::count(big.begin(), big.end(), '\r'), 5001);
    EXPECT_EQ(big.back(), '\r');
    EXPECT_TRUE(big.ends_with("\r\"4999\",\"     1234\"\r"));
}

TEST(Csv, ReplacesAnExistingFileKeepingItsPermissions) {
    testsupport::TempDir dir;
    const std::string path = dir.file("export.csv");
    writeFile(path, "old contents that are longer than the new ones ..............");
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(writeCsvFile(path, kReading), CsvResult::Written);
    EXPECT_EQ(readFile(path), kBytes);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(Csv, ThroughASymbolicLinkTheFileItNamesIsReplaced) {
    testsupport::TempDir dir;
    fs::create_directory(dir.path() / "real");
    const std::string real = (dir.path() / "real" / "export.csv").string();
    writeFile(real, "old");
    const std::string link = dir.file("link.csv");
    fs::create_symlink(real, link);
    ASSERT_EQ(writeCsvFile(link, kReading), CsvResult::Written);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(real), kBytes);
    EXPECT_EQ(testsupport::folderEntries(dir.path()),
              (std::vector<std::string>{"link.csv", "real"}));
    EXPECT_EQ(testsupport::folderEntries(dir.path() / "real"),
              (std::vector<std::string>{"export.csv"}));
}

TEST(Csv, ANameTooLongForItsTemporarySiblingIsWrittenInPlace) {
    testsupport::TempDir dir;
    const long nameMax = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 16);
    // The temporary sibling ".name.XXXXXX" is 8 bytes longer than the name: over the limit.
    const std::string name = nameOfLength(static_cast<std::size_t>(nameMax) - 3);
    const std::string path = dir.file(name);

    // A new file is created under its own name.
    ASSERT_EQ(writeCsvFile(path, kReading), CsvResult::Written);
    EXPECT_EQ(readFile(path), kBytes);
    EXPECT_EQ(testsupport::folderEntries(dir.path()), std::vector<std::string>{name});

    // An existing, longer file holds exactly the new lines and keeps its permissions.
    writeFile(path, std::string(1000, 'x'));
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(writeCsvFile(path, kReading), CsvResult::Written);
    EXPECT_EQ(readFile(path), kBytes);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // Through a symbolic link: the file it names is written and the link stays.
    const std::string link = dir.file("link.csv");
    fs::create_symlink(path, link);
    writeFile(path, "old");
    ASSERT_EQ(writeCsvFile(link, kReading), CsvResult::Written);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(path), kBytes);
    EXPECT_EQ(testsupport::folderEntries(dir.path()), (std::vector<std::string>{name, "link.csv"}));

    // A name over the limit itself cannot be created.
    EXPECT_EQ(writeCsvFile(dir.file(nameOfLength(static_cast<std::size_t>(nameMax) + 1)), kReading),
              CsvResult::CannotCreate);
}

TEST(Csv, UnderALongNameAFailedWriteRemovesANewFileAndKeepsAnOldOne) {
    testsupport::TempDir dir;
    const long nameMax = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    const std::string fresh = dir.file(nameOfLength(static_cast<std::size_t>(nameMax) - 3));
    const std::string existing = dir.file(nameOfLength(static_cast<std::size_t>(nameMax) - 4));
    writeFile(existing, "previous export");
    Rows reading = {{"ID", "Назив"}};
    for (int i = 0; i < 2000; ++i) reading.push_back({std::to_string(i), "Прима ДОО Скопје"});
    {
        FileSizeLimit limit(4096);
        EXPECT_EQ(writeCsvFile(fresh, reading), CsvResult::SaveError);
        EXPECT_EQ(writeCsvFile(existing, reading), CsvResult::SaveError);
    }
    EXPECT_FALSE(fs::exists(fresh));
    // The temporary name does not grow with the target's: the long name was written beside,
    // and the existing file is as it was.
    EXPECT_EQ(readFile(existing), "previous export");
    EXPECT_EQ(testsupport::folderEntries(dir.path()).size(), 1u);
}

TEST(Csv, AFolderThatTakesNoNewFileHasItsWritableFileWrittenInPlace) {
    testsupport::TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    const std::string writable = (locked / "izvoz.csv").string();
    const std::string readOnly = (locked / "zakluceno.csv").string();
    writeFile(writable, "old contents, longer than the new ones: ..........................");
    writeFile(readOnly, "kept");
    ::chmod(writable.c_str(), 0666);
    ::chmod(readOnly.c_str(), 0444);
    ::chmod(locked.c_str(), 0555);  // nobody but root may create a file in it

    EXPECT_EQ(asUnprivilegedUser([&] { return csvResult(writable, kReading); }),
              static_cast<int>(CsvResult::Written));
    EXPECT_EQ(readFile(writable), kBytes);
    EXPECT_EQ(asUnprivilegedUser([&] { return csvResult(readOnly, kReading); }),
              static_cast<int>(CsvResult::CannotCreate));
    EXPECT_EQ(readFile(readOnly), "kept");
    EXPECT_EQ(
        asUnprivilegedUser([&] { return csvResult((locked / "nova.csv").string(), kReading); }),
        static_cast<int>(CsvResult::CannotCreate));
    EXPECT_EQ(testsupport::folderEntries(locked),
              (std::vector<std::string>{"izvoz.csv", "zakluceno.csv"}));
    ::chmod(locked.c_str(), 0755);
}

// Written in place, an existing file is written over without being emptied: a write that
// fails (the disk full) leaves its old content, not the beginning of the new lines.
TEST(Csv, InAFolderThatTakesNoNewFileAFailedWriteKeepsTheOldContent) {
    testsupport::TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    const std::string writable = (locked / "izvoz.csv").string();
    const std::string old(3000, 'o');
    writeFile(writable, old);
    ::chmod(writable.c_str(), 0666);
    ::chmod(locked.c_str(), 0555);  // nobody but root may create a file in it
    Rows reading = {{"ID", "Назив"}};
    for (int i = 0; i < 2000; ++i) reading.push_back({std::to_string(i), "Прима ДОО Скопје"});

    EXPECT_EQ(asUnprivilegedUser([&] {
                  FileSizeLimit limit(8192);  // writes past 8 KiB fail as on a full disk
                  return csvResult(writable, reading);
              }),
              static_cast<int>(CsvResult::SaveError));
    EXPECT_EQ(readFile(writable), old);
    // Shorter lines written in full: the file holds them and nothing of the old content.
    EXPECT_EQ(asUnprivilegedUser([&] { return csvResult(writable, kReading); }),
              static_cast<int>(CsvResult::Written));
    EXPECT_EQ(readFile(writable), kBytes);
    EXPECT_EQ(testsupport::folderEntries(locked), std::vector<std::string>{"izvoz.csv"});
    ::chmod(locked.c_str(), 0755);
}

TEST(Csv, CannotBeCreated) {
    testsupport::TempDir dir;
    writeFile(dir.file("file.txt"), "x");
    fs::create_directory(dir.path() / "folder");
    const std::string cases[] = {
        dir.file("missing") + "/export.csv",   // the folder does not exist
        dir.file("file.txt") + "/export.csv",  // its parent is a regular file
        dir.file("folder"),                    // the name is a folder
        "/dev/full",                           // not a regular file
    };
    for (const std::string& path : cases) {
        EXPECT_EQ(writeCsvFile(path, kReading), CsvResult::CannotCreate) << path;
    }
    EXPECT_EQ(testsupport::folderEntries(dir.path()),
              (std::vector<std::string>{"file.txt", "folder"}));
    EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));
    EXPECT_EQ(readFile(dir.file("file.txt")), "x");
}

TEST(Csv, FailedWriteLeavesNothingHalfWritten) {
    testsupport::TempDir dir;
    const std::string fresh = dir.file("fresh.csv");
    const std::string existing = dir.file("existing.csv");
    writeFile(existing, "previous export");
    Rows reading = {{"ID", "Назив"}};
    for (int i = 0; i < 2000; ++i) reading.push_back({std::to_string(i), "Прима ДОО Скопје"});
    {
        FileSizeLimit limit(4096);  // writes past 4 KiB fail as on a full disk
        EXPECT_EQ(writeCsvFile(fresh, reading), CsvResult::SaveError);
        EXPECT_EQ(writeCsvFile(existing, reading), CsvResult::SaveError);
    }
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(readFile(existing), "previous export");
    EXPECT_EQ(testsupport::folderEntries(dir.path()), (std::vector<std::string>{"existing.csv"}));
}

TEST(Csv, StreamReportsAFailedWrite) {
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(writeCsv(full, kReading));
    std::fclose(full);

    std::FILE* sink = std::fopen("/dev/null", "wb");
    ASSERT_NE(sink, nullptr);
    EXPECT_TRUE(writeCsv(sink, kReading));
    std::fclose(sink);
}

TEST(Csv, Messages) {
    EXPECT_EQ(csvResultText(CsvResult::Written, "a.csv"), "Exported Successfully!");
    EXPECT_EQ(csvResultText(CsvResult::CannotCreate, "/x/a.csv"),
              "The file /x/a.csv can't be created!");
    EXPECT_EQ(csvResultText(CsvResult::SaveError, "a.csv"), "Error in saving!");
}
