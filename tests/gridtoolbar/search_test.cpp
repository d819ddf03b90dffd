#include "gridtoolbar/sortsearch.h"

#include <gtest/gtest.h>

using namespace gridtoolbar;

namespace {

// Names sorted descending, so that Бојана stands above Ана.
GridState sortedByNameDescending() {
    GridState state;
    initGridState(state, {"ID", "Име", "ЕМБГ"});
    loadRows(state, {{"1", "Ана Петрова", "0101990450001"},
                     {"2", "Бојана", "1203985455012"},
                     {"3", "Ѓорѓи", "2507970450033"},
                     {"4", "Марко", "0101990450002"}});
    sortColumn(state, 2, {});
    sortColumn(state, 2, {});
    return state;  // Марко, Ѓорѓи, Бојана, Ана Петрова
}

}  // namespace

TEST(Search, BothPasses) {
    const GridState state = sortedByNameDescending();
    ASSERT_EQ(state.ADATA[2][1], "Бојана");
    struct Case {
        std::string text;
        std::optional<int> row;
    } cases[] = {
        {"ана", 4},  // begins with: Ана, though Бојана above contains it
        {"АНА", 4},  // case does not matter, Cyrillic as Latin
        {"Ана п", 4},
        {"ојан", 3},  // nothing begins with it: the first row that contains it
        {"а", 4},     // Марко and Бојана above contain it, Ана begins with it
        {"ѓ", 2},
        {"ЃОРЃИ", 2},
        {"марко", 1},
        {"МаркоX", std::nullopt},  // longer than the cell
        {"Ана Петрова и уште", std::nullopt},
        {"xyz", std::nullopt},
        {" ана", std::nullopt},  // used as typed: no trimming
        {"", std::nullopt},
        {"   ", std::nullopt},
        {" \t\r\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(searchRow(state, c.text), c.row) << c.text;
}

TEST(Search, SearchColumnAndDirection) {
    GridState state = sortedByNameDescending();
    // Three clicks: back to load order, no search column.
    sortColumn(state, 2, {});
    EXPECT_EQ(state.NSORTCOL, 0);
    EXPECT_EQ(searchRow(state, "Ана"), std::nullopt);

    // Before any click, too.
    GridState fresh;
    initGridState(fresh, {"ID", "Име"});
    loadRows(fresh, {{"1", "Ана"}});
    EXPECT_EQ(searchRow(fresh, "Ана"), std::nullopt);

    // Ascending on the personal number: scanning from the top finds the first of equal
    // beginnings.
    sortColumn(state, 3, {});
    EXPECT_EQ(state.ADATA[0][2], "0101990450001");
    EXPECT_EQ(searchRow(state, "010199"), 1);
    EXPECT_EQ(searchRow(state, "0450002"), 2);

    // After a reload the search keeps its column; the rows are in load order.
    loadRows(state, {{"1", "Ана", "999"}, {"2", "Бојана", "12399"}});
    EXPECT_EQ(state.NSORTCOL, 3);
    EXPECT_EQ(searchRow(state, "99"), 1);
    EXPECT_EQ(searchRow(state, "12"), 2);
}

TEST(Search, EmptyGrid) {
    GridState state;
    initGridState(state, {"ID", "Име"});
    sortColumn(state, 2, {});
    EXPECT_EQ(searchRow(state, "а"), std::nullopt);
}

TEST(Search, KeysFollowEveryChangeOfTheRows) {
    // The search reads the sorted column's keys made by the sort; with them or without them
    // (upper-casing as it goes) it must give the same rows.
    GridState state = sortedByNameDescending();
    GridState without = state;
    without.searchKeys.clear();
    for (const char* text : {"ана", "ојан", "ѓ", "м", "xyz", "ПЕТРОВА", "а п"})
        EXPECT_EQ(searchRow(state, text), searchRow(without, text)) << text;

    // What the grid shows, stored back before the next sort, is what is searched.
    ui::GridRows shown = state.ADATA.rows;
    shown.set(1, {"3", "Зоран", "2507970450033"});
    storeDisplayedRows(state, shown);
    EXPECT_EQ(searchRow(state, "зор"), 2);
    EXPECT_EQ(searchRow(state, "ѓор"), std::nullopt);
    sortColumn(state, 2, {});
    sortColumn(state, 2, {});  // load order, then ascending by name
    EXPECT_EQ(state.ADATA[2][1], "Зоран");
    EXPECT_EQ(searchRow(state, "зор"), 3);

    // Rows in a new order after a load: the keys are made again for the kept column.
    loadRows(state, {{"1", "Марко", ""}, {"2", "Ана", ""}});
    EXPECT_EQ(state.NSORTCOL, 2);
    EXPECT_EQ(searchRow(state, "ан"), 2);
    EXPECT_EQ(searchRow(state, "зор"), std::nullopt);
}
