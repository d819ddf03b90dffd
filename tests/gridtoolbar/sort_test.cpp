#include "gridtoolbar/sortsearch.h"

#include "data/db.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using namespace gridtoolbar;

namespace {

using Strings = std::vector<std::string>;

// Five recipients loaded in this order; two names are equal when upper-cased.
GridState recipients() {
    GridState state;
    initGridState(state, {"ID", "Име", "Град"});
    loadRows(state, {{"1", "Марија", "Скопје"},
                     {"2", "ана", "Битола"},
                     {"9", "Бојана", "Охрид"},
                     {"10", "Ана", "Скопје"},
                     {"11", "Ѓорѓи", "Битола"}});
    return state;
}

Strings column(const GridState& state, std::size_t c) {
    Strings values;
    for (const Row& row : state.ADATA) values.push_back(row[c]);
    return values;
}

GridState single(const Strings& values) {
    GridState state;
    initGridState(state, {"ID", "Текст"});
    Rows rows;
    for (std::size_t i = 0; i < values.size(); ++i)
        rows.push_back({std::to_string(i + 1), values[i]});
    loadRows(state, std::move(rows));
    return state;
}

}  // namespace

TEST(Sort, ClickSequences) {
    struct Case {
        std::vector<int> clicks;
        Strings headers;
        int sortColumn;
        Strings ids;
    } cases[] = {
        // Macedonian alphabetical order: А, Б, ..., Д, Ѓ, ..., М.
        {{2}, {"ID", "Име ^", "Град"}, 2, {"2", "10", "9", "11", "1"}},
        // Descending keeps the tie ана / Ана in its previous order (2 before 10): not a
        // reversed ascending sort.
        {{2, 2}, {"ID", "Име v", "Град"}, 2, {"1", "11", "9", "2", "10"}},
        // Third click: back to the order of the ID text, no mark, no search column.
        {{2, 2, 2}, {"ID", "Име", "Град"}, 0, {"1", "10", "11", "2", "9"}},
        // From the ID-text order, where 10 stands before 2, the tie keeps 10 first.
        {{2, 2, 2, 2}, {"ID", "Име ^", "Град"}, 2, {"10", "2", "9", "11", "1"}},
        // The mark moves to column 3; ties of the city keep the order by name.
        {{2, 3}, {"ID", "Име", "Град ^"}, 3, {"2", "11", "9", "10", "1"}},
        // Column 2 kept its state 1, so it now goes descending.
        {{2, 3, 2}, {"ID", "Име v", "Град"}, 2, {"1", "11", "9", "2", "10"}},
        // The ID column sorts as text too.
        {{1}, {"ID ^", "Име", "Град"}, 1, {"1", "10", "11", "2", "9"}},
        {{1, 1}, {"ID v", "Име", "Град"}, 1, {"9", "2", "11", "10", "1"}},
    };
    const GridState loaded = recipients();
    for (const Case& c : cases) {
        GridState state = recipients();
        SortOutcome outcome;
        for (int click : c.clicks) outcome = sortColumn(state, click, {});
        std::string label;
        for (int click : c.clicks) label += std::to_string(click) + " ";
        EXPECT_EQ(outcome.headers, c.headers) << label;
        EXPECT_EQ(state.NSORTCOL, c.sortColumn) << label;
        EXPECT_EQ(column(state, 0), c.ids) << label;
        EXPECT_EQ(state.AORGHEADERS, (Strings{"ID", "Име", "Град"})) << label;
        // The load positions (the last element of a row as read) travel with their rows.
        for (const Row& row : state.ADATA)
            EXPECT_EQ(row, loaded.ADATA.at(std::stoul(row.back()) - 1)) << label;
    }
}

