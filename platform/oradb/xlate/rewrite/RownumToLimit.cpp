// ROWNUM becomes LIMIT, or a row number computed inside the inline view.
// Rules reproduced:
// - ROWNUM numbers the rows as they pass the WHERE of its query block, in the
//   order its FROM delivers them (an ordered inline view gives its order);
// - an AND-ed "rownum <= N", "rownum < N" or "rownum = N" is a row limit:
//   <= N keeps floor(N) rows, < N keeps ceil(N) - 1, = N keeps one row when
//   N is 1 and none otherwise; a limit below 1 keeps nothing;
// - "P OR rownum <= N" over one inline view keeps the first N rows of the
//   view plus every later row for which P holds (the counter only counts
//   rows that passed, and all of the first N pass), so it is the view's own
//   row number that is compared.
//   Conditions AND-ed beside it come first: the counter counts only rows
//   that pass the whole WHERE, so the rows are numbered after those
//   conditions, in a block of their own between the view and this one.
// - a block that cuts by ROWNUM and sorts takes its rows first and sorts
//   them afterwards: it becomes the sort over a block with the LIMIT, when
//   its ORDER BY names select items (by alias, name or position).
// - ROWNUM in the select list numbers the rows that passed the WHERE, in the
//   order of the FROM (the view's order when it is one ordered view).
// Rejected: ROWNUM in a block that also groups or removes duplicates (Oracle
// numbers the rows before those steps), ROWNUM in a block with an analytic
// function (Oracle numbers the rows, and cuts them by ROWNUM, before it
// computes the analytic functions over what is left: "count(*) over ()"
// beside "rownum <= 2" counts 2; a window over the limited block would see
// every row, and a ROW_NUMBER for ROWNUM beside another window numbers the
// rows in that window's order), an ORDER BY next to ROWNUM that
// names anything but select items, a condition with a subquery beside
// "P OR rownum <= N", ROWNUM in any other position.
#include "Rewrites.h"

#include "../TranslationError.h"

