// A statement's deltas take the previous snapshot's value of a dozen
// counters, each with its own LAG over one window:
//     select snap_id, ..., lag(buffer_gets, 1, 0) over (w) AS prev_buffer_gets,
//            lag(executions, 1, 0) over (w) AS prev_executions, ...
//     from stats$sql_summary s where ...
// The engine gives every LAG a cursor of its own on the window's buffer and
// seeks it there on every row, after each new row has moved them all. This
// pass asks the window for one thing only, the previous row's rowid, and
// reads that row of the table once for all of them:
//     select w.snap_id, ..., case when w."previous rowid" is null then 0
//                                 else "previous row".buffer_gets end AS prev_buffer_gets, ...
//     from (select snap_id, ..., lag(s.rowid) over (w) AS "previous rowid"
//           from stats$sql_summary s where ...) "window rows"
//     left join stats$sql_summary "previous row" on "previous row".rowid = "window rows"."previous rowid"
// LAG(x, 1, d) is x of the row before in the window's order, or d when there
// is none; that row's x is x of the table row the window read for it, which
// its rowid names. So every value is the LAG's: the row before is the same
// one (one window, one order, the rows that tie included), a NULL x stays
// NULL, and d comes where there is no row before. Rows and their order are
// the window block's: the left join keeps each of its rows once (a rowid
// names one row) and reads them in order (the view is its outer loop).
//
// The rest of the block's row is taken the same way, so that the window's
// sort and buffers carry three rowids instead of every column: a column of
// the table is read from "this row" (the row's own rowid), and LAST_VALUE of
// a column from the row LAST_VALUE(rowid) names over the same window (the
// same frame and order give the same last row, the last of the rows that
// tie with it included). Each rowid names one row and is never NULL, so the
// left joins keep every row of the window block once, in its order.
//
// Taken: a block without grouping, DISTINCT, ORDER BY or row limit that
// reads one table with a rowid (a repository table, not a WITH block named
// like one, and not the WITHOUT ROWID ones, whose key is plain) joined only
// with views by inner or cross joins, whose select items are all named, no
// two alike and none like the pass's own names (the outer block reads the
// items it passes on by name: two items K, or v.x and w.x, would both read
// the first), and at least two of whose items are each a LAG over one
// and the same window of a column of that table (qualified by it, or a
// name the table has and no view shows), with offset 1 and a default
// that reads no column. LAST_VALUEs of a column over one window go by rowid
// too; other items (other analytic functions, expressions, the views'
// columns) stay in the window block and are passed on. Any other block runs
// as written.
#include "Rewrites.h"

