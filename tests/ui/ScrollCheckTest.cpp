#include "tests/support/MessageRecorder.h"
#include "session/ModuleCommon.h"
#include "platform/ui/FlexGrid.h"

#include <gtest/gtest.h>

namespace {

// A grid of a given pixel width whose columns total `total` twips (the last
// column takes the remainder).
void shape(ui::FlexGrid& grid, int widthPx, long long total)
{
    grid.resize(widthPx, 200);
    grid.setCols(4);
    const int part = static_cast<int>(total / 4);
    for (int c = 0; c < 3; ++c)
        grid.setColWidth(c, part);
    grid.setColWidth(3, static_cast<int>(total - 3LL * part));
}

// True only when the total divided by 14.48 (rounded) exceeds the width, the
// width staying in twips. 667 pixels are 10005 twips at 15 twips a pixel:
// 144872 / 14.48 = 10004.97 rounds to 10005 (not wider); 144880 / 14.48 =
// 10005.52 rounds to 10006 (wider).
TEST(ScrollCheck, ComparesTotalOver1448WithWidthInTwips)
{
    ui::FlexGrid grid;
    grid.resize(667, 200);
    ASSERT_EQ(grid.Width(), 10005);
    struct Case {
        const char* name;
        long long total;
        bool wider;
    } cases[] = {
        {"a narrow table", 5000, false},
        {"as wide as the grid in twips", 10005, false},
        {"quotient rounds to the width", 144872, false},
        {"quotient rounds one above the width", 144880, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder recorder;
        shape(grid, 667, c.total);
        EXPECT_EQ(ModuleCommon::gWidthScrollCheck(grid), c.wider);
        EXPECT_TRUE(recorder.entries().empty());
    }
}

TEST(ScrollCheck, SumBeyond32BitsIsReportedAsError)
{
    MessageRecorder recorder;
    ui::FlexGrid grid;
    grid.setCols(3);
    for (int c = 0; c < 3; ++c)
        grid.setColWidth(c, 1'000'000'000);
    EXPECT_FALSE(ModuleCommon::gWidthScrollCheck(grid));
    ASSERT_EQ(recorder.entries().size(), 1u);
    EXPECT_EQ(recorder.entries()[0], critical("(ModuleCommon){gWidthScrollCheck} Error"));
}

} // namespace
