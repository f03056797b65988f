#include "platform/ui/Clipboard.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The opening every display routine runs, then n data rows of "r,c" text.
void build(ui::FlexGrid& grid, const QStringList& headers, int n)
{
    grid.setVisible(false);
    grid.Clear();
    grid.setCols(2);
    grid.setRows(2);
    grid.setFixedCols(1);
    grid.setFixedRows(1);
    grid.setCols(static_cast<int>(headers.size()));
    grid.setRows(grid.FixedRows() + n);
    for (int c = 0; c < headers.size(); ++c)
        grid.setTextArray(c, headers[c]);
    for (int r = 1; r <= n; ++r) {
        grid.setTextMatrix(r, 0, QString::number(r));
        for (int c = 1; c < headers.size(); ++c)
            grid.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    }
    grid.setVisible(true);
}

TEST(FlexGrid, StartsAsTheGridControlDoes)
{
    ui::FlexGrid grid;
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
}

TEST(FlexGrid, FixedRowAndColumnAreCellsShownAsHeaders)
{
    ui::FlexGrid grid;
    build(grid, {"NO", "NAME", "VALUE"}, 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), "NAME");
    EXPECT_EQ(grid.TextArray(2), "VALUE");
    EXPECT_EQ(grid.TextArray(3 * 2 + 1), "2,1");  // index = row * Cols + col
    EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), "VALUE");
    EXPECT_EQ(grid.verticalHeaderItem(3)->text(), "3");
    // Rewriting a header cell renames its header section.
    grid.setTextMatrix(3, 0, QStringLiteral("30"));
    grid.setTextMatrix(0, 2, QStringLiteral("DELTA"));
    EXPECT_EQ(grid.verticalHeaderItem(3)->text(), "30");
    EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), "DELTA");
    EXPECT_EQ(grid.model()->headerData(3, Qt::Vertical).toString(), "30");
    EXPECT_TRUE(grid.isRowHidden(0));
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_FALSE(grid.horizontalHeader()->isHidden());
    EXPECT_FALSE(grid.verticalHeader()->isHidden());

    // A grid without a fixed column (the login grid) shows column 0 as cells.
    grid.setFixedCols(0);
    EXPECT_FALSE(grid.isColumnHidden(0));
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
    EXPECT_EQ(grid.TextMatrix(2, 0), "2");
}

TEST(FlexGrid, ReshapingLeavesNothingOfTheEarlierGrid)
{
    ui::FlexGrid grid;
    build(grid, {"NO", "A", "B", "C", "D"}, 6);
    build(grid, {"NO", "X"}, 1);
    build(grid, {"NO", "P", "Q", "R"}, 4);
    EXPECT_EQ(grid.TextMatrix(0, 3), "R");
    EXPECT_EQ(grid.TextMatrix(2, 3), "2,3");
    grid.setCols(5);
    grid.setRows(7);
    EXPECT_EQ(grid.TextMatrix(6, 4), "");
    EXPECT_EQ(grid.TextMatrix(1, 4), "");
    grid.Clear();
    EXPECT_EQ(grid.Rows(), 7);
    EXPECT_EQ(grid.TextMatrix(0, 1), "");
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "");
}

// A cell's value stays beside its text until the cell is written with text
// alone or cleared; a cell never given one has none.
TEST(FlexGrid, ACellKeepsItsValueUntilItsTextIsRewrittenOrCleared)
{
    ui::FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setTextMatrixUtf8(1, 1, "12 345");
    g.setCellValue(1, 1, "12345");
    g.setCellValue(2, 2, "only a value");
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("12 345"));
    EXPECT_EQ(g.CellValue(1, 1), std::optional<std::string>("12345"));
    EXPECT_EQ(g.CellValue(2, 2), std::optional<std::string>("only a value"));
    EXPECT_EQ(g.CellValue(1, 2), std::nullopt);
    g.setTextMatrix(1, 1, QStringLiteral("other"));
    EXPECT_EQ(g.CellValue(1, 1), std::nullopt);
    g.Clear();
    EXPECT_EQ(g.CellValue(2, 2), std::nullopt);
    EXPECT_THROW(g.CellValue(3, 0), std::out_of_range);
}

