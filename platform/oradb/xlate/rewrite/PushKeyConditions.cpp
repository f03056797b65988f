// A condition that fixes a column of an inline view to a constant or a bind
// is copied into the view, so that the view reads only the rows it can
// return instead of every snapshot the repository holds. SQLite does not
// carry such a condition into a view it cannot flatten (a grouped one, one
// with analytic functions) when it reaches the view through a join (v.snap_id
// = s.snap_id and s.snap_id = :B3) or from above a join; this pass states it
// inside the view, and from there on into the views inside that one, so that
// a statement history's key reaches the table scan under a per-statement
// window instead of filtering after every statement's deltas were computed.
//
// Rules reproduced (Oracle's results are unchanged):
// - equalities of the WHERE clause are transitive: a.x = b.y and b.y = :B1
//   give a.x = :B1. A WHERE equality rejects rows whose column is NULL, so
//   filtering the view's rows first keeps exactly the rows that passed;
// - but only between values of one type: the types of both columns must be
//   known (the repository schema's, through the views' items; valueType) and
//   alike, and a literal carried across must have that type too (a bind is
//   read as the column it meets). v.name = s.snap_id compares NAME as a
//   number, so '10451.0' matches snapshot 10451, where name = :B1 stated in
//   the view would compare texts. A column of unknown type keeps only the
//   constants it is compared with itself;
// - for the optional side of a LEFT JOIN only its ON clause speaks: r.x = :B3
//   there, or r.x = l.y where the WHERE fixes l.y, keeps the rows of r that
//   can match; the others would be null-extended and are so as well when
//   they are filtered out first;
// - an unqualified column belongs to the one view of the FROM list that
//   selects a column of that name, when every item of the list is a view
//   whose column names are all known (no *, no table: a table's columns are
//   not looked up here); otherwise it is left alone;
// - the view's select item must be a plain column, selected once;
// - through a GROUP BY only when that column is one of the GROUP BY
//   expressions: a whole group is kept or dropped, and no other group's
//   rows take part in its sums;
// - through analytic functions only when that column is one of the PARTITION
//   BY expressions of EVERY analytic function of the view: a partition's
//   LAG, LAST_VALUE etc. read only that partition's rows, so dropping the
//   other partitions first changes none of the rows kept. One function
//   without it (a window over all rows, or partitioned by something else)
//   and the condition stays outside: the rows of the other partitions are
//   what that function reads.
//
// A key stated beside analytic functions, or on its way to them, picks one
// partition of the rows the window reads, typically a snapshot range of one
// instance. Repository files have an index on OLD_HASH_VALUE alone, which
// the planner would take over the snapshot range and which reads the
// statement's every snapshot of the whole history (minutes over a year
// instead of seconds). The condition is therefore stated as filtering
// little (likelihood; the value is the same): the snapshot range is read,
// the key tested in the statement index (DBID, INSTANCE_NUMBER, SNAP_ID,
// OLD_HASH_VALUE) where the file has it, on each row read where it does not.
//
// Once a view states a key inside, a WHERE equality joining that column to a
// column the WHERE holds to the same constant is dropped (dropSettledJoins):
// every row of the view has that value, so the join tells no row apart, and
// the engine would otherwise index a grouped view's rows on every run.
//
// Left alone: views with a row limit or ROWNUM, aggregates without GROUP BY,
// set operators (UNION, UNION ALL, MINUS, INTERSECT); RIGHT and FULL joins;
// OR and every other comparison; equalities of two types. Each is checked
// on the statement before anything moves, and where one fails the view
// runs as written.
#include "Rewrites.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oradb::xlate::rewrite {
namespace {

bool isQualifiedColumn(const Expr& e)
{
    return e.kind == ExprKind::Column && !e.qualifier.empty() && !e.outerMark;
}

std::string key(const Expr& column) { return upperText(column.qualifier) + "." + upperText(column.text); }

bool sameLeaf(const Expr& a, const Expr& b)
{
    if (a.kind != b.kind || !a.args.empty() || !b.args.empty())
        return false;
    switch (a.kind) {
    case ExprKind::Column: return upperText(a.qualifier) == upperText(b.qualifier) && upperText(a.text) == upperText(b.text);
    case ExprKind::Bind:
    case ExprKind::Number:
    case ExprKind::String: return a.text == b.text;
    default: return false;
    }
}

// Equality classes of qualified columns, each with the first constant found.
class Classes {
public:
    void join(const std::string& a, const std::string& b)
    {
        const std::string ra = find(a), rb = find(b);
        if (ra == rb)
            return;
        m_parent[ra] = rb;
        const auto k = m_constant.find(ra);
        if (k != m_constant.end()) {
            m_constant.emplace(rb, k->second);
            m_constant.erase(k);
        }
    }
    void fix(const std::string& column, const Expr* constant)
    {
        const std::string r = find(column);
        if (!m_constant.count(r))
            m_constant[r] = constant;
    }
    const Expr* constantOf(const std::string& column)
    {
        if (!m_parent.count(column))
            return nullptr;
        const auto it = m_constant.find(find(column));
        return it == m_constant.end() ? nullptr : it->second;
    }
    std::vector<std::string> columns() const
    {
        std::vector<std::string> out;
        for (const auto& [c, p] : m_parent)
            out.push_back(c);
        return out;
    }

private:
    std::string find(const std::string& c)
    {
        if (!m_parent.count(c))
            m_parent[c] = c;
        std::string r = c;
        while (m_parent[r] != r)
            r = m_parent[r];
        return r;
    }
    std::map<std::string, std::string> m_parent;
    std::map<std::string, const Expr*> m_constant;
};

// Calls f on every equality among the AND-ed conditions of a WHERE clause
// (not those under an OR or a NOT, which do not hold for every row).
template <typename F>
void forEachEquality(Expr& where, F&& f)
{
    std::vector<Expr*> stack{&where};
    while (!stack.empty()) {
        Expr& e = *stack.back();
        stack.pop_back();
        if (e.kind != ExprKind::Binary)
            continue;
        if (e.binOp == BinOp::And) {
            stack.push_back(e.args[0].get());
            stack.push_back(e.args[1].get());
        } else if (e.binOp == BinOp::Eq) {
            f(e);
        }
    }
}

// A column's class key: its qualifier, or the FROM item an unqualified
// column was found to belong to; none for any other column.
std::optional<std::string> classKey(const Expr& e, const std::map<const Expr*, std::string>& owners)
{
    if (isQualifiedColumn(e))
        return key(e);
    const auto it = owners.find(&e);
    if (it != owners.end())
        return it->second + "." + upperText(e.text);
    return std::nullopt;
}

// Equalities chain only between values of one type: `v.name = s.snap_id`
// compares NAME as a number ('10451.0' and '10451' alike), and stating
// `name = :B1` inside v would compare it as a text. A column joins another's
// class only when both have one known type; a constant holds a class only
// when it compares with the class's type as the class's columns compare
// with each other (a bind takes the column's type; a literal must have it).
// A column of unknown type stays a class of its own: its constant is only
// ever stated against itself.
void collectEqualities(Block& b, Expr& where, Classes& classes, const std::map<const Expr*, std::string>& owners,
                       const std::set<std::string>& withNames)
{
    const auto keyOf = [&](const Expr& e) { return classKey(e, owners); };
    const auto typeOf = [&](const Expr& e) { return valueType(b, e, withNames); };
    const auto fits = [&](const Expr& column, const Expr& constant) {
        const Operand c = typeOf(column), k = typeOf(constant);
        return (c.type == VType::Unknown && !c.isBind) || k.isBind || sameType(c, k);
    };
    forEachEquality(where, [&](Expr& e) {
        Expr& l = *e.args[0];
        Expr& r = *e.args[1];
        const auto kl = keyOf(l), kr = keyOf(r);
        if (kl && kr) {
            if (sameType(typeOf(l), typeOf(r)))
                classes.join(*kl, *kr);
        } else if (kl && isConstant(r) && fits(l, r)) {
            classes.fix(*kl, &r);
        } else if (isConstant(l) && kr && fits(r, l)) {
            classes.fix(*kr, &l);
        }
    });
}

// What is to be stated inside one view: column name -> constant.
using Pushes = std::map<std::string, const Expr*>;

bool usesRownum(Block& b)
{
    bool found = false;
    auto look = [&](Expr& root) {
        forEachExpr(root, [&](Expr& e) {
            if (e.kind == ExprKind::Rownum)
                found = true;
        });
    };
    for (auto& it : b.items)
        look(*it.expr);
    if (b.where)
        look(*b.where);
    return found;
}

// The analytic functions of a view's select list and ORDER BY (not those of
// its subqueries, which read their own rows).
std::vector<const Window*> windowsOf(Block& b)
{
    std::vector<const Window*> out;
    auto look = [&](Expr& root) {
        forEachExpr(root, [&](Expr& e) {
            if (e.over)
                out.push_back(e.over.get());
        });
    };
    for (auto& it : b.items)
        look(*it.expr);
    for (auto& o : b.orderBy)
        look(*o.expr);
    return out;
}

// Whether the view, or a view it reads (which the condition may travel on
// into, by this pass or by SQLite's own push-down), has analytic functions.
bool leadsToWindow(Query& view)
{
    if (view.op != SetOp::None)
        return (view.left && leadsToWindow(*view.left)) || (view.right && leadsToWindow(*view.right));
    if (!windowsOf(*view.block).empty())
        return true;
    std::function<bool(FromItem&)> viaFrom = [&](FromItem& f) {
        return (f.query && leadsToWindow(*f.query)) || (f.left && viaFrom(*f.left)) || (f.right && viaFrom(*f.right));
    };
    for (auto& f : view.block->from)
        if (viaFrom(*f))
            return true;
    return false;
}

// Whether `column` partitions every one of `windows`.
bool partitionsEvery(const std::vector<const Window*>& windows, const Expr& column)
{
    for (const Window* w : windows) {
        bool partitioned = false;
        for (const auto& p : w->partitionBy)
            partitioned = partitioned || sameLeaf(*p, column);
        if (!partitioned)
            return false;
    }
    return true;
}

bool alreadyStated(Block& v, const Expr& column, const Expr& constant)
{
    bool found = false;
    if (!v.where)
        return false;
    std::vector<Expr*> stack{v.where.get()};
    while (!stack.empty() && !found) {
        Expr& e = *stack.back();
        stack.pop_back();
        if (e.kind != ExprKind::Binary)
            continue;
        if (e.binOp == BinOp::And) {
            stack.push_back(e.args[0].get());
            stack.push_back(e.args[1].get());
        } else if (e.binOp == BinOp::Eq) {
            found = (sameLeaf(*e.args[0], column) && sameLeaf(*e.args[1], constant)) ||
                    (sameLeaf(*e.args[1], column) && sameLeaf(*e.args[0], constant));
        }
    }
    return found;
}

// The column names of the view whose condition now stands inside it.
using Stated = std::set<std::string>;

Stated pushInto(Query& view, const Pushes& pushes)
{
    Stated stated;
    if (view.op != SetOp::None || !view.block)
        return stated;
    Block& v = *view.block;
    if (v.limit || usesRownum(v) || (hasAggregate(v) && v.groupBy.empty()))
        return stated;
    const std::vector<const Window*> windows = windowsOf(v);
    for (const auto& [name, constant] : pushes) {
        const Expr* source = nullptr;
        int matches = 0;
        for (const auto& it : v.items) {
            const bool named = it.alias.empty() ? (it.expr->kind == ExprKind::Column && upperText(it.expr->text) == name)
                                                : upperText(it.alias) == name;
            if (named) {
                source = it.expr.get();
                ++matches;
            }
        }
        if (matches != 1 || source->kind != ExprKind::Column || source->outerMark)
            continue;
        if (!v.groupBy.empty()) {
            bool grouped = false;
            for (const auto& g : v.groupBy)
                grouped = grouped || sameLeaf(*g, *source);
            if (!grouped)
                continue;
        }
        if (!partitionsEvery(windows, *source))
            continue;
        stated.insert(name);
        if (alreadyStated(v, *source, *constant))
            continue;
        auto eq = std::make_unique<Expr>(ExprKind::Binary, source->pos);
        eq->binOp = BinOp::Eq;
        eq->unselective = leadsToWindow(view);
        eq->args.push_back(cloneExpr(*source));
        eq->args.push_back(cloneExpr(*constant));
        std::vector<ExprPtr> parts = splitConjuncts(std::move(v.where));
        parts.push_back(std::move(eq));
        v.where = joinConjuncts(std::move(parts));
    }
    return stated;
}

// The columns of `alias` that the classes fix.
Pushes fixedColumnsOf(Classes& classes, const std::string& alias)
{
    Pushes out;
    const std::string prefix = upperText(alias) + ".";
    for (const std::string& c : classes.columns())
        if (c.rfind(prefix, 0) == 0)
            if (const Expr* k = classes.constantOf(c))
                out[c.substr(prefix.size())] = k;
    return out;
}

// Per view of the block's inner joins (by class key), the columns whose
// constant it now states inside.
using StatedViews = std::map<std::string, Stated>;

// What visitFrom needs of the block: its classes, and the types of its values.
struct BlockFacts {
    Block& block;
    Classes& classes;
    const std::set<std::string>& withNames;
    Operand typeOf(const Expr& e) const { return valueType(block, e, withNames); }
};

void visitFrom(FromItem& f, const BlockFacts& facts, StatedViews& stated)
{
    Classes& where = facts.classes;
    switch (f.kind) {
    case FromKind::Subquery: {
        const Pushes p = fixedColumnsOf(where, f.alias);
        if (!p.empty())
            stated[upperText(f.alias)] = pushInto(*f.query, p);
        return;
    }
    case FromKind::Join:
        if (f.joinType == JoinType::Inner || f.joinType == JoinType::Cross) {
            visitFrom(*f.left, facts, stated);
            visitFrom(*f.right, facts, stated);
            return;
        }
        if (f.joinType != JoinType::Left)
            return;
        visitFrom(*f.left, facts, stated);
        if (f.right->kind == FromKind::Subquery && f.on) {
            // The optional side: its ON equalities against constants, or
            // against columns that the WHERE fixes.
            Pushes p;
            const std::string prefix = upperText(f.right->alias) + ".";
            std::vector<Expr*> stack{f.on.get()};
            while (!stack.empty()) {
                Expr& e = *stack.back();
                stack.pop_back();
                if (e.kind != ExprKind::Binary)
                    continue;
                if (e.binOp == BinOp::And) {
                    stack.push_back(e.args[0].get());
                    stack.push_back(e.args[1].get());
                    continue;
                }
                if (e.binOp != BinOp::Eq)
                    continue;
                for (int side = 0; side < 2; ++side) {
                    Expr& mine = *e.args[side];
                    Expr& other = *e.args[1 - side];
                    if (!isQualifiedColumn(mine) || key(mine).rfind(prefix, 0) != 0)
                        continue;
                    // A column's constant crosses only an equality of one type.
                    const Expr* k = isConstant(other) ? &other
                                    : isQualifiedColumn(other) && sameType(facts.typeOf(mine), facts.typeOf(other))
                                        ? where.constantOf(key(other))
                                        : nullptr;
                    if (k && key(other).rfind(prefix, 0) != 0)
                        p[upperText(mine.text)] = k;
                }
            }
            if (!p.empty())
                pushInto(*f.right->query, p);
        }
        return;
    case FromKind::Table:
    case FromKind::Pivot: return;
    }
}

// The column names a view selects, or nothing when they are not all known
// (a * item). A set operator's names are those of its first branch. Items a
// rewrite added are no names the outer query can use.
std::optional<std::vector<std::string>> namesOf(const Query& q)
{
    if (q.op != SetOp::None)
        return q.left ? namesOf(*q.left) : std::nullopt;
    std::vector<std::string> out;
    for (const auto& it : q.block->items) {
        if (it.hidden)
            continue;
        if (!it.alias.empty())
            out.push_back(upperText(it.alias));
        else if (it.expr->kind == ExprKind::Column)
            out.push_back(upperText(it.expr->text));
        else if (it.expr->kind == ExprKind::Star)
            return std::nullopt;
        else {
            std::string name;
            for (char c : it.expr->sourceText)
                if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                    name += c;
            out.push_back(upperText(name));
        }
    }
    return out;
}

// The class key of the top-level FROM item `index`: its alias, or a name of
// its own for a view written without one.
std::string itemKey(const FromItem& f, std::size_t index)
{
    if (!f.alias.empty())
        return upperText(f.alias);
    std::string key(1, '#');
    key += std::to_string(index);
    return key;
}

// Unqualified columns of the block's WHERE equalities, each with the key of
// the one FROM item it can belong to (see the rules above).
void qualifyBareColumns(Block& b, Expr& where, std::map<const Expr*, std::string>& owners)
{
    std::vector<std::optional<std::vector<std::string>>> names;
    for (const auto& f : b.from) {
        if (f->kind != FromKind::Subquery)
            return;
        names.push_back(namesOf(*f->query));
        if (!names.back())
            return;
    }
    auto owner = [&](const Expr& column) -> std::optional<std::size_t> {
        const std::string name = upperText(column.text);
        std::optional<std::size_t> found;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto& n = *names[i];
            if (std::find(n.begin(), n.end(), name) == n.end())
                continue;
            if (found)
                return std::nullopt;
            found = i;
        }
        return found;
    };
    forEachEquality(where, [&](Expr& e) {
        for (auto& side : e.args)
            if (side->kind == ExprKind::Column && side->qualifier.empty() && !side->outerMark)
                if (const auto i = owner(*side))
                    owners[side.get()] = itemKey(*b.from[*i], *i);
    });
}

