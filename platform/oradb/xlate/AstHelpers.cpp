/*
 * Walks and small builders over the statement tree. forEachQuery visits each query's WITH bodies,
 * then the query itself, then either both sides of its set operation or its block's items, FROM,
 * WHERE, GROUP BY, HAVING and ORDER BY. It reaches subqueries inside expressions and FROM items
 * through the two file-local helpers. forEachBlock narrows that walk to plain blocks. forEachExpr
 * stays within one expression and does not enter subqueries. The conjunct helpers flatten and
 * rebuild AND chains, and cloneExpr deep-copies expressions that hold no subquery.
 */
#include "AstHelpers.h"

#include "OracleFunctions.h"
#include "TranslationError.h"

#include <utility>

namespace oradb::xlate {
namespace {

// Declared ahead because forEachQueryInFrom, defined first, calls it for a join's ON condition.
void forEachQueryInExpr(Expr& e, const std::function<void(Query&)>& fn);

void forEachQueryInFrom(FromItem& f, const std::function<void(Query&)>& fn)
{
    if (f.query)
        forEachQuery(*f.query, fn);
    if (f.left)
        forEachQueryInFrom(*f.left, fn);
    if (f.right)
        forEachQueryInFrom(*f.right, fn);
    if (f.on)
        forEachQueryInExpr(*f.on, fn);
}

void forEachQueryInExpr(Expr& e, const std::function<void(Query&)>& fn)
{
    // A Subquery, Exists or InSubquery node's query goes back through forEachQuery, so the queries
    // nested inside it are visited as well.
    if (e.query)
        forEachQuery(*e.query, fn);
    for (auto& a : e.args)
        forEachQueryInExpr(*a, fn);
    if (e.over) {
        for (auto& p : e.over->partitionBy)
            forEachQueryInExpr(*p, fn);
        for (auto& o : e.over->orderBy)
            forEachQueryInExpr(*o.expr, fn);
    }
}

} // namespace

void forEachQuery(Query& q, const std::function<void(Query&)>& fn)
{
    for (auto& w : q.with)
        forEachQuery(*w.query, fn);
    // fn runs after the WITH bodies but before anything else inside this query, so a WITH body is
    // reached before the query that declares it.
    fn(q);
    if (q.op != SetOp::None) {
        forEachQuery(*q.left, fn);
        forEachQuery(*q.right, fn);
        for (auto& o : q.orderBy)
            forEachQueryInExpr(*o.expr, fn);
        return;
    }
    Block& b = *q.block;
    for (auto& it : b.items)
        forEachQueryInExpr(*it.expr, fn);
    for (auto& f : b.from)
        forEachQueryInFrom(*f, fn);
    if (b.where)
        forEachQueryInExpr(*b.where, fn);
    for (auto& g : b.groupBy)
        forEachQueryInExpr(*g, fn);
    if (b.having)
        forEachQueryInExpr(*b.having, fn);
    for (auto& o : b.orderBy)
        forEachQueryInExpr(*o.expr, fn);
}

void forEachBlock(Query& q, const std::function<void(Block&)>& fn)
{
    forEachQuery(q, [&](Query& each) {
        if (each.op == SetOp::None)
            fn(*each.block);
    });
}

// The mutable overload reuses the const walk and casts each node back.
void forEachExpr(Expr& e, const std::function<void(Expr&)>& fn)
{
    // The walk is the same; each node reached is one of `e`'s, as mutable as it.
    forEachExpr(std::as_const(e), [&](const Expr& each) { fn(const_cast<Expr&>(each)); });
}

void forEachExpr(const Expr& e, const std::function<void(const Expr&)>& fn)
{
    // Pre-order: the node itself first, then its args, then the window's partition and order
    // expressions; e.query is never entered.
    fn(e);
    for (auto& a : e.args)
        forEachExpr(std::as_const(*a), fn);
    if (e.over) {
        for (auto& p : e.over->partitionBy)
            forEachExpr(std::as_const(*p), fn);
        for (auto& o : e.over->orderBy)
            forEachExpr(std::as_const(*o.expr), fn);
    }
}

std::vector<const Expr*> conjunctsOf(const Block& b)
{
    std::vector<const Expr*> out;
    // This is a std::function so the lambda can call itself by name; (A AND B) AND C yields
    // pointers to A, B and C, while an OR term stays whole.
    const std::function<void(const Expr&)> add = [&](const Expr& e) {
        if (e.kind == ExprKind::Binary && e.binOp == BinOp::And) {
            for (const auto& a : e.args)
                add(*a);
            return;
        }
        out.push_back(&e);
    };
    if (b.where)
        add(*b.where);
    return out;
}

// A null input gives an empty vector; each AND node is destroyed once its arguments have been
// moved out, leaving only the leaf terms.
std::vector<ExprPtr> splitConjuncts(ExprPtr e)
{
    std::vector<ExprPtr> out;
    if (!e)
        return out;
    if (e->kind == ExprKind::Binary && e->binOp == BinOp::And) {
        for (auto& side : e->args)
            for (auto& part : splitConjuncts(std::move(side)))
                out.push_back(std::move(part));
        return out;
    }
    out.push_back(std::move(e));
    return out;
}

ExprPtr joinConjuncts(std::vector<ExprPtr> parts)
{
    ExprPtr result;
    // Builds a left-deep chain, so [A, B, C] becomes (A AND B) AND C, and each new AND takes the
    // position of the term it adds; an empty vector gives null, and a single part is returned
    // unchanged.
    for (auto& p : parts) {
        if (!result) {
            result = std::move(p);
            continue;
        }
        auto both = std::make_unique<Expr>(ExprKind::Binary, p->pos);
        both->binOp = BinOp::And;
        both->args.push_back(std::move(result));
        both->args.push_back(std::move(p));
        result = std::move(both);
    }
    return result;
}

ExprPtr cloneExpr(const Expr& e)
{
    // The recursion over args reaches this check at every level, so a subquery anywhere in the
    // tree throws, with the position of the node that holds it.
    if (e.query)
        throw translationError("a subquery inside an ordering that ROWNUM depends on", e.pos.line, e.pos.column);
    auto c = std::make_unique<Expr>(e.kind, e.pos);
    c->text = e.text;
    c->qualifier = e.qualifier;
    c->binOp = e.binOp;
    c->unOp = e.unOp;
    c->outerMark = e.outerMark;
    c->negated = e.negated;
    c->distinct = e.distinct;
    c->starArg = e.starArg;
    c->hasOperand = e.hasOperand;
    c->hasElse = e.hasElse;
    c->sourceText = e.sourceText;
    c->unselective = e.unselective;
    for (const auto& a : e.args)
        c->args.push_back(cloneExpr(*a));
    if (e.over) {
        c->over = std::make_unique<Window>();
        for (const auto& p : e.over->partitionBy)
            c->over->partitionBy.push_back(cloneExpr(*p));
        for (const auto& o : e.over->orderBy)
            c->over->orderBy.push_back({cloneExpr(*o.expr), o.desc, o.nulls});
    }
    return c;
}

ExprPtr column(const std::string& qualifier, const std::string& name, Pos pos)
{
    auto c = std::make_unique<Expr>(ExprKind::Column, pos);
    c->qualifier = qualifier;
    c->text = name;
    return c;
}

std::string upperText(std::string s)
{
    // Only ASCII a to z are changed; any other byte passes through unchanged.
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool isConstant(const Expr& e)
{
    // The NULL literal does not count as a constant here.
    return e.kind == ExprKind::Bind || e.kind == ExprKind::Number || e.kind == ExprKind::String;
}

bool isAggregateName(const std::string& n)
{
    const EngineFunction* f = oracleFunction(n);
    // A name the function registry does not know is not an aggregate.
    return f && f->form == Form::Aggregate;
}

bool hasAggregate(const Block& b)
{
    bool found = false;
    for (const auto& it : b.items)
        forEachExpr(*it.expr, [&](Expr& e) {
            // Only select items are searched; a call with an OVER clause is analytic and not
            // counted, and forEachExpr does not reach aggregates inside subqueries.
            if (e.kind == ExprKind::Function && !e.over && isAggregateName(e.text))
                found = true;
        });
    return found;
}

std::set<std::string> withNames(Query& q)
{
    std::set<std::string> out;
    // Names come from every query in the statement, nested ones included, folded to upper case.
    forEachQuery(q, [&](Query& each) {
        for (const auto& w : each.with)
            out.insert(upperText(w.name));
    });
    return out;
}

} // namespace oradb::xlate
