#pragma once

#include "Ast.h"

#include <string_view>

namespace oradb::xlate {

// Parses one Oracle query (WITH, set operators, query blocks, inline views,
// ANSI joins, PIVOT, expressions with Oracle precedence, analytic functions).
// Throws OraError naming the construct, line and column it cannot take.
QueryPtr parseQuery(std::string_view sql);

} // namespace oradb::xlate
