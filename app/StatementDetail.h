#pragma once

#include <functional>
#include <string>

namespace ui { class FlexGrid; }

// The statement text and plan routines of the "SQL ordered by" sections, as
// the main window's SQL, PLAN and shaping commands call them; an empty entry
// does nothing.
namespace statementdetail {

struct Entries {
    std::function<void(const std::string& version)> showText;  // fills the statement grid
    std::function<void(const std::string& version)> showPlan;  // fills the plan grid
    // Flips `shaped` and shows the statement as shaped lines or as stored.
    std::function<void(bool& shaped, ui::FlexGrid& sqlGrid)> toggleShaping;
};

const Entries& entries();

} // namespace statementdetail