namespace oradb::xlate::rewrite {
namespace {

const std::string kRownumColumn = "ROWNUM$";

bool mentionsRownum(Expr& root)
{
    bool found = false;
    forEachExpr(root, [&](Expr& e) {
        if (e.kind == ExprKind::Rownum)
            found = true;
    });
    return found;
}

bool isRowCount(Expr& root)
{
    bool ok = true;
    forEachExpr(root, [&](Expr& e) {
        if (e.kind == ExprKind::Column || e.kind == ExprKind::Rownum || e.kind == ExprKind::Star || e.query
            || e.kind == ExprKind::Function)
            ok = false;
    });
    return ok;
}

BinOp mirrored(BinOp op)
{
    switch (op) {
    case BinOp::Lt: return BinOp::Gt;
    case BinOp::Le: return BinOp::Ge;
    case BinOp::Gt: return BinOp::Lt;
    case BinOp::Ge: return BinOp::Le;
    default: return op;
    }
}

// "rownum <= N" (or "N >= rownum"): the bound and the operator as seen from ROWNUM.
bool asRownumBound(Expr& c, BinOp& op, ExprPtr*& bound)
{
    if (c.kind != ExprKind::Binary)
        return false;
    BinOp o = c.binOp;
    ExprPtr* other = nullptr;
    if (c.args[0]->kind == ExprKind::Rownum) {
        other = &c.args[1];
    } else if (c.args[1]->kind == ExprKind::Rownum) {
        other = &c.args[0];
        o = mirrored(o);
    } else {
        return false;
    }
    if (o != BinOp::Le && o != BinOp::Lt && o != BinOp::Eq)
        return false;
    if (!isRowCount(**other))
        return false;
    op = o;
    bound = other;
    return true;
}

bool groupsRows(const Block& b)
{
    return !b.groupBy.empty() || b.distinct || hasAggregate(b) || b.having;
}

// The name a select item is known by outside its block, if it has one.
std::string outputName(const SelectItem& it)
{
    if (!it.alias.empty())
        return it.alias;
    return it.expr->kind == ExprKind::Column ? it.expr->text : std::string();
}

// An ORDER BY that can be read from the block's output: positions, and
// unqualified names of select items.
bool ordersByOutputs(const Block& b)
{
    for (const auto& o : b.orderBy) {
        if (o.expr->kind == ExprKind::Number)
            continue;
        if (o.expr->kind != ExprKind::Column || !o.expr->qualifier.empty())
            return false;
        bool found = false;
        for (const auto& it : b.items)
            found = found || (it.expr->kind != ExprKind::Star && outputName(it) == o.expr->text);
        if (!found)
            return false;
    }
    return true;
}

// SELECT * FROM (block without its ORDER BY) ORDER BY ..., so that the
// LIMIT of the inner block comes before the sort.
void sortAfterLimit(Block& b)
{
    auto inner = std::make_unique<Query>();
    inner->pos = b.pos;
    inner->block = std::make_unique<Block>();
    Block& in = *inner->block;
    in.pos = b.pos;
    in.items = std::move(b.items);
    in.from = std::move(b.from);
    in.where = std::move(b.where);
    in.limit = std::move(b.limit);
    b.items.clear();
    b.from.clear();
    SelectItem star;
    star.expr = std::make_unique<Expr>(ExprKind::Star, b.pos);
    b.items.push_back(std::move(star));
    auto view = std::make_unique<FromItem>(FromKind::Subquery, b.pos);
    view->query = std::move(inner);
    b.from.push_back(std::move(view));
}

// "P OR rownum <= N": every disjunct is free of ROWNUM or an upper bound on it.
bool isCountedDisjunction(Expr& e)
{
    if (e.kind == ExprKind::Binary && e.binOp == BinOp::Or)
        return isCountedDisjunction(*e.args[0]) && isCountedDisjunction(*e.args[1]);
    if (!mentionsRownum(e))
        return true;
    BinOp op;
    ExprPtr* bound;
    return asRownumBound(e, op, bound) && op != BinOp::Eq;
}

// An ORDER BY term as an expression a window can take: a select alias or a
// position stands for the item's own expression.
ExprPtr orderTerm(const Block& view, const Expr& term)
{
    if (term.kind == ExprKind::Number) {
        const auto position = static_cast<std::size_t>(std::stoul(term.text));
        if (position >= 1 && position <= view.items.size() && view.items[position - 1].expr->kind != ExprKind::Star)
            return cloneExpr(*view.items[position - 1].expr);
        throw translationError("ORDER BY position " + term.text, term.pos.line, term.pos.column);
    }
    if (term.kind == ExprKind::Column && term.qualifier.empty())
        for (const auto& it : view.items)
            if (it.alias == term.text)
                return cloneExpr(*it.expr);
    return cloneExpr(term);
}

// Adds to an inline view its Oracle row number: ROW_NUMBER over the view's
// own ORDER BY, as the hidden column ROWNUM$.
void numberViewRows(FromItem& from)
{
    Block& view = *from.query->block;
    for (const auto& it : view.items)
        if (it.alias == kRownumColumn)
            return;
    auto rowNumber = std::make_unique<Expr>(ExprKind::Function, view.pos);
    rowNumber->text = "ROW_NUMBER";
    rowNumber->over = std::make_unique<Window>();
    for (const auto& o : view.orderBy)
        rowNumber->over->orderBy.push_back({orderTerm(view, *o.expr), o.desc, o.nulls});
    SelectItem item;
    item.expr = std::move(rowNumber);
    item.alias = kRownumColumn;
    item.hidden = true;
    view.items.push_back(std::move(item));
}

// "P OR rownum <= N" AND Q over one view: Q moves into a block between the
// view and b, which numbers the rows that pass Q in the view's order; b then
// compares that number.
void numberAfterConditions(Block& b, std::vector<ExprPtr> conditions)
{
    for (ExprPtr& c : conditions) {
        bool subquery = false;
        forEachExpr(*c, [&](Expr& e) { subquery = subquery || e.query != nullptr; });
        if (subquery)
            throw translationError("a condition with a subquery beside ROWNUM inside OR", c->pos.line, c->pos.column);
    }
    FromPtr view = std::move(b.from[0]);
    const std::string alias = view->alias;
    numberViewRows(*view);

    auto middle = std::make_unique<Query>();
    middle->pos = b.pos;
    middle->block = std::make_unique<Block>();
    Block& m = *middle->block;
    m.pos = b.pos;
    SelectItem star;
    star.expr = std::make_unique<Expr>(ExprKind::Star, b.pos);
    m.items.push_back(std::move(star));
    auto rowNumber = std::make_unique<Expr>(ExprKind::Function, b.pos);
    rowNumber->text = "ROW_NUMBER";
    rowNumber->over = std::make_unique<Window>();
    OrderItem o;
    o.expr = std::make_unique<Expr>(ExprKind::Column, b.pos);
    o.expr->text = kRownumColumn;
    o.expr->qualifier = alias;
    rowNumber->over->orderBy.push_back(std::move(o));
    SelectItem numbered;
    numbered.expr = std::move(rowNumber);
    numbered.alias = kRownumColumn;
    numbered.hidden = true;
    m.items.push_back(std::move(numbered));
    m.from.push_back(std::move(view));
    m.where = joinConjuncts(std::move(conditions));

    auto from = std::make_unique<FromItem>(FromKind::Subquery, b.pos);
    from->query = std::move(middle);
    from->alias = alias;
    b.from[0] = std::move(from);
}

bool isOrderedView(const Block& b)
{
    return b.from.size() == 1 && b.from[0]->kind == FromKind::Subquery && b.from[0]->query->op == SetOp::None
        && b.from[0]->query->with.empty() && !b.from[0]->query->block->orderBy.empty();
}

// A LIMIT over an ordered view sorts by the view's row number in its own
// block: SQLite does not promise to keep a subquery's order.
void limitInViewOrder(Block& b)
{
    Block* limited = &b;
    if (!b.limit)
        limited = b.from[0]->query->block.get(); // split by sortAfterLimit
    if (!isOrderedView(*limited))
        return;
    numberViewRows(*limited->from[0]);
    OrderItem o;
    o.expr = std::make_unique<Expr>(ExprKind::Column, limited->pos);
    o.expr->text = kRownumColumn;
    o.expr->qualifier = limited->from[0]->alias;
    limited->orderBy.push_back(std::move(o));
}

// The block's own analytic functions, as written (the row numbers this pass
// adds are hidden items), in its select list or ORDER BY.
const Expr* analyticFunction(Block& b)
{
    const Expr* found = nullptr;
    const auto look = [&](Expr& root) {
        forEachExpr(root, [&](Expr& e) {
            if (e.over && !found)
                found = &e;
        });
    };
    for (auto& it : b.items)
        if (!it.hidden)
            look(*it.expr);
    for (auto& o : b.orderBy)
        look(*o.expr);
    return found;
}

void refuseBesideAnalytics(Block& b)
{
    const Expr* rownum = nullptr;
    const auto find = [&](Expr& root) {
        forEachExpr(root, [&](Expr& e) {
            if (e.kind == ExprKind::Rownum && !rownum)
                rownum = &e;
        });
    };
    for (auto& it : b.items)
        find(*it.expr);
    if (b.where)
        find(*b.where);
    if (rownum && analyticFunction(b))
        throw translationError("ROWNUM in a query block with an analytic function", rownum->pos.line,
                               rownum->pos.column);
}

void rewriteBlock(Block& b)
{
    refuseBesideAnalytics(b);
    for (auto& it : b.items) {
        if (!mentionsRownum(*it.expr))
            continue;
        if (groupsRows(b))
            throw translationError("ROWNUM in the select list of a grouped block", it.expr->pos.line, it.expr->pos.column);
        // The rows that passed the WHERE, numbered in the order the FROM gives them.
        const bool ordered = isOrderedView(b);
        if (ordered)
            numberViewRows(*b.from[0]);
        forEachExpr(*it.expr, [&](Expr& e) {
            if (e.kind != ExprKind::Rownum)
                return;
            e.kind = ExprKind::Function;
            e.text = "ROW_NUMBER";
            e.over = std::make_unique<Window>();
            if (ordered) {
                OrderItem o;
                o.expr = std::make_unique<Expr>(ExprKind::Column, e.pos);
                o.expr->text = kRownumColumn;
                o.expr->qualifier = b.from[0]->alias;
                e.over->orderBy.push_back(std::move(o));
            }
        });
    }
    if (!b.where || !mentionsRownum(*b.where))
        return;

    std::vector<ExprPtr> conjuncts = splitConjuncts(std::move(b.where));
    bool counted = false, bounded = false;
    for (ExprPtr& c : conjuncts) {
        BinOp op;
        ExprPtr* bound = nullptr;
        if (asRownumBound(*c, op, bound))
            bounded = true;
        else if (mentionsRownum(*c))
            counted = true;
    }
    if (counted && !bounded && b.from.size() == 1 && b.from[0]->kind == FromKind::Subquery
        && b.from[0]->query->op == SetOp::None) {
        std::vector<ExprPtr> conditions, rest;
        for (ExprPtr& c : conjuncts)
            (mentionsRownum(*c) ? rest : conditions).push_back(std::move(c));
        if (!conditions.empty())
            numberAfterConditions(b, std::move(conditions));
        conjuncts = std::move(rest);
    }

    std::vector<ExprPtr> kept;
    for (ExprPtr& c : conjuncts) {
        BinOp op;
        ExprPtr* bound = nullptr;
        if (asRownumBound(*c, op, bound)) {
            if (b.limit)
                throw translationError("a second ROWNUM limit", c->pos.line, c->pos.column);
            if (groupsRows(b))
                throw translationError("ROWNUM in a query block that also groups", c->pos.line, c->pos.column);
            if (!b.orderBy.empty() && !ordersByOutputs(b))
                throw translationError("ROWNUM next to an ORDER BY of expressions", c->pos.line, c->pos.column);
            b.limit = std::make_unique<RowLimit>();
            b.limit->bound = std::move(*bound);
            b.limit->op = op;
            continue;
        }
        if (mentionsRownum(*c)) {
            if (!isCountedDisjunction(*c) || b.from.size() != 1 || b.from[0]->kind != FromKind::Subquery
                || b.from[0]->query->op != SetOp::None || b.limit)
                throw translationError("ROWNUM in this position", c->pos.line, c->pos.column);
            numberViewRows(*b.from[0]);
            const std::string qualifier = b.from[0]->alias;
            forEachExpr(*c, [&](Expr& e) {
                if (e.kind == ExprKind::Rownum) {
                    e.kind = ExprKind::Column;
                    e.text = kRownumColumn;
                    e.qualifier = qualifier;
                }
            });
        }
        kept.push_back(std::move(c));
    }
    b.where = joinConjuncts(std::move(kept));
    if (!b.limit)
        return;
    if (!b.orderBy.empty())
        sortAfterLimit(b);
    limitInViewOrder(b);
}

} // namespace

QueryPtr rownumToLimit(QueryPtr q)
{
    forEachBlock(*q, rewriteBlock);
    return q;
}

} // namespace oradb::xlate::rewrite
