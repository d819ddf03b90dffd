#include "common/texttable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::TextTable;

TEST(TextTable, CellsOfRowsOfAnyWidthReadBackAsAppended) {
    TextTable t;
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.uniformCellCount(), 0);
    t.addRow({"1", "Ана", ""});
    t.addRow({"2", "Ѓорѓи Петровски", "Скопје"});
    EXPECT_EQ(t.uniformCellCount(), 3);
    t.addCell("3");
    t.endRow();
    t.endRow();  // a row of no cells
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t.uniformCellCount(), -1);
    EXPECT_EQ(t.cell(1, 1), "Ѓорѓи Петровски");
    EXPECT_EQ(t.cell(0, 2), "");
    EXPECT_EQ(t.cell(2, 0), "3");
    // Outside a row or the table: empty, never another row's text.
    EXPECT_EQ(t.cell(2, 1), "");
    EXPECT_EQ(t.cell(3, 0), "");
    EXPECT_EQ(t.cell(4, 0), "");
    EXPECT_EQ(t.cellCount(3), 0u);
    EXPECT_EQ(t.rowCopy(1), (std::vector<std::string>{"2", "Ѓорѓи Петровски", "Скопје"}));
    EXPECT_EQ(t.textBytes(), std::string("1Ана2Ѓорѓи ПетровскиСкопје3").size());
}

TEST(TextTable, GrowsAndCopiesWithoutLosingATextAndCanHoldNulBytes) {
    TextTable t;
    const std::string withNul("a\0b", 3);
    for (int i = 0; i < 50000; ++i) t.addRow({std::to_string(i), withNul});
    t.shrinkToFit();
    const TextTable copy = t;
    TextTable moved = std::move(t);
    ASSERT_EQ(moved.size(), 50000u);
    EXPECT_EQ(moved.cell(49999, 0), "49999");
    EXPECT_EQ(moved.cell(123, 1), withNul);
    EXPECT_TRUE(copy == moved);
}

namespace {

// A buffer that grows from the heap to a block of its own and back keeps every value through
// each move, also when copied and moved, however large it gets.
TEST(PlainBuffer, KeepsItsValuesAcrossTheHeapAndMappedBlocks) {
    common::PlainBuffer<std::uint32_t> values;
    constexpr std::uint32_t kCount = 3 << 20;  // 12 MB: from small blocks to mapped ones
    for (std::uint32_t i = 0; i < kCount; ++i) values.push_back(i * 7u);
    auto intact = [](const common::PlainBuffer<std::uint32_t>& b, std::uint32_t count) {
        if (b.size() != count) return false;
        for (std::uint32_t i = 0; i < count; ++i)
            if (b[i] != i * 7u) return false;
        return true;
    };
    EXPECT_TRUE(intact(values, kCount));
    common::PlainBuffer<std::uint32_t> copy = values;
    EXPECT_TRUE(intact(copy, kCount));
    common::PlainBuffer<std::uint32_t> moved = std::move(copy);
    EXPECT_TRUE(intact(moved, kCount));
    moved.clear();
    for (std::uint32_t i = 0; i < 1000; ++i) moved.push_back(i * 7u);
    moved.shrinkToFit();  // from a mapped block back to the heap
    EXPECT_TRUE(intact(moved, 1000));
    values = moved;
    EXPECT_TRUE(intact(values, 1000));
}

}  // namespace
