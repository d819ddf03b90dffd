// The settings file: what the installer writes the start-up reads back unchanged, and every
// failure names the file and leaves no half-written file behind.
#include "common/settings.h"
#include "testsupport.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

using common::readSettings;
using common::Settings;
using common::writeSettings;

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SettingsFile : public ::testing::Test {
protected:
    testsupport::TempDir dir_;
    std::string path_ = dir_.file("Vimarel.mem");
    // Files in the folder other than the settings file itself (a left-over temporary file).
    std::vector<std::string> others() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
            if (e.path().filename() != "Vimarel.mem") names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(SettingsFile, RoundTripKeepsEveryCharacter) {
    const Settings s{"MK", "1.1", "d:\\Програми\\Vimarel=база 2 \\"};
    ASSERT_EQ(writeSettings(path_, s), "");
    EXPECT_EQ(
        contents(path_),
        "CJAZIK=MK\nCVERZIJA=1.1\nCFOLDERNAINSTALACIJABAZA=d:\\Програми\\Vimarel=база 2 \\\n");
    auto r = readSettings(path_);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.settings.CJAZIK, "MK");
    EXPECT_EQ(r.settings.CVERZIJA, "1.1");
    EXPECT_EQ(r.settings.CFOLDERNAINSTALACIJABAZA, "d:\\Програми\\Vimarel=база 2 \\");
    EXPECT_TRUE(others().empty());
}

TEST_F(SettingsFile, WritingReplacesTheWholeOldFile) {
    put(path_, "CJAZIK=MK\nCVERZIJA=0.9\nCFOLDERNAINSTALACIJABAZA=" + std::string(500, 'x') + "\n");
    ASSERT_EQ(writeSettings(path_, {"MK", "1.1", "c:\\a"}), "");
    EXPECT_EQ(contents(path_), "CJAZIK=MK\nCVERZIJA=1.1\nCFOLDERNAINSTALACIJABAZA=c:\\a\n");
}

TEST_F(SettingsFile, ReaderToleratesAnEditedFile) {
    // Saved by a Windows editor: byte-order mark, CR LF, a comment, an empty line, an unknown
    // name, the names in another order and no line end after the last line.
    put(path_,
        "\xEF\xBB\xBF# Vimarel\r\n\r\nCVERZIJA=1.1\r\nSTARO=1\r\n"
        "CFOLDERNAINSTALACIJABAZA=c:\\Vimarel \r\nCJAZIK=MK");
    auto r = readSettings(path_);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.settings.CJAZIK, "MK");
    EXPECT_EQ(r.settings.CVERZIJA, "1.1");
    EXPECT_EQ(r.settings.CFOLDERNAINSTALACIJABAZA, "c:\\Vimarel ");
}

TEST_F(SettingsFile, MissingFile) {
    auto r = readSettings(path_);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "The settings file " + path_ + " does not exist!");
}

TEST_F(SettingsFile, FolderInsteadOfAFile) {
    std::filesystem::create_directory(path_);
    auto r = readSettings(path_);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "The settings file " + path_ + " cannot be read!");
}

struct BadFile {
    std::string text;
    const char* problem;
};

TEST_F(SettingsFile, AFileLargerThanAnyRealOneIsRefusedUnread) {
    const std::string good = "CJAZIK=MK\nCVERZIJA=1.1\nCFOLDERNAINSTALACIJABAZA=c:\\v\n";
    const std::size_t limit = common::kSettingsFileMaxBytes;
    // Good values, then a comment that brings the file to the given size.
    auto padded = [&](std::size_t size) {
        return good + "#" + std::string(size - good.size() - 2, '.') + "\n";
    };
    struct Case {
        const char* what;
        std::string text;
        std::uintmax_t sparseSize;  // when not 0, the file is stretched to it with a hole
        bool ok;
    } cases[] = {
        {"as large as the limit", padded(limit), 0, true},
        {"one byte larger", padded(limit + 1), 0, false},
        {"good values, then gigabytes of nothing", good, std::uintmax_t(6) << 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(path_, c.text);
        if (c.sparseSize) std::filesystem::resize_file(path_, c.sparseSize);
        auto r = readSettings(path_);
        EXPECT_EQ(r.ok, c.ok);
        if (c.ok)
            EXPECT_EQ(r.settings.CFOLDERNAINSTALACIJABAZA, "c:\\v");
        else
            EXPECT_EQ(r.error, "The settings file " + path_ + " cannot be read!");
    }
}

TEST_F(SettingsFile, BadContentIsNamed) {
    const BadFile cases[] = {
        {"", " has no value for CJAZIK!"},
        {"CVERZIJA=1.1\nCFOLDERNAINSTALACIJABAZA=c:\\v\n", " has no value for CJAZIK!"},
        {"CJAZIK=MK\nCFOLDERNAINSTALACIJABAZA=c:\\v\n", " has no value for CVERZIJA!"},
        {"CJAZIK=MK\nCVERZIJA=1.1\n", " has no value for CFOLDERNAINSTALACIJABAZA!"},
        {"CJAZIK=MK\nCVERZIJA=1.1\nCFOLDERNAINSTALACIJABAZA=\n",
         " has no value for CFOLDERNAINSTALACIJABAZA!"},
        {"CJAZIK=MK\nCVERZIJA 1.1\nCFOLDERNAINSTALACIJABAZA=c:\\v\n",
         ": line 2 is not NAME=value!"},
        {"CJAZIK=MK\nCJAZIK=EN\nCVERZIJA=1.1\nCFOLDERNAINSTALACIJABAZA=c:\\v\n",
         " gives CJAZIK twice!"},
        {"cjazik=MK\nCVERZIJA=1.1\nCFOLDERNAINSTALACIJABAZA=c:\\v\n", " has no value for CJAZIK!"},
        {"CJAZIK=MK\nCVERZIJA=1.1\nCFOLDERNAINSTALACIJABAZA=c:\\\xE8\xEC\n", " is not UTF-8 text!"},
        // What the writer refuses to write is not read either.
        {std::string("CJAZIK=MK\nCVERZIJA=1.1\nCFOLDERNAINSTALACIJABAZA=c:\\a\0b\n", 55),
         ": line 3 holds a NUL or a lone CR!"},
        {"CJAZIK=MK\nCVERZIJA=1.1\rX\r\nCFOLDERNAINSTALACIJABAZA=c:\\v\n",
         ": line 2 holds a NUL or a lone CR!"},
        {"CJAZIK=MK\rCVERZIJA=1.1\rCFOLDERNAINSTALACIJABAZA=c:\\v\r",
         ": line 1 holds a NUL or a lone CR!"},
        {"CJAZIK=MK\nCVERZIJA=1.1\nCFOLDERNAINSTALACIJABAZA=c:\\v\r\r\n",
         ": line 3 holds a NUL or a lone CR!"},
    };
    for (const auto& c : cases) {
        put(path_, c.text);
        auto r = readSettings(path_);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error, "The settings file " + path_ + c.problem) << c.text;
    }
}

