#pragma once

#include <string>

#include "sections/common/SectionEntry.h"

// The stored text of the ranked statement in the main grid's current row,
// one piece per row of the statement-text grid, for the selected interval.
namespace ModuleDispSqlText {

// ctx.grid is the view's grid, ctx.selected the interval; key is the text of
// column 1 of the ranking grid's current row. Nothing selected, or a failing
// bind or fetch (which shows its message): the view stays as it was.
bool gDispSqlText(const section::DrawContext& ctx, const std::string& key);

} // namespace ModuleDispSqlText
