// ui::BoxHold on its own: what a hold keeps back, when and in what order the
// boxes come, and what a box raised while they are shown does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/MessageService.h"

namespace {

// Records the boxes as the sink is asked to show them; `onShow` runs inside
// the sink, as the program runs events while a box waits for its answer.
class Shown {
public:
    Shown()
    {
        ui::setMessageSink([this](const std::string& text, ui::MsgIcon) {
            ++m_depth;
            maxDepth = std::max(maxDepth, m_depth);
            texts.push_back(text);
            struct Leave {
                int& depth;
                ~Leave() { --depth; }
            } leave{m_depth};
            if (onShow)
                onShow(text);
        });
    }
    ~Shown() { ui::setMessageSink({}); }
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;

    std::vector<std::string> texts;
    std::function<void(const std::string&)> onShow;
    int maxDepth = 0; // boxes up at once

private:
    int m_depth = 0;
};

using Texts = std::vector<std::string>;

TEST(BoxHold, OneHoldShowsItsBoxesInOrderWhenItEnds)
{
    Shown shown;
    ui::MsgBox("before");
    EXPECT_EQ(shown.texts, Texts{"before"}) << "no hold: at once";
    {
        const ui::BoxHold hold;
        ui::MsgBox("a");
        ui::MsgBox("b", ui::MsgIcon::Exclamation);
        EXPECT_EQ(shown.texts, Texts{"before"}) << "held while the hold lives";
    }
    EXPECT_EQ(shown.texts, (Texts{"before", "a", "b"}));
    ui::MsgBox("after");
    EXPECT_EQ(shown.texts, (Texts{"before", "a", "b", "after"})) << "the hold is over";
}

TEST(BoxHold, NestedHoldsShowEveryBoxOnlyWhenTheOutermostEnds)
{
    Shown shown;
    {
        const ui::BoxHold outer;
        ui::MsgBox("outer 1");
        {
            const ui::BoxHold inner;
            ui::MsgBox("inner");
        }
        EXPECT_TRUE(shown.texts.empty()) << "the inner hold's end shows nothing while the outer lives";
        ui::MsgBox("outer 2");
        {
            const ui::BoxHold second; // a second inner hold, begun and ended with nothing raised
        }
        EXPECT_TRUE(shown.texts.empty());
    }
    EXPECT_EQ(shown.texts, (Texts{"outer 1", "inner", "outer 2"}));
}

TEST(BoxHold, ABoxRaisedWhileTheHeldOnesAreShownFollowsThem)
{
    // While "a" is up: a box raised at once, and one raised under a hold of
    // its own (a read the waiting box lets run), which ends there too. With
    // "a" the only box held, none waits behind it when they are raised.
    const struct {
        const char* name;
        Texts held;
        Texts expected;
    } cases[] = {
        {"one held box, none waiting", {"a"}, {"a", "raised while a is up", "held while a is up"}},
        {"two held boxes", {"a", "b"}, {"a", "b", "raised while a is up", "held while a is up"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown;
        shown.onShow = [](const std::string& text) {
            if (text != "a")
                return;
            ui::MsgBox("raised while a is up");
            const ui::BoxHold hold;
            ui::MsgBox("held while a is up");
        };
        {
            const ui::BoxHold hold;
            for (const std::string& text : c.held)
                ui::MsgBox(text);
        }
        EXPECT_EQ(shown.texts, c.expected);
        EXPECT_EQ(shown.maxDepth, 1) << "one box up at a time";
    }
}

TEST(BoxHold, AHoldEndedByAnExceptionShowsItsBoxesBeforeTheHandlersBox)
{
    Shown shown;
    try {
        const ui::BoxHold hold;
        ui::MsgBox("the getter's box");
        throw std::runtime_error("an error the routine lets escape");
    } catch (const std::runtime_error&) {
        ui::MsgBox("the handler's box");
    }
    EXPECT_EQ(shown.texts, (Texts{"the getter's box", "the handler's box"}));
}

TEST(BoxHold, ASinkFailingAtAHeldBoxLeavesTheRestForTheNextBox)
{
    Shown shown;
    shown.onShow = [](const std::string& text) {
        if (text == "a")
            throw std::runtime_error("the box could not be shown");
    };
    {
        const ui::BoxHold hold;
        ui::MsgBox("a");
        ui::MsgBox("b");
    } // ends without the sink's error escaping the destructor
    EXPECT_EQ(shown.texts, Texts{"a"});
    ui::MsgBox("c");
    EXPECT_EQ(shown.texts, (Texts{"a", "b", "c"}));
}

} // namespace