TEST(Sort, TextOrder) {
    struct Case {
        Strings values;
        Strings ascending;
    } cases[] = {
        // Numbers without leading blanks sort as text; padded amounts by value.
        {{"1", "2", "9", "10", "11"}, {"1", "10", "11", "2", "9"}},
        {{"      200", "     1000", "        9"}, {"        9", "      200", "     1000"}},
        // Texts with letters in Macedonian alphabetical order: blanks and digits before
        // letters, Cyrillic before Latin, each of Ѓ Ѕ Ј Љ Њ Ќ Џ at its place in the alphabet.
        {{"Ана", "Zoran", "ѓорѓи", "5", " x", "џеки", "abc"},
         {" x", "5", "Ана", "ѓорѓи", "џеки", "abc", "Zoran"}},
        {{"А", "Џ", "Ќ", "Њ", "Љ", "Ј", "Ѕ", "Ѓ"}, {"А", "Ѓ", "Ѕ", "Ј", "Љ", "Њ", "Ќ", "Џ"}},
        {{"Шабан", "Ѓорче Петров", "Јовановска", "Бојковски", "Горче", "Дебар", "Ежово"},
         {"Бојковски", "Горче", "Дебар", "Ѓорче Петров", "Ежово", "Јовановска", "Шабан"}},
        {{"Њ", "Н", "Љ", "Л", "Ќ", "К", "Џ", "Ц", "Ч", "Ѕ", "З", "Ј", "И"},
         {"З", "Ѕ", "И", "Ј", "К", "Л", "Љ", "Н", "Њ", "Ќ", "Ц", "Ч", "Џ"}},
        // A beginning before the longer text; upper-casing makes case not matter.
        {{"АНАСТАС", "ан", "Ана"}, {"ан", "Ана", "АНАСТАС"}},
        // dd.mm.yyyy sorts by day, then month, then year.
        {{"02.01.2023", "01.12.2024", "01.02.2023"}, {"01.02.2023", "01.12.2024", "02.01.2023"}},
    };
    for (const Case& c : cases) {
        GridState state = single(c.values);
        sortColumn(state, 2, {});
        EXPECT_EQ(column(state, 1), c.ascending) << c.values[0];
        sortColumn(state, 2, {});
        Strings descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_EQ(column(state, 1), descending) << c.values[0];
    }
}

// A list that comes sorted from the database ("order by ... collate MK") and the same list
// sorted by a click on its column header show their texts in one order, texts that are not
// valid UTF-8 included, and the database takes no two different texts for equal.
class SortAndCollation : public testsupport::DbTest {};

TEST_F(SortAndCollation, AColumnSortOrdersTextsAsTheDatabasesCollationDoes) {
    const Strings texts = {
        "Zoran",       "\xff",  "Шабан", "B\x80", "Ана", "\xd0\xb0\xd0\xbd\xd0",         " 5",
        "\xfe",        "a\x81", "Ѓорѓи", "",      "abc", "\xd0\x90\xd0\x9d\xd0\x90\xff", "Јован",
        "Ана Петрова", "Zo"};
    exec("CREATE TABLE Texts (ID INTEGER PRIMARY KEY, Naziv TEXT)");
    for (const std::string& text : texts) exec("INSERT INTO Texts (Naziv) VALUES (?)", {text});
    Strings database;
    for (const data::Row& row : query("SELECT Naziv FROM Texts ORDER BY Naziv COLLATE MK"))
        database.push_back(row.at(0));
    ASSERT_EQ(database.size(), texts.size());

    GridState state = single(texts);
    sortColumn(state, 2, {});
    EXPECT_EQ(column(state, 1), database);
    sortColumn(state, 2, {});
    EXPECT_EQ(column(state, 1), Strings(database.rbegin(), database.rend()));
    EXPECT_EQ(query("SELECT count(*) FROM Texts a JOIN Texts b ON a.ID < b.ID AND "
                    "a.Naziv = b.Naziv COLLATE MK"),
              (data::Rows{{"0"}}));
}

TEST(Sort, StableInBothDirections) {
    // Equal keys (case only differs) interleaved with others: ties keep the order they had
    // before the click, whichever direction.
    GridState state;
    initGridState(state, {"ID", "Име", "Ред"});
    loadRows(state, {{"1", "ана", "в"},
                     {"2", "Б", "а"},
                     {"3", "АНА", "б"},
                     {"4", "Ана", "а"},
                     {"5", "б", "б"}});
    sortColumn(state, 3, {});  // previous order by column 3: 2 4 3 5 1
    ASSERT_EQ(column(state, 0), (Strings{"2", "4", "3", "5", "1"}));
    sortColumn(state, 2, {});
    EXPECT_EQ(column(state, 0), (Strings{"4", "3", "1", "2", "5"}));
    sortColumn(state, 2, {});
    EXPECT_EQ(column(state, 0), (Strings{"2", "5", "4", "3", "1"}));

    // Straight into descending from load order after a reload: ties in load order.
    GridState other;
    initGridState(other, {"ID", "Име"});
    loadRows(other, {{"1", "x"}, {"2", "X"}, {"3", "y"}, {"4", "x"}});
    other.ACOLORDER[1] = 1;
    sortColumn(other, 2, {});
    EXPECT_EQ(column(other, 0), (Strings{"3", "1", "2", "4"}));
}

