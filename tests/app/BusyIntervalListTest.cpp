// Another program holding the repository file while the interval list loads
// (an instance chosen, START, END): the load is refused with the usual boxes,
// and the window stays, its lists naming only what they show, for the user
// to do the same again once that program is done. The other program is the
// engine's own shell, a process of its own, as a loader is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

#include "InstanceChoice.h"
#include "ShellFixture.h"
#include "ShellHoldingTheFile.h"
#include "app/FormMain.h"
#include "tests/sections/GridCells.h"
#include "tests/support/MessageRecorder.h"

namespace {

using sectiontest::cellsOf;

// Whether any cell of the grid holds the time of a snapshot first..last.
bool showsAnyOf(const ui::FlexGrid& g, long long first, long long last)
{
    for (const auto& row : cellsOf(g))
        for (const std::string& cell : row)
            for (long long s = first; s <= last; ++s)
                if (cell == hourTime(s))
                    return true;
    return false;
}

void clickInterval(FormMain& form, int row)
{
    const QPoint at = form.ListSnapId.visualRect(form.ListSnapId.model()->index(row, 0)).center();
    QTest::mouseClick(form.ListSnapId.viewport(), Qt::LeftButton, {}, at);
}

void press(FormMain& form, const char* key)
{
    QWidget* button = form.ToolbarTop.widgetForAction(form.ToolbarTop.Button(QString::fromLatin1(key)));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The rows the interval list shows selected (highlighted).
std::vector<int> highlighted(const ui::LineListBox& list)
{
    std::vector<int> rows;
    for (const QModelIndex& index : list.selectionModel()->selectedRows())
        rows.push_back(index.row());
    return rows;
}

QStringList lines(const ui::LineListBox& list)
{
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

const std::vector<std::string> kRefused = {"(clsSnapId){getSNAP_ID} Error", "(clsSnapId){getSTART_END_SNAP_ID} Error",
                                           "SNAP_IDの取得に失敗しました"};

// Instance 1: snapshots 1..4; instance 2: snapshots 11..15.
fixture::FixtureRepository& twoInstances(fixture::FixtureRepository& repo)
{
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 4);
    addInstance(repo, 1, 2, "10.2.0.4.0", 11, 15);
    return repo;
}

struct BusyIntervalList : ::testing::Test {
    fixture::FixtureRepository repo;
    Connected session{twoInstances(repo)};
    FormMain form;

    void SetUp() override
    {
        ASSERT_TRUE(form.Form_Load("u", "t"));
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_EQ(form.ComboDbInstance.ListCount(), 2);
        ASSERT_TRUE(showsInterval(form.MSFlexGridMain, 1, 2));
    }
};

TEST_F(BusyIntervalList, AnInstanceChosenWhileAnotherProgramHoldsTheFileLeavesTheWindowWithNothingListed)
{
    MessageRecorder messages;
    {
        ShellHoldingTheFile shell(repo.path());
        ASSERT_TRUE(shell.holds());
        chooseInstance(form, 1);
        EXPECT_EQ(messages.texts(), kRefused);
        ASSERT_TRUE(shell.release());
    }
    ASSERT_FALSE(form.isUnloaded()) << "the window closed";
    ASSERT_TRUE(form.isVisible());
    ASSERT_TRUE(gOraDatabase) << "the session was logged off";
    // The instance chosen is named; no interval and no figure of the
    // instance before stays, and START and END have no range to narrow.
    EXPECT_EQ(form.ComboDbInstance.ListIndex(), 1);
    EXPECT_EQ(form.ListSnapId.ListCount(), 0);
    EXPECT_EQ(gSnapId->rownum(), 0);
    EXPECT_EQ(gSnapRange->GET_START_ID(), "");
    EXPECT_FALSE(showsAnyOf(form.MSFlexGridMain, 1, 4));
    EXPECT_EQ(form.mainGridContent().kind, MainGridContent::Kind::Nothing);
    messages.clear();
    press(form, "START");
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_EQ(form.ListSnapId.ListCount(), 0);

    // The writer done, the same choice lists the instance's intervals.
    chooseInstance(form, 1);
    EXPECT_TRUE(messages.entries().empty());
    ASSERT_EQ(form.ListSnapId.ListCount(), 4);
    EXPECT_EQ(gSnapId->START_SNAP_ID(0), "11");
    EXPECT_EQ(highlighted(form.ListSnapId), std::vector<int>{0});
    EXPECT_TRUE(showsInterval(form.MSFlexGridMain, 11, 12));
    EXPECT_EQ(gSnapRange->GET_START_ID(), "11");
    EXPECT_EQ(gSnapRange->GET_END_ID(), "15");
}

// START and END refused: the list, its highlight, the grid and the range stay
// as they were before the command, which, once the writer is done, narrows
// the list from the interval still highlighted.
TEST_F(BusyIntervalList, StartAndEndWhileAnotherProgramHoldsTheFileLeaveTheListAndTheRange)
{
    chooseInstance(form, 1);
    ASSERT_EQ(form.ListSnapId.ListCount(), 4);
    clickInterval(form, 2);
    ASSERT_EQ(highlighted(form.ListSnapId), std::vector<int>{2});
    ASSERT_TRUE(showsInterval(form.MSFlexGridMain, 13, 14));
    const QStringList listed = lines(form.ListSnapId);
    const sectiontest::GridCells shown = cellsOf(form.MSFlexGridMain);

    MessageRecorder messages;
    for (const char* command : {"START", "END"}) {
        SCOPED_TRACE(command);
        messages.clear();
        {
            ShellHoldingTheFile shell(repo.path());
            ASSERT_TRUE(shell.holds());
            press(form, command);
            EXPECT_EQ(messages.texts(), kRefused);
            ASSERT_TRUE(shell.release());
        }
        ASSERT_FALSE(form.isUnloaded()) << "the window closed";
        ASSERT_TRUE(form.isVisible());
        EXPECT_EQ(lines(form.ListSnapId), listed);
        EXPECT_EQ(highlighted(form.ListSnapId), std::vector<int>{2});
        EXPECT_EQ(form.ListSnapId.ListIndex(), 2);
        EXPECT_EQ(cellsOf(form.MSFlexGridMain), shown);
        ASSERT_EQ(gSnapId->rownum(), 4) << "the list the sections read is the one shown";
        EXPECT_EQ(gSnapId->START_SNAP_ID(2), "13");
        EXPECT_EQ(gSnapRange->GET_START_ID(), "11");
        EXPECT_EQ(gSnapRange->GET_END_ID(), "15");
    }

    // The writer done, START narrows the list from the interval highlighted.
    messages.clear();
    press(form, "START");
    EXPECT_TRUE(messages.entries().empty());
    ASSERT_EQ(form.ListSnapId.ListCount(), 2);
    EXPECT_EQ(gSnapId->START_SNAP_ID(0), "13");
    EXPECT_EQ(gSnapRange->GET_START_ID(), "13");
    EXPECT_EQ(gSnapRange->GET_END_ID(), "15");
    EXPECT_TRUE(showsInterval(form.MSFlexGridMain, 13, 14));
}

} // namespace
