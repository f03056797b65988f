#include "app/ModuleCommon.h"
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
