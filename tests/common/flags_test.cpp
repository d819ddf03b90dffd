/*
 * Checks the flag conversions between numbers, check characters and booleans, the filling of combo
 * items from rows of ID, code and name, the row and ID behind a combo position, and the folder
 * helpers for a trailing separator and for existence.
 */
#include "common/flags.h"
#include "common/combo.h"
#include "common/folders.h"
#include "testsupport.h"

#include <fstream>

using namespace common;

TEST(Flags, Conversions) {
    EXPECT_EQ(CHKINTTOCH(0), " ");
    EXPECT_EQ(CHKINTTOCH(1), "v");
    // Only 0 and 1 have a check character; any other number shows as an empty text, which reads
    // back as false.
    EXPECT_EQ(CHKINTTOCH(2), "");
    EXPECT_FALSE(CHKCHTOBOOL(CHKINTTOCH(2)));
    EXPECT_TRUE(CHKCHTOBOOL("v"));
    // Only exactly "v" is a set flag: a capital, a trailing blank or a digit is not.
    for (const char* notV : {" ", "V", "v ", "", "1"}) EXPECT_FALSE(CHKCHTOBOOL(notV)) << notV;
    EXPECT_FALSE(CHKINTTOBOOL(0));
    EXPECT_TRUE(CHKINTTOBOOL(1));
    // Only 1 is true; any other number, such as 7, is false.
    EXPECT_FALSE(CHKINTTOBOOL(7));
    EXPECT_EQ(CHKBOOLTOINT(true), 1);
    EXPECT_EQ(CHKBOOLTOINT(false), 0);
    // A NULL flag arrives as "", counts as 0 and shows as a blank.
    EXPECT_EQ(CHKINTTOCH(flagNumber("")), " ");
    EXPECT_EQ(flagNumber("1"), 1);
}

TEST(Combo, ItemsAndPosition) {
    std::vector<std::vector<std::string>> rows = {
        {"3", "01 ", " Скопје"}, {"7", "02", "   "}, {"9", " 03", ""}};
    std::vector<std::string> items = {"old"};
    // The items are replaced and the ID's 1-based row is returned: "7" is in row 2, and the code
    // and name are trimmed and joined by "-", with no hyphen when the name is blank.
    EXPECT_EQ(NAPUNINIZIZAKOMBO(items, rows, "7", false), 2);
    EXPECT_EQ(items, (std::vector<std::string>{"01-Скопје", "02", "03"}));
    EXPECT_EQ(NAPUNINIZIZAKOMBO(items, rows, "9", true), 1);
    // An ID that no row has gives position 1, and so do no rows, which also leave no items.
    EXPECT_EQ(NAPUNINIZIZAKOMBO(items, rows, "99", false), 1);
    EXPECT_EQ(NAPUNINIZIZAKOMBO(items, rows, "7 ", false), 1);  // exact comparison
    EXPECT_EQ(NAPUNINIZIZAKOMBO(items, {}, "7", false), 1);
    EXPECT_TRUE(items.empty());
}

TEST(Combo, TheRowAndTheIDBehindAChoice) {
    const std::vector<std::vector<std::string>> rows = {{"3", "01", "a"}, {"7", "02", "b"}};
    struct Case {
        int value;
        int row;                 // 1-based row chosen, 0 for none
        const char* afterBlank;  // the ID chosen when a blank item comes first
    } cases[] = {{-1, 0, ""}, {0, 0, ""}, {1, 1, ""}, {2, 2, "3"}, {3, 0, "7"}, {4, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto* expected = c.row ? &rows[static_cast<std::size_t>(c.row - 1)] : nullptr;
        EXPECT_EQ(chosenRow(rows, c.value), expected);
        EXPECT_EQ(chosenID(rows, c.value), expected ? expected->front() : "");
        EXPECT_EQ(chosenIDAfterBlank(rows, c.value), c.afterBlank);
    }
    EXPECT_EQ(chosenID({}, 1), "");
    EXPECT_EQ(chosenIDAfterBlank({}, 2), "");
}

TEST(Combo, BlankFirstItemsAlwaysWriteTheHyphen) {
    EXPECT_EQ(blankFirstItems({{"3", "01 ", " Скопје"}, {"7", " 02", "   "}, {"9", "", ""}}),
              (std::vector<std::string>{"", "01-Скопје", "02-", "-"}));
    EXPECT_EQ(blankFirstItems({}), (std::vector<std::string>{""}));
}

TEST(Folders, TrailingSeparator) {
    EXPECT_EQ(FOLDERSOSLASH("/data/baza"), "/data/baza/");
    EXPECT_EQ(FOLDERSOSLASH("/data/baza/"), "/data/baza/");
    EXPECT_EQ(FOLDERSOSLASH(""), "/");
}

TEST(Folders, ImaFolder) {
    testsupport::TempDir dir;
    const std::string folder = dir.path().string();
    EXPECT_TRUE(IMAFOLDER(folder));         // the folder itself exists
    EXPECT_FALSE(IMAFOLDER(folder + "/"));  // its listing is empty
    std::ofstream(dir.file("a.txt")) << "x";
    EXPECT_TRUE(IMAFOLDER(folder + "/"));
    // A plain file counts as existing, like a folder.
    EXPECT_TRUE(IMAFOLDER(dir.file("a.txt")));
    EXPECT_FALSE(IMAFOLDER(dir.file("nema")));
    EXPECT_FALSE(IMAFOLDER(dir.file("nema") + "/"));
    EXPECT_FALSE(IMAFOLDER(""));
}
