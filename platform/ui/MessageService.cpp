#include "MessageService.h"

#include <deque>
#include <iostream>
#include <utility>

namespace ui {
namespace {
MessageSink& sink()
{
    static MessageSink s;
    return s;
}

struct Held {
    int holds = 0;
    bool showing = false; // showHeld is showing them
    std::deque<std::pair<std::string, MsgIcon>> boxes;
};

Held& held()
{
    static Held h;
    return h;
}

void show(const std::string& text, MsgIcon icon)
{
    if (sink())
        sink()(text, icon);
    else
        std::cerr << text << '\n';
}

// Shows the boxes waiting, in order, one at a time, each taken off before it
// is shown. A box raised while one is up (by whatever runs while it waits
// for its answer, under a hold or not) joins the end and is shown in its
// turn, never on top of the one before. Throws what the sink throws; the
// boxes after that one stay and go before the next box.
void showHeld()
{
    Held& h = held();
    if (h.showing)
        return;
    h.showing = true;
    struct Done {
        ~Done() { held().showing = false; }
    } done;
    while (h.holds == 0 && !h.boxes.empty()) {
        auto [text, icon] = std::move(h.boxes.front());
        h.boxes.pop_front();
        show(text, icon);
    }
}
} // namespace

void MsgBox(const std::string& text, MsgIcon icon)
{
    Held& h = held();
    if (h.holds == 0 && !h.showing && h.boxes.empty()) {
        show(text, icon);
        return;
    }
    h.boxes.emplace_back(text, icon);
    if (h.holds == 0)
        showHeld();
}

BoxHold::BoxHold()
{
    ++held().holds;
}

BoxHold::~BoxHold()
{
    if (--held().holds > 0)
        return;
    // A destructor must not throw (it may run while an exception leaves the
    // read): a sink that fails leaves the boxes after its own for the next box.
    try {
        showHeld();
    } catch (...) {
    }
}

void setMessageSink(MessageSink s)
{
    sink() = std::move(s);
}

} // namespace ui