TEST(FlexGrid, NumbersAlignRightAndTextLeft)
{
    ui::FlexGrid grid;
    const struct {
        const char* text;
        bool right;
    } cases[] = {
        {"12", true},       {"-3.50", true},  {" .5 ", true},   {"+7.", true},    {"1.5E+10", true},
        {"1,234", false},   {"abc", false},   {"", false},      {"-", false},     {".", false},
        {"1.2.3", false},   {"12 %", false},  {"0x1F", false},  {"２", false},    {"2026/01/05 13:00", false},
        {"inf", true},      {"Redo size", false},
    };
    grid.setRows(2);
    grid.setCols(2);
    for (const auto& c : cases) {
        grid.setTextMatrix(1, 1, QString::fromUtf8(c.text));
        const auto align = static_cast<Qt::Alignment>(grid.item(1, 1)->textAlignment());
        EXPECT_EQ(align.testFlag(Qt::AlignRight), c.right) << c.text;
        EXPECT_EQ(align.testFlag(Qt::AlignLeft), !c.right) << c.text;
    }
    // Header cells are centred whatever they hold.
    grid.setTextMatrix(1, 0, QStringLiteral("1"));
    EXPECT_EQ(static_cast<Qt::Alignment>(grid.item(1, 0)->textAlignment()), Qt::AlignCenter);
}

TEST(FlexGrid, AFillWritesTheSameCellsAndAnnouncesThemOnce)
{
    ui::FlexGrid one, batch;
    for (ui::FlexGrid* g : {&one, &batch}) {
        g->setCols(3);
        g->setRows(4);
    }
    const auto write = [](ui::FlexGrid& g) {
        g.setTextArray(1, QStringLiteral("NAME"));
        g.setTextArray(2, QStringLiteral("VALUE"));
        for (int r = 1; r < 4; ++r) {
            g.setTextMatrix(r, 0, QString::number(r));
            g.setTextMatrix(r, 1, QStringLiteral("row %1").arg(r));
            g.setTextMatrix(r, 2, QString::number(r * 1.5));
        }
    };
    write(one);
    QSignalSpy cells(batch.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy headers(batch.model(), &QAbstractItemModel::headerDataChanged);
    {
        const ui::FlexGrid::FillScope fill(batch);
        const ui::FlexGrid::FillScope inner(batch); // scopes nest
        write(batch);
        EXPECT_EQ(cells.count(), 0);
    }
    EXPECT_EQ(cells.count(), 1);
    EXPECT_EQ(headers.count(), 2);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(batch.TextMatrix(r, c), one.TextMatrix(r, c)) << r << "," << c;
            if (r > 0 && c > 0) {
                EXPECT_EQ(batch.item(r, c)->textAlignment(), one.item(r, c)->textAlignment()) << r << "," << c;
            }
        }
    for (int c = 1; c < 3; ++c)
        EXPECT_EQ(batch.horizontalHeaderItem(c)->text(), one.horizontalHeaderItem(c)->text());
    for (int r = 1; r < 4; ++r)
        EXPECT_EQ(batch.verticalHeaderItem(r)->text(), QString::number(r));
    // Written one by one again after the fill, cells announce themselves.
    batch.setTextMatrix(1, 1, QStringLiteral("x"));
    EXPECT_GT(cells.count(), 1);
}

TEST(FlexGrid, NewRowsShowEmptyHeadersAnnouncedAtOnce)
{
    ui::FlexGrid grid;
    build(grid, {"NO", "A"}, 2);
    QSignalSpy headers(grid.model(), &QAbstractItemModel::headerDataChanged);
    grid.setRows(40);
    // One notice for the new rows' header sections, not one per row.
    ASSERT_EQ(headers.count(), 1);
    EXPECT_EQ(headers.at(0).at(0).value<Qt::Orientation>(), Qt::Vertical);
    EXPECT_EQ(headers.at(0).at(1).toInt(), 3);
    EXPECT_EQ(headers.at(0).at(2).toInt(), 39);
    // A new row's header is its empty cell, not the table's own row number.
    for (int r : {3, 39}) {
        EXPECT_EQ(grid.TextMatrix(r, 0), "");
        EXPECT_EQ(grid.model()->headerData(r, Qt::Vertical).toString(), "") << r;
    }
    // The rows that stay keep their numbers.
    EXPECT_EQ(grid.model()->headerData(2, Qt::Vertical).toString(), "2");
    grid.setTextMatrix(39, 0, QStringLiteral("39"));
    EXPECT_EQ(grid.model()->headerData(39, Qt::Vertical).toString(), "39");
}

