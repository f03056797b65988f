// Periods that overlap an interval (STATS$UNDOSTAT's rows between their
// BEGIN_TIME and END_TIME) are selected with
//     p.end_time > x.snap_time and p.begin_time < y.snap_time
// One index can bound only one of the two columns: read by END_TIME, the
// statement runs through every period after the interval, to the end of the
// history; read by BEGIN_TIME, through every period before it. This pass adds
// a lower bound for BEGIN_TIME that follows from the two conditions, so that
// the periods are read between the two bounds of BEGIN_TIME:
//     p.begin_time > x.snap_time - (select max(s.end_time - s.begin_time)
//                                   from <the same table> s) - 1 second
// With an index on the difference of the two columns the longest period is
// one index probe (the emitter compares the differences in seconds).
//
// Why the rows are unchanged, for every repository:
// - let W be the longest period of the table, over all of its rows whose two
//   times are not NULL. A row that passes `p.end_time > X` (or >=) has a
//   non-NULL END_TIME; a row that passes the condition on p.begin_time (any
//   comparison, which the pass requires to be there) has a non-NULL
//   BEGIN_TIME. For such a row end - begin <= W, so
//   begin >= end - W >= X - W > X - W - 1 second: the added condition holds
//   for every row that the existing ones let through. Adding to a WHERE a
//   condition that its other conditions imply changes no result;
// - W is not NULL then (the row itself counts), and is taken over the whole
//   table, other databases and instances included: a larger W only widens the
//   bound;
// - the one second covers the rounding of a date moved by a number of days
//   (whole seconds);
// - X must be a DATE column of another table of the same FROM list, so that
//   X - W is date arithmetic and never an error the statement did not raise.
// Left alone: conditions under OR, unqualified columns, (+) marks, a bound
// that is not a DATE column, a table without both columns as DATEs (a WITH
// block named like a repository table is not that table), and a statement
// without a condition on BEGIN_TIME.
#include "Rewrites.h"

#include "platform/oradb/SchemaCatalog.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace oradb::xlate::rewrite {
namespace {

constexpr const char* kBegin = "BEGIN_TIME";
constexpr const char* kEnd = "END_TIME";
constexpr const char* kSpanAlias = "LONGEST_PERIOD";

bool isColumnOf(const Expr& e, const std::string& alias, const char* column)
{
    return e.kind == ExprKind::Column && !e.outerMark && upperText(e.qualifier) == alias && upperText(e.text) == column;
}

bool isComparison(const Expr& e)
{
    return e.kind == ExprKind::Binary && (e.binOp == BinOp::Eq || e.binOp == BinOp::Ne || e.binOp == BinOp::Lt ||
                                          e.binOp == BinOp::Le || e.binOp == BinOp::Gt || e.binOp == BinOp::Ge);
}

bool isDate(const std::string& table, const std::string& column)
{
    const auto type = columnType(table, column);
    return type && *type == OraType::Date;
}

ExprPtr node(ExprKind kind, Pos pos, std::string text = {}, std::string qualifier = {})
{
    auto e = std::make_unique<Expr>(kind, pos);
    e->text = std::move(text);
    e->qualifier = std::move(qualifier);
    return e;
}

ExprPtr binary(BinOp op, ExprPtr a, ExprPtr b)
{
    auto e = std::make_unique<Expr>(ExprKind::Binary, a->pos);
    e->binOp = op;
    e->args.push_back(std::move(a));
    e->args.push_back(std::move(b));
    return e;
}

// (select max(s.end_time - s.begin_time) from <table> s)
ExprPtr longestPeriod(const std::string& table, Pos pos)
{
    auto from = std::make_unique<FromItem>(FromKind::Table, pos);
    from->table = table;
    from->alias = kSpanAlias;
    auto max = node(ExprKind::Function, pos, "MAX");
    max->args.push_back(binary(BinOp::Sub, node(ExprKind::Column, pos, kEnd, kSpanAlias),
                               node(ExprKind::Column, pos, kBegin, kSpanAlias)));
    auto block = std::make_unique<Block>();
    block->pos = pos;
    block->items.push_back({std::move(max), "", false});
    block->from.push_back(std::move(from));
    auto query = std::make_unique<Query>();
    query->pos = pos;
    query->block = std::move(block);
    auto sub = node(ExprKind::Subquery, pos);
    sub->query = std::move(query);
    return sub;
}

// The bound X of `alias.END_TIME > X` (or >=, or X < alias.END_TIME), when X
// is a DATE column of another table of the FROM list.
const Expr* lowerBoundOfEnd(const Expr& c, const std::string& alias, const std::map<std::string, std::string>& tables)
{
    if (c.kind != ExprKind::Binary)
        return nullptr;
    const Expr* bound = nullptr;
    if ((c.binOp == BinOp::Gt || c.binOp == BinOp::Ge) && isColumnOf(*c.args[0], alias, kEnd))
        bound = c.args[1].get();
    else if ((c.binOp == BinOp::Lt || c.binOp == BinOp::Le) && isColumnOf(*c.args[1], alias, kEnd))
        bound = c.args[0].get();
    if (!bound || bound->kind != ExprKind::Column || bound->outerMark || bound->qualifier.empty())
        return nullptr;
    const std::string qualifier = upperText(bound->qualifier);
    const auto table = tables.find(qualifier);
    if (qualifier == alias || table == tables.end() || !isDate(table->second, upperText(bound->text)))
        return nullptr;
    return bound;
}

void boundBlock(Block& b, const std::set<std::string>& withNames)
{
    if (!b.where)
        return;
    // The plain tables of the FROM list, by the name the conditions use. A
    // WITH block named like a repository table has columns of its own type.
    std::map<std::string, std::string> tables;
    for (const auto& f : b.from)
        if (f->kind == FromKind::Table && !withNames.count(upperText(f->table)))
            tables[upperText(f->alias.empty() ? f->table : f->alias)] = upperText(f->table);

    std::vector<ExprPtr> conjuncts = splitConjuncts(std::move(b.where));
    std::vector<ExprPtr> added;
    for (const auto& [alias, table] : tables) {
        if (!isDate(table, kBegin) || !isDate(table, kEnd))
            continue;
        const Expr* bound = nullptr;
        bool beginCompared = false;
        for (const auto& c : conjuncts) {
            if (!bound)
                bound = lowerBoundOfEnd(*c, alias, tables);
            if (isComparison(*c) && (isColumnOf(*c->args[0], alias, kBegin) || isColumnOf(*c->args[1], alias, kBegin)))
                beginCompared = true;
        }
        if (!bound || !beginCompared)
            continue;
        const Pos pos = bound->pos;
        // bound - W - 1/86400: a date moved back by the longest period and one second.
        auto lowest = binary(BinOp::Sub, binary(BinOp::Sub, cloneExpr(*bound), longestPeriod(table, pos)),
                             binary(BinOp::Div, node(ExprKind::Number, pos, "1"), node(ExprKind::Number, pos, "86400")));
        added.push_back(binary(BinOp::Gt, node(ExprKind::Column, pos, kBegin, alias), std::move(lowest)));
    }
    for (auto& a : added)
        conjuncts.push_back(std::move(a));
    b.where = joinConjuncts(std::move(conjuncts));
}

} // namespace

QueryPtr boundPeriodStart(QueryPtr q)
{
    const std::set<std::string> names = withNames(*q);
    forEachBlock(*q, [&](Block& b) { boundBlock(b, names); });
    return q;
}

} // namespace oradb::xlate::rewrite
