// RATIO_TO_REPORT(x) OVER () is x over the total of x across the rows of its
// query block. SQLite computes a window by copying every row of the block,
// all of its columns, into a buffer before it hands the first one on, and it
// cannot narrow the block's rows by conditions of an outer query, since the
// total needs them all. A "Segments by" statement ranks every segment of the
// interval this way and then keeps the one segment its keys name: most of
// its cost is that buffer.
//
// This pass writes the total as a scalar subquery over a copy of the block's
// FROM list and WHERE clause:
//     ratio_to_report(x) over ()
//  -> <ratio of> x, (select sum(x) from <the same tables> where <the same conditions>)
// which the engine computes once per run, and the block becomes an ordinary
// join that the outer conditions can narrow.
//
// Why the rows are unchanged: the window's rows are the rows of the block
// after its joins and WHERE clause; the copy has the same tables under the
// same aliases and the same conditions, (+) marks included, so it reads the
// same rows (references to an outer query resolve to the same columns: the
// copy's own aliases are the block's). SUM skips NULLs as the window total
// does, and the ratio is the same function (NULL when the total is 0).
// The pass leaves a block alone when the window would see other rows than
// its WHERE clause lets through, or when the copy could not be made:
// GROUP BY, HAVING, aggregates, DISTINCT, ROWNUM, a PARTITION BY or ORDER BY
// in the OVER clause, inline views or subqueries in the FROM list, the WHERE
// clause or the argument.
#include "Rewrites.h"

#include "../OracleFunctions.h"

#include <string>

namespace oradb::xlate::rewrite {

namespace {

bool hasQueryOrRownum(const Expr& root)
{
    bool found = false;
    forEachExpr(const_cast<Expr&>(root), [&](Expr& e) {
        if (e.query || e.kind == ExprKind::Rownum || e.over)
            found = true;
    });
    return found;
}

// A copy of a FROM item made of tables and joins of tables, or nothing.
FromPtr copyTables(const FromItem& f)
{
    if (f.kind == FromKind::Table) {
        auto c = std::make_unique<FromItem>(FromKind::Table, f.pos);
        c->table = f.table;
        c->alias = f.alias;
        return c;
    }
    if (f.kind != FromKind::Join || !f.left || !f.right || (f.on && hasQueryOrRownum(*f.on)))
        return nullptr;
    auto left = copyTables(*f.left);
    auto right = copyTables(*f.right);
    if (!left || !right)
        return nullptr;
    auto c = std::make_unique<FromItem>(FromKind::Join, f.pos);
    c->joinType = f.joinType;
    c->left = std::move(left);
    c->right = std::move(right);
    if (f.on)
        c->on = cloneExpr(*f.on);
    return c;
}

bool isWholeBlockRatio(const Expr& e)
{
    return e.kind == ExprKind::Function && e.text == "RATIO_TO_REPORT" && e.over && e.over->partitionBy.empty()
        && e.over->orderBy.empty() && e.args.size() == 1 && !hasQueryOrRownum(*e.args[0]);
}

void rewriteBlock(Block& b)
{
    bool any = false;
    for (auto& it : b.items)
        forEachExpr(*it.expr, [&](Expr& e) { any = any || isWholeBlockRatio(e); });
    if (!any || b.distinct || !b.groupBy.empty() || b.having || b.limit || hasAggregate(b) || b.from.empty())
        return;
    if (b.where && hasQueryOrRownum(*b.where))
        return;
    for (const auto& f : b.from)
        if (!copyTables(*f))
            return;

    for (auto& it : b.items)
        forEachExpr(*it.expr, [&](Expr& e) {
            if (!isWholeBlockRatio(e))
                return;
            auto sum = std::make_unique<Expr>(ExprKind::Function, e.pos);
            sum->text = "SUM";
            sum->args.push_back(cloneExpr(*e.args[0]));
            auto total = std::make_unique<Block>();
            total->pos = b.pos;
            total->items.push_back({std::move(sum), "", false});
            for (const auto& f : b.from)
                total->from.push_back(copyTables(*f));
            if (b.where)
                total->where = cloneExpr(*b.where);
            auto query = std::make_unique<Query>();
            query->pos = b.pos;
            query->block = std::move(total);
            auto sub = std::make_unique<Expr>(ExprKind::Subquery, e.pos);
            sub->query = std::move(query);
            // The argument stays as it is; forEachExpr does not walk into the
            // new subquery (a query, not an argument of an expression).
            e.text = std::string(kRatioOfTotal);
            e.over.reset();
            e.args.push_back(std::move(sub));
        });
}

} // namespace

QueryPtr ratioToReportTotal(QueryPtr q)
{
    forEachBlock(*q, rewriteBlock);
    return q;
}

} // namespace oradb::xlate::rewrite
