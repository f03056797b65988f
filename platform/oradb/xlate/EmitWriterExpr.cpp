// The writer's expressions (EmitWriter.h).
#include "EmitWriter.h"

#include "rewrite/Rewrites.h"

namespace oradb::xlate::writing {

std::string Writer::numberCall(const Val& v) const
{
    return v.isBind && v.bare ? m_ann.binds.text(v.slot, true) : call(Role::Number) + v.sql + ")";
}

std::string Writer::asText(const Val& v) const
{
    if (v.type == VType::Text || v.isNull)
        return v.sql;
    if (v.type == VType::Date)
        return call(Role::DateText) + v.sql + ", " + kDefaultDateMask + columnArg(v) + ")";
    return call(Role::NumberText) + v.sql + ")";
}

std::string Writer::asType(const Val& v, VType t) const
{
    switch (t) {
    case VType::Number: return asNumber(v);
    case VType::Text: return asText(v);
    case VType::Unknown:
    case VType::Date:
    case VType::Raw: return v.sql;
    }
    return v.sql;
}

void Writer::toNumber(Val& v) const
{
    v.sql = asNumber(v);
    v.type = VType::Number;
    v.column = false;
    v.bare = false;
}

void Writer::toDate(Val& v)
{
    v.sql = call(Role::Date) + v.sql + ", " + kDefaultDateMask + ")";
    v.type = VType::Date;
    v.column = false;
}

void Writer::harmonise(Val& a, Val& b) const
{
    switch (harmonyOf(a.operand(), b.operand())) {
    case Harmony::RightNumber: toNumber(b); break;
    case Harmony::LeftNumber: toNumber(a); break;
    case Harmony::RightDate: toDate(b); break;
    case Harmony::LeftDate: toDate(a); break;
    case Harmony::None: break;
    }
}

Val Writer::expr(const Expr& e)
{
    Val v = written(e);
    v.type = m_ann.type(e);
    return v;
}

Val Writer::column(const Expr& e) const
{
    // In ORDER BY a bare name is the select alias before any column,
    // inside expressions too. SQLite looks at the FROM sources first
    // inside an expression (and finds "ambiguous column name" where
    // two of them have the column), so the item's own expression
    // stands in for the alias there.
    if (const auto it = m_ann.outputItems.find(&e); it != m_ann.outputItems.end()) {
        const std::string& item = (*m_outputs)[it->second];
        Val v{item.empty() ? quote(e.text) : "(" + item + ")"};
        v.column = item.empty();
        return v;
    }
    Val v{(e.qualifier.empty() ? "" : quote(e.qualifier) + ".") + quote(e.text)};
    v.column = true;
    if (m_ann.type(e) == VType::Date)
        v.dateColumn = (e.qualifier.empty() ? "" : e.qualifier + ".") + e.text;
    return v;
}

Val Writer::written(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Number:
        return {e.text};
    case ExprKind::String:
        return {literal(e.text)};
    case ExprKind::Null: {
        Val v{"NULL"};
        v.isNull = true;
        return v;
    }
    case ExprKind::Bind: {
        Val v;
        v.slot = m_ann.binds.find(e.text);
        v.sql = m_ann.binds.text(v.slot, false);
        v.isBind = v.bare = true;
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
        return {e.unOp == UnOp::Neg ? "(-" + asNumber(a) + ")" : asNumber(a)};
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
        return {"EXISTS (" + query(*e.query, false) + ")"};
    case ExprKind::InList: {
        Val a = expr(*e.args[0]);
        std::vector<Val> items;
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            items.push_back(expr(*e.args[i]));
            // The item converted as its comparison with `a` converts it,
            // and `a` as the first comparison that converts it does (its
            // text can stay the same: a bind bound as a number).
            const Harmony h = harmonyOf(a.operand(), items.back().operand());
            Val probe = a;
            harmonise(probe, items.back());
            if (h == Harmony::LeftNumber || h == Harmony::LeftDate)
                a = probe;
        }
        std::vector<std::string> values;
        for (const Val& v : items)
            values.push_back(a.type == VType::Number ? asNumber(v) : v.sql);
        return {inList(a.sql, a.column, values, e.negated)};
    }
    case ExprKind::InSubquery: {
        Val a = expr(*e.args[0]);
        const std::string s = query(*e.query, false);
        const std::vector<Col>& cols = shapeOf(*e.query).cols;
        if (!cols.empty() && cols[0].type == VType::Number && (a.type == VType::Text || a.isBind))
            toNumber(a);
        return {"(" + a.sql + (e.negated ? " NOT IN (" : " IN (") + s + "))"};
    }
    case ExprKind::Between: {
        const Val a = expr(*e.args[0]);
        const Val lo = expr(*e.args[1]);
        const Val hi = expr(*e.args[2]);
        const bool numeric = a.type == VType::Number || lo.type == VType::Number || hi.type == VType::Number;
        const bool convert = numeric && !(a.isBind && lo.isBind && hi.isBind);
        const auto side = [&](const Val& v) {
            return convert && (v.type == VType::Text || v.isBind) ? asNumber(v) : v.sql;
        };
        return {"(" + side(a) + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + side(lo) + " AND " + side(hi) + ")"};
    }
    case ExprKind::Like: {
        std::string sql = call(Role::Like) + textArg(expr(*e.args[0])) + ", " + textArg(expr(*e.args[1]));
        if (e.args.size() > 2)
            sql += ", " + expr(*e.args[2]).sql;
        sql += ")";
        return {e.negated ? "(NOT " + sql + ")" : sql};
    }
    case ExprKind::IsNull:
        return {"(" + expr(*e.args[0]).sql + (e.negated ? " IS NOT NULL)" : " IS NULL)")};
    }
    return {};
}

