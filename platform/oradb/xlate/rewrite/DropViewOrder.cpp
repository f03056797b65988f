// ORDER BY inside an inline view is dropped where nothing reads the order,
// so that SQLite can flatten the view into its parent and use the indexes.
// Rules reproduced: a view's order matters when its parent block cuts rows
// by ROWNUM (unless the ROWNUM rewrite numbered the view's rows, which
// carries the order), or when the parent passes the rows on unchanged (one source, no
// ordering, grouping or DISTINCT of its own) and the parent's order matters
// in turn; the statement's own order always matters. Views read by a set
// operator, by a subquery in an expression or by a WITH query keep their
// order only through those rules (WITH queries always keep it).
#include "Rewrites.h"

namespace oradb::xlate::rewrite {
namespace {

void visitQuery(Query& q, bool orderMatters);

bool passesOrderOn(const Block& b)
{
    return b.orderBy.empty() && b.groupBy.empty() && !b.distinct && !hasAggregate(b) && b.from.size() == 1;
}

void visitExprQueries(Expr& root)
{
    forEachExpr(root, [](Expr& e) {
        if (e.query)
            visitQuery(*e.query, false);
    });
}

void visitFrom(FromItem& f, bool viewOrderMatters)
{
    if (f.query)
        visitQuery(*f.query, viewOrderMatters);
    if (f.left)
        visitFrom(*f.left, f.kind == FromKind::Pivot ? false : viewOrderMatters && f.kind != FromKind::Join);
    if (f.right)
        visitFrom(*f.right, false);
    if (f.on)
        visitExprQueries(*f.on);
}

void visitBlock(Block& b, bool orderMatters)
{
    if (!orderMatters && !b.limit)
        b.orderBy.clear();
    // A view numbered for ROWNUM carries its order in that number.
    bool numbered = false;
    if (b.from.size() == 1 && b.from[0]->query && b.from[0]->query->op == SetOp::None)
        for (const auto& it : b.from[0]->query->block->items)
            numbered = numbered || it.hidden;
    const bool viewOrderMatters = (b.limit && !numbered) || (orderMatters && passesOrderOn(b));
    for (auto& f : b.from)
        visitFrom(*f, viewOrderMatters && f->kind == FromKind::Subquery);
    for (auto& it : b.items)
        visitExprQueries(*it.expr);
    if (b.where)
        visitExprQueries(*b.where);
    if (b.having)
        visitExprQueries(*b.having);
}

void visitQuery(Query& q, bool orderMatters)
{
    for (auto& w : q.with)
        visitQuery(*w.query, true);
    if (q.op == SetOp::None) {
        visitBlock(*q.block, orderMatters);
        return;
    }
    visitQuery(*q.left, false);
    visitQuery(*q.right, false);
}

} // namespace

QueryPtr dropViewOrder(QueryPtr q)
{
    visitQuery(*q, true);
    return q;
}

} // namespace oradb::xlate::rewrite
