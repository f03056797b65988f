#include "Rewrites.h"

#include "../TranslationError.h"

#include <array>

namespace oradb::xlate::rewrite {

std::span<const Pass> passes()
{
    // A window total is copied with the WHERE clause as written, (+) marks
    // and all, before anything moves; join marks must become joins before
    // ROWNUM is read from the WHERE that remains; view orders are judged once
    // ROWNUM has become a LIMIT; key conditions are pushed into views once
    // joins and limits are settled, and a key they bring to a snapshot range
    // is then sought snapshot by snapshot, and a view they hold to a key is
    // read before the single rows it is joined with; LAGs of one window take
    // the row before by its rowid once the window's rows are settled;
    // periods get their derived bound from the WHERE that remains; other
    // blocks of one row are reordered last, once every condition stands
    // where it will be read.
    static constexpr std::array<Pass, 11> kPasses = {minusToExcept,     ratioToReportTotal, outerJoinMarks,
                                                     rownumToLimit,     dropViewOrder,      pushKeyConditions,
                                                     seekKeyBySnapshot, keyedViewFirst,     lagOfRowid,
                                                     boundPeriodStart,  oneRowBlocks};
    return kPasses;
}

QueryPtr rewriteAll(QueryPtr q)
{
    for (Pass pass : passes())
        q = pass(std::move(q));
    return q;
}

namespace {

void forEachBlockInExpr(Expr& e, const std::function<void(Block&)>& fn);

void forEachBlockInFrom(FromItem& f, const std::function<void(Block&)>& fn)
{
    if (f.query)
        forEachBlock(*f.query, fn);
    if (f.left)
        forEachBlockInFrom(*f.left, fn);
    if (f.right)
        forEachBlockInFrom(*f.right, fn);
    if (f.on)
        forEachBlockInExpr(*f.on, fn);
}

void forEachBlockInExpr(Expr& e, const std::function<void(Block&)>& fn)
{
    if (e.query)
        forEachBlock(*e.query, fn);
    for (auto& a : e.args)
        forEachBlockInExpr(*a, fn);
    if (e.over) {
        for (auto& p : e.over->partitionBy)
            forEachBlockInExpr(*p, fn);
        for (auto& o : e.over->orderBy)
            forEachBlockInExpr(*o.expr, fn);
    }
}

} // namespace

void forEachBlock(Query& q, const std::function<void(Block&)>& fn)
{
    for (auto& w : q.with)
        forEachBlock(*w.query, fn);
    if (q.op != SetOp::None) {
        forEachBlock(*q.left, fn);
        forEachBlock(*q.right, fn);
        for (auto& o : q.orderBy)
            forEachBlockInExpr(*o.expr, fn);
        return;
    }
    Block& b = *q.block;
    fn(b);
    for (auto& it : b.items)
        forEachBlockInExpr(*it.expr, fn);
    for (auto& f : b.from)
        forEachBlockInFrom(*f, fn);
    if (b.where)
        forEachBlockInExpr(*b.where, fn);
    for (auto& g : b.groupBy)
        forEachBlockInExpr(*g, fn);
    if (b.having)
        forEachBlockInExpr(*b.having, fn);
    for (auto& o : b.orderBy)
        forEachBlockInExpr(*o.expr, fn);
}

void forEachExpr(Expr& e, const std::function<void(Expr&)>& fn)
{
    fn(e);
    for (auto& a : e.args)
        forEachExpr(*a, fn);
    if (e.over) {
        for (auto& p : e.over->partitionBy)
            forEachExpr(*p, fn);
        for (auto& o : e.over->orderBy)
            forEachExpr(*o.expr, fn);
    }
}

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
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool isConstant(const Expr& e)
{
    return e.kind == ExprKind::Bind || e.kind == ExprKind::Number || e.kind == ExprKind::String;
}

bool isAggregateName(const std::string& n)
{
    return n == "SUM" || n == "COUNT" || n == "MAX" || n == "MIN" || n == "AVG" || n == "STDDEV" || n == "VARIANCE";
}

bool hasAggregate(const Block& b)
{
    bool found = false;
    for (const auto& it : b.items)
        forEachExpr(*it.expr, [&](Expr& e) {
            if (e.kind == ExprKind::Function && !e.over && isAggregateName(e.text))
                found = true;
        });
    return found;
}

QueryPtr minusToExcept(QueryPtr q)
{
    // Oracle's MINUS is the standard EXCEPT (distinct rows of the left not in the right).
    std::function<void(Query&)> visit = [&](Query& query) {
        if (query.op == SetOp::Minus)
            query.op = SetOp::Except;
        if (query.left)
            visit(*query.left);
        if (query.right)
            visit(*query.right);
    };
    visit(*q);
    forEachBlock(*q, [&](Block& b) {
        auto visitFrom = [&](auto& self, FromItem& f) -> void {
            if (f.query)
                visit(*f.query);
            if (f.left)
                self(self, *f.left);
            if (f.right)
                self(self, *f.right);
        };
        for (auto& f : b.from)
            visitFrom(visitFrom, *f);
        auto visitExprQueries = [&](Expr& root) {
            forEachExpr(root, [&](Expr& e) {
                if (e.query)
                    visit(*e.query);
            });
        };
        for (auto& it : b.items)
            visitExprQueries(*it.expr);
        if (b.where)
            visitExprQueries(*b.where);
        if (b.having)
            visitExprQueries(*b.having);
    });
    return q;
}

} // namespace oradb::xlate::rewrite
