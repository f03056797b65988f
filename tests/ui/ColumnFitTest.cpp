#include "session/ModuleCommon.h"
#include "platform/ui/FlexGrid.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char* name;
    QStringList cells;  // the column's cells, header first
    int width;          // twips
};

// Each column becomes max(500, 108 x CP932 bytes of its longest cell).
TEST(ColumnFit, WidthFollowsLongestCellInCp932Bytes)
{
    const FitCase cases[] = {
        {"all cells empty", {"", "", ""}, 500},
        {"status text of 13 bytes", {"STATUS", "OK", "SNAP_LEVEL NG"}, 1404},
        {"four double-byte characters", {"", "待機時間"}, 864},
        {"4 bytes stays at the minimum", {"1234", "12"}, 500},
        {"half-width katakana count one byte", {"ｱｲｳｴｵｶ"}, 648},
        {"header longer than the data", {"PER TRANSACTION", "1"}, 1620},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::FlexGrid grid;
        grid.setCols(2);
        grid.setRows(static_cast<int>(c.cells.size()));
        for (int r = 0; r < c.cells.size(); ++r)
            grid.setTextMatrix(r, 1, c.cells[r]);
        ModuleCommon::gColWidthFit(grid);
        EXPECT_EQ(grid.ColWidth(1), c.width);
        EXPECT_EQ(grid.ColWidth(0), 500);
    }
}

} // namespace

namespace {

TEST(ColumnFit, GridWithoutRowsOrColumnsIsLeftAlone)
{
    ui::FlexGrid noRows;
    noRows.setCols(3);
    noRows.setColWidth(1, 777);
    noRows.setRows(0);
    ModuleCommon::gColWidthFit(noRows);
    EXPECT_EQ(noRows.ColWidth(1), 777);

    ui::FlexGrid noCols;
    noCols.setCols(0);
    EXPECT_NO_THROW(ModuleCommon::gColWidthFit(noCols));
    EXPECT_EQ(noCols.Cols(), 0);
}

TEST(ColumnFit, Cp932ByteLength)
{
    EXPECT_EQ(ModuleCommon::cp932ByteLength(""), 0);
    EXPECT_EQ(ModuleCommon::cp932ByteLength("SNAP_LEVEL NG"), 13);
    EXPECT_EQ(ModuleCommon::cp932ByteLength("ＭＳ ゴシック"), 13);
    EXPECT_EQ(ModuleCommon::cp932ByteLength("ｶﾞ"), 2);
    EXPECT_EQ(ModuleCommon::cp932ByteLength(QString::fromUtf8("\xF0\x9F\x98\x80")), 2); // one character
}

} // namespace
