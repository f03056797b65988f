#pragma once

#include <string>

#include "sections/common/SectionEntry.h"

// The execution plans that the ranked statement in the main grid's current
// row used in the selected interval, line by line, in the plan grid.
namespace ModuleDispSQLPlan {

// ctx.grid is the view's grid, ctx.selected the interval; key is the text of
// column 1 of the ranking grid's current row. Nothing selected: the view
// stays as it was. The view is cut to its header row before the read, so a
// failing bind, fetch or read (which shows its message) leaves it so: it
// never shows another statement than the row now current.
bool gDispSQLPlan(const section::DrawContext& ctx, const std::string& key);

} // namespace ModuleDispSQLPlan
