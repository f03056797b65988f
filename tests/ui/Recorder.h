#pragma once

#include "platform/ui/MessageService.h"

#include <string>
#include <utility>
#include <vector>

namespace uitest {

// Records every message box while it lives; the sink is removed afterwards.
class Recorder {
public:
    using Entry = std::pair<std::string, ui::MsgIcon>;
    Recorder()
    {
        ui::setMessageSink([this](const std::string& text, ui::MsgIcon icon) { m_entries.emplace_back(text, icon); });
    }
    ~Recorder() { ui::setMessageSink({}); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    const std::vector<Entry>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
};

inline Recorder::Entry critical(std::string text) { return {std::move(text), ui::MsgIcon::Critical}; }
inline Recorder::Entry exclamation(std::string text) { return {std::move(text), ui::MsgIcon::Exclamation}; }

} // namespace uitest
