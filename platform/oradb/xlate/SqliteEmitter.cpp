// The emitter's second step: writes the rewritten tree as SQLite text, each
// node once, from the typing pass's annotations (EmitTyping.h): the types
// decide Oracle's conversions (EmitConversions.h), the settled bind table
// each bind's text (EmitBinds.h).
#include "SqliteEmitter.h"

#include "EmitTyping.h"
#include "rewrite/Rewrites.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace oradb::xlate {
namespace {

struct Val {
    std::string sql;
    VType type = VType::Unknown;
    bool isNull = false; // the NULL literal
    // A bind; `bare` while its text is the bind as it is (?k).
    bool isBind = false;
    bool bare = false;
    std::size_t slot = 0;
    // A DATE column read as it is: its name, which the date functions
    // name in their errors.
    std::string dateColumn = {};
    // `sql` is a bare reference to a column or a select alias ("T"."C",
    // "C"), as the tree names it; false once anything is written around it.
    bool column = false;
    Operand operand() const { return {type, isNull, isBind}; }
};

class Writer {
public:
    explicit Writer(const Annotations& ann) : m_ann(ann) {}

    std::string query(const Query& q, bool top)
    {
        std::string prefix;
        if (!q.with.empty()) {
            m_ctes.emplace_back();
            prefix = "WITH ";
            bool first = true;
            for (const auto& w : q.with) {
                std::string sql = query(*w.query, false);
                prefix += (first ? "" : ", ") + quote(w.name) + " AS (" + sql + ")";
                first = false;
                m_ctes.back()[w.name] = std::move(sql);
            }
            prefix += " ";
        }
        std::string sql = q.op == SetOp::None ? block(*q.block, top) : compound(q, top);
        if (!q.with.empty())
            m_ctes.pop_back();
        return prefix + sql;
    }

private:
    const Annotations& m_ann;
    // The text of each WITH block in reach, by name.
    std::vector<std::map<std::string, std::string>> m_ctes;
    // While an ORDER BY is written: its block's select items as written
    // (empty for a set operation's, which are named instead).
    const std::vector<std::string>* m_outputs = nullptr;

    // ---- conversions -------------------------------------------------------

    // ORA_NUM(x): a bind as it is becomes its use as a number.
    std::string numberCall(const Val& v) const
    {
        return v.isBind && v.bare ? m_ann.binds.text(v.slot, true) : call(Role::Number) + v.sql + ")";
    }
    std::string asNumber(const Val& v) const { return convertsToNumber(v.operand()) ? numberCall(v) : v.sql; }
    std::string asText(const Val& v) const
    {
        if (v.type == VType::Text || v.isNull)
            return v.sql;
        if (v.type == VType::Date)
            return call(Role::DateText) + v.sql + ", " + kDefaultDateMask + columnArg(v) + ")";
        return call(Role::NumberText) + v.sql + ")";
    }
    std::string asType(const Val& v, VType t) const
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
    // The trailing argument naming a DATE column to the date functions.
    static std::string columnArg(const Val& v) { return v.dateColumn.empty() ? "" : ", " + literal(v.dateColumn); }
    std::string textArg(const Val& v) const { return v.type == VType::Date ? asText(v) : v.sql; }

    void toNumber(Val& v) const
    {
        v.sql = asNumber(v);
        v.type = VType::Number;
        v.column = false;
        v.bare = false;
    }
    static void toDate(Val& v)
    {
        v.sql = call(Role::Date) + v.sql + ", " + kDefaultDateMask + ")";
        v.type = VType::Date;
        v.column = false;
    }
    void harmonise(Val& a, Val& b) const
    {
        switch (harmonyOf(a.operand(), b.operand())) {
        case Harmony::RightNumber: toNumber(b); break;
        case Harmony::LeftNumber: toNumber(a); break;
        case Harmony::RightDate: toDate(b); break;
        case Harmony::LeftDate: toDate(a); break;
        case Harmony::None: break;
        }
    }

    // ---- queries -----------------------------------------------------------

    const Shape& shapeOf(const Query& q) const { return m_ann.queries.at(&q); }