#include "platform/oradb/SchemaCatalog.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace oradb::xlate::rewrite {
namespace {

// Names no statement of the program uses; lower case and with a blank, so
// only a quoted Oracle name could meet them.
constexpr const char* kWindowRows = "window rows";
constexpr const char* kPreviousRow = "previous row";
constexpr const char* kPreviousRowid = "previous rowid";
constexpr const char* kThisRow = "this row";
constexpr const char* kThisRowid = "this rowid";
constexpr const char* kLastRow = "last row";
constexpr const char* kLastRowid = "last rowid";

// A name of the rewrite's own, which an item or a FROM item must not take.
bool reservedName(const std::string& upperName)
{
    for (const char* own : {kWindowRows, kPreviousRow, kPreviousRowid, kThisRow, kThisRowid, kLastRow, kLastRowid})
        if (upperName == upperText(own))
            return true;
    return false;
}

bool sameExpr(const Expr& a, const Expr& b)
{
    if (a.kind != b.kind || a.text != b.text || upperText(a.qualifier) != upperText(b.qualifier)
        || a.binOp != b.binOp || a.unOp != b.unOp || a.negated != b.negated || a.distinct != b.distinct
        || a.starArg != b.starArg || a.hasOperand != b.hasOperand || a.hasElse != b.hasElse
        || a.outerMark != b.outerMark || a.query || b.query || a.over || b.over || a.args.size() != b.args.size())
        return false;
    for (std::size_t i = 0; i < a.args.size(); ++i)
        if (!sameExpr(*a.args[i], *b.args[i]))
            return false;
    return true;
}

bool sameWindow(const Window& a, const Window& b)
{
    if (a.partitionBy.size() != b.partitionBy.size() || a.orderBy.size() != b.orderBy.size())
        return false;
    for (std::size_t i = 0; i < a.partitionBy.size(); ++i)
        if (!sameExpr(*a.partitionBy[i], *b.partitionBy[i]))
            return false;
    for (std::size_t i = 0; i < a.orderBy.size(); ++i)
        if (a.orderBy[i].desc != b.orderBy[i].desc || a.orderBy[i].nulls != b.orderBy[i].nulls
            || !sameExpr(*a.orderBy[i].expr, *b.orderBy[i].expr))
            return false;
    return true;
}

// An expression that reads no column of any row: literals, binds and
// functions of them.
bool readsNoRow(const Expr& e)
{
    if (e.kind == ExprKind::Column || e.kind == ExprKind::Star || e.kind == ExprKind::Rownum || e.query || e.over)
        return false;
    return std::all_of(e.args.begin(), e.args.end(), [](const ExprPtr& a) { return readsNoRow(*a); });
}

// Whether the repository stores `table` with a rowid: every table but the
// WITHOUT ROWID ones, those with a plain primary key.
bool hasRowid(const std::string& table)
{
    return catalogHasTable(table) && plainPrimaryKey(table).empty();
}

// The FROM's items through inner and cross joins; false for anything else.
bool collectSources(FromItem& f, std::vector<FromItem*>& out)
{
    switch (f.kind) {
    case FromKind::Table:
    case FromKind::Subquery: out.push_back(&f); return true;
    case FromKind::Join:
        return (f.joinType == JoinType::Inner || f.joinType == JoinType::Cross) && collectSources(*f.left, out)
            && collectSources(*f.right, out);
    default: return false;
    }
}

// The name a select item is known by outside, when it has a plain one.
std::string outputName(const SelectItem& it)
{
    if (!it.alias.empty())
        return it.alias;
    return it.expr->kind == ExprKind::Column ? it.expr->text : std::string();
}

void visitBlock(Block& b, const std::set<std::string>& withNames)
{
    if (b.distinct || !b.groupBy.empty() || b.having || !b.orderBy.empty() || b.limit || b.from.empty()
        || hasAggregate(b))
        return;
    std::vector<FromItem*> sources;
    for (FromPtr& f : b.from)
        if (!collectSources(*f, sources))
            return;
    FromItem* table = nullptr;
    std::vector<std::string> viewNames; // what the views expose, upper case
    for (FromItem* s : sources) {
        if (reservedName(upperText(s->alias)))
            return;
        if (s->kind == FromKind::Table) {
            if (table)
                return;
            table = s;
            continue;
        }
        if (s->query->op != SetOp::None)
            return;
        for (const SelectItem& it : s->query->block->items) {
            if (it.expr->kind == ExprKind::Star)
                return;
            viewNames.push_back(upperText(outputName(it)));
        }
    }
    // A WITH block named like a repository table has no rowid of its own.
    if (!table || withNames.count(upperText(table->table)) || !hasRowid(upperText(table->table)))
        return;
    const std::string tableName = table->alias.empty() ? table->table : table->alias;
    // A column of the table, named so that only the table can be meant.
    // Unqualified, a column the table has and no view shows: another name
    // is an outer query's, which the row read by rowid does not have.
    const auto ofTable = [&](const Expr& e) {
        if (e.kind != ExprKind::Column || e.outerMark)
            return false;
        if (!e.qualifier.empty())
            return upperText(e.qualifier) == upperText(tableName);
        return columnType(table->table, e.text).has_value()
            && std::find(viewNames.begin(), viewNames.end(), upperText(e.text)) == viewNames.end();
    };
    const auto lagOfColumn = [&](const Expr& e) {
        return e.kind == ExprKind::Function && e.text == "LAG" && e.over && !e.args.empty() && e.args.size() <= 3
            && ofTable(*e.args[0]) && (e.args.size() < 2 || (e.args[1]->kind == ExprKind::Number && e.args[1]->text == "1"))
            && (e.args.size() < 3 || readsNoRow(*e.args[2]));
    };
    const auto lastOfColumn = [&](const Expr& e) {
        return e.kind == ExprKind::Function && e.text == "LAST_VALUE" && e.over && e.args.size() == 1
            && ofTable(*e.args[0]);
    };
    const Window* window = nullptr;
    const Window* lastWindow = nullptr;
    int lags = 0;
    bool columns = false;
    std::set<std::string> names; // the outer block reads the window block's items by name
    for (const SelectItem& it : b.items) {
        const std::string name = upperText(outputName(it));
        if (name.empty() || !names.insert(name).second || reservedName(name))
            return;
        columns = columns || ofTable(*it.expr);
        if (lastOfColumn(*it.expr)) {
            if (lastWindow && !sameWindow(*lastWindow, *it.expr->over))
                return;
            lastWindow = it.expr->over.get();
        }
        if (!lagOfColumn(*it.expr))
            continue;
        if (window && !sameWindow(*window, *it.expr->over))
            return;
        window = it.expr->over.get();
        ++lags;
    }
    if (lags < 2)
        return;
    const auto rowidOver = [&](const char* function, const Window& w) {
        auto f = std::make_unique<Expr>(ExprKind::Function, b.pos);
        f->text = function;
        f->args.push_back(column(tableName, "ROWID", b.pos));
        f->over = std::make_unique<Window>();
        for (const ExprPtr& p : w.partitionBy)
            f->over->partitionBy.push_back(cloneExpr(*p));
        for (const OrderItem& o : w.orderBy)
            f->over->orderBy.push_back({cloneExpr(*o.expr), o.desc, o.nulls});
        return f;
    };
    // The window functions by rowid, before the items they stand for are
    // taken apart.
    ExprPtr previousRowid = rowidOver("LAG", *window);
    ExprPtr lastRowid = lastWindow ? rowidOver("LAST_VALUE", *lastWindow) : nullptr;

    const Pos pos = b.pos;
    auto inner = std::make_unique<Block>();
    inner->pos = pos;
    std::vector<SelectItem> outer;
    for (SelectItem& it : b.items) {
        SelectItem o;
        o.alias = outputName(it);
        o.hidden = it.hidden;
        if (lagOfColumn(*it.expr)) {
            Expr& lag = *it.expr;
            auto none = std::make_unique<Expr>(ExprKind::IsNull, lag.pos);
            none->args.push_back(column(kWindowRows, kPreviousRowid, lag.pos));
            auto choice = std::make_unique<Expr>(ExprKind::Case, lag.pos);
            choice->args.push_back(std::move(none));
            choice->args.push_back(lag.args.size() == 3 ? std::move(lag.args[2])
                                                        : std::make_unique<Expr>(ExprKind::Null, lag.pos));
            choice->args.push_back(column(kPreviousRow, lag.args[0]->text, lag.pos));
            choice->hasElse = true;
            o.expr = std::move(choice);
        } else if (lastOfColumn(*it.expr)) {
            o.expr = column(kLastRow, it.expr->args[0]->text, it.expr->pos);
        } else if (ofTable(*it.expr)) {
            o.expr = column(kThisRow, it.expr->text, it.expr->pos);
        } else {
            o.expr = column(kWindowRows, o.alias, it.expr->pos);
            inner->items.push_back(std::move(it));
        }
        outer.push_back(std::move(o));
    }
    const auto addRowid = [&](ExprPtr e, const char* alias) {
        SelectItem rowid;
        rowid.expr = std::move(e);
        rowid.alias = alias;
        inner->items.push_back(std::move(rowid));
    };
    if (columns)
        addRowid(column(tableName, "ROWID", pos), kThisRowid);
    addRowid(std::move(previousRowid), kPreviousRowid);
    if (lastRowid)
        addRowid(std::move(lastRowid), kLastRowid);
    inner->from = std::move(b.from);
    inner->where = std::move(b.where);

    const std::string tableText = table->table;
    auto view = std::make_unique<FromItem>(FromKind::Subquery, pos);
    view->query = std::make_unique<Query>();
    view->query->pos = pos;
    view->query->block = std::move(inner);
    view->alias = kWindowRows;
    // Left joins keep the window block the outer loop, in its order.
    FromPtr joined = std::move(view);
    const auto readRow = [&](const char* alias, const char* rowid) {
        auto again = std::make_unique<FromItem>(FromKind::Table, pos);
        again->table = tableText;
        again->alias = alias;
        auto join = std::make_unique<FromItem>(FromKind::Join, pos);
        join->joinType = JoinType::Left;
        join->left = std::move(joined);
        join->right = std::move(again);
        auto on = std::make_unique<Expr>(ExprKind::Binary, pos);
        on->binOp = BinOp::Eq;
        on->args.push_back(column(alias, "ROWID", pos));
        on->args.push_back(column(kWindowRows, rowid, pos));
        join->on = std::move(on);
        joined = std::move(join);
    };
    if (columns)
        readRow(kThisRow, kThisRowid);
    readRow(kPreviousRow, kPreviousRowid);
    if (lastWindow)
        readRow(kLastRow, kLastRowid);

    b.items = std::move(outer);
    b.from.clear();
    b.from.push_back(std::move(joined));
    b.where = nullptr;
}

} // namespace

QueryPtr lagOfRowid(QueryPtr q)
{
    const std::set<std::string> names = withNames(*q);
    forEachBlock(*q, [&](Block& b) { visitBlock(b, names); });
    return q;
}

} // namespace oradb::xlate::rewrite
