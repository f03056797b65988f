#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/MessageService.h"

// Records every message box while it lives; the sink is removed afterwards.
class MessageRecorder {
public:
    using Entry = std::pair<std::string, ui::MsgIcon>;
    MessageRecorder()
    {
        ui::setMessageSink([this](const std::string& text, ui::MsgIcon icon) { m_entries.emplace_back(text, icon); });
    }
    ~MessageRecorder() { ui::setMessageSink({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<Entry>& entries() const { return m_entries; }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const auto& e : m_entries)
            t.push_back(e.first);
        return t;
    }
    void clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
};

inline MessageRecorder::Entry critical(std::string text) { return {std::move(text), ui::MsgIcon::Critical}; }
inline MessageRecorder::Entry exclamation(std::string text) { return {std::move(text), ui::MsgIcon::Exclamation}; }