TEST_F(SettingsFile, ValuesThatCannotBeReadBackAreRefused) {
    const std::string old = "CJAZIK=MK\nCVERZIJA=1.0\nCFOLDERNAINSTALACIJABAZA=c:\\old\n";
    put(path_, old);
    struct Case {
        Settings s;
        const char* error;
    };
    const Case cases[] = {
        {{"MK", "1.1", "c:\\a\nCJAZIK=EN"},
         "The value of CFOLDERNAINSTALACIJABAZA holds a line break"},
        {{"MK", "1.1\r", "c:\\a"}, "The value of CVERZIJA holds a line break"},
        {{"MK", "1.1", std::string("c:\\a\0b", 6)},
         "The value of CFOLDERNAINSTALACIJABAZA holds a line break"},
        {{"", "1.1", "c:\\a"}, "The value of CJAZIK is empty"},
        {{"MK", "1.1", "c:\\\xFF"}, "The value of CFOLDERNAINSTALACIJABAZA is not UTF-8 text"},
        {{"MK", "1.1", std::string(common::kSettingsFileMaxBytes, 'a')}, "The values are too long"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writeSettings(path_, c.s),
                  std::string(c.error) + "; The settings file " + path_ + " was not written!");
        EXPECT_EQ(contents(path_), old);
    }
    EXPECT_TRUE(others().empty());
}

TEST_F(SettingsFile, FolderThatCannotBeWritten) {
    // A folder that does not exist, and one whose parent is a file: neither can take the file,
    // whoever runs the test.
    put(dir_.file("plain"), "x");
    for (const std::string& path :
         {dir_.file("nema") + "/Vimarel.mem", dir_.file("plain") + "/Vimarel.mem"}) {
        std::string error = writeSettings(path, {"MK", "1.1", "c:\\a"});
        EXPECT_TRUE(error.starts_with("The settings file " + path + " cannot be written: "))
            << error;
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
}

// The two halves for a writer that puts the file in place later: until then only the
// temporary file of the fixed name is there, and one left by an interrupted write is replaced.
TEST_F(SettingsFile, TemporaryFileIsCompleteBeforeItIsPutInPlace) {
    const std::string temp = common::settingsTemporaryFile(path_);
    EXPECT_EQ(temp, path_ + ".tmp");
    put(temp, "CJAZIK=MK\nCVERZ");
    ASSERT_EQ(common::writeSettingsTemporary(path_, {"MK", "1.1", "c:\\a"}), "");
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_EQ(contents(temp), "CJAZIK=MK\nCVERZIJA=1.1\nCFOLDERNAINSTALACIJABAZA=c:\\a\n");
    ASSERT_EQ(common::placeSettings(path_), "");
    EXPECT_EQ(contents(path_), "CJAZIK=MK\nCVERZIJA=1.1\nCFOLDERNAINSTALACIJABAZA=c:\\a\n");
    EXPECT_TRUE(others().empty());
    // Refused values leave no temporary file either.
    EXPECT_NE(common::writeSettingsTemporary(path_, {"MK", "", "c:\\a"}), "");
    EXPECT_TRUE(others().empty());
}

TEST_F(SettingsFile, FailedReplacementLeavesNoTemporaryFile) {
    // A folder holding a file stands where the settings file should go: the rename fails.
    std::filesystem::create_directory(path_);
    put(path_ + "/inside", "keep");
    std::string error = writeSettings(path_, {"MK", "1.1", "c:\\a"});
    EXPECT_TRUE(error.starts_with("The settings file " + path_ + " cannot be written: ")) << error;
    EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
    EXPECT_EQ(contents(path_ + "/inside"), "keep");
}

}  // namespace
