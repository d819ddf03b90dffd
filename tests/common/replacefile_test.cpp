// No failed save cuts an existing file short: a target of a long name gets a temporary file
// like any other, and a target that must be written in place (a folder that takes no new file)
// has its old content again when the save fails. A full disk is a file-size limit here
// (filelimit.h): writes past it fail with EFBIG.
#include "common/replacefile.h"

#include "filelimit.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace common;
namespace fs = std::filesystem;
using testsupport::asUnprivilegedUser;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// A file name of `letters` Cyrillic letters (two bytes each) and ".xml".
std::string cyrillicName(std::size_t letters) {
    std::string name;
    for (std::size_t i = 0; i < letters; ++i) name += "ж";
    return name + ".xml";
}

// An XML text of about `size` bytes, so that a cut file shows where it was cut.
std::string document(std::size_t size, const std::string& gross) {
    std::string text = "<?xml version=\"1.0\"?>\r\n<ujp_ppf_acc_calc>\r\n";
    while (text.size() < size) text += "\t<grossIncome>" + gross + "</grossIncome>\r\n";
    return text + "</ujp_ppf_acc_calc>\r\n";
}

// A name of 124 Cyrillic letters and ".xml" (252 bytes) leaves no room for a temporary name
// that grows with it: it would be written in place, and on a full disk the old file would be
// gone with a cut one under its name. A temporary name of a fixed length keeps it safe.
TEST(ReplacementFile, ALongNameGetsATemporaryFileOfAFixedLengthName) {
    testsupport::TempDir dir;
    const long nameMax = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    ASSERT_GE(nameMax, 252);
    const std::string name = cyrillicName(124);
    ASSERT_EQ(name.size(), 252u);
    const std::string target = dir.file(name);
    const std::string old = document(2000, "10041");
    writeFile(target, old);
    // The temporary file is beside the target, under a name as long as a short target's.
    std::size_t shortLength = 0;
    {
        ReplacementFile file(dir.file("f.xml"));
        ASSERT_TRUE(file.created());
        shortLength = fs::path(file.writtenPath()).filename().string().size();
    }
    {
        ReplacementFile file(target, ReplacementFile::Fallback::InPlace);
        ASSERT_TRUE(file.created());
        EXPECT_FALSE(file.inPlace());
        const fs::path written(file.writtenPath());
        EXPECT_EQ(written.parent_path(), dir.path());
        EXPECT_EQ(written.filename().string().size(), shortLength);
        EXPECT_EQ(readFile(target), old);  // the target is not touched before the commit
    }
    EXPECT_EQ(testsupport::folderEntries(dir.path()), std::vector<std::string>{name});

    // The disk full halfway through the new content: the save fails, the old file stays whole.
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(
            writeReplacing(target, document(20000, "20082"), ReplacementFile::Fallback::InPlace));
        EXPECT_FALSE(writeReplacing(target, document(20000, "20082")));
    }
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(testsupport::folderEntries(dir.path()), std::vector<std::string>{name});

    // Names up to the longest the folder takes are replaced whole, with the fallback and
    // without it (the PDF and the workbook save without it).
    const std::string longest = dir.file(std::string(static_cast<std::size_t>(nameMax), 'n'));
    writeFile(longest, old);
    for (const auto fallback :
         {ReplacementFile::Fallback::None, ReplacementFile::Fallback::InPlace}) {
        EXPECT_TRUE(writeReplacing(target, "<short/>", fallback));
        EXPECT_EQ(readFile(target), "<short/>");
        EXPECT_TRUE(writeReplacing(longest, "<short/>", fallback));
        EXPECT_EQ(readFile(longest), "<short/>");
        writeFile(target, old);
        writeFile(longest, old);
    }
    EXPECT_EQ(testsupport::folderEntries(dir.path()).size(), 2u);
    // A name over the limit itself is refused, and nothing is left of its temporary file.
    EXPECT_FALSE(ReplacementFile(dir.file(std::string(static_cast<std::size_t>(nameMax) + 1, 'n')),
                                 ReplacementFile::Fallback::InPlace)
                     .created());
    EXPECT_EQ(testsupport::folderEntries(dir.path()).size(), 2u);
}

// What the unprivileged work below tells: 0 as expected, else the first step that was not.
enum Step {
    kAsExpected = 0,
    kNotCreated = 1,
    kNotInPlace = 2,
    kLongerFailedNot = 3,
    kShorterFailed = 4,
    kLongerFailed = 5,
    kNotWritten = 6,
};

// A folder that takes no new file but holds a file that may be written: the file is written in
// place. Over an existing file that is written over, never emptied first: a save that fails
// (the disk full past the old length) writes the old bytes back and cuts the file to its old
// length; one that succeeds leaves exactly the new content, shorter or longer than the old.
TEST(ReplacementFile, WrittenInPlaceAFailedSaveLeavesTheOldContentAsItWas) {
    testsupport::TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    const std::string target = (locked / "predavanje.xml").string();
    const std::string old = document(3000, "10041");
    writeFile(target, old);
    ::chmod(target.c_str(), 0666);
    ::chmod(locked.c_str(), 0555);  // nobody but root may create a file in it

    const std::string longer = document(20000, "20082");
    EXPECT_EQ(asUnprivilegedUser([&] {
                  {
                      ReplacementFile file(target, ReplacementFile::Fallback::InPlace);
                      if (!file.created()) return kNotCreated;
                      if (!file.inPlace()) return kNotInPlace;
                  }
                  // The disk full after 8 KiB: past the old 3 KiB, short of the new 20.
                  {
                      FileSizeLimit limit(8192);
                      if (writeReplacing(target, longer, ReplacementFile::Fallback::InPlace))
                          return kLongerFailedNot;
                  }
                  return kAsExpected;
              }),
              kAsExpected);
    EXPECT_EQ(readFile(target), old);

    // The disk full at once: not one byte of the new content fits past the old one.
    EXPECT_EQ(asUnprivilegedUser([&] {
                  FileSizeLimit limit(static_cast<rlim_t>(old.size()));
                  return writeReplacing(target, longer, ReplacementFile::Fallback::InPlace)
                             ? kLongerFailedNot
                             : kAsExpected;
              }),
              kAsExpected);
    EXPECT_EQ(readFile(target), old);

    // Shorter, then longer content written in full.
    EXPECT_EQ(asUnprivilegedUser([&] {
                  if (!writeReplacing(target, "<short/>", ReplacementFile::Fallback::InPlace))
                      return kShorterFailed;
                  return kAsExpected;
              }),
              kAsExpected);
    EXPECT_EQ(readFile(target), "<short/>");
    EXPECT_EQ(asUnprivilegedUser([&] {
                  if (!writeReplacing(target, longer, ReplacementFile::Fallback::InPlace))
                      return kLongerFailed;
                  return kAsExpected;
              }),
              kAsExpected);
    EXPECT_EQ(readFile(target), longer);

    // A save given up before its commit (the caller found an error) leaves the old content too.
    writeFile(target, old);
    EXPECT_EQ(asUnprivilegedUser([&] {
                  ReplacementFile file(target, ReplacementFile::Fallback::InPlace);
                  if (!file.created()) return kNotCreated;
                  const int fd = file.takeDescriptor();
                  const bool written =
                      ::write(fd, longer.data(), 100) == 100;  // over the old beginning
                  ::close(fd);
                  return written ? kAsExpected : kNotWritten;
              }),
              kAsExpected);
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(testsupport::folderEntries(locked), std::vector<std::string>{"predavanje.xml"});
    ::chmod(locked.c_str(), 0755);
}

}  // namespace
