// The writer's expressions (EmitWriter.h).
#include "EmitWriter.h"

#include <initializer_list>
#include <string_view>

namespace oradb::xlate::writing {

namespace {

// The pieces in parentheses, appended one by one: g++ 12's -Wrestrict takes
// a literal + a temporary string for an overlapping copy at -O2 and above.
std::string parenthesised(std::initializer_list<std::string_view> pieces)
{
    // Each piece is appended to the string in turn; see the comment above the function for why it
    // is built this way.
    std::string out = "(";
    for (std::string_view piece : pieces)
        out += piece;
    out += ')';
    return out;
}

} // namespace

Val Writer::converted(Val v, Conv c) const
{
    switch (c) {
    case Conv::None: return v;
    case Conv::Number:
        // A bind read as a number uses the bind table's numeric form instead of a conversion call.
        // Every converted value stops being a plain bind; only Conv::None returns early and keeps
        // the flag.
        v.sql = v.isBind ? m_ann.binds.text(v.slot, true) : call(Role::Number) + v.sql + ")";
        break;
    // The date-text call passes the default mask, plus the column's name when the value is a DATE
    // column read as it is.
    case Conv::DateText: v.sql = call(Role::DateText) + v.sql + ", " + kDefaultDateMask + columnArg(v) + ")"; break;
    case Conv::NumberText: v.sql = call(Role::NumberText) + v.sql + ")"; break;
    case Conv::Date: v.sql = call(Role::Date) + v.sql + ", " + kDefaultDateMask + ")"; break;
    }
    v.isBind = false;
    return v;
}

Val Writer::expr(const Expr& e)
{
    // Every child goes through this function, so the typing pass's decision for each node is
    // applied exactly once.
    return converted(written(e), m_ann.conv(e));
}

Val Writer::column(const Expr& e) const
{
    // In ORDER BY a bare name is the select alias before any column,
    // inside expressions too. SQLite looks at the FROM sources first
    // inside an expression (and finds "ambiguous column name" where
    // two of them have the column), so the item's own expression
    // stands in for the alias there.
    if (const auto it = m_ann.outputItems.find(&e); it != m_ann.outputItems.end()) {
        // m_outputs must be set whenever outputItems has an entry for this node. An empty entry
        // means the outputs are named (a set operation's), so the alias is quoted; otherwise the
        // item's expression is used, in parentheses.
        const std::string& item = (*m_outputs)[it->second];
        return {item.empty() ? quote(e.text) : "(" + item + ")"};
    }
    Val v{(e.qualifier.empty() ? "" : quote(e.qualifier) + ".") + quote(e.text)};
    if (const auto date = m_ann.dateColumns.find(&e); date != m_ann.dateColumns.end())
        v.dateColumn = date->second;
    return v;
}

Val Writer::written(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Number:
        return {e.text};
    case ExprKind::String:
        return {literal(e.text)};
    case ExprKind::Null:
        return {"NULL"};
    case ExprKind::Bind: {
        Val v;
        v.slot = m_ann.slots.at(&e);
        // The bind is written unconverted here; converted() may replace it with its numeric form.
        v.sql = m_ann.binds.text(v.slot, false);
        v.isBind = true;
        return v;
    }
    case ExprKind::Column:
        return column(e);
    case ExprKind::Star:
    case ExprKind::Rownum:
        break; // refused by the typing pass
    case ExprKind::Unary: {
        const Val a = expr(*e.args[0]);
        if (e.unOp == UnOp::Not)
            return {"(NOT " + a.sql + ")"};
        // NOT and negation are parenthesised. Any other unary operator leaves the operand's text
        // unchanged.
        return {e.unOp == UnOp::Neg ? "(-" + a.sql + ")" : a.sql};
    }
    case ExprKind::Binary:
        return binary(e);
    case ExprKind::Function:
        return function(e);
    case ExprKind::Case:
        return caseExpr(e);
    case ExprKind::Subquery:
        return scalarSubquery(e);
    case ExprKind::Exists:
        return {"EXISTS (" + query(*e.query) + ")"};
    case ExprKind::InList: {
        const Val a = expr(*e.args[0]);
        std::vector<std::string> values;
        for (std::size_t i = 1; i < e.args.size(); ++i)
            values.push_back(expr(*e.args[i]).sql);
        // The typing pass's short-list mark lets inList repeat the bare name once per value.
        return {inList(a.sql, m_ann.shortLists.contains(&e), values, e.negated)};
    }
    case ExprKind::InSubquery: {
        const Val a = expr(*e.args[0]);
        return {"(" + a.sql + (e.negated ? " NOT IN (" : " IN (") + query(*e.query) + "))"};
    }
    case ExprKind::Between: {
        const Val a = expr(*e.args[0]);
        const Val lo = expr(*e.args[1]);
        const Val hi = expr(*e.args[2]);
        return {"(" + a.sql + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + lo.sql + " AND " + hi.sql + ")"};
    }
    case ExprKind::Like: {
        // LIKE becomes a call to the registry's like function, with an optional third argument for
        // the escape.
        std::string sql = call(Role::Like) + expr(*e.args[0]).sql + ", " + expr(*e.args[1]).sql;
        if (e.args.size() > 2)
            sql += ", " + expr(*e.args[2]).sql;
        sql += ")";
        return {e.negated ? "(NOT " + sql + ")" : sql};
    }
    case ExprKind::IsNull:
        return {parenthesised({expr(*e.args[0]).sql, e.negated ? " IS NOT NULL" : " IS NULL"})};
    }
    return {};
}

