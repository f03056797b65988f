// A series runs its statement once per interval, and each run pays SQLite's
// fixed costs again: every grouped inline view that is not the first of its
// FROM list is computed into a temporary b-tree, and every value list that
// drives an index (a IN ('x', 'y')) is copied into another one. A Load
// Profile figure reads four views per run, two of them grouped over a list of
// two statistic names: four temporary b-trees a run, a third of its time.
// Where a block can be shown to yield at most one row, the order of its
// FROM list decides nothing about its rows, and this pass rewrites it so
// that SQLite needs none of them:
//
// 1. A grouped block with an aggregate in its select list, each of whose
//    GROUP BY columns is held to one value (a WHERE equality with a
//    constant, directly or through other columns, or a column of an item
//    that yields one row at most) has one group at most. It loses its
//    GROUP BY and gains HAVING COUNT(*) > 0: an aggregate over the same
//    rows, and no row where there were none. Its plain columns have one
//    value in every row, so the row they are read from does not matter (a
//    NUMBER column stores equal numbers alike).
//
// 2. In such an aggregate block without GROUP BY that reads tables only,
//    `t.c IN ('x', 'y')` on a text column c of t's unique key, whose other
//    key columns are held, with every other table's key held, meets one row
//    of t per value, in the key's order. The list becomes a view of its
//    values in that order, read first:
//        (SELECT 'x' AS "listed value" UNION ALL SELECT 'y' ...)
//          AS "listed values" CROSS JOIN <the tables> WHERE t.c = "listed values"."listed value"
//    The same rows reach the aggregate in the same order (a sum of
//    fractions adds them alike); duplicates in the list are dropped, as the
//    IN does. A UNION ALL read first runs in place, with no b-tree.
//
// 3. A block whose FROM items all yield one row at most (singleItems: tables
//    held by their unique key, views of one row) gets its first aggregate
//    view moved to the front and CROSS JOINed to the rest: SQLite then runs
//    that view in place instead of into a b-tree. Every item yields one row
//    at most, so any order yields the same row.
//
// Held means compared as it is: a WHERE equality of a column with a
// constant or a column of its own type (a bind takes the column's), or a
// number column with a text, which Oracle reads as a number. A text column
// equal to a number holds nothing: '5', '05' and '5.0' are all 5 (see
// holdsOneValue); equalities of two types chain no further.
//
// Unique keys are those of the repository schema (uniqueKey); a statement
// with a WITH block (its name may hide a table's), a table the schema does
// not know, a join written with JOIN, an
// unqualified * or (for 3) an unqualified column leaves a block as it is, as
// do window functions, ROWNUM and row limits (for 1 and 2).
#include "Rewrites.h"

#include "platform/oradb/SchemaCatalog.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oradb::xlate::rewrite {
namespace {

constexpr const char* kListedValues = "listed values";
constexpr const char* kListedValue = "listed value";

// What a block's WHERE holds: columns (as "ITEM.COLUMN") in classes of
// equal values, and the classes held to a constant.
class Facts {
public:
    Facts(const Block& b, const std::set<std::string>& withNames)
    {
        // Equalities chain only between values of one type, and hold a
        // column to one value only where they compare it as it is.
        const auto typeOf = [&](const Expr& e) { return valueType(b, e, withNames); };
        for (const auto& f : b.from) {
            if (f->kind == FromKind::Table && !withNames.count(f->table))
                m_tables[upperText(f->alias.empty() ? f->table : f->alias)] = f->table;
            else if (f->kind == FromKind::Subquery && !f->alias.empty())
                m_views[upperText(f->alias)] = f->query.get();
        }
        if (b.from.size() == 1 && b.from[0]->kind == FromKind::Table && !m_tables.empty())
            m_only = m_tables.begin()->first;
        for (const Expr* e : conjunctsOf(b)) {
            if (e->kind == ExprKind::Binary && e->binOp == BinOp::Eq) {
                const Expr &le = *e->args[0], &re = *e->args[1];
                const auto l = key(le), r = key(re);
                if (l && r) {
                    if (sameType(typeOf(le), typeOf(re)))
                        join(*l, *r);
                } else if (l && isConstant(re) && holdsOneValue(typeOf(le), typeOf(re))) {
                    hold(*l);
                } else if (r && isConstant(le) && holdsOneValue(typeOf(re), typeOf(le))) {
                    hold(*r);
                }
            } else if (e->kind == ExprKind::InList && !e->negated && e->args.size() == 2 && isConstant(*e->args[1])) {
                if (const auto k = key(*e->args[0]); k && holdsOneValue(typeOf(*e->args[0]), typeOf(*e->args[1])))
                    hold(*k);
            }
        }
    }

