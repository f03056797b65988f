#include "app/clsWheelMouse.h"
#include "app/modWheelMouse.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A window that counts the wheel events it receives itself.
class Window : public QWidget {
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent* e) override
    {
        ++wheels;
        e->ignore();
    }
};

// A wheel turn as the window system delivers it: only such events travel up
// to the parents of the widget under the pointer.
void sendWheel(QWidget* target, QPoint angle)
{
    QWheelEvent e(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(target, &e);
}

void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPointF pos)
{
    QMouseEvent e(type, pos, target->mapToGlobal(pos), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

struct Hook : ::testing::Test {
    Window window;
    ui::FlexGrid* grid = nullptr;
    clsWheelMouse wheel;
    std::vector<int> dirs;
    std::vector<std::pair<float, float>> downs, ups;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new ui::FlexGrid;
        layout->addWidget(grid);
        grid->setRows(50);
        window.resize(400, 300);
        window.show();
        QObject::connect(&wheel, &clsWheelMouse::MouseWheel, [this](short dir) { dirs.push_back(dir); });
        QObject::connect(&wheel, &clsWheelMouse::MouseWheelButtonDown,
                         [this](float x, float y) { downs.emplace_back(x, y); });
        QObject::connect(&wheel, &clsWheelMouse::MouseWheelButtonUp,
                         [this](float x, float y) { ups.emplace_back(x, y); });
        ASSERT_TRUE(wheel.Initialize(&window));
    }
};

TEST_F(Hook, OneEventPerWheelMessageWithItsDirection)
{
    const std::pair<QPoint, std::vector<int>> cases[] = {
        {{0, 120}, {1}},   {{0, -120}, {-1}}, {{0, 240}, {1}},
        {{0, -360}, {-1}}, {{0, 15}, {1}},    {{120, 0}, {}},  // horizontal wheel
    };
    for (const auto& [angle, expected] : cases) {
        SCOPED_TRACE(angle.y() == 0 ? "horizontal" : std::to_string(angle.y()));
        dirs.clear();
        sendWheel(grid->viewport(), angle);
        EXPECT_EQ(dirs, expected);
    }
}

TEST_F(Hook, TheGridLeavesTheWheelToTheWindow)
{
    const int top = grid->TopRow();
    sendWheel(grid->viewport(), {0, -120});
    sendWheel(grid->verticalScrollBar(), {0, -120});
    EXPECT_EQ(dirs, (std::vector<int>{-1, -1}));
    EXPECT_EQ(grid->TopRow(), top);
    EXPECT_EQ(window.wheels, 2);  // the window still receives every event
}

TEST_F(Hook, MiddleButtonReportsTwipsRelativeToTheWindow)
{
    ASSERT_DOUBLE_EQ(ui::FlexGrid::twipsPerPixelX(), 15.0);
    sendMouse(&window, QEvent::MouseButtonPress, Qt::MiddleButton, {10, 20});
    sendMouse(&window, QEvent::MouseButtonRelease, Qt::MiddleButton, {-3, -4});
    sendMouse(&window, QEvent::MouseButtonDblClick, Qt::MiddleButton, {10, 20});
    sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, {10, 20});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], std::make_pair(150.0f, 300.0f));
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0], std::make_pair(-45.0f, -60.0f));
    EXPECT_TRUE(dirs.empty());
}

TEST_F(Hook, SecondHookOfTheSameWindowIsRefused)
{
    const int hooked = modWheelMouse::hookedCount();
    EXPECT_FALSE(wheel.Initialize(&window));
    clsWheelMouse other;
    EXPECT_FALSE(other.Initialize(&window));
    EXPECT_FALSE(other.Initialize(nullptr));
    EXPECT_EQ(modWheelMouse::hookedCount(), hooked);
    sendWheel(&window, {0, 120});
    EXPECT_EQ(dirs, std::vector<int>{1});  // still the first object's
}

TEST_F(Hook, TerminateUnhooksTheWindow)
{
    const int hooked = modWheelMouse::hookedCount();
    wheel.Terminate();
    EXPECT_EQ(modWheelMouse::hookedCount(), hooked - 1);
    EXPECT_EQ(wheel.OwnerhWnd(), &window);
    sendWheel(grid->viewport(), {0, 120});
    EXPECT_TRUE(dirs.empty());
    EXPECT_EQ(window.wheels, 1);
}

TEST_F(Hook, EventsDuringAHandlerRaiseNothingButArePassedOn)
{
    Window second;
    second.show();
    clsWheelMouse secondWheel;
    ASSERT_TRUE(secondWheel.Initialize(&second));
    int secondEvents = 0;
    QObject::connect(&secondWheel, &clsWheelMouse::MouseWheel, [&](short) { ++secondEvents; });
    QObject::connect(&wheel, &clsWheelMouse::MouseWheel, [&](short) {
        sendWheel(&second, {0, 120});
        sendWheel(&window, {0, 120});
    });
    sendWheel(&window, {0, -120});
    EXPECT_EQ(dirs, std::vector<int>{-1});
    EXPECT_EQ(secondEvents, 0);
    EXPECT_EQ(second.wheels, 1);
    EXPECT_EQ(window.wheels, 2);
    sendWheel(&second, {0, 120});  // busy no more
    EXPECT_EQ(secondEvents, 1);
}

TEST(HookLifetime, DestroyedObjectLeavesTheCollection)
{
    Window window;
    const int hooked = modWheelMouse::hookedCount();
    {
        clsWheelMouse wheel;
        ASSERT_TRUE(wheel.Initialize(&window));
        EXPECT_EQ(modWheelMouse::hookedCount(), hooked + 1);
    }
    EXPECT_EQ(modWheelMouse::hookedCount(), hooked);
    clsWheelMouse again;
    EXPECT_TRUE(again.Initialize(&window));
}

} // namespace
