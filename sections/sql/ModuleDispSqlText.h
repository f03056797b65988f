#pragma once

#include <string>

// The stored text of the ranked statement in the main grid's current row,
// one piece per row of the statement-text grid, for the selected interval.
namespace ModuleDispSqlText {

void gDispSqlText(std::string& version);

} // namespace ModuleDispSqlText
