// A statement of one key joins the key's grouped view with instance totals
// that are one row by their keys:
//     from (select ... from stats$snapshot st, stats$sysstat sta
//           where st.snap_id = :B3 and st.dbid = :B1 ... and sta.name in ('...')) AA,
//          (select ... from (select ... group by ...) where ... and key = :B5) BB
// The engine takes the single row first and stores the whole view in a
// temporary table on every run to scan it under that row. This pass names
// the view first and the rest after it with CROSS JOIN:
//     from (select ... key = :B5) BB cross join (...) AA
// so that the view is streamed (a co-routine, no table) and the single row
// is sought under each of its few rows.
//
// Same rows, same order: every item but the view yields at most one row (a
// table whose every unique-key column the block's conditions hold to a
// constant, or to a column of an item already shown to be one row, by an
// equality that compares the key column as it is: a text key equal to a
// number holds nothing ('5' and '05'); a view that is an aggregate without
// GROUP BY, or whose own items are all such).
// With at most one such combination, the block's rows are the view's rows
// that pass the conditions, in the view's order, whichever loop is outside.
// What changes is only when the view is run: before, not at all when the
// single row is missing; now always. Its functions can raise nothing then
// that a plan choosing the other order would not have raised.
//
// Taken: a block without GROUP BY or aggregates whose FROM is a list of
// tables and views (no explicit joins) in which exactly one item is not
// shown to be one row, and that item is a view held to a key by a condition
// PushKeyConditions stated and marked as reaching analytic functions (few
// rows: a statement's history). Views of many
// rows are left where they are: under the single row they are read once; as
// the outer loop each of their rows would seek the single row again.
#include "Rewrites.h"

#include "platform/oradb/SchemaCatalog.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace oradb::xlate::rewrite {

std::vector<std::string> uniqueKey(const std::string& table)
{
    const std::vector<std::string_view> key = plainPrimaryKey(table);
    return {key.begin(), key.end()};
}

namespace {

std::string itemName(const FromItem& f)
{
    return upperText(f.alias.empty() ? f.table : f.alias);
}

} // namespace

// Which of the block's FROM items yield at most one row. Items other than
// tables and views count as many rows.
std::vector<bool> singleItems(const Block& b)
{
    const std::size_t n = b.from.size();
    std::vector<bool> single(n, false);
    std::vector<std::string> names(n);
    for (std::size_t i = 0; i < n; ++i) {
        const FromItem& f = *b.from[i];
        names[i] = itemName(f);
        if (f.kind == FromKind::Subquery)
            single[i] = atMostOneRow(*f.query);
    }
    // The item a column names: by its qualifier, or the block's only item.
    const auto itemOf = [&](const Expr& e) -> int {
        if (e.kind != ExprKind::Column || e.outerMark)
            return -1;
        if (e.qualifier.empty())
            return n == 1 ? 0 : -1;
        int found = -1;
        for (std::size_t i = 0; i < n; ++i)
            if (names[i] == upperText(e.qualifier)) {
                if (found >= 0)
                    return -1;
                found = static_cast<int>(i);
            }
        return found;
    };
    const std::vector<const Expr*> parts = conjunctsOf(b);
    // Callers leave statements with a WITH block alone.
    const std::set<std::string> noWithNames;
    // Whether `column = other` leaves the column one value (a text compared
    // with a number is not: '5' and '05').
    const auto oneValue = [&](const Expr& column, const Expr& other) {
        return holdsOneValue(valueType(b, column, noWithNames), valueType(b, other, noWithNames));
    };
    // Column `column` of item i is held to one value.
    const auto held = [&](std::size_t i, const std::string& column) {
        const auto isColumn = [&](const Expr& e) {
            return itemOf(e) == static_cast<int>(i) && upperText(e.text) == column;
        };
        for (const Expr* p : parts) {
            if (p->kind == ExprKind::InList && !p->negated && p->args.size() == 2 && isColumn(*p->args[0])
                && isConstant(*p->args[1]) && oneValue(*p->args[0], *p->args[1]))
                return true;
            if (p->kind != ExprKind::Binary || p->binOp != BinOp::Eq)
                continue;
            for (int side = 0; side < 2; ++side) {
                const Expr& other = *p->args[1 - side];
                if (!isColumn(*p->args[side]) || !oneValue(*p->args[side], other))
                    continue;
                if (isConstant(other))
                    return true;
                const int j = itemOf(other);
                if (j >= 0 && j != static_cast<int>(i) && single[static_cast<std::size_t>(j)])
                    return true;
            }
        }
        return false;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            const FromItem& f = *b.from[i];
            if (single[i] || f.kind != FromKind::Table)
                continue;
            const std::vector<std::string> key = uniqueKey(upperText(f.table));
            if (!key.empty() && std::all_of(key.begin(), key.end(), [&](const std::string& c) { return held(i, c); })) {
                single[i] = true;
                changed = true;
            }
        }
    }
    return single;
}

bool atMostOneRow(const Query& q)
{
    if (q.op != SetOp::None || !q.with.empty())
        return false;
    const Block& b = *q.block;
    if (!b.groupBy.empty())
        return false;
    if (hasAggregate(b))
        return true;
    if (b.from.empty())
        return false;
    const std::vector<bool> single = singleItems(b);
    return std::all_of(single.begin(), single.end(), [](bool s) { return s; });
}

namespace {

// A view whose rows a pushed key condition restricts, one that reaches its
// analytic functions (the only ones PushKeyConditions marks).
bool heldToKey(const FromItem& f)
{
    if (f.kind != FromKind::Subquery || f.query->op != SetOp::None)
        return false;
    const std::vector<const Expr*> parts = conjunctsOf(*f.query->block);
    return std::any_of(parts.begin(), parts.end(), [](const Expr* e) { return e->unselective; });
}

void visitBlock(Block& b)
{
    if (b.from.size() < 2 || !b.groupBy.empty() || hasAggregate(b))
        return;
    for (const FromPtr& f : b.from)
        if (f->kind != FromKind::Table && f->kind != FromKind::Subquery)
            return;
    const std::vector<bool> single = singleItems(b);
    if (std::count(single.begin(), single.end(), false) != 1)
        return;
    const std::size_t v = static_cast<std::size_t>(std::find(single.begin(), single.end(), false) - single.begin());
    if (!heldToKey(*b.from[v]))
        return;
    std::vector<FromPtr> rest;
    FromPtr view = std::move(b.from[v]);
    for (std::size_t i = 0; i < b.from.size(); ++i)
        if (i != v)
            rest.push_back(std::move(b.from[i]));
    auto join = std::make_unique<FromItem>(FromKind::Join, view->pos);
    join->joinType = JoinType::Cross;
    join->left = std::move(view);
    join->right = std::move(rest.front());
    b.from.clear();
    b.from.push_back(std::move(join));
    for (std::size_t i = 1; i < rest.size(); ++i)
        b.from.push_back(std::move(rest[i]));
}

} // namespace

QueryPtr keyedViewFirst(QueryPtr q)
{
    // singleItems reads a FROM name as a table; a WITH block may be named like one.
    if (!withNames(*q).empty())
        return q;
    forEachBlock(*q, visitBlock);
    return q;
}

} // namespace oradb::xlate::rewrite