// A WHERE equality between two columns that are both held to one constant,
// each by a condition of its own (in this WHERE, or stated inside its view by
// this pass), tells no row apart: it is dropped, so that the engine does not
// build an index over a grouped view's rows on every run to join on values
// that every one of those rows shares. It follows from the two conditions
// that stay, by the transitivity the pass rests on.
void dropSettledJoins(Block& b, Classes& classes, const std::map<const Expr*, std::string>& owners,
                      const StatedViews& views)
{
    const auto keyOf = [&](const Expr& e) { return classKey(e, owners); };
    std::vector<ExprPtr> parts = splitConjuncts(std::move(b.where));
    // Columns held by a condition of this WHERE, with their constant.
    std::map<std::string, const Expr*> literal;
    for (const ExprPtr& p : parts)
        if (p->kind == ExprKind::Binary && p->binOp == BinOp::Eq)
            for (int side = 0; side < 2; ++side)
                if (const auto k = keyOf(*p->args[side]); k && isConstant(*p->args[1 - side]))
                    literal.emplace(*k, p->args[1 - side].get());
    const auto viewStates = [&](const std::string& column) {
        const auto dot = column.find('.');
        const auto it = views.find(column.substr(0, dot));
        return it != views.end() && it->second.count(column.substr(dot + 1)) > 0;
    };
    const auto held = [&](const std::string& column, const Expr& constant) {
        const auto it = literal.find(column);
        return (it != literal.end() && sameLeaf(*it->second, constant)) || viewStates(column);
    };
    std::vector<ExprPtr> kept;
    for (ExprPtr& p : parts) {
        if (p->kind == ExprKind::Binary && p->binOp == BinOp::Eq) {
            const auto kl = keyOf(*p->args[0]), kr = keyOf(*p->args[1]);
            const Expr* k = kl && kr ? classes.constantOf(*kl) : nullptr;
            if (k && classes.constantOf(*kr) == k && *kl != *kr && held(*kl, *k) && held(*kr, *k)
                && (viewStates(*kl) || viewStates(*kr)))
                continue;
        }
        kept.push_back(std::move(p));
    }
    b.where = joinConjuncts(std::move(kept));
}

void visitBlock(Block& b, const std::set<std::string>& withNames)
{
    Classes classes;
    std::map<const Expr*, std::string> owners;
    if (b.where) {
        qualifyBareColumns(b, *b.where, owners);
        collectEqualities(b, *b.where, classes, owners, withNames);
    }
    const BlockFacts facts{b, classes, withNames};
    StatedViews stated;
    for (std::size_t i = 0; i < b.from.size(); ++i) {
        FromItem& f = *b.from[i];
        if (f.kind == FromKind::Subquery && f.alias.empty()) {
            const Pushes p = fixedColumnsOf(classes, itemKey(f, i));
            if (!p.empty())
                stated[itemKey(f, i)] = pushInto(*f.query, p);
            continue;
        }
        visitFrom(f, facts, stated);
    }
    if (b.where && !stated.empty())
        dropSettledJoins(b, classes, owners, stated);
}

} // namespace

QueryPtr pushKeyConditions(QueryPtr q)
{
    // Parents first, so that what reaches a view can travel on into the
    // views inside it.
    const std::set<std::string> names = withNames(*q);
    forEachBlock(*q, [&](Block& b) { visitBlock(b, names); });
    return q;
}

} // namespace oradb::xlate::rewrite