TEST(FlexGrid, CellsOutsideTheGridAreAnError)
{
    ui::FlexGrid grid;
    build(grid, {"NO", "A"}, 2);
    EXPECT_THROW(grid.TextMatrix(3, 0), std::out_of_range);
    EXPECT_THROW(grid.TextMatrix(0, -1), std::out_of_range);
    EXPECT_THROW(grid.setTextMatrix(1, 2, "x"), std::out_of_range);
    EXPECT_THROW(grid.TextArray(6), std::out_of_range);
    EXPECT_THROW(grid.ColWidth(2), std::out_of_range);
    EXPECT_THROW(grid.setRow(3), std::out_of_range);
}

TEST(FlexGrid, CurrentCellFollowsTheShape)
{
    ui::FlexGrid grid;
    build(grid, {"NO", "A", "B"}, 10);
    grid.setRow(9);
    grid.setCol(2);
    grid.setRows(4);
    EXPECT_EQ(grid.Row(), 3);
    grid.setRows(1);  // header only: the header row is current
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), 2);
}

TEST(FlexGrid, WidthsAreTwipsAtTheScreenDpi)
{
    ui::FlexGrid grid;
    build(grid, {"NO", "A"}, 1);
    ASSERT_DOUBLE_EQ(ui::FlexGrid::twipsPerPixelX(), 15.0);
    grid.setColWidth(1, 1500);
    grid.setColWidth(0, 750);
    EXPECT_EQ(grid.ColWidth(1), 1500);
    EXPECT_EQ(grid.columnWidth(1), 100);
    EXPECT_EQ(grid.verticalHeader()->width(), 50);
    grid.resize(400, 100);
    EXPECT_EQ(grid.Width(), 6000);
}

TEST(FlexGrid, TopRowScrollsTheDataRowsUnderTheHeader)
{
    ui::FlexGrid grid;
    build(grid, {"NO", "A"}, 18);
    grid.resize(300, 8 * grid.rowHeight(1));
    grid.show();
    EXPECT_EQ(grid.TopRow(), 1);
    grid.setTopRow(2);
    EXPECT_EQ(grid.TopRow(), 2);
    grid.setTopRow(5);
    EXPECT_EQ(grid.TopRow(), 5);
    EXPECT_FALSE(grid.horizontalHeader()->isHidden());
    grid.setTopRow(1);
    EXPECT_EQ(grid.TopRow(), 1);

    // Setting the current cell does not scroll.
    grid.setRow(17);
    EXPECT_EQ(grid.TopRow(), 1);
    grid.setTopRow(10);
    grid.setRow(2);
    EXPECT_EQ(grid.TopRow(), 10);

    // A shown grid stops at its last page, and TopRow says what it shows.
    grid.setTopRow(18);
    EXPECT_LT(grid.TopRow(), 18);
    EXPECT_EQ(grid.rowAt(grid.viewport()->height() - 1), 18);
    EXPECT_LE(grid.TopRow() - grid.rowAt(0), 1);  // the row above may show in part
    grid.setTopRow(1);

    // A hidden grid (the main grid behind the statement text) moves too.
    grid.setVisible(false);
    grid.setTopRow(3);
    EXPECT_EQ(grid.TopRow(), 3);
    grid.setVisible(true);
    EXPECT_EQ(grid.TopRow(), 3);
}