std::optional<std::string> Writer::secondsOf(const Expr& e)
{
    if (e.kind != ExprKind::Binary)
        return std::nullopt;
    if (e.binOp == BinOp::Sub) {
        if (m_ann.type(*e.args[0]) != VType::Date || m_ann.type(*e.args[1]) != VType::Date)
            return std::nullopt;
        const Val a = expr(*e.args[0]);
        const Val b = expr(*e.args[1]);
        return "(" + a.sql + " - " + b.sql + ")";
    }
    if (e.binOp != BinOp::Mul)
        return std::nullopt;
    if (auto left = secondsOf(*e.args[0]))
        return "(" + *left + " * " + asNumber(expr(*e.args[1])) + ")";
    if (auto right = secondsOf(*e.args[1]))
        return "(" + asNumber(expr(*e.args[0])) + " * " + *right + ")";
    return std::nullopt;
}

Val Writer::binary(const Expr& e)
{
    if (auto seconds = secondsOf(e))
        return {call(Role::Divide) + *seconds + ", 86400)"};
    Val a = expr(*e.args[0]);
    Val b = expr(*e.args[1]);
    switch (e.binOp) {
    case BinOp::And: return {"(" + a.sql + " AND " + b.sql + ")"};
    case BinOp::Or: return {"(" + a.sql + " OR " + b.sql + ")"};
    case BinOp::Concat: return {call(Role::Concat) + textArg(a) + ", " + textArg(b) + ")"};
    case BinOp::Eq:
    case BinOp::Ne:
    case BinOp::Lt:
    case BinOp::Le:
    case BinOp::Gt:
    case BinOp::Ge: {
        static const char* ops[] = {"", "", "", "", "", " = ", " <> ", " < ", " <= ", " > ", " >= "};
        harmonise(a, b);
        std::string cmp = "(" + a.sql + ops[static_cast<int>(e.binOp)] + b.sql + ")";
        // likelihood() changes only the planner's estimate, never the value.
        if (e.unselective)
            cmp = "likelihood(" + cmp + ", 0.5)";
        return {std::move(cmp)};
    }
    case BinOp::Add:
    case BinOp::Sub:
        if (a.type == VType::Date)
            return {call(Role::DateAdd) + a.sql + ", " + (e.binOp == BinOp::Sub ? "-" : "") + asNumber(b) + columnArg(a) + ")"};
        if (b.type == VType::Date && e.binOp == BinOp::Add)
            return {call(Role::DateAdd) + b.sql + ", " + asNumber(a) + columnArg(b) + ")"};
        return {"(" + asNumber(a) + (e.binOp == BinOp::Add ? " + " : " - ") + asNumber(b) + ")"};
    case BinOp::Mul:
        return {"(" + asNumber(a) + " * " + asNumber(b) + ")"};
    case BinOp::Div:
        // Exact division; a zero divisor raises ORA-01476 for the rows that reach it.
        return {call(Role::Divide) + a.sql + ", " + b.sql + ")"};
    }
    return {};
}

