// After a draw that failed, the main grid shows only figures the lists name:
// an interval click that failed puts the interval list's highlight back on
// the interval whose figures the grid still shows; a draw that failed on a
// newly chosen instance leaves no row of the instance before.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "InstanceChoice.h"
#include "app/FormMain.h"
#include "tests/sections/GridCells.h"
#include "tests/support/MessageRecorder.h"

namespace {

using sectiontest::cellsOf;


TEST(GridAfterAFailedDraw, AFailedIntervalClickPutsTheHighlightBackOnTheIntervalShown)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 4);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    form.ListSnapId.setListIndex(1);
    ASSERT_TRUE(showsInterval(form.MSFlexGridMain, 2, 3));
    const sectiontest::GridCells shown = cellsOf(form.MSFlexGridMain);

    // A loader holds the file to itself while the interval 3-4 is clicked.
    ASSERT_EQ(sqlite3_exec(repo.handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    MessageRecorder messages;
    form.ListSnapId.setListIndex(2);
    ASSERT_EQ(sqlite3_exec(repo.handle(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(messages.entries().size(), 1u) << "the getter's box";
    EXPECT_EQ(cellsOf(form.MSFlexGridMain), shown);
    EXPECT_EQ(form.ListSnapId.ListIndex(), 1) << "the interval whose figures the grid shows";

    // Once the loader is done, the click shows what it chose.
    messages.clear();
    form.ListSnapId.setListIndex(2);
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_EQ(form.ListSnapId.ListIndex(), 2);
    EXPECT_TRUE(showsInterval(form.MSFlexGridMain, 3, 4));
}

TEST(GridAfterAFailedDraw, AFailedDrawOnANewlyChosenInstanceLeavesNoRowOfTheOneBefore)
{
    // Instance 2, of Oracle 9, lacks the statistics its first interval's
    // "Snapshot" grid reads at the interval's end.
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 4);
    addInstance(repo, 2, 1, "9.2.0.8.0", 11, 14);
    fixture::exec(repo.handle(), "DELETE FROM \"STATS$SYSSTAT\" WHERE \"SNAP_ID\" = 12");
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    ASSERT_TRUE(showsInterval(form.MSFlexGridMain, 1, 2));

    MessageRecorder messages;
    form.ComboDbInstance.setListIndex(1);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsSnapshot){getEND_SNAPSHOT} Error"});
    const ui::FlexGrid& grid = form.MSFlexGridMain;
    EXPECT_EQ(grid.Rows(), grid.FixedRows()) << "the header row alone";
    EXPECT_FALSE(showsInterval(grid, 1, 2));
    EXPECT_EQ(form.mainGridContent().kind, MainGridContent::Kind::Nothing) << "no row to key a series";
    EXPECT_EQ(form.ListSnapId.ListIndex(), 0);

    // An interval with its statistics: the grid is the new instance's.
    messages.clear();
    form.ListSnapId.setListIndex(2);
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_TRUE(showsInterval(grid, 13, 14));
}

} // namespace