TEST(FlexGrid, ClipJoinsCellsWithTabAndRowsWithCarriageReturn)
{
    ui::FlexGrid grid;
    build(grid, {"NO", "A", "B", "C"}, 4);
    grid.setRow(2);
    grid.setCol(3);
    EXPECT_EQ(grid.Clip(), "2,3\r\n");  // nothing selected but the current cell

    grid.clearSelection();
    grid.setRangeSelected(QTableWidgetSelectionRange(1, 1, 3, 2), true);
    EXPECT_EQ(grid.Clip(), "1,1\t1,2\r\n2,1\t2,2\r\n3,1\t3,2\r\n");

    grid.clearSelection();
    grid.selectColumn(2);  // a whole column, as a header click picks it
    EXPECT_EQ(grid.Clip(), "1,2\r\n2,2\r\n3,2\r\n4,2\r\n");

    QApplication::clipboard()->setText("before");
    ui::copyGridSelection(grid);
    EXPECT_EQ(QApplication::clipboard()->text(), "1,2\r\n2,2\r\n3,2\r\n4,2\r\n");
    // Line-based tools see one line per row.
    EXPECT_EQ(QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 4);
    // Spreadsheets get the rows under the column's header cell.
    EXPECT_EQ(QApplication::clipboard()->mimeData()->html(),
              "<table><thead><tr><th>B</th></tr></thead><tbody><tr><td>1,2</td></tr><tr><td>2,2</td></tr>"
              "<tr><td>3,2</td></tr><tr><td>4,2</td></tr></tbody></table>");
}

TEST(FlexGrid, AGridOfOnlyItsHeaderRowCopiesTheHeaderMarkedAsSuch)
{
    const QString head = QStringLiteral("<table><thead><tr><th>A</th><th>B&amp;C</th></tr></thead>");
    struct Case {
        int rows;
        QString text, html;
    } cases[] = {
        {0, QStringLiteral("A\tB&C\r\n"), head + QStringLiteral("</table>")},
        // The same header above one data row.
        {1, QStringLiteral("1,1\t1,2\r\n"),
         head + QStringLiteral("<tbody><tr><td>1,1</td><td>1,2</td></tr></tbody></table>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        ui::FlexGrid grid;
        build(grid, {"NO", "A", "B&C"}, c.rows);
        grid.selectAll();
        ui::copyGridSelection(grid);
        EXPECT_EQ(QApplication::clipboard()->text(), c.text);
        EXPECT_EQ(QApplication::clipboard()->mimeData()->html(), c.html);
    }
}

TEST(FlexGrid, CtrlCIsLeftToTheKeyDownHandler)
{
    ui::FlexGrid grid;
    build(grid, {"NO", "A", "B"}, 2);
    grid.show();
    grid.setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 2), true);
    QSignalSpy keys(&grid, &ui::FlexGrid::KeyDown);
    QObject::connect(&grid, &ui::FlexGrid::KeyDown, [&grid](int key, Qt::KeyboardModifiers mods) {
        if (key == Qt::Key_C && mods == Qt::ControlModifier)
            ui::copyGridSelection(grid);
    });
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.last().at(0).toInt(), 67);
    // Qt's own copy of the current cell did not replace the selection.
    EXPECT_EQ(QApplication::clipboard()->text(), "1,1\t1,2\r\n2,1\t2,2\r\n");
}

TEST(FlexGrid, ClickAndDoubleClickSeeTheCellUnderThePointer)
{
    ui::FlexGrid grid;
    build(grid, {"NO", "A", "B"}, 5);
    grid.resize(400, 300);
    grid.show();
    std::vector<std::pair<int, int>> clicks, doubles;
    QObject::connect(&grid, &ui::FlexGrid::Click, [&] { clicks.emplace_back(grid.Row(), grid.Col()); });
    QObject::connect(&grid, &ui::FlexGrid::DblClick, [&] { doubles.emplace_back(grid.Row(), grid.Col()); });
    const QPoint cell = grid.visualItemRect(grid.item(3, 2)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
    // A double click arrives as press, release, double-click, release.
    const QPoint other = grid.visualItemRect(grid.item(4, 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, other);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, other);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, other);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{3, 2}, {4, 1}}));
    EXPECT_EQ(doubles, (std::vector<std::pair<int, int>>{{4, 1}}));

    // The numbering column is a header: a double click there picks its row.
    QHeaderView* numbers = grid.verticalHeader();
    const QPoint no2(numbers->width() / 2, numbers->sectionViewportPosition(2) + numbers->sectionSize(2) / 2);
    QTest::mousePress(numbers->viewport(), Qt::LeftButton, {}, no2);
    QTest::mouseRelease(numbers->viewport(), Qt::LeftButton, {}, no2);
    QTest::mouseDClick(numbers->viewport(), Qt::LeftButton, {}, no2);
    ASSERT_EQ(doubles.size(), 2u);
    EXPECT_EQ(doubles.back().first, 2);
}