    // "ITEM.COLUMN" of a column of one of the block's items.
    std::optional<std::string> key(const Expr& e) const
    {
        if (e.kind != ExprKind::Column || e.outerMark)
            return std::nullopt;
        const std::string item = e.qualifier.empty() ? m_only : upperText(e.qualifier);
        if (item.empty() || (!m_tables.count(item) && !m_views.count(item)))
            return std::nullopt;
        return item + "." + upperText(e.text);
    }

    bool held(const std::string& column) { return m_held.count(find(column)) > 0; }

    // Every primary key column of the table item held to a constant, but
    // `except` (a column of that table, or "").
    bool keyHeld(const std::string& item, const std::string& except = "")
    {
        const auto it = m_tables.find(item);
        if (it == m_tables.end())
            return false;
        const std::vector<std::string> pk = uniqueKey(it->second);
        if (pk.empty())
            return false;
        return std::all_of(pk.begin(), pk.end(), [&](const std::string& c) { return c == except || held(item + "." + c); });
    }

    // The column has one value over the block's rows: held to a constant,
    // or a column of an item of one row at most (`singleItemNames`, or a
    // table whose key is held).
    bool single(const Expr& e, const std::set<std::string>& singleItemNames)
    {
        const auto k = key(e);
        if (!k)
            return false;
        const std::string item = k->substr(0, k->find('.'));
        return held(*k) || singleItemNames.count(item) || keyHeld(item);
    }

    const std::map<std::string, std::string>& tables() const { return m_tables; }

private:
    std::string find(const std::string& c)
    {
        auto it = m_parent.find(c);
        if (it == m_parent.end() || it->second == c)
            return c;
        return it->second = find(it->second);
    }
    void join(const std::string& a, const std::string& b)
    {
        const std::string ra = find(a), rb = find(b);
        if (ra == rb)
            return;
        m_parent[ra] = rb;
        if (m_held.erase(ra))
            m_held.insert(rb);
    }
    void hold(const std::string& c) { m_held.insert(find(c)); }

    std::map<std::string, std::string> m_tables;    // item name -> table
    std::map<std::string, const Query*> m_views;    // item name -> view
    std::string m_only;                             // the one table item, for unqualified columns
    std::map<std::string, std::string> m_parent;
    std::set<std::string> m_held;
};

bool anyExpr(const Block& b, const std::function<bool(const Expr&)>& test)
{
    bool found = false;
    auto visit = [&](const Expr& root) {
        forEachExpr(const_cast<Expr&>(root), [&](Expr& e) { found = found || test(e); });
    };
    for (const auto& it : b.items)
        visit(*it.expr);
    if (b.where)
        visit(*b.where);
    for (const auto& g : b.groupBy)
        visit(*g);
    if (b.having)
        visit(*b.having);
    for (const auto& o : b.orderBy)
        visit(*o.expr);
    return found;
}

bool windowsOrRownum(const Block& b)
{
    return b.limit || anyExpr(b, [](const Expr& e) { return e.over || e.kind == ExprKind::Rownum; });
}

bool unqualifiedStar(const Block& b)
{
    return std::any_of(b.items.begin(), b.items.end(),
                       [](const SelectItem& it) { return it.expr->kind == ExprKind::Star && it.expr->qualifier.empty(); });
}

bool plainFrom(const Block& b)
{
    return !b.from.empty() && std::all_of(b.from.begin(), b.from.end(), [](const FromPtr& f) {
        return f->kind == FromKind::Table || f->kind == FromKind::Subquery;
    });
}

bool aggregateBlock(const Block& b) { return !b.groupBy.empty() || hasAggregate(b); }

class OneRow {
public:
    explicit OneRow(Query& q) : m_withNames(withNames(q)) {}

