// The emitter's second step: writes the rewritten tree as SQLite text, each
// node once, as the typing pass's annotations (EmitTyping.h) say: each value
// converted by its recorded Conv (EmitConversions.h), each bind's text from
// the settled bind table (EmitBinds.h).
#include "SqliteEmitter.h"

#include "EmitWriter.h"

#include <utility>

namespace oradb::xlate {
namespace writing {

std::string Writer::query(const Query& q)
{
    std::string prefix;
    if (!q.with.empty()) {
        // A new scope for this WITH. Each name is added only after its own text is written, so a
        // later entry inlines an earlier one while no entry finds itself. The nested query()
        // pushes and pops its own scope, so back() is this one again by the time the name is
        // stored.
        m_ctes.emplace_back();
        prefix = "WITH ";
        bool first = true;
        for (const auto& w : q.with) {
            std::string sql = query(*w.query);
            prefix += (first ? "" : ", ") + quote(w.name) + " AS (" + sql + ")";
            first = false;
            m_ctes.back()[w.name] = std::move(sql);
        }
        prefix += " ";
    }
    // A plain query is one block; SetOp::None has no left and right branches.
    std::string sql = q.op == SetOp::None ? block(*q.block) : compound(q);
    // The scope is popped only when one was pushed, keeping m_ctes balanced; a name is visible
    // only inside this query.
    if (!q.with.empty())
        m_ctes.pop_back();
    return prefix + sql;
}

std::string Writer::compound(const Query& q)
{
    const std::string left = branch(*q.left, true);
    const std::string right = branch(*q.right, false);
    // Indexed by the SetOp value, so its order must follow the enum. Two values both write EXCEPT,
    // and the empty entry for None is never reached here.
    static const char* ops[] = {"", " UNION ", " UNION ALL ", " EXCEPT ", " EXCEPT ", " INTERSECT "};
    std::string out = left + ops[static_cast<int>(q.op)] + right;
    if (!q.orderBy.empty()) {
        // The ORDER BY of a set operation names its output columns only.
        const std::vector<std::string> named(shapeOf(q).cols.size());
        // For this ORDER BY only, m_outputs points at one empty string per output column; it is
        // restored after, so writing outside it sees the earlier list.
        const auto saved = std::exchange(m_outputs, &named);
        out += " ORDER BY " + orderList(q.orderBy, true);
        m_outputs = saved;
    }
    return out;
}

std::string Writer::branch(const Query& q, bool leftmost)
{
    std::string sql = query(q);
    // A branch is written bare only when it carries no WITH and no ORDER BY or limit of its own,
    // or when it is a left-hand compound with no ORDER BY. Anything else is wrapped to keep its
    // meaning, e.g. X UNION (Y EXCEPT Z) writes the right side as SELECT * FROM (Y EXCEPT Z).
    const bool plain = q.with.empty()
        && ((q.op == SetOp::None && q.block->orderBy.empty() && !q.block->limit)
            || (q.op != SetOp::None && leftmost && q.orderBy.empty()));
    return plain ? sql : "SELECT * FROM (" + sql + ")";
}

std::string Writer::block(const Block& b)
{
    std::string fromSql;
    for (const auto& f : b.from) {
        fromSql += fromSql.empty() ? "" : ", ";
        fromSql += fromItem(*f);
    }

    // The typing pass's shape for this block, found by its address. addItem takes its columns in
    // order, indexed by the count of items added so far.
    const Shape& shape = m_ann.blocks.at(&b);
    std::string items;
    std::vector<std::string> itemTexts; // each select item's own expression, as ORDER BY reads it
    const auto addItem = [&](const Val& v) {
        const Col& col = shape.cols[itemTexts.size()];
        const std::string& name = col.name;
        std::string expr = v.sql;
        if (col.dateShown)
            expr = call(Role::DateText) + v.sql + ", " + kDateOutputMask + ", " + literal(name) + ")";
        items += (items.empty() ? "" : ", ") + expr + " AS " + quote(name);
        itemTexts.push_back(v.sql);
    };
    for (const auto& it : b.items) {
        if (it.expr->kind != ExprKind::Star) {
            addItem(expr(*it.expr));
            continue;
        }
        // A star is expanded per source the typing pass recorded. A known source lists each
        // column, e.g. "t".* with columns A and B gives "t"."A" AS "A", "t"."B" AS "B". An unknown
        // one stays * or "t".*.
        for (const StarSource& src : m_ann.stars.at(it.expr.get())) {
            if (!src.known) {
                items += (items.empty() ? "" : ", ") + (src.name.empty() ? "*" : quote(src.name) + ".*");
                continue;
            }
            for (const Col& c : src.cols)
                addItem({(src.name.empty() ? "" : quote(src.name) + ".") + quote(c.name)});
        }
    }

    // No FROM list: a row of constants a rewrite wrote (Oracle's text always has one).
    std::string out = std::string("SELECT ") + (b.distinct ? "DISTINCT " : "") + items
                    + (b.from.empty() ? "" : " FROM " + fromSql);
    if (b.where)
        out += " WHERE " + expr(*b.where).sql;
    if (!b.groupBy.empty()) {
        std::string g;
        for (const auto& e : b.groupBy)
            g += (g.empty() ? "" : ", ") + expr(*e).sql;
        out += " GROUP BY " + g;
    }
    if (b.having)
        out += " HAVING " + expr(*b.having).sql;
    if (!b.orderBy.empty()) {
        // During this ORDER BY, m_outputs points at itemTexts, which hold each item's expression
        // before any date-text wrapping.
        const auto saved = std::exchange(m_outputs, &itemTexts);
        out += " ORDER BY " + orderList(b.orderBy, false);
        m_outputs = saved;
    }
    if (b.limit) {
        // Le maps to RownumLe and Lt to RownumLt; any other operator maps to RownumEq. call()
        // writes the function's opening, which is closed by the ')' after the bound.
        const Role limit = b.limit->op == BinOp::Le ? Role::RownumLe : b.limit->op == BinOp::Lt ? Role::RownumLt : Role::RownumEq;
        out += " LIMIT " + call(limit) + expr(*b.limit->bound).sql + ")";
    }
    return out;
}

const std::string* Writer::findCte(const std::string& name) const
{
    // Scopes are searched innermost first, so an inner WITH name hides an outer one. nullptr means
    // no WITH in reach names it, and the name is read as a table.
    for (auto it = m_ctes.rbegin(); it != m_ctes.rend(); ++it) {
        auto found = it->find(name);
        if (found != it->end())
            return &found->second;
    }
    return nullptr;
}

std::string Writer::fromItem(const FromItem& f)
{
    switch (f.kind) {
    case FromKind::Table: {
        if (const std::string* cte = findCte(f.table)) {
            // A WITH block is read as an inline view at each place that
            // names it: SQLite would compute a block named twice once, in
            // full, before any condition of the statement reaches it (a
            // grouped block over a table's whole history, for two of its
            // snapshots); inline, the conditions on the view's columns
            // reach the block's rows. Oracle's result is the same.
            return "(" + *cte + ") AS " + quote(f.alias.empty() ? f.table : f.alias);
        }
        std::string sql;
        // Checked after the WITH names, so a WITH entry named DUAL wins. DUAL becomes a one-row
        // subquery with the column DUMMY. It is aliased "DUAL" only when no alias is given;
        // otherwise the alias below is used.
        if (f.table == "DUAL") {
            sql = "(SELECT 'X' AS \"DUMMY\")";
            if (f.alias.empty())
                sql += " AS \"DUAL\"";
        } else {
            sql = quote(f.table);
        }
        if (!f.alias.empty())
            sql += " AS " + quote(f.alias);
        return sql;
    }
    case FromKind::Subquery:
        return "(" + query(*f.query) + ")" + (f.alias.empty() ? "" : " AS " + quote(f.alias));
    case FromKind::Join: {
        // Indexed by joinType, so its order must follow that enum. The ON is written only when
        // present (a CROSS JOIN has none).
        static const char* kinds[] = {" JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN ", " CROSS JOIN "};
        std::string sql = fromItem(*f.left);
        sql += kinds[static_cast<int>(f.joinType)] + fromItem(*f.right);
        if (f.on)
            sql += " ON " + expr(*f.on).sql;
        return sql;
    }
    case FromKind::Pivot:
        return pivot(f);
    }
    // Reached only for a kind outside the cases above; it writes nothing.
    return {};
}

std::string Writer::pivot(const FromItem& f)
{
    // A PIVOT is written as a grouped subquery over its source. For each IN entry, the aggregate
    // is applied to CASE WHEN key = value THEN arg END, and rows that do not match give NULL. With
    // no grouping columns the GROUP BY is left out, and the subquery gives one row.
    const std::string srcSql = fromItem(*f.left);
    const Annotations::Pivot& p = m_ann.pivots.at(&f);
    const Expr& agg = *f.pivotAggregate;
    std::string select, group;
    const std::string q = p.sourceName.empty() ? "" : quote(p.sourceName) + ".";
    for (const std::string& c : p.groupBy) {
        select += (select.empty() ? "" : ", ") + q + quote(c) + " AS " + quote(c);
        group += (group.empty() ? "" : ", ") + q + quote(c);
    }
    Val forCol{quote(f.pivotFor)};
    forCol.dateColumn = p.forDateColumn;
    const Val arg = expr(*agg.args[0]);
    const EngineFunction& fn = *m_ann.functions.at(&agg);
    for (const auto& in : f.pivotIn) {
        const Val v = expr(*in.expr);
        // The FOR column is converted as the IN value's partner conversion says, so both sides of
        // = compare as one type. Only the aggregate's first argument is read.
        const Val key = converted(forCol, m_ann.partnerConv(*in.expr));
        Val picked{"CASE WHEN " + key.sql + " = " + v.sql + " THEN " + arg.sql + " END"};
        picked = converted(std::move(picked), m_ann.conv(agg));
        select += (select.empty() ? "" : ", ") + aggregate(fn, picked.sql, false) + " AS " + quote(in.alias);
    }
    std::string sql = "(SELECT " + select + " FROM " + srcSql + (group.empty() ? "" : " GROUP BY " + group) + ")";
    if (!f.alias.empty())
        sql += " AS " + quote(f.alias);
    return sql;
}

std::string Writer::orderList(const std::vector<OrderItem>& items, bool outputsOnly)
{
    std::string out;
    for (const auto& o : items) {
        std::string e;
        // A number is written as it stands, as a position. A bare column is quoted as an output
        // alias when the list is a set operation's or the typing pass marked it as one. Anything
        // else is written as a full expression.
        if (o.expr->kind == ExprKind::Number)
            e = o.expr->text;
        else if (o.expr->kind == ExprKind::Column && (outputsOnly || m_ann.outputItems.contains(o.expr.get())))
            e = quote(o.expr->text); // a bare alias: SQLite, too, takes it before any column
        else
            e = expr(*o.expr).sql;
        e += o.desc ? " DESC" : "";
        if (o.nulls == OrderItem::Nulls::First)
            e += " NULLS FIRST";
        else if (o.nulls == OrderItem::Nulls::Last)
            e += " NULLS LAST";
        else
            e += o.desc ? kNullsDescending : kNullsAscending;
        out += (out.empty() ? "" : ", ") + e;
    }
    return out;
}

} // namespace writing

Emitted emitSqlite(const Query& q, bool bindNumbers)
{
    // Annotations are built first; the Writer reads them and they outlive it. Bind names and
    // number flags come from the settled bind table. Hidden columns are left out of the column
    // names.
    const Annotations ann = annotate(q, bindNumbers);
    Emitted out;
    out.sql = writing::Writer(ann).query(q);
    out.binds = ann.binds.names();
    out.numberBinds = ann.binds.numberBinds();
    for (const Col& c : ann.queries.at(&q).cols)
        if (!c.hidden)
            out.columnNames.push_back(c.name);
    return out;
}

} // namespace oradb::xlate
