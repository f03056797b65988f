// The interval list driven as a user drives it, by a click at a line or a
// key, while another program holds the file: the draw fails, and afterwards
// the line highlighted, the list's current line and the interval START acts
// on are one interval, the one whose figures the grid still shows.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QTest>

#include <algorithm>
#include <functional>
#include <ostream>

#include <sqlite3.h>

#include "InstanceChoice.h"
#include "app/FormMain.h"
#include "tests/sections/GridCells.h"
#include "tests/support/MessageRecorder.h"

namespace {

using sectiontest::cellsOf;

// What the user sees of the list: the rows highlighted and the row the
// keyboard stands on.
struct ListState {
    std::vector<int> highlighted;
    int current = -1;
    bool operator==(const ListState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ListState& s)
{
    out << "highlighted {";
    for (int r : s.highlighted)
        out << ' ' << r;
    return out << " }, current " << s.current;
}

ListState stateOf(const ui::LineListBox& list)
{
    ListState s;
    for (const QModelIndex& i : list.selectionModel()->selectedIndexes())
        s.highlighted.push_back(i.row());
    std::sort(s.highlighted.begin(), s.highlighted.end());
    const QModelIndex current = list.selectionModel()->currentIndex();
    s.current = current.isValid() ? current.row() : -1;
    return s;
}

QPoint lineCentre(const ui::LineListBox& list, int row)
{
    return list.visualRect(list.model()->index(row, 0)).center();
}

// The window as the log-on leaves it, shown.
void openWindow(FormMain& form)
{
    ASSERT_TRUE(form.Form_Load("u", "t"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
}

// The boxes of `input` made while another program holds the file.
std::vector<std::string> boxesUnderALock(const fixture::FixtureRepository& repo, const std::function<void()>& input)
{
    MessageRecorder messages;
    EXPECT_EQ(sqlite3_exec(repo.handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    input();
    EXPECT_EQ(sqlite3_exec(repo.handle(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    return messages.texts();
}

// START pressed: the first snapshot of the list it narrows ("" for none).
std::string startPressed(FormMain& form)
{
    QTest::mouseClick(form.ToolbarTop.widgetForAction(form.ToolbarTop.Button(QStringLiteral("START"))),
                      Qt::LeftButton);
    return gSnapId && gSnapId->rownum() > 0 ? gSnapId->START_SNAP_ID(0) : std::string();
}

// Snapshots 1..9 of one instance: eight intervals; interval i is the pair
// i+1, i+2.
class IntervalListInput : public ::testing::Test {
protected:
    IntervalListInput() { addInstance(repo, 1, 1, "10.2.0.4.0", 1, 9); }
    fixture::FixtureRepository repo;
};

// The same, logged on, the window shown.
class IntervalListShown : public IntervalListInput {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(openWindow(form)); }
    Connected session{repo};
    FormMain form;
    ui::LineListBox& list = form.ListSnapId;
};

TEST_F(IntervalListInput, AFailedDrawByAClickOrAKeyLeavesOneIntervalHighlightedShownAndStarted)
{
    struct Case {
        const char* what;
        std::function<void(ui::LineListBox&)> input;
    };
    const Case cases[] = {
        {"a click on a line",
         [](ui::LineListBox& l) { QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, lineCentre(l, 5)); }},
        {"Down", [](ui::LineListBox& l) { QTest::keyClick(&l, Qt::Key_Down); }},
        {"Up", [](ui::LineListBox& l) { QTest::keyClick(&l, Qt::Key_Up); }},
        {"Page Down", [](ui::LineListBox& l) { QTest::keyClick(&l, Qt::Key_PageDown); }},
        {"Page Up", [](ui::LineListBox& l) { QTest::keyClick(&l, Qt::Key_PageUp); }},
        {"Home", [](ui::LineListBox& l) { QTest::keyClick(&l, Qt::Key_Home); }},
        {"End", [](ui::LineListBox& l) { QTest::keyClick(&l, Qt::Key_End); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connected session(repo); // the window logs off when it closes
        FormMain form;
        ASSERT_NO_FATAL_FAILURE(openWindow(form));
        ui::LineListBox& list = form.ListSnapId;
        ASSERT_EQ(list.ListCount(), 8);
        // The list is short enough for Page Up and Page Down to move from
        // the middle line but not past its ends.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, lineCentre(list, 3));
        ASSERT_EQ(stateOf(list), (ListState{{3}, 3}));
        ASSERT_TRUE(showsInterval(form.MSFlexGridMain, 4, 5));
        const sectiontest::GridCells shown = cellsOf(form.MSFlexGridMain);

        // Another program holds the file while the user moves to another line.
        ASSERT_EQ(boxesUnderALock(repo, [&] { c.input(list); }),
                  std::vector<std::string>{"(clsSnapshot){getSTART_SNAPSHOT} Error"})
            << "the input reached the list and its draw failed";
        EXPECT_EQ(cellsOf(form.MSFlexGridMain), shown);
        EXPECT_EQ(stateOf(list), (ListState{{3}, 3})) << "the interval whose figures the grid shows";
        EXPECT_EQ(list.ListIndex(), 3);
        QTest::qWait(10); // what a repaint in between would make of it
        EXPECT_EQ(stateOf(list), (ListState{{3}, 3}));

        // START acts on the interval shown: the narrowed list begins with it.
        EXPECT_EQ(startPressed(form), "4");
        EXPECT_EQ(list.ListCount(), 5);
        EXPECT_EQ(stateOf(list), (ListState{{0}, 0}));
        EXPECT_TRUE(showsInterval(form.MSFlexGridMain, 4, 5));
        EXPECT_TRUE(form.isVisible());
    }
}

// A failed click under another section than the one shown: the grid is
// emptied to its header row, and the line clicked stays highlighted and
// current, the interval START then acts on.
TEST_F(IntervalListShown, AFailedClickUnderAnotherSectionEmptiesTheGridAndKeepsTheLineClicked)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, lineCentre(list, 3));
    ASSERT_TRUE(showsInterval(form.MSFlexGridMain, 4, 5));

    const QList<QListWidgetItem*> loadProfile = form.ListSection.findItems(QStringLiteral("Load Profile"), Qt::MatchExactly);
    ASSERT_EQ(loadProfile.size(), 1);
    QTest::mouseClick(form.ListSection.viewport(), Qt::LeftButton, {},
                      form.ListSection.visualItemRect(loadProfile.front()).center());
    ASSERT_EQ(form.ListSection.currentItem(), loadProfile.front());

    ASSERT_FALSE(boxesUnderALock(repo, [&] {
                     QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, lineCentre(list, 5));
                 }).empty())
        << "the draw failed";
    EXPECT_EQ(form.MSFlexGridMain.Rows(), form.MSFlexGridMain.FixedRows()) << "the header row alone";
    EXPECT_EQ(stateOf(list), (ListState{{5}, 5}));

    EXPECT_EQ(startPressed(form), "6");
    EXPECT_EQ(stateOf(list), (ListState{{0}, 0}));
}

// With the file free, the same input shows the line it goes to: the input
// itself is what the test above refuses to follow, not the keys' reach.
TEST_F(IntervalListShown, TheSameClickOrKeyOnAFreeFileShowsTheLineItGoesTo)
{
    struct Step {
        const char* what;
        std::function<void()> input;
        int line;
    };
    const Step steps[] = {
        {"a click on line 5", [&] { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, lineCentre(list, 5)); }, 5},
        {"Down", [&] { QTest::keyClick(&list, Qt::Key_Down); }, 6},
        {"Up", [&] { QTest::keyClick(&list, Qt::Key_Up); }, 5},
        {"Home", [&] { QTest::keyClick(&list, Qt::Key_Home); }, 0},
        {"End", [&] { QTest::keyClick(&list, Qt::Key_End); }, 7},
        {"Page Up", [&] { QTest::keyClick(&list, Qt::Key_PageUp); }, -1},
        {"a click on line 3", [&] { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, lineCentre(list, 3)); }, 3},
        {"Page Down", [&] { QTest::keyClick(&list, Qt::Key_PageDown); }, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int before = list.ListIndex();
        MessageRecorder messages;
        s.input();
        EXPECT_TRUE(messages.entries().empty());
        const int line = s.line >= 0 ? s.line : list.ListIndex();
        if (s.line < 0) {
            EXPECT_NE(line, before) << "the page key moved";
        }
        EXPECT_EQ(stateOf(list), (ListState{{line}, line}));
        EXPECT_TRUE(showsInterval(form.MSFlexGridMain, line + 1, line + 2));
    }
}

} // namespace