    void run(Query& q)
    {
        // singleItems reads a name as a table; a WITH block may be named like one.
        if (!m_withNames.empty())
            return;
        forEachBlock(q, [&](Block& b) {
            oneGroup(b);
            listedValues(b);
        });
        forEachBlock(q, [&](Block& b) { aggregateViewFirst(b); });
    }

private:
    void oneGroup(Block& b)
    {
        // SQLite takes HAVING without GROUP BY only beside an aggregate of
        // the select list.
        if (b.groupBy.empty() || !hasAggregate(b) || !plainFrom(b) || windowsOrRownum(b))
            return;
        Facts facts(b, m_withNames);
        const std::vector<bool> single = singleItems(b);
        std::set<std::string> singleNames;
        for (std::size_t i = 0; i < b.from.size(); ++i)
            if (single[i] && !(b.from[i]->kind == FromKind::Table && m_withNames.count(b.from[i]->table)))
                singleNames.insert(upperText(b.from[i]->alias.empty() ? b.from[i]->table : b.from[i]->alias));
        if (!std::all_of(b.groupBy.begin(), b.groupBy.end(), [&](const ExprPtr& g) { return facts.single(*g, singleNames); }))
            return;
        const Pos pos = b.groupBy.front()->pos;
        auto count = std::make_unique<Expr>(ExprKind::Function, pos);
        count->text = "COUNT";
        count->starArg = true;
        auto zero = std::make_unique<Expr>(ExprKind::Number, pos);
        zero->text.push_back('0'); // not = "0": GCC 12 warns of an overlap (-Wrestrict) that cannot occur
        auto some = std::make_unique<Expr>(ExprKind::Binary, pos);
        some->binOp = BinOp::Gt;
        some->args.push_back(std::move(count));
        some->args.push_back(std::move(zero));
        std::vector<ExprPtr> having;
        having.push_back(std::move(some));
        if (b.having)
            having.push_back(std::move(b.having));
        b.having = joinConjuncts(std::move(having));
        b.groupBy.clear();
    }

