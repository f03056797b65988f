#include "platform/ui/ComboBox.h"
#include "platform/ui/LineListBox.h"
#include "platform/ui/ListBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Each Click records the index selected at that moment, so a test sees both
// that the handler ran and that it ran after the selection was set.
template <typename Box>
struct Clicks {
    Box box;
    std::vector<int> seen;
    Clicks()
    {
        for (const char* t : {"first", "second", "third"})
            box.AddItem(t);
        QObject::connect(&box, &Box::Click, [this] { seen.push_back(box.ListIndex()); });
    }
};

TEST(ListBox, CodeSelectionRaisesClickEveryTimeEvenForTheSameItem)
{
    Clicks<ui::ListBox> list;
    list.box.setListIndex(1);
    EXPECT_EQ(list.seen, std::vector<int>{1});  // raised inside the call
    list.box.setListIndex(1);
    list.box.setListIndex(0);
    EXPECT_EQ(list.seen, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(list.box.Text(), "first");

    list.box.setListIndex(-1);
    EXPECT_EQ(list.seen.size(), 3u);
    EXPECT_EQ(list.box.ListIndex(), -1);
    EXPECT_EQ(list.box.Text(), "");
    EXPECT_THROW(list.box.setListIndex(3), std::out_of_range);
}

TEST(ListBox, UserClickRaisesClickAlsoOnTheSelectedItem)
{
    Clicks<ui::ListBox> list;
    list.box.resize(200, 120);
    list.box.show();
    const QPoint second = list.box.visualItemRect(list.box.item(1)).center();
    QTest::mouseClick(list.box.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(list.seen, std::vector<int>{1});
    QTest::mouseClick(list.box.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(list.seen, (std::vector<int>{1, 1}));
    QTest::keyClick(list.box.viewport(), Qt::Key_Down);
    EXPECT_EQ(list.seen, (std::vector<int>{1, 1, 2}));
}

TEST(ListBox, ClearAndRemoveRaiseNothing)
{
    Clicks<ui::ListBox> list;
    list.box.setListIndex(2);
    list.seen.clear();
    list.box.RemoveItem(2);
    list.box.Clear();
    EXPECT_TRUE(list.seen.empty());
    EXPECT_EQ(list.box.ListCount(), 0);
    EXPECT_EQ(list.box.ListIndex(), -1);
    EXPECT_EQ(list.box.List(0), "");
}

TEST(LineListBox, SelectsAndClicksAsAListBox)
{
    Clicks<ui::LineListBox> list;
    list.box.setListIndex(1);
    list.box.setListIndex(1);
    EXPECT_EQ(list.seen, (std::vector<int>{1, 1}));
    EXPECT_EQ(list.box.Text(), "second");
    list.box.setListIndex(-1);
    EXPECT_EQ(list.box.ListIndex(), -1);
    EXPECT_THROW(list.box.setListIndex(3), std::out_of_range);

    list.box.resize(200, 120);
    list.box.show();
    const QPoint third = list.box.visualRect(list.box.model()->index(2, 0)).center();
    QTest::mouseClick(list.box.viewport(), Qt::LeftButton, {}, third);
    QTest::mouseClick(list.box.viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(list.seen, (std::vector<int>{1, 1, 2, 2}));
    list.seen.clear();
    list.box.Clear();
    EXPECT_TRUE(list.seen.empty());
    EXPECT_EQ(list.box.ListCount(), 0);
    EXPECT_EQ(list.box.ListIndex(), -1);
}

// A list of a million lines makes only the lines it shows.
TEST(LineListBox, MakesOnlyTheLinesItShows)
{
    ui::LineListBox box;
    int made = 0;
    box.setLines(1'000'000, [&made](int i) {
        ++made;
        return QStringLiteral("line %1").arg(i);
    });
    box.resize(300, 200);
    box.show();
    QApplication::processEvents();
    box.setListIndex(999'999);
    QApplication::processEvents();
    EXPECT_EQ(box.ListCount(), 1'000'000);
    EXPECT_EQ(box.Text(), "line 999999");
    EXPECT_LT(made, 1000);
}

TEST(ComboBox, CodeSelectionRaisesClickEveryTimeEvenForTheSameItem)
{
    Clicks<ui::ComboBox> combo;
    // Filling the box chooses nothing and raises nothing.
    EXPECT_TRUE(combo.seen.empty());
    EXPECT_EQ(combo.box.ListIndex(), -1);
    combo.box.setListIndex(0);
    combo.box.setListIndex(0);
    combo.box.setListIndex(2);
    EXPECT_EQ(combo.seen, (std::vector<int>{0, 0, 2}));
    EXPECT_EQ(combo.box.Text(), "third");
    combo.box.setListIndex(-1);
    EXPECT_EQ(combo.seen.size(), 3u);
    EXPECT_EQ(combo.box.ListIndex(), -1);
    EXPECT_THROW(combo.box.setListIndex(5), std::out_of_range);
}

TEST(ComboBox, UserChoiceRaisesClickAlsoForTheItemShown)
{
    Clicks<ui::ComboBox> combo;
    combo.box.show();
    combo.box.setListIndex(1);
    combo.seen.clear();
    // Chosen again from the open list.
    combo.box.showPopup();
    QAbstractItemView* view = combo.box.view();
    const QPoint itemCenter = view->visualRect(view->model()->index(1, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, itemCenter);
    EXPECT_EQ(combo.seen, std::vector<int>{1});
    // A key on the closed box moves to the next item.
    QTest::keyClick(&combo.box, Qt::Key_Down);
    EXPECT_EQ(combo.seen, (std::vector<int>{1, 2}));
}

TEST(ComboBox, WheelOverABoxWithoutFocusChoosesNothing)
{
    Clicks<ui::ComboBox> combo;
    combo.box.show();
    combo.box.setListIndex(0);
    combo.seen.clear();
    QWheelEvent e(QPointF(5, 5), combo.box.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(&combo.box, &e);
    EXPECT_FALSE(e.isAccepted());  // left to the window
    EXPECT_EQ(combo.box.ListIndex(), 0);
    EXPECT_TRUE(combo.seen.empty());
}

} // namespace