TEST(Sort, SelectedRowFollowsTheSort) {
    struct Case {
        std::vector<int> selection;
        int column;
        std::optional<int> select;
    } cases[] = {
        {{3, 5}, 2, 3},  // the row that was row 3 (Бојана) alone, at its new place
        {{}, 2, 5},      // no selection: the row at the top before the sort (Марија)
        {{4}, 3, 5},     // Ана of Скопје, after Марија of Скопје
        {{5}, 1, 3},     // ID 11
    };
    for (const Case& c : cases) {
        GridState state = recipients();
        const SortOutcome outcome = sortColumn(state, c.column, c.selection);
        EXPECT_EQ(outcome.selectRow, c.select) << c.column;
    }

    // Over several clicks the row is followed through NCURFRN at every step.
    GridState state = recipients();
    auto outcome = sortColumn(state, 2, {1});  // Марија goes to row 5
    ASSERT_EQ(outcome.selectRow, 5);
    outcome = sortColumn(state, 2, {*outcome.selectRow});
    EXPECT_EQ(outcome.selectRow, 1);
    EXPECT_EQ(state.NCURFRN, 1);
}

TEST(Sort, EmptyGridStillCycles) {
    GridState state;
    initGridState(state, {"ID", "Назив"});
    state.NCURFRN = 3;
    EXPECT_EQ(sortColumn(state, 2, {}).headers, (Strings{"ID", "Назив ^"}));
    EXPECT_EQ(sortColumn(state, 2, {}).headers, (Strings{"ID", "Назив v"}));
    const SortOutcome third = sortColumn(state, 2, {});
    EXPECT_EQ(third.headers, (Strings{"ID", "Назив"}));
    EXPECT_FALSE(third.selectRow);
    EXPECT_EQ(state.NCURFRN, 3);  // nothing to record
    EXPECT_THROW(sortColumn(state, 3, {}), std::out_of_range);
    EXPECT_THROW(sortColumn(state, 0, {}), std::out_of_range);
}

TEST(Sort, ReloadKeepsSearchColumnAndRestartsStates) {
    GridState state = recipients();
    sortColumn(state, 2, {});
    sortColumn(state, 2, {});  // descending
    loadRows(state, {{"1", "Марија", "Скопје"}, {"2", "ана", "Битола"}});
    EXPECT_EQ(state.NSORTCOL, 2);
    EXPECT_EQ(column(state, 0), (Strings{"1", "2"}));  // load order
    // The next click sorts ascending again.
    EXPECT_EQ(sortColumn(state, 2, {}).headers[1], "Име ^");
    EXPECT_EQ(column(state, 0), (Strings{"2", "1"}));
}

TEST(Sort, CurrentRowAndDisplayedCells) {
    GridState state = recipients();
    sortColumn(state, 2, {});  // 2 10 9 11 1
    setCurrentRow(state, {4, 2});
    EXPECT_EQ(state.NCURFRN, 4);  // lowest selected row: ID 10, loaded fourth
    setCurrentRow(state, {});
    EXPECT_EQ(state.NCURFRN, 2);  // row 1: ID 2, loaded second
    GridState empty;
    initGridState(empty, {"ID"});
    empty.NCURFRN = 7;
    setCurrentRow(empty, {1});
    EXPECT_EQ(empty.NCURFRN, 7);

    // What the grid shows is what the next sort works on; the load position stays.
    ui::GridRows shown = state.ADATA.rows;
    shown.set(3, {"11", "Ѓорѓи", "Штип"});
    storeDisplayedRows(state, shown);
    EXPECT_EQ(state.ADATA[3], (Row{"11", "Ѓорѓи", "Штип", "5"}));
    EXPECT_EQ(state.ADATA[2], (Row{"9", "Бојана", "Охрид", "3"}));
}