// The release of a double-click's second press may never reach the grid (the
// action the double-click started dropped it, as input made during a busy
// action is): the next click is a click all the same.
TEST(FlexGrid, AClickAfterADoubleClickWhoseReleaseWasLostIsAClick)
{
    ui::FlexGrid grid;
    build(grid, {"NO", "A", "B"}, 5);
    grid.resize(400, 300);
    grid.show();
    std::vector<int> clicks, doubles;
    QObject::connect(&grid, &ui::FlexGrid::Click, [&] { clicks.push_back(grid.Row()); });
    QObject::connect(&grid, &ui::FlexGrid::DblClick, [&] { doubles.push_back(grid.Row()); });
    const auto at = [&grid](int row) { return grid.visualItemRect(grid.item(row, 1)).center(); };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at(2));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at(2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at(4));
    EXPECT_EQ(doubles, std::vector<int>{2});
    EXPECT_EQ(clicks, (std::vector<int>{2, 4}));
}

TEST(FlexGrid, BackColorAndVisible)
{
    ui::FlexGrid grid;
    grid.setBackColor(QColor(224, 224, 224));
    EXPECT_EQ(grid.BackColor(), QColor(224, 224, 224));
    EXPECT_EQ(grid.palette().color(QPalette::Base), QColor(224, 224, 224));
    grid.setVisible(false);
    EXPECT_FALSE(grid.Visible());
    grid.setVisible(true);
    EXPECT_TRUE(grid.Visible());
}

} // namespace

namespace {

// The rows of the header section of column 1 that `text` inks, against the
// same section with no text: first and last row, or {-1, -1} for no ink.
std::pair<int, int> headerInk(ui::FlexGrid& grid, const QString& text)
{
    QHeaderView* header = grid.horizontalHeader();
    const QRect cell(header->sectionViewportPosition(1), 0, header->sectionSize(1), header->height());
    auto render = [&](const QString& t) {
        grid.setTextMatrix(0, 1, t);
        return header->grab().toImage().copy(cell);
    };
    const QImage blank = render(QString());
    const QImage inked = render(text);
    int first = -1, last = -1;
    for (int y = 0; y < inked.height(); ++y)
        for (int x = 0; x < inked.width(); ++x)
            if (inked.pixel(x, y) != blank.pixel(x, y)) {
                if (first < 0)
                    first = y;
                last = y;
            }
    return {first, last};
}

} // namespace

// A header row is tall enough for the font's descenders: the underscore of
// "OLD_HASH_VALUE" and the tail of "Q" are drawn inside the cell, for the
// fonts the window's 9 points become at 96, 120, 144 and 192 DPI, in a grid
// whose rows are fitted as the main window fits them (17 rows in view).
TEST(FlexGrid, HeaderRowShowsDescendersWhole)
{
    for (int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE("DPI " + std::to_string(dpi));
        ui::FlexGrid grid;
        grid.setFont(ui::fixedPitchFont(9.0 * dpi / 96));
        grid.resize(600, ui::FlexGrid::twipsToPixels(3929) * dpi / 96);
        grid.fitRowsToHeight(17);
        build(grid, {"NO", "X", "B"}, 20);
        grid.setColWidth(1, 3000);
        grid.show();
        const int height = grid.horizontalHeader()->height();
        const auto [underTop, underBottom] = headerInk(grid, QStringLiteral("_"));
        ASSERT_GE(underTop, 0) << "the underscore is not drawn at all";
        EXPECT_LT(underBottom, height - 1) << "the underscore reaches the cell's bottom edge";
        const auto o = headerInk(grid, QStringLiteral("O"));
        const auto q = headerInk(grid, QStringLiteral("Q"));
        ASSERT_GE(o.first, 0);
        EXPECT_GT(q.second, o.second) << "the tail of Q is cut: it reads as O";
        EXPECT_LT(q.second, height - 1);
        // The rows still show 17 whole, the header row included.
        EXPECT_LE(height + 16 * grid.rowHeightPixels(), grid.viewport()->height() + height);
    }
}
