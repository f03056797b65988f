#pragma once

#include <functional>
#include <string>

#include "sections/common/SectionEntry.h"

namespace ui { class FlexGrid; }

// The statement text and plan routines of the "SQL ordered by" sections, as
// the main window's SQL, PLAN and shaping commands call them; an empty entry
// does nothing.
namespace statementdetail {

struct Entries {
    // Fill ctx.grid (the statement grid, the plan grid) for the interval
    // ctx.selected; key is column 1 of the ranking grid's current row.
    std::function<bool(const section::DrawContext& ctx, const std::string& key)> showText;
    std::function<bool(const section::DrawContext& ctx, const std::string& key)> showPlan;
    // Flips `shaped` and shows the statement as shaped lines or as stored.
    std::function<void(bool& shaped, ui::FlexGrid& sqlGrid)> toggleShaping;
};

const Entries& entries();

} // namespace statementdetail
