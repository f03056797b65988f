// A condition that fixes a column of an inline view to a constant or a bind
// is copied into the view, so that the view reads only the rows it can
// return instead of every snapshot the repository holds. SQLite does not
// carry such a condition into a view it cannot flatten (a grouped one) when
// it reaches the view through a join (v.snap_id = s.snap_id and s.snap_id =
// :B3); this pass states it inside the view.
// Rules reproduced (Oracle's results are unchanged):
// - equalities of the WHERE clause are transitive: a.x = b.y and b.y = :B1
//   give a.x = :B1. A WHERE equality rejects rows whose column is NULL, so
//   filtering the view's rows first keeps exactly the rows that passed;
// - for the optional side of a LEFT JOIN only its ON clause speaks: r.x = :B3
//   there, or r.x = l.y where the WHERE fixes l.y, keeps the rows of r that
//   can match; the others would be null-extended and are so as well when
//   they are filtered out first;
// - the view's select item must be a plain column, and in a grouped view one
//   of its GROUP BY expressions (a whole group is kept or dropped).
// Left alone: views with a row limit or ROWNUM, analytic functions,
// aggregates without GROUP BY, set operators; RIGHT and FULL joins;
// unqualified columns of the outer block; OR and every other comparison.
#include "Rewrites.h"

#include <map>
#include <string>
#include <vector>

namespace oradb::xlate::rewrite {
namespace {

std::string upperText(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool isConstant(const Expr& e)
{
    return e.kind == ExprKind::Bind || e.kind == ExprKind::Number || e.kind == ExprKind::String;
}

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

void collectEqualities(Expr& where, Classes& classes)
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
            continue;
        }
        if (e.binOp != BinOp::Eq)
            continue;
        Expr& l = *e.args[0];
        Expr& r = *e.args[1];
        if (isQualifiedColumn(l) && isQualifiedColumn(r))
            classes.join(key(l), key(r));
        else if (isQualifiedColumn(l) && isConstant(r))
            classes.fix(key(l), &r);
        else if (isConstant(l) && isQualifiedColumn(r))
            classes.fix(key(r), &l);
    }
}

// What is to be stated inside one view: column name -> constant.
using Pushes = std::map<std::string, const Expr*>;

bool usesRownumOrWindow(Block& b)
{
    bool found = false;
    auto look = [&](Expr& root) {
        forEachExpr(root, [&](Expr& e) {
            if (e.kind == ExprKind::Rownum || e.over)
                found = true;
        });
    };
    for (auto& it : b.items)
        look(*it.expr);
    if (b.where)
        look(*b.where);
    return found;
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

void pushInto(Query& view, const Pushes& pushes)
{
    if (view.op != SetOp::None || !view.block)
        return;
    Block& v = *view.block;
    if (v.limit || usesRownumOrWindow(v) || (hasAggregate(v) && v.groupBy.empty()))
        return;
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
        if (alreadyStated(v, *source, *constant))
            continue;
        auto eq = std::make_unique<Expr>(ExprKind::Binary, source->pos);
        eq->binOp = BinOp::Eq;
        eq->args.push_back(cloneExpr(*source));
        eq->args.push_back(cloneExpr(*constant));
        std::vector<ExprPtr> parts = splitConjuncts(std::move(v.where));
        parts.push_back(std::move(eq));
        v.where = joinConjuncts(std::move(parts));
    }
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

void visitFrom(FromItem& f, Classes& where)
{
    switch (f.kind) {
    case FromKind::Subquery: {
        const Pushes p = fixedColumnsOf(where, f.alias);
        if (!p.empty())
            pushInto(*f.query, p);
        return;
    }
    case FromKind::Join:
        if (f.joinType == JoinType::Inner || f.joinType == JoinType::Cross) {
            visitFrom(*f.left, where);
            visitFrom(*f.right, where);
            return;
        }
        if (f.joinType != JoinType::Left)
            return;
        visitFrom(*f.left, where);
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
                    const Expr* k = isConstant(other)            ? &other
                                    : isQualifiedColumn(other) ? where.constantOf(key(other))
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

void visitBlock(Block& b)
{
    Classes classes;
    if (b.where)
        collectEqualities(*b.where, classes);
    for (auto& f : b.from)
        visitFrom(*f, classes);
}

} // namespace

QueryPtr pushKeyConditions(QueryPtr q)
{
    // Parents first, so that what reaches a view can travel on into the
    // views inside it.
    forEachBlock(*q, visitBlock);
    return q;
}

} // namespace oradb::xlate::rewrite