    std::string compound(const Query& q, bool top)
    {
        const std::string left = branch(*q.left, top, true);
        const std::string right = branch(*q.right, top, false);
        static const char* ops[] = {"", " UNION ", " UNION ALL ", " EXCEPT ", " EXCEPT ", " INTERSECT "};
        std::string out = left + ops[static_cast<int>(q.op)] + right;
        if (!q.orderBy.empty()) {
            // The ORDER BY of a set operation names its output columns only.
            const std::vector<std::string> named(shapeOf(q).cols.size());
            const auto saved = std::exchange(m_outputs, &named);
            out += " ORDER BY " + orderList(q.orderBy, true);
            m_outputs = saved;
        }
        return out;
    }

    // A member of a set operation: SQLite takes a plain SELECT there, so
    // anything with its own ORDER BY, LIMIT, WITH or nested operator is wrapped.
    std::string branch(const Query& q, bool top, bool leftmost)
    {
        std::string sql = query(q, top);
        const bool plain = q.with.empty()
            && ((q.op == SetOp::None && q.block->orderBy.empty() && !q.block->limit)
                || (q.op != SetOp::None && leftmost && q.orderBy.empty()));
        return plain ? sql : "SELECT * FROM (" + sql + ")";
    }

    std::string block(const Block& b, bool top)
    {
        std::string fromSql;
        for (const auto& f : b.from) {
            fromSql += fromSql.empty() ? "" : ", ";
            fromSql += fromItem(*f);
        }

        const Shape& shape = m_ann.blocks.at(&b);
        std::string items;
        std::vector<std::string> itemTexts; // each select item's own expression, as ORDER BY reads it
        const auto addItem = [&](const Val& v) {
            const std::string& name = shape.cols[itemTexts.size()].name;
            std::string expr = v.sql;
            if (top && v.type == VType::Date)
                expr = call(Role::DateText) + v.sql + ", " + kDateOutputMask + ", " + literal(name) + ")";
            items += (items.empty() ? "" : ", ") + expr + " AS " + quote(name);
            itemTexts.push_back(v.sql);
        };
        for (const auto& it : b.items) {
            if (it.expr->kind != ExprKind::Star) {
                addItem(expr(*it.expr));
                continue;
            }
            for (const StarSource& src : m_ann.stars.at(it.expr.get())) {
                if (!src.known) {
                    items += (items.empty() ? "" : ", ") + (src.name.empty() ? "*" : quote(src.name) + ".*");
                    continue;
                }
                for (const Col& c : src.cols) {
                    Val v{(src.name.empty() ? "" : quote(src.name) + ".") + quote(c.name), c.type};
                    v.column = true;
                    addItem(v);
                }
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
            const auto saved = std::exchange(m_outputs, &itemTexts);
            out += " ORDER BY " + orderList(b.orderBy, false);
            m_outputs = saved;
        }
        if (b.limit) {
            const Role limit = b.limit->op == BinOp::Le ? Role::RownumLe : b.limit->op == BinOp::Lt ? Role::RownumLt : Role::RownumEq;
            out += " LIMIT " + call(limit) + expr(*b.limit->bound).sql + ")";
        }
        return out;
    }

    const std::string* findCte(const std::string& name) const
    {
        for (auto it = m_ctes.rbegin(); it != m_ctes.rend(); ++it) {
            auto found = it->find(name);
            if (found != it->end())
                return &found->second;
        }
        return nullptr;
    }

    std::string fromItem(const FromItem& f)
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
            return "(" + query(*f.query, false) + ")" + (f.alias.empty() ? "" : " AS " + quote(f.alias));
        case FromKind::Join: {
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
        return {};
    }

    // PIVOT as a grouped select: one CASE-filtered aggregate per IN value,
    // grouped by every other column of the source.
    std::string pivot(const FromItem& f)
    {
        const std::string srcSql = fromItem(*f.left);
        const Annotations::Pivot& p = m_ann.pivots.at(&f);
        const Expr& agg = *f.pivotAggregate;
        std::vector<std::string> used{f.pivotFor};
        rewrite::forEachExpr(const_cast<Expr&>(agg), [&](Expr& e) {
            if (e.kind == ExprKind::Column)
                used.push_back(e.text);
        });
        std::string select, group;
        const std::string q = p.sourceName.empty() ? "" : quote(p.sourceName) + ".";
        for (const Col& c : p.sourceCols) {
            if (c.hidden || std::find(used.begin(), used.end(), c.name) != used.end())
                continue;
            select += (select.empty() ? "" : ", ") + q + quote(c.name) + " AS " + quote(c.name);
            group += (group.empty() ? "" : ", ") + q + quote(c.name);
        }
        Val forCol{quote(f.pivotFor), p.forType};
        forCol.column = true;
        if (p.forType == VType::Date)
            forCol.dateColumn = f.pivotFor;
        const Val arg = expr(*agg.args[0]);
        for (const auto& in : f.pivotIn) {
            Val v = expr(*in.expr);
            Val key = forCol;
            harmonise(key, v);
            const Val picked{"CASE WHEN " + key.sql + " = " + v.sql + " THEN " + arg.sql + " END", arg.type};
            select += (select.empty() ? "" : ", ") + aggregate(agg.text, picked, false) + " AS " + quote(in.alias);
        }
        std::string sql = "(SELECT " + select + " FROM " + srcSql + (group.empty() ? "" : " GROUP BY " + group) + ")";
        if (!f.alias.empty())
            sql += " AS " + quote(f.alias);
        return sql;
    }

    std::string orderList(const std::vector<OrderItem>& items, bool outputsOnly)
    {
        std::string out;
        for (const auto& o : items) {
            std::string e;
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

    // ---- expressions -------------------------------------------------------

    Val expr(const Expr& e)
    {
        Val v = written(e);
        v.type = m_ann.type(e);
        return v;
    }

    Val column(const Expr& e) const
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

    // The text of `e`; its type is the typing pass's.
    Val written(const Expr& e)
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

    // The seconds behind a number of days: a DATE minus a DATE, times
    // numbers. Dividing by 86400 last keeps a 60-second interval times 1440
    // times 60 exactly 60, and under MAX or MIN the difference of two
    // columns stays the expression the repository indexes.
    std::optional<std::string> secondsOf(const Expr& e)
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

    Val binary(const Expr& e)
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

    // CASE: the result in the type the typing pass gave it, that of the
    // first non-NULL result.
    Val caseExpr(const Expr& e)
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

    // A scalar subquery: more than one row raises ORA-01427 (a plain
    // aggregate, which has one row, is written as it is).
    Val scalarSubquery(const Expr& e)
    {
        const Query& q = *e.query;
        if (q.op == SetOp::None && q.with.empty() && q.block->groupBy.empty() && rewrite::hasAggregate(*q.block))
            return {"(" + query(q, false) + ")"};
        const std::string s = query(q, false);
        return {"(SELECT CASE WHEN COUNT(*) > 1 THEN " + call(Role::TooManyRows) + ") ELSE MAX("
                + quote(shapeOf(q).cols[0].name) + ") END FROM (SELECT * FROM (" + s + ") LIMIT 2))"};
    }

    std::string aggregate(const std::string& name, const Val& arg, bool distinct) const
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

    std::string window(const Window& w)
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

    Val function(const Expr& e)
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

    // DECODE: compared in the type of the first search value, NULL matching
    // NULL; the result in the type of the first result (text when that is a
    // text or NULL); only the chosen result is evaluated.
    Val decode(const Expr& e)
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
};

} // namespace

Emitted emitSqlite(const Query& q, bool bindNumbers)
{
    const Annotations ann = annotate(q, bindNumbers);
    Emitted out;
    out.sql = Writer(ann).query(q, true);
    out.binds = ann.binds.names();
    out.numberBinds = ann.binds.numberBinds();
    for (const Col& c : ann.queries.at(&q).cols)
        if (!c.hidden)
            out.columnNames.push_back(c.name);
    return out;
}

} // namespace oradb::xlate
