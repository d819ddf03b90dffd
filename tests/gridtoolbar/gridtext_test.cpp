/*
 * Checks that characterCount counts UTF-8 characters, not bytes, and that whitespace-only text
 * counts as blank. It also checks that initGridState and loadRows prepare the grid state, with
 * init setting columns and headers and zeroing sort state before any load.
 */
#include "gridtoolbar/gridtext.h"
#include "gridtoolbar/gridstate.h"

#include <gtest/gtest.h>

using namespace gridtoolbar;

TEST(GridText, CharactersAndBlanks) {
    EXPECT_EQ(characterCount("Ѓорѓи"), 5u);
    EXPECT_EQ(characterCount("ab"), 2u);
    EXPECT_EQ(characterCount(""), 0u);
    // "€" takes three bytes and the emoji four, yet each counts once.
    EXPECT_EQ(characterCount("€ \xF0\x9F\x98\x80"), 3u);  // three and four bytes: one each
    EXPECT_TRUE(isBlankText(""));
    EXPECT_TRUE(isBlankText(" \t\r\n "));
    EXPECT_FALSE(isBlankText(" a "));
}

TEST(GridState, InitAndLoad) {
    GridState state;
    state.NSORTCOL = 4;
    state.NCURFRN = 9;
    initGridState(state, {"ID", "Назив", "Место"});
    EXPECT_EQ(state.NBRKOL, 3);
    EXPECT_TRUE(state.ADATA.empty());
    // ACOLORDER holds one entry more than the three columns. The NSORTCOL and NCURFRN values set
    // beforehand are zeroed.
    EXPECT_EQ(state.ACOLORDER, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(state.AORGHEADERS, (std::vector<std::string>{"ID", "Назив", "Место"}));
    EXPECT_EQ(state.NSORTCOL, 0);
    EXPECT_EQ(state.NCURFRN, 0);

    // A short row is padded with "", and a long one is cut to three cells. Each row then gets its
    // 1-based load position, so the row with ID 3 ends in "2".
    loadRows(state, {{"7", "Прима", "Скопје"}, {"3", "Бета"}, {"5", "Гама", "Охрид", "extra"}});
    const Rows expected = {
        {"7", "Прима", "Скопје", "1"}, {"3", "Бета", "", "2"}, {"5", "Гама", "Охрид", "3"}};
    EXPECT_EQ(state.ADATA, expected);

    // A reload replaces the rows, resets every sort state and keeps the search column.
    state.ACOLORDER = {1, 2, 0, 0};
    state.NSORTCOL = 2;
    loadRows(state, {{"9", "Делта", "Битола"}});
    EXPECT_EQ(state.ADATA, (Rows{{"9", "Делта", "Битола", "1"}}));
    EXPECT_EQ(state.ACOLORDER, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(state.NSORTCOL, 2);
    EXPECT_EQ(state.AORGHEADERS[1], "Назив");
}
