#pragma once

// Walks and small builders over the tree of Ast.h, shared by the rewrite
// passes and the emitter's typing pass: they know the tree alone (and which
// Oracle functions are aggregates, from the function registry), no stage's
// types or rules.

#include "Ast.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace oradb::xlate {

// Every query of the statement (WITH bodies, set operations' sides, views,
// subqueries), each before what it holds; every block, in the same order.
void forEachQuery(Query& q, const std::function<void(Query&)>& fn);
void forEachBlock(Query& q, const std::function<void(Block&)>& fn);
void forEachExpr(Expr& e, const std::function<void(Expr&)>& fn); // pre-order, not into subqueries
void forEachExpr(const Expr& e, const std::function<void(const Expr&)>& fn);
std::vector<ExprPtr> splitConjuncts(ExprPtr e);
std::vector<const Expr*> conjunctsOf(const Block& b); // the WHERE's AND terms, in place
ExprPtr joinConjuncts(std::vector<ExprPtr> parts);
ExprPtr cloneExpr(const Expr& e);
ExprPtr column(const std::string& qualifier, const std::string& name, Pos pos); // qualifier.name
bool isAggregateName(const std::string& upperName);
std::string upperText(std::string s); // ASCII letters only, as the parser folds names
bool isConstant(const Expr& e);       // a bind, a number or a string literal
bool hasAggregate(const Block& b);
// The names the statement's WITH blocks give, anywhere in it, upper case: a
// FROM name among them is no repository table.
std::set<std::string> withNames(Query& q);

} // namespace oradb::xlate