    void listedValues(Block& b)
    {
        if (!b.groupBy.empty() || !hasAggregate(b) || windowsOrRownum(b) || unqualifiedStar(b) || b.from.size() < 1)
            return;
        if (!std::all_of(b.from.begin(), b.from.end(), [&](const FromPtr& f) {
                return f->kind == FromKind::Table && !m_withNames.count(f->table);
            }))
            return;
        Facts facts(b, m_withNames);
        std::vector<ExprPtr> parts = splitConjuncts(std::move(b.where));
        auto restore = [&] { b.where = joinConjuncts(std::move(parts)); };
        ExprPtr* list = nullptr;
        std::string item, column;
        for (ExprPtr& p : parts) {
            const Expr& e = *p;
            if (e.kind != ExprKind::InList || e.negated || e.args.size() < 3)
                continue;
            if (!std::all_of(e.args.begin() + 1, e.args.end(), [](const ExprPtr& v) { return v->kind == ExprKind::String; }))
                continue;
            const auto k = facts.key(*e.args[0]);
            if (!k)
                continue;
            item = k->substr(0, k->find('.'));
            column = k->substr(k->find('.') + 1);
            const auto table = facts.tables().find(item);
            if (table == facts.tables().end())
                continue;
            const std::vector<std::string> pk = uniqueKey(table->second);
            if (std::find(pk.begin(), pk.end(), column) == pk.end() || columnType(table->second, column) != OraType::Varchar2)
                continue;
            list = &p;
            break;
        }
        if (!list) {
            restore();
            return;
        }
        for (const auto& [name, table] : facts.tables())
            if (!facts.keyHeld(name, name == item ? column : "")) {
                restore();
                return;
            }

        const Expr& in = **list;
        const Pos pos = in.pos;
        std::vector<std::string> values;
        for (std::size_t i = 1; i < in.args.size(); ++i)
            values.push_back(in.args[i]->text);
        std::sort(values.begin(), values.end()); // the order of a text key: its bytes
        values.erase(std::unique(values.begin(), values.end()), values.end());

        QueryPtr rows;
        for (const std::string& v : values) {
            auto block = std::make_unique<Block>();
            block->pos = pos;
            SelectItem value;
            value.expr = std::make_unique<Expr>(ExprKind::String, pos);
            value.expr->text = v;
            value.alias = kListedValue;
            block->items.push_back(std::move(value));
            auto one = std::make_unique<Query>();
            one->pos = pos;
            one->block = std::move(block);
            if (!rows) {
                rows = std::move(one);
                continue;
            }
            auto both = std::make_unique<Query>();
            both->pos = pos;
            both->op = SetOp::UnionAll;
            both->left = std::move(rows);
            both->right = std::move(one);
            rows = std::move(both);
        }
        auto view = std::make_unique<FromItem>(FromKind::Subquery, pos);
        view->query = std::move(rows);
        view->alias = kListedValues;
        FromPtr from = std::move(view);
        for (FromPtr& f : b.from) {
            auto join = std::make_unique<FromItem>(FromKind::Join, pos);
            join->joinType = JoinType::Cross;
            join->left = std::move(from);
            join->right = std::move(f);
            from = std::move(join);
        }
        b.from.clear();
        b.from.push_back(std::move(from));

        auto listed = std::make_unique<Expr>(ExprKind::Column, pos);
        listed->qualifier = kListedValues;
        listed->text = kListedValue;
        auto eq = std::make_unique<Expr>(ExprKind::Binary, pos);
        eq->binOp = BinOp::Eq;
        eq->args.push_back(std::move((*list)->args[0]));
        eq->args.push_back(std::move(listed));
        *list = std::move(eq);
        restore();
    }

    void aggregateViewFirst(Block& b)
    {
        if (b.from.size() < 2 || !plainFrom(b) || unqualifiedStar(b)
            || anyExpr(b, [](const Expr& e) { return e.kind == ExprKind::Column && e.qualifier.empty(); })
            || std::any_of(b.from.begin(), b.from.end(),
                           [&](const FromPtr& f) { return f->kind == FromKind::Table && m_withNames.count(f->table); }))
            return;
        const std::vector<bool> single = singleItems(b);
        if (!std::all_of(single.begin(), single.end(), [](bool s) { return s; }))
            return;
        const auto first = std::find_if(b.from.begin(), b.from.end(), [](const FromPtr& f) {
            return f->kind == FromKind::Subquery && f->query->op == SetOp::None && aggregateBlock(*f->query->block);
        });
        if (first == b.from.end())
            return;
        FromPtr view = std::move(*first);
        b.from.erase(first);
        auto join = std::make_unique<FromItem>(FromKind::Join, view->pos);
        join->joinType = JoinType::Cross;
        join->left = std::move(view);
        join->right = std::move(b.from.front());
        b.from.front() = std::move(join);
    }

    std::set<std::string> m_withNames;
};

} // namespace

QueryPtr oneRowBlocks(QueryPtr q)
{
    OneRow pass(*q);
    pass.run(*q);
    return q;
}

} // namespace oradb::xlate::rewrite
