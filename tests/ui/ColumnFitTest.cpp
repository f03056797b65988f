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

namespace {

// What a fill leaves, read back through the grid itself: the header row, the
// rows numbered in the fixed column (cells and header sections alike), the
// cells aligned by their text and every column as wide as gColWidthFit makes
// it from the grid's own texts.
void expectFilled(ui::FlexGrid& grid, const ModuleCommon::GridText& text)
{
    ASSERT_EQ(grid.Rows(), text.rows + 1);
    ASSERT_EQ(grid.Cols(), static_cast<int>(text.headers.size()));
    for (int c = 0; c < grid.Cols(); ++c)
        EXPECT_EQ(grid.TextMatrix(0, c).toStdString(), text.headers[static_cast<std::size_t>(c)]);
    for (int r = 1; r <= text.rows; ++r) {
        EXPECT_EQ(grid.TextMatrix(r, 0), QString::number(r));
        EXPECT_EQ(grid.verticalHeaderItem(r)->text(), QString::number(r));
        EXPECT_EQ(grid.model()->headerData(r, Qt::Vertical).toString(), QString::number(r));
    }
    std::vector<int> widths;
    for (int c = 0; c < grid.Cols(); ++c)
        widths.push_back(grid.ColWidth(c));
    ModuleCommon::gColWidthFit(grid);
    for (int c = 0; c < grid.Cols(); ++c)
        EXPECT_EQ(grid.ColWidth(c), widths[static_cast<std::size_t>(c)]) << "column " << c;
}

TEST(FillGrid, RowsAreNumberedAndColumnsFittedOverAnEarlierLargerGrid)
{
    ui::FlexGrid grid;
    ModuleCommon::GridText big;
    big.headers = {"NO", "NAME", "VALUE", "STATUS"};
    big.rows = 40;
    for (int r = 1; r <= big.rows; ++r) {
        big.cells.push_back({r, 1, "event number " + std::to_string(r)});
        big.cells.push_back({r, 2, std::to_string(r * 1000)});
        big.cells.push_back({r, 3, r % 2 ? "" : "DB RESTART"});
    }
    ModuleCommon::fillGrid(grid, big);
    expectFilled(grid, big);
    EXPECT_EQ(grid.ColWidth(1), 108 * 15); // "event number 40"

    ModuleCommon::GridText small;
    small.headers = {"NO", "待機イベント", "WAITS"};
    small.rows = 3;
    small.cells = {{1, 1, "log file sync"}, {1, 2, "12.5"}, {2, 2, "-3"}, {3, 1, "x"}, {3, 2, "1,234"}};
    ModuleCommon::fillGrid(grid, small);
    expectFilled(grid, small);
    EXPECT_EQ(grid.ColWidth(1), 108 * 13);
    EXPECT_EQ(grid.TextMatrix(2, 1), "");
    const auto align = [&](int r, int c) { return static_cast<Qt::Alignment>(grid.item(r, c)->textAlignment()); };
    EXPECT_TRUE(align(1, 1).testFlag(Qt::AlignLeft));
    EXPECT_TRUE(align(1, 2).testFlag(Qt::AlignRight));
    EXPECT_TRUE(align(2, 2).testFlag(Qt::AlignRight));
    EXPECT_TRUE(align(3, 2).testFlag(Qt::AlignLeft));
    EXPECT_EQ(align(2, 0), Qt::AlignCenter);
}

TEST(FillGrid, ACellWrittenTwiceIsMeasuredByItsLastText)
{
    ui::FlexGrid grid;
    ModuleCommon::GridText text;
    text.headers = {"NO", "A"};
    text.rows = 2;
    text.cells = {{1, 1, std::string(30, 'x')}, {2, 1, "12345678"}, {1, 1, "short"}};
    ModuleCommon::fillGrid(grid, text);
    expectFilled(grid, text);
    EXPECT_EQ(grid.TextMatrix(1, 1), "short");
    EXPECT_EQ(grid.ColWidth(1), 108 * 8);
}

} // namespace
