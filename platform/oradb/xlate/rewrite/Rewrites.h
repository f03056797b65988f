#pragma once

#include "../AstHelpers.h"
#include "../EmitConversions.h"
#include "Passes.h"

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oradb::xlate::rewrite {

// Runs every pass of kPasses in order.
QueryPtr rewriteAll(QueryPtr q);

// The repository's unique key of a table (upper case) where it proves one
// row per value, else empty; which FROM items of a block yield at most one
// row; whether a query does (rewrite/KeyedViewFirst.cpp).
std::vector<std::string> uniqueKey(const std::string& table);
std::vector<bool> singleItems(const Block& b);
bool atMostOneRow(const Query& q);

// The type a value has where block `b` reads it, as the emitter types it: a
// table column's from the repository schema, a view's column from the item
// that computes it, a literal's its own, a function's from its registry
// entry (resultType). A bind is `isBind`: it takes the type of what it is
// compared with. Unknown where that is not sure: a CASE, a subquery,
// arithmetic on anything but numbers, a column no single FROM item owns, a name a WITH
// block (in `withNames`) may give to another table.
Operand valueType(const Block& b, const Expr& e, const std::set<std::string>& withNames);
// Whether an equality of a value of type `a` with one of type `b` compares
// them as they are, so that equalities chained through them are transitive:
// one known type on both sides (text against a number is read as numbers,
// and '5' and '05' are then both 5).
bool sameType(const Operand& a, const Operand& b);
// Whether `x = v`, x of type `column`, v a constant or a column held to one
// value, leaves x one value: a text compared with a number is not ('5',
// '05', '5.0'); a number compared with a text is.
bool holdsOneValue(const Operand& column, const Operand& other);

} // namespace oradb::xlate::rewrite