Val Writer::caseExpr(const Expr& e)
{
    const VType type = m_ann.type(e);
    std::size_t i = 0;
    std::string sql = "CASE";
    Val operand;
    if (e.hasOperand) {
        operand = expr(*e.args[0]);
        i = 1;
    }
    const std::size_t end = e.args.size() - (e.hasElse ? 1 : 0);
    for (; i < end; i += 2) {
        Val w = expr(*e.args[i]);
        if (e.hasOperand) {
            Val o = operand;
            harmonise(o, w);
            w.sql = o.sql + " = " + w.sql;
        }
        sql += " WHEN " + w.sql + " THEN " + asType(expr(*e.args[i + 1]), type);
    }
    if (e.hasElse)
        sql += " ELSE " + asType(expr(*e.args.back()), type);
    return {sql + " END"};
}

Val Writer::scalarSubquery(const Expr& e)
{
    const Query& q = *e.query;
    if (q.op == SetOp::None && q.with.empty() && q.block->groupBy.empty() && rewrite::hasAggregate(*q.block))
        return {"(" + query(q, false) + ")"};
    const std::string s = query(q, false);
    return {"(SELECT CASE WHEN COUNT(*) > 1 THEN " + call(Role::TooManyRows) + ") ELSE MAX("
            + quote(shapeOf(q).cols[0].name) + ") END FROM (SELECT * FROM (" + s + ") LIMIT 2))"};
}

std::string Writer::aggregate(const std::string& name, const Val& arg, bool distinct) const
{
    const std::string d = distinct ? "DISTINCT " : "";
    if (name == "SUM")
        return call(Role::Sum) + d + asNumber(arg) + ")";
    if (name == "AVG")
        return "avg(" + d + asNumber(arg) + ")";
    if (name == "MAX" || name == "MIN")
        // As it is, so that an index still answers MAX(SNAP_ID).
        return (name == "MAX" ? "max(" : "min(") + d + arg.sql + ")";
    if (name == "COUNT")
        return "count(" + d + arg.sql + ")";
    if (name == "STDDEV")
        return call(Role::Stddev) + d + asNumber(arg) + ")";
    return call(Role::Variance) + d + asNumber(arg) + ")";
}

std::string Writer::window(const Window& w)
{
    std::string sql = " OVER (";
    if (!w.partitionBy.empty()) {
        sql += "PARTITION BY ";
        bool first = true;
        for (const auto& p : w.partitionBy) {
            sql += (first ? "" : ", ") + expr(*p).sql;
            first = false;
        }
    }
    if (!w.orderBy.empty())
        sql += (w.partitionBy.empty() ? "" : " ") + std::string("ORDER BY ") + orderList(w.orderBy, false);
    return sql + ")";
}

