#include "MessageService.h"

#include <iostream>

namespace ui {
namespace {
MessageSink& sink()
{
    static MessageSink s;
    return s;
}
} // namespace

void MsgBox(const std::string& text, MsgIcon icon)
{
    if (sink())
        sink()(text, icon);
    else
        std::cerr << text << '\n';
}

void setMessageSink(MessageSink s)
{
    sink() = std::move(s);
}

} // namespace ui