std::string Writer::seconds(const Expr& e)
{
    // Writes a span without the division. Trace for (d1 - d2) * 60: the product's left child is
    // marked Seconds, so this recurses to give (d1 - d2), and the result is ((d1 - d2) * 60).
    if (e.binOp == BinOp::Sub) {
        const std::string left = expr(*e.args[0]).sql;
        return parenthesised({left, " - ", expr(*e.args[1]).sql});
    }
    if (const auto left = m_ann.spans.find(e.args[0].get());
        left != m_ann.spans.end() && left->second == Annotations::Span::Seconds) {
        const std::string span = seconds(*e.args[0]);
        return parenthesised({span, " * ", expr(*e.args[1]).sql});
    }
    const std::string right = seconds(*e.args[1]);
    return parenthesised({expr(*e.args[0]).sql, " * ", right});
}

Val Writer::binary(const Expr& e)
{
    // Only the node marked Days appears in spans here. It is divided once, e.g. Divide(((d1 - d2)
    // * 60), 86400).
    if (m_ann.spans.contains(&e))
        return {call(Role::Divide) + seconds(e) + ", 86400)"};
    const Val a = expr(*e.args[0]);
    const Val b = expr(*e.args[1]);
    switch (e.binOp) {
    case BinOp::And: return {"(" + a.sql + " AND " + b.sql + ")"};
    case BinOp::Or: return {"(" + a.sql + " OR " + b.sql + ")"};
    case BinOp::Concat: return {call(Role::Concat) + a.sql + ", " + b.sql + ")"};
    case BinOp::Eq:
    case BinOp::Ne:
    case BinOp::Lt:
    case BinOp::Le:
    case BinOp::Gt:
    case BinOp::Ge: {
        // The table is indexed by the enumerator's value, so its entries assume Eq through Ge are
        // enumerators 5 to 10 in that order.
        static const char* ops[] = {"", "", "", "", "", " = ", " <> ", " < ", " <= ", " > ", " >= "};
        std::string cmp = "(" + a.sql + ops[static_cast<int>(e.binOp)] + b.sql + ")";
        // likelihood() changes only the planner's estimate, never the value.
        if (e.unselective)
            cmp = "likelihood(" + cmp + ", 0.5)";
        return {std::move(cmp)};
    }
    case BinOp::Add:
    case BinOp::Sub:
        // A DATE moved by days, as the typing pass found it.
        if (const auto add = m_ann.dateAdds.find(&e); add != m_ann.dateAdds.end()) {
            // Example: d - 3 is recorded as date 0, back true, and becomes DateAdd(d, -3). The
            // minus sign is prefixed to the number's written text.
            const Val& date = add->second.date == 0 ? a : b;
            const std::string days = (add->second.back ? "-" : "") + (add->second.date == 0 ? b : a).sql;
            return {call(Role::DateAdd) + date.sql + ", " + days + columnArg(date) + ")"};
        }
        return {"(" + a.sql + (e.binOp == BinOp::Add ? " + " : " - ") + b.sql + ")"};
    case BinOp::Mul:
        return {"(" + a.sql + " * " + b.sql + ")"};
    case BinOp::Div:
        // Exact division; a zero divisor raises ORA-01476 for the rows that reach it.
        return {call(Role::Divide) + a.sql + ", " + b.sql + ")"};
    }
    return {};
}

Val Writer::caseExpr(const Expr& e)
{
    std::size_t i = 0;
    std::string sql = "CASE";
    Val operand;
    if (e.hasOperand) {
        operand = expr(*e.args[0]);
        i = 1;
    }
    const std::size_t end = e.args.size() - (e.hasElse ? 1 : 0);
    // A CASE with an operand becomes a searched CASE. The operand's text is repeated in each WHEN
    // as operand = value, converted as that WHEN's partner entry says.
    for (; i < end; i += 2) {
        Val w = expr(*e.args[i]);
        if (e.hasOperand)
            w.sql = converted(operand, m_ann.partnerConv(*e.args[i])).sql + " = " + w.sql;
        sql += " WHEN " + w.sql + " THEN " + expr(*e.args[i + 1]).sql;
    }
    if (e.hasElse)
        sql += " ELSE " + expr(*e.args.back()).sql;
    return {sql + " END"};
}

Val Writer::scalarSubquery(const Expr& e)
{
    const Query& q = *e.query;
    if (m_ann.oneRowSubqueries.contains(&e))
        return {parenthesised({query(q)})};
    // The result is limited to two rows and then counted. Two rows call the too-many-rows
    // function. One row gives MAX of its single column, by the shape's column name; no rows give
    // NULL.
    const std::string s = query(q);
    return {"(SELECT CASE WHEN COUNT(*) > 1 THEN " + call(Role::TooManyRows) + ") ELSE MAX("
            + quote(shapeOf(q).cols[0].name) + ") END FROM (SELECT * FROM (" + s + ") LIMIT 2))"};
}

} // namespace oradb::xlate::writing