Val Writer::function(const Expr& e)
{
    const std::string& n = e.text;
    if (rewrite::isAggregateName(n)) {
        Val arg;
        if (e.starArg) {
            arg.sql = "*";
        } else {
            // The largest or smallest of some date differences: the
            // seconds are compared and the one chosen is turned into
            // days, the same value, so that an index on the difference
            // of the two columns answers it.
            if ((n == "MAX" || n == "MIN") && !e.over)
                if (auto seconds = secondsOf(*e.args[0]))
                    return {call(Role::Divide) + std::string(n == "MAX" ? "max(" : "min(") + *seconds + "), 86400)"};
            arg = expr(*e.args[0]);
        }
        std::string sql = aggregate(n, arg, e.distinct);
        if (e.over)
            sql += window(*e.over);
        return {sql};
    }
    if (n == "RANK" || n == "DENSE_RANK" || n == "ROW_NUMBER")
        return {(n == "RANK" ? "rank()" : n == "DENSE_RANK" ? "dense_rank()" : "row_number()") + window(*e.over)};
    if (n == "LAG" || n == "LEAD" || n == "FIRST_VALUE" || n == "LAST_VALUE") {
        const Val x = expr(*e.args[0]);
        std::string sql = (n == "LAG" ? "lag(" : n == "LEAD" ? "lead(" : n == "FIRST_VALUE" ? "first_value(" : "last_value(") + x.sql;
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            const Val a = expr(*e.args[i]);
            sql += ", " + (i == 2 ? asType(a, x.type) : a.sql);
        }
        return {sql + ")" + window(*e.over)};
    }
    if (n == rewrite::kRatioOfTotal) {
        const Val x = expr(*e.args[0]);
        const Val total = expr(*e.args[1]);
        return {call(Role::Ratio) + asNumber(x) + ", " + asNumber(total) + ")"};
    }
    if (n == "RATIO_TO_REPORT") {
        const std::string x = asNumber(expr(*e.args[0]));
        return {call(Role::Ratio) + x + ", " + call(Role::Sum) + x + ")" + window(*e.over) + ")"};
    }
    if (n == "DECODE")
        return decode(e);
    const VType t = m_ann.type(e);
    if (n == "NVL") {
        const Val a = expr(*e.args[0]);
        const Val b = expr(*e.args[1]);
        return {"coalesce(" + asType(a, t) + ", " + asType(b, t) + ")"};
    }
    if (n == "NVL2") {
        const Val a = expr(*e.args[0]);
        const Val b = expr(*e.args[1]);
        const Val c = expr(*e.args[2]);
        return {"CASE WHEN " + a.sql + " IS NOT NULL THEN " + asType(b, t) + " ELSE " + asType(c, t) + " END"};
    }
    if (n == "COALESCE") {
        // Each argument in the type of the first non-NULL one before it.
        std::string sql;
        VType so = VType::Unknown;
        for (const auto& a : e.args) {
            const Val v = expr(*a);
            if (so == VType::Unknown && !v.isNull)
                so = v.type;
            sql += (sql.empty() ? "" : ", ") + asType(v, so);
        }
        return {e.args.size() == 1 ? sql : "coalesce(" + sql + ")"};
    }
    if (n == "GREATEST" || n == "LEAST") {
        Val first = expr(*e.args[0]);
        if (e.args.size() == 1)
            return first;
        std::string sql = (n == "GREATEST" ? "max(" : "min(") + first.sql;
        for (std::size_t i = 1; i < e.args.size(); ++i)
            sql += ", " + asType(expr(*e.args[i]), first.type);
        return {sql + ")"};
    }
    if (n == "TO_CHAR") {
        Val x = expr(*e.args[0]);
        if (x.type == VType::Date) {
            const std::string mask = e.args.size() > 1 ? expr(*e.args[1]).sql : kDefaultDateMask;
            return {call(Role::DateText) + x.sql + ", " + mask + columnArg(x) + ")"};
        }
        if (x.type == VType::Text && e.args.size() == 1)
            return x;
        std::string sql = call(Role::NumberText) + x.sql;
        if (e.args.size() > 1)
            sql += ", " + expr(*e.args[1]).sql;
        return {sql + ")"};
    }
    if (n == "ROUND" || n == "TRUNC") {
        const Val x = expr(*e.args[0]);
        if (x.type == VType::Date)
            return {call(Role::TruncDate) + x.sql + columnArg(x) + ")"};
        std::string sql = (n == "ROUND" ? call(Role::Round) : call(Role::Trunc)) + x.sql;
        if (e.args.size() > 1)
            sql += ", " + expr(*e.args[1]).sql;
        return {sql + ")"};
    }
    const EngineFunction& f = *oracleFunction(n);
    if (f.args == FnArgs::Number)
        return {numberCall(expr(*e.args[0]))};
    std::string sql = std::string(f.name) + "(";
    bool first = true;
    for (const auto& a : e.args) {
        const Val v = expr(*a);
        sql += first ? "" : ", ";
        first = false;
        sql += f.args == FnArgs::Text ? textArg(v) : v.sql;
    }
    return {sql + ")"};
}

Val Writer::decode(const Expr& e)
{
    const Val x = expr(*e.args[0]);
    const std::size_t pairs = (e.args.size() - 1) / 2;
    const bool hasDefault = (e.args.size() - 1) % 2 == 1;
    std::vector<Val> searches, results;
    for (std::size_t k = 0; k < pairs; ++k) {
        searches.push_back(expr(*e.args[1 + 2 * k]));
        results.push_back(expr(*e.args[2 + 2 * k]));
    }
    std::optional<Val> fallback;
    if (hasDefault)
        fallback = expr(*e.args.back());

    const VType searchType = searches[0].isNull ? x.type : searches[0].type;
    std::string key = x.sql;
    if (searchType == VType::Number && x.type != VType::Number)
        key = asNumber(x);
    else if (searchType == VType::Text && x.type != VType::Text && !x.isBind)
        key = asText(x);
    const VType resultType = m_ann.type(e);

    std::string sql = "CASE";
    for (std::size_t k = 0; k < pairs; ++k) {
        const Val& s = searches[k];
        const std::string cond = s.isNull ? key + " IS NULL" : key + " IS " + asType(s, searchType);
        sql += " WHEN " + cond + " THEN " + asType(results[k], resultType);
    }
    if (fallback)
        sql += " ELSE " + asType(*fallback, resultType);
    return {sql + " END"};
}

} // namespace oradb::xlate::writing
