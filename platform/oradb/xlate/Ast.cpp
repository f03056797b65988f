/*
 * Frees expression, query and FROM trees without deep recursion, and prints a tree as indented
 * text. The destructors of Expr, Query and FromItem move their owned children into per-thread
 * pending lists, then drain those lists. Draining frees one node at a time, and that node's
 * destructor adds its own children to the lists, so the stack depth stays the same however deep
 * the tree is. A flag stops a destructor called during a drain from starting a second drain.
 * Dumper walks a Query recursively and writes one line per node, indented two spaces per level.
 */
#include "Ast.h"

#include <sstream>

namespace oradb::xlate {
namespace {

// Nodes whose children are freed one at a time, so that freeing a deep tree
// never recurses more than one node deep.
struct PendingFree {
    std::vector<ExprPtr> exprs;
    std::vector<QueryPtr> queries;
    std::vector<std::unique_ptr<FromItem>> froms;
    // Set while the outermost drain runs; a destructor reached from inside that loop only adds its
    // children and returns, leaving the loop to free them.
    bool draining = false;
};
thread_local PendingFree tPending;

template <class P>
bool freeOne(std::vector<P>& list)
{
    if (list.empty())
        return false;
    // The node is moved out and popped before it is reset, so the push_backs its destructor makes
    // cannot reallocate the vector under the element being destroyed.
    P node = std::move(list.back());
    list.pop_back();
    node.reset(); // its own children join the lists
    return true;
}

void drainPending()
{
    if (tPending.draining)
        return;
    tPending.draining = true;
    // Each pass frees exactly one node, trying expressions first, then queries, then FROM items;
    // the loop stops only when all three lists are empty at once.
    while (freeOne(tPending.exprs) || freeOne(tPending.queries) || freeOne(tPending.froms)) {
    }
    tPending.draining = false;
}

template <class P>
void defer(P& node, std::vector<P>& list)
{
    // Null pointers are skipped, so an absent subquery or join side adds nothing.
    if (node)
        list.push_back(std::move(node));
}

const char* exprKindName(ExprKind k)
{
    switch (k) {
    case ExprKind::Number: return "Number";
    case ExprKind::String: return "String";
    case ExprKind::Null: return "Null";
    case ExprKind::Bind: return "Bind";
    case ExprKind::Column: return "Column";
    case ExprKind::Star: return "Star";
    case ExprKind::Rownum: return "Rownum";
    case ExprKind::Unary: return "Unary";
    case ExprKind::Binary: return "Binary";
    case ExprKind::Function: return "Function";
    case ExprKind::Case: return "Case";
    case ExprKind::Subquery: return "Subquery";
    case ExprKind::Exists: return "Exists";
    case ExprKind::InList: return "InList";
    case ExprKind::InSubquery: return "InSubquery";
    case ExprKind::Between: return "Between";
    case ExprKind::Like: return "Like";
    case ExprKind::IsNull: return "IsNull";
    }
    return "?";
}

const char* binOpName(BinOp op)
{
    // Indexed by BinOp's enumerator order, Add through Or (13 entries), so the two must stay in
    // step.
    static const char* names[] = {"+", "-", "*", "/", "||", "=", "<>", "<", "<=", ">", ">=", "AND", "OR"};
    return names[static_cast<int>(op)];
}

class Dumper {
public:
    std::ostringstream out;

    void line(int depth, const std::string& text) { out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << text << '\n'; }

    void expr(const Expr& e, int d)
    {
        std::string head = exprKindName(e.kind);
        if (e.kind == ExprKind::Binary)
            head += std::string(" ") + binOpName(e.binOp);
        if (e.kind == ExprKind::Unary)
            head += e.unOp == UnOp::Not ? " NOT" : (e.unOp == UnOp::Neg ? " -" : " +");
        if (!e.qualifier.empty())
            head += " " + e.qualifier + ".";
        // With a qualifier the head already ends in ".", so the text is appended directly, giving
        // "Column T.SNAP_ID".
        if (!e.text.empty())
            head += (e.qualifier.empty() ? " " : "") + e.text;
        if (e.outerMark)
            head += " (+)";
        if (e.negated)
            head += " negated";
        if (e.distinct)
            head += " distinct";
        line(d, head);
        for (const auto& a : e.args)
            expr(*a, d + 1);
        if (e.over) {
            line(d + 1, "over partition");
            for (const auto& p : e.over->partitionBy)
                expr(*p, d + 2);
            order(e.over->orderBy, d + 1);
        }
        if (e.query)
            query(*e.query, d + 1);
    }

