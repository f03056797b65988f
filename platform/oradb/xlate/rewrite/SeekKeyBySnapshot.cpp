// A statement history reads one statement's rows over an interval's snapshot
// range:
//     from stats$sql_summary s
//     where s.snap_id between :B3 and :B4 and s.dbid = :B1
//       and s.instance_number = :B2 and old_hash_value = :B5
// where the key condition was stated there by PushKeyConditions and weighed
// as filtering little. The engine reads that as one range of the index
// (DBID, INSTANCE_NUMBER, SNAP_ID, key, ...) and tests the key on the entry
// of every statement of every snapshot in the range (a few hundred per
// snapshot), because it cannot seek a column that follows a range. This pass
// gives it the snapshots first and the key under each:
//     from (select distinct snap_id as "key snapshot" from <the table>
//           where dbid = :B1 and instance_number = :B2
//             and snap_id between :B3 and :B4) "key snapshots"
//     cross join stats$sql_summary s
//     where s.snap_id = "key snapshots"."key snapshot" and <the other conditions>
// The snapshots come from the same table under the same three conditions,
// one row each, so every row of the table that passed before is met exactly
// once and passes again (its SNAP_ID is a snapshot of the range), and no
// other row can: the rows are unchanged. They
// are met in the same order as well: snapshots ascending, and under each the
// index's own order. CROSS JOIN keeps the snapshots as the outer loop, so the
// key cannot send the planner to an index of the key alone (every snapshot
// of the statement's whole history); in a file without the statement index
// the rows of each snapshot are read through the primary key, as before.
//
// The block's windows are then stated as the engine can sort them soonest:
// a PARTITION BY column held to a constant by the conditions above (DBID,
// INSTANCE_NUMBER, the key) tells no row apart and is left out (held as
// holdsOneValue says: a text column equal to a number is not, '5' and '05'
// being two partitions), and an
// ORDER BY column the conditions equate to something (SNAP_ID) holds no
// NULL, so Oracle's NULLS LAST orders nothing and the engine's own null
// order is asked for: no NULLS LAST key in the sorter. The rows still come
// to the window in the order above, through the same sort (the snapshots'
// order is not one the engine knows), so rows that tie on SNAP_ID keep
// their order and LAG and LAST_VALUE see them as before.
//
// Taken: a block reading one table (no join), with top-level conditions
// SNAP_ID BETWEEN two constants, DBID = a constant, INSTANCE_NUMBER = a
// constant, and a key equality that PushKeyConditions stated. Left alone:
// anything else, negated BETWEEN, conditions under OR.
#include "Rewrites.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace oradb::xlate::rewrite {
namespace {

// Names no statement of the program uses; lower case and with a blank, so
// only a quoted Oracle name could meet them.
constexpr const char* kSnapshots = "key snapshots";
constexpr const char* kSnapshot = "key snapshot";

ExprPtr equality(ExprPtr l, ExprPtr r)
{
    auto eq = std::make_unique<Expr>(ExprKind::Binary, l->pos);
    eq->binOp = BinOp::Eq;
    eq->args.push_back(std::move(l));
    eq->args.push_back(std::move(r));
    return eq;
}

// The windows of the block's select list, with the columns `pinned` (held to
// a constant) and `equated` (in a top-level equality) of its one table.
void simplifyWindows(Block& b, const std::function<bool(const Expr&)>& pinned,
                     const std::function<bool(const Expr&)>& equated)
{
    for (SelectItem& item : b.items)
        forEachExpr(*item.expr, [&](Expr& e) {
            if (!e.over)
                return;
            auto& partition = e.over->partitionBy;
            std::erase_if(partition, [&](const ExprPtr& p) { return pinned(*p); });
            for (OrderItem& o : e.over->orderBy)
                if (o.nulls == OrderItem::Nulls::Default && equated(*o.expr))
                    o.nulls = o.desc ? OrderItem::Nulls::Last : OrderItem::Nulls::First;
        });
}

void visitBlock(Block& b, const std::set<std::string>& withNames)
{
    if (b.from.size() != 1 || b.from[0]->kind != FromKind::Table || !b.where)
        return;
    FromItem& table = *b.from[0];
    const std::string name = table.alias.empty() ? table.table : table.alias;
    // A column of the table: unqualified, or qualified by its name.
    const auto mine = [&](const Expr& e, const char* col) {
        return e.kind == ExprKind::Column && !e.outerMark && upperText(e.text) == col
            && (e.qualifier.empty() || upperText(e.qualifier) == upperText(name));
    };
    const Expr* range = nullptr;
    const Expr* dbid = nullptr;
    const Expr* instance = nullptr;
    bool key = false;
    std::vector<std::string> pinned;  // upper-case names of columns held to a constant
    std::vector<std::string> equated; // and of those in any top-level equality
    std::vector<ExprPtr> parts = splitConjuncts(std::move(b.where));
    for (const ExprPtr& p : parts) {
        const Expr& e = *p;
        if (e.kind == ExprKind::Between && !e.negated && mine(*e.args[0], "SNAP_ID") && isConstant(*e.args[1])
            && isConstant(*e.args[2]))
            range = &e;
        if (e.kind != ExprKind::Binary || e.binOp != BinOp::Eq)
            continue;
        for (int side = 0; side < 2; ++side) {
            const Expr& c = *e.args[side];
            const Expr& k = *e.args[1 - side];
            const bool column = c.kind == ExprKind::Column && !c.outerMark
                             && (c.qualifier.empty() || upperText(c.qualifier) == upperText(name));
            if (column)
                equated.push_back(upperText(c.text));
            if (!isConstant(k))
                continue;
            // Held to one value only where compared as it is: a text held
            // to a number may be '5' on one row and '05' on the next.
            if (column && holdsOneValue(valueType(b, c, withNames), valueType(b, k, withNames)))
                pinned.push_back(upperText(c.text));
            if (mine(c, "DBID"))
                dbid = &k;
            else if (mine(c, "INSTANCE_NUMBER"))
                instance = &k;
            else if (e.unselective && c.kind == ExprKind::Column && !c.outerMark
                     && (c.qualifier.empty() || upperText(c.qualifier) == upperText(name)))
                key = true;
        }
    }
    if (!range || !dbid || !instance || !key) {
        b.where = joinConjuncts(std::move(parts));
        return;
    }
    const Pos pos = table.pos;
    auto inner = std::make_unique<Block>();
    inner->pos = pos;
    inner->distinct = true;
    SelectItem item;
    item.expr = column(name, "SNAP_ID", pos);
    item.alias = kSnapshot;
    inner->items.push_back(std::move(item));
    auto source = std::make_unique<FromItem>(FromKind::Table, pos);
    source->table = table.table;
    source->alias = name;
    inner->from.push_back(std::move(source));
    auto between = std::make_unique<Expr>(ExprKind::Between, range->pos);
    between->args.push_back(column(name, "SNAP_ID", pos));
    between->args.push_back(cloneExpr(*range->args[1]));
    between->args.push_back(cloneExpr(*range->args[2]));
    std::vector<ExprPtr> conditions;
    conditions.push_back(equality(column(name, "DBID", pos), cloneExpr(*dbid)));
    conditions.push_back(equality(column(name, "INSTANCE_NUMBER", pos), cloneExpr(*instance)));
    conditions.push_back(std::move(between));
    inner->where = joinConjuncts(std::move(conditions));
    auto snapshots = std::make_unique<Query>();
    snapshots->pos = pos;
    snapshots->block = std::move(inner);

    auto view = std::make_unique<FromItem>(FromKind::Subquery, pos);
    view->query = std::move(snapshots);
    view->alias = kSnapshots;
    auto join = std::make_unique<FromItem>(FromKind::Join, pos);
    join->joinType = JoinType::Cross;
    join->left = std::move(view);
    join->right = std::move(b.from[0]);
    b.from[0] = std::move(join);

    // The range now chooses the snapshots; left beside the key it would let
    // the planner read the range again under each snapshot.
    std::vector<ExprPtr> kept;
    kept.push_back(equality(column(name, "SNAP_ID", pos), column(kSnapshots, kSnapshot, pos)));
    for (ExprPtr& p : parts)
        if (p.get() != range)
            kept.push_back(std::move(p));
    b.where = joinConjuncts(std::move(kept));
    equated.push_back("SNAP_ID"); // now equal to a snapshot of the list

    const auto among = [&](const std::vector<std::string>& names) {
        return [&](const Expr& e) {
            return e.kind == ExprKind::Column && !e.outerMark
                && (e.qualifier.empty() || upperText(e.qualifier) == upperText(name))
                && std::find(names.begin(), names.end(), upperText(e.text)) != names.end();
        };
    };
    simplifyWindows(b, among(pinned), among(equated));
}

} // namespace

QueryPtr seekKeyBySnapshot(QueryPtr q)
{
    const std::set<std::string> names = withNames(*q);
    forEachBlock(*q, [&](Block& b) { visitBlock(b, names); });
    return q;
}

} // namespace oradb::xlate::rewrite
