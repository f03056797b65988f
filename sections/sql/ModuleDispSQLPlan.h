#pragma once

#include <string>

// The execution plans that the ranked statement in the main grid's current
// row used in the selected interval, line by line, in the plan grid.
namespace ModuleDispSQLPlan {

void gDispSQLPlan(std::string& version);

} // namespace ModuleDispSQLPlan