    void order(const std::vector<OrderItem>& items, int d)
    {
        for (const auto& o : items) {
            line(d, std::string("order by") + (o.desc ? " desc" : ""));
            expr(*o.expr, d + 1);
        }
    }

    void from(const FromItem& f, int d)
    {
        switch (f.kind) {
        case FromKind::Table:
            line(d, "table " + f.table + (f.alias.empty() ? "" : " " + f.alias));
            break;
        case FromKind::Subquery:
            line(d, "view " + f.alias);
            query(*f.query, d + 1);
            break;
        case FromKind::Join:
            // The join type is printed as its enumerator number, so a Left join prints "join 1".
            line(d, "join " + std::to_string(static_cast<int>(f.joinType)));
            from(*f.left, d + 1);
            from(*f.right, d + 1);
            if (f.on) {
                line(d + 1, "on");
                expr(*f.on, d + 2);
            }
            break;
        case FromKind::Pivot:
            line(d, "pivot for " + f.pivotFor + " " + f.alias);
            from(*f.left, d + 1);
            expr(*f.pivotAggregate, d + 1);
            break;
        }
    }

    void block(const Block& b, int d)
    {
        line(d, std::string("select") + (b.distinct ? " distinct" : ""));
        for (const auto& it : b.items) {
            line(d + 1, "item " + it.alias + (it.hidden ? " hidden" : ""));
            expr(*it.expr, d + 2);
        }
        line(d, "from");
        for (const auto& f : b.from)
            from(*f, d + 1);
        if (b.where) {
            line(d, "where");
            expr(*b.where, d + 1);
        }
        if (!b.groupBy.empty()) {
            line(d, "group by");
            for (const auto& g : b.groupBy)
                expr(*g, d + 1);
        }
        if (b.having) {
            line(d, "having");
            expr(*b.having, d + 1);
        }
        order(b.orderBy, d);
        if (b.limit) {
            line(d, std::string("limit rownum ") + binOpName(b.limit->op));
            expr(*b.limit->bound, d + 1);
        }
    }

    void query(const Query& q, int d)
    {
        for (const auto& w : q.with) {
            line(d, "with " + w.name);
            query(*w.query, d + 1);
        }
        if (q.op == SetOp::None) {
            block(*q.block, d);
            return;
        }
        // Indexed by SetOp order; the empty entry for None is never printed because None returned
        // above.
        static const char* ops[] = {"", "UNION", "UNION ALL", "MINUS", "EXCEPT", "INTERSECT"};
        line(d, ops[static_cast<int>(q.op)]);
        query(*q.left, d + 1);
        query(*q.right, d + 1);
        order(q.orderBy, d);
    }
};

} // namespace

std::string dumpTree(const Query& q)
{
    Dumper dumper;
    dumper.query(q, 0);
    return dumper.out.str();
}

// The window in `over` is destroyed as a member; the expressions inside it defer their own
// children in the same way.
Expr::~Expr()
{
    for (ExprPtr& a : args)
        defer(a, tPending.exprs);
    defer(query, tPending.queries);
    drainPending();
}

Query::~Query()
{
    for (CommonTable& ct : with)
        defer(ct.query, tPending.queries);
    defer(left, tPending.queries);
    defer(right, tPending.queries);
    drainPending();
}

FromItem::~FromItem()
{
    defer(query, tPending.queries);
    defer(left, tPending.froms);
    defer(right, tPending.froms);
    drainPending();
}

} // namespace oradb::xlate
