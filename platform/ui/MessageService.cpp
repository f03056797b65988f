#include "MessageService.h"

#include <iostream>
#include <utility>
#include <vector>

namespace ui {
namespace {
MessageSink& sink()
{
    static MessageSink s;
    return s;
}

struct Held {
    int holds = 0;
    std::vector<std::pair<std::string, MsgIcon>> boxes;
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
} // namespace

void MsgBox(const std::string& text, MsgIcon icon)
{
    if (held().holds > 0) {
        held().boxes.emplace_back(text, icon);
        return;
    }
    show(text, icon);
}

BoxHold::BoxHold()
{
    ++held().holds;
}

BoxHold::~BoxHold()
{
    if (--held().holds > 0)
        return;
    // One at a time, each taken off before it is shown: a box shown may
    // itself lead to a hold and more boxes, which then follow it.
    while (held().holds == 0 && !held().boxes.empty()) {
        auto [text, icon] = std::move(held().boxes.front());
        held().boxes.erase(held().boxes.begin());
        show(text, icon);
    }
}

void setMessageSink(MessageSink s)
{
    sink() = std::move(s);
}

} // namespace ui
