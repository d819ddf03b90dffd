// Where a save lands: the name resolvedPath gives, through links and "." and "..", and the
// file at the end of a link that a save creates.
#include "common/savetarget.h"
#include "common/replacefile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace common;
using testsupport::ScopedCurrentFolder;
namespace fs = std::filesystem;
using testsupport::readFile;

namespace {

TEST(ResolvedPath, FollowsLinksAndTakesDotsAsTheSystemDoes) {
    testsupport::TempDir tmp;
    const fs::path dir = fs::canonical(tmp.path());
    const std::string d = dir.string();
    fs::create_directories(dir / "a" / "b");
    std::ofstream(d + "/a/file") << "x";
    fs::create_symlink("a/b", dir / "lb");
    fs::create_symlink(d + "/a/file", dir / "lf");
    fs::create_symlink("lf", dir / "chain");
    fs::create_symlink("a/new.txt", dir / "dangling");
    fs::create_symlink("dangling", dir / "dangling2");
    fs::create_symlink("../missing/new.txt", dir / "a" / "nowhere");
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    // A chain of links, each naming the one before: link i needs i + 1 links to the file.
    fs::create_symlink(d + "/a/file", dir / "l0");
    for (int i = 1; i <= kMaxLinks; ++i)
        fs::create_symlink("l" + std::to_string(i - 1), dir / ("l" + std::to_string(i)));
    ScopedCurrentFolder cwd(dir / "a");
    const std::string file = d + "/a/file";
    struct Case {
        const char* what;
        std::string path;
        std::optional<std::string> resolved;
    } cases[] = {
        {"an absolute name", file, file},
        {"a relative name", "file", file},
        {"a new file", "new.txt", d + "/a/new.txt"},
        {"dot components", "./b/./../file", file},
        {"doubled and trailing separators", d + "//a///b/", d + "/a/b"},
        {"up from the current folder", "../a/file", file},
        {"a link to a file", d + "/lf", file},
        {"a chain of links", d + "/chain", file},
        {"a relative name through a link", "../chain", file},
        {"a dangling link", d + "/dangling", d + "/a/new.txt"},
        {"a chain that ends at a missing file", d + "/dangling2", d + "/a/new.txt"},
        {"up after a link to a folder", d + "/lb/../file", file},
        {"a new file in a linked folder", d + "/lb/new", d + "/a/b/new"},
        {"as many links as the limit", d + "/l" + std::to_string(kMaxLinks - 1), file},
        {"the root", "/", "/"},
        {"one link over the limit", d + "/l" + std::to_string(kMaxLinks), std::nullopt},
        {"a loop of links", d + "/loop1", std::nullopt},
        {"a missing folder", d + "/missing/file", std::nullopt},
        {"up from a missing folder", d + "/missing/../a/file", std::nullopt},
        {"a dangling link into a missing folder", "nowhere", std::nullopt},
        {"through a file", file + "/x", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(resolvedPath(c.path), c.resolved) << c.what;
}

// A link whose file does not exist yet stays a link: the file it leads to is created, in its
// own folder, also at the end of a chain; a loop of links is refused and writes nothing.
TEST(ReplacementFile, ADanglingLinkStaysALinkAndItsFileIsCreated) {
    testsupport::TempDir tmp;
    const std::string d = fs::canonical(tmp.path()).string();
    fs::create_directories(d + "/out/real");
    fs::create_symlink("real/export.xml", d + "/out/link.xml");
    fs::create_symlink("out/link.xml", d + "/chain.xml");
    fs::create_symlink("loop2", d + "/loop1");
    fs::create_symlink("loop1", d + "/loop2");
    for (const std::string& target : {d + "/out/link.xml", d + "/chain.xml"}) {
        fs::remove(d + "/out/real/export.xml");
        ASSERT_TRUE(writeReplacing(target, "<?xml?>")) << target;
        EXPECT_TRUE(fs::is_symlink(d + "/out/link.xml")) << target;
        EXPECT_TRUE(fs::is_symlink(d + "/chain.xml")) << target;
        EXPECT_EQ(readFile(d + "/out/real/export.xml"), "<?xml?>") << target;
    }
    // Written in place too (the fallback's new file is made under the resolved name).
    fs::remove(d + "/out/real/export.xml");
    ReplacementFile file(d + "/chain.xml", ReplacementFile::Fallback::InPlace);
    ASSERT_TRUE(file.created());
    EXPECT_EQ(fs::path(file.writtenPath()).parent_path(), fs::path(d + "/out/real"));
    ::close(file.takeDescriptor());
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(fs::is_regular_file(d + "/out/real/export.xml"));
    EXPECT_TRUE(fs::is_symlink(d + "/out/link.xml"));

    EXPECT_FALSE(writeReplacing(d + "/loop1", "x"));
    EXPECT_TRUE(fs::is_symlink(d + "/loop1"));
    EXPECT_TRUE(fs::is_symlink(d + "/loop2"));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(d)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"chain.xml", "loop1", "loop2", "out"}));
}

}  // namespace
