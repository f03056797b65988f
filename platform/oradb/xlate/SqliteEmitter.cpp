#include "SqliteEmitter.h"

#include "OracleFunctions.h"
#include "TranslationError.h"
#include "rewrite/Rewrites.h"

#include "../SchemaCatalog.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <utility>

namespace oradb::xlate {
namespace {

// Language-wide differences between Oracle and SQLite, written out once.
// Oracle sorts NULL as the largest value: last ascending, first descending.
constexpr const char* kNullsAscending = " NULLS LAST";
constexpr const char* kNullsDescending = " NULLS FIRST";
// The text a DATE column reaches the caller as.
constexpr const char* kDateOutputMask = "'YYYY/MM/DD HH24:MI:SS'";
// The session's default date format, for a DATE turned into text implicitly.
constexpr const char* kDefaultDateMask = "'DD-MON-RR'";

enum class VType { Unknown, Number, Text, Date, Raw };

struct Col {
    std::string name;
    VType type = VType::Unknown;
    bool hidden = false;
    // The select item's own expression, as the block's ORDER BY reads it.
    std::string expr = {};
};

struct Source {
    std::string name; // alias, or the table name when there is none; empty for an unnamed view
    bool known = false;
    std::vector<Col> cols;
};

struct Scope {
    const Scope* parent = nullptr;
    std::deque<Source> sources; // stays in place as sources are added: values point to them
    const std::vector<Col>* outputs = nullptr; // select aliases, for ORDER BY
};

struct Val {
    std::string sql;
    VType type = VType::Unknown;
    bool isNull = false; // the NULL literal (or '')
    bool isBind = false;
    // A DATE column read as it is: its name, which the date functions
    // name in their errors.
    std::string dateColumn = {};
    // `sql` is a bare reference to a column or a select alias ("T"."C",
    // "C"), as the tree names it; false once anything is written around it.
    bool column = false;
};

struct Shape {
    std::string sql;
    std::vector<Col> cols;
    bool known = true;
};

std::string quote(const std::string& name)
{
    std::string out = "\"";
    for (char c : name) {
        out += c >= '\x01' && c <= '\x06' ? '?' : c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

std::string literal(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c >= '\x01' && c <= '\x06') {
            out += std::string("' || char(") + static_cast<char>('0' + c) + ") || '";
            continue;
        }
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

// `a [NOT] IN (values)`. SQLite builds a temporary b-tree of the values on
// every run of the statement for any list it cannot test in place: for the
// short lists of our statements (a few event or parameter names) that costs
// more than the rest of a one-interval statement. A column tested against two
// to five values is written as the comparisons the list stands for, which
// SQLite documents as the list's meaning: "a IN (x, y)" is "a = +x OR a = +y"
// (the values take no affinity); NOT IN is the negation, "a <> +x AND a <> +y",
// with the same answer where a value or the column is NULL.
// Only a column is written more than once: any other expression stays a list,
// evaluated once.
std::string inList(const Val& a, const std::vector<std::string>& values, bool negated)
{
    constexpr std::size_t kShortList = 5;
    if (values.size() < 2 || values.size() > kShortList || !a.column) {
        std::string list;
        for (const std::string& v : values)
            list += (list.empty() ? "" : ", ") + v;
        return "(" + a.sql + (negated ? " NOT IN (" : " IN (") + list + "))";
    }
    std::string out;
    for (const std::string& v : values)
        out += (out.empty() ? "" : negated ? " AND " : " OR ") + ("(" + a.sql + (negated ? " <> +" : " = +") + v + ")");
    return "(" + out + ")";
}

VType typeOf(FnType t)
{
    switch (t) {
    case FnType::Number: return VType::Number;
    case FnType::Text: return VType::Text;
    case FnType::Date: return VType::Date;
    case FnType::Raw: return VType::Raw;
    }
    return VType::Unknown;
}

// "name(" of the registered function that has that role.
std::string call(Role role)
{
    std::string out(engineName(role));
    out += '(';
    return out;
}

VType typeOf(OraType t)
{
    switch (t) {
    case OraType::Number: return VType::Number;
    case OraType::Varchar2: return VType::Text;
    case OraType::Date: return VType::Date;
    case OraType::Raw: return VType::Raw;
    }
    return VType::Unknown;
}

const std::map<std::string, std::vector<Col>>& catalogTables()
{
    static const std::map<std::string, std::vector<Col>> tables = [] {
        std::map<std::string, std::vector<Col>> m;
        for (const CatalogColumn& c : catalogColumns()) {
            std::string table(c.table), column(c.column);
            for (auto& ch : table)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            for (auto& ch : column)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            auto& cols = m[table];
            if (std::none_of(cols.begin(), cols.end(), [&](const Col& x) { return x.name == column; })) {
                auto t = columnType(table, column);
                cols.push_back({column, t ? typeOf(*t) : VType::Unknown, false});
            }
        }
        m["V$LOCK_TYPE"] = {{"TYPE", VType::Text, false}, {"NAME", VType::Text, false}};
        m["DUAL"] = {{"DUMMY", VType::Text, false}};
        return m;
    }();
    return tables;
}

// Oracle's name for an unaliased select item: the text as written, upper
// case, blanks removed outside quotes.
std::string itemName(const Expr& e)
{
    if (e.kind == ExprKind::Column)
        return e.text;
    std::string out;
    bool inQuote = false;
    for (char c : e.sourceText) {
        if (c == '\'')
            inQuote = !inQuote;
        if (!inQuote && std::isspace(static_cast<unsigned char>(c)))
            continue;
        out += inQuote ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

class Emitter {
public:
    Emitted run(const Query& q)
    {
        Shape s = query(q, nullptr, true);
        Emitted out;
        settleBinds(s.sql);
        out.sql = writeBinds(s.sql);
        out.binds = m_binds;
        out.numberBinds = m_numberBinds;
        for (const Col& c : s.cols)
            if (!c.hidden)
                out.columnNames.push_back(c.name);
        return out;
    }

    explicit Emitter(bool bindNumbers) : m_bindNumbers(bindNumbers) {}

private:
    std::vector<std::string> m_binds;
    // Whether a bind read only as a number is bound as one, and per bind
    // whether it is (settleBinds).
    bool m_bindNumbers;
    std::vector<bool> m_numberBinds;
    std::vector<std::map<std::string, Shape>> m_ctes;
    // Set just before emitting a subquery whose column names nobody can
    // read (a scalar, IN or EXISTS subquery); taken by the first block
    // emitted after it.
    bool m_namesUnread = false;
    std::map<const Expr*, VType> m_types;

    // A bind's use (bindMark): bytes no SQL text holds.
    static constexpr char kMarkStart = '\x01', kMarkEnd = '\x02';

    [[noreturn]] static void fail(const std::string& what, Pos p) { throw translationError(what, p.line, p.column); }

    // A bind's use, as a mark: kMarkStart, 'b' (read as it is) or 'n' (read
    // as a number), the slot, kMarkEnd. Whether a bind is bound as a number
    // depends on every use of it in the statement, known once the statement
    // is written; writeBinds then writes each use (settleBinds).
    static std::string bindMark(char use, std::size_t slot)
    {
        return kMarkStart + (use + std::to_string(slot)) + kMarkEnd;
    }
    // The slot of a bind's use as it is, when `sql` is one and nothing else.
    static std::size_t bareBind(const std::string& sql)
    {
        if (sql.size() < 4 || sql[0] != kMarkStart || sql[1] != 'b' || sql.back() != kMarkEnd)
            return 0;
        std::size_t slot = 0;
        for (std::size_t i = 2; i + 1 < sql.size(); ++i) {
            if (sql[i] < '0' || sql[i] > '9')
                return 0;
            slot = slot * 10 + static_cast<std::size_t>(sql[i] - '0');
        }
        return slot;
    }

    std::string bind(const std::string& name)
    {
        auto it = std::find(m_binds.begin(), m_binds.end(), name);
        if (it == m_binds.end()) {
            m_binds.push_back(name);
            return bindMark('b', m_binds.size());
        }
        return bindMark('b', static_cast<std::size_t>(it - m_binds.begin()) + 1);
    }

    // Per bind: every use of it in `sql` reads it as a number, so that it is
    // bound as one (the driver reads a text value as a NUMBER parameter's,
    // ORA-01722 when it is none) and each use is written ?k; a bind with
    // any other use is bound as given and converted at each number use.
    void settleBinds(const std::string& sql)
    {
        std::vector<bool> asIs(m_binds.size()), asNumber(m_binds.size());
        for (std::size_t at = sql.find(kMarkStart); at != std::string::npos; at = sql.find(kMarkStart, at + 1)) {
            const char use = sql[at + 1];
            if (use != 'b' && use != 'n')
                continue;
            const std::size_t slot = std::stoul(sql.substr(at + 2, sql.find(kMarkEnd, at) - at - 2));
            (use == 'b' ? asIs : asNumber)[slot - 1] = true;
        }
        m_numberBinds.assign(m_binds.size(), false);
        for (std::size_t k = 0; k < m_binds.size(); ++k)
            m_numberBinds[k] = m_bindNumbers && asNumber[k] && !asIs[k];
    }

    // ORA_NUM(x): a bind as it is becomes a use that reads it as a number.
    static std::string numberCall(const std::string& sql)
    {
        if (const std::size_t slot = bareBind(sql))
            return bindMark('n', slot);
        return call(Role::Number) + sql + ")";
    }

    // Each bind's use, as settleBinds decided.
    std::string writeBinds(const std::string& sql) const
    {
        std::string out;
        for (std::size_t at = 0; at < sql.size(); ++at) {
            const char ch = sql[at];
            if (ch != kMarkStart) {
                out += ch;
                continue;
            }
            const std::size_t end = sql.find(kMarkEnd, at);
            const char kind = sql[at + 1];
            const std::string slot = sql.substr(at + 2, end - at - 2);
            const bool convert = kind == 'n' && !m_numberBinds[std::stoul(slot) - 1];
            out += convert ? call(Role::Number) + "?" + slot + ")" : "?" + slot;
            at = end;
        }
        return out;
    }

    // ---- conversions -------------------------------------------------------

    std::string asNumber(const Val& v)
    {
        if (v.type == VType::Number || v.isNull)
            return v.sql;
        return numberCall(v.sql);
    }
    std::string asText(const Val& v)
    {
        if (v.type == VType::Text || v.isNull)
            return v.sql;
        if (v.type == VType::Date)
            return call(Role::DateText) + v.sql + ", " + kDefaultDateMask + columnArg(v) + ")";
        return call(Role::NumberText) + v.sql + ")";
    }
    std::string asType(const Val& v, VType t)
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
    std::string textArg(const Val& v) { return v.type == VType::Date ? asText(v) : v.sql; }

    // Oracle compares a text with a number as numbers; a bind against a
    // number column is read as a number too.
    void harmonise(Val& a, Val& b)
    {
        auto numberSide = [](const Val& x) { return x.type == VType::Number; };
        auto convertible = [](const Val& x) { return x.type == VType::Text || x.isBind; };
        if (numberSide(a) && convertible(b))
            b.sql = asNumber(b), b.type = VType::Number, b.column = false;
        else if (numberSide(b) && convertible(a))
            a.sql = asNumber(a), a.type = VType::Number, a.column = false;
        // A text against a DATE is read in the session's date format.
        else if (a.type == VType::Date && b.type == VType::Text)
            b.sql = call(Role::Date) + b.sql + ", " + kDefaultDateMask + ")", b.type = VType::Date, b.column = false;
        else if (b.type == VType::Date && a.type == VType::Text)
            a.sql = call(Role::Date) + a.sql + ", " + kDefaultDateMask + ")", a.type = VType::Date, a.column = false;
    }

    // ---- queries -----------------------------------------------------------

    Shape query(const Query& q, const Scope* parent, bool top)
    {
        std::string prefix;
        if (!q.with.empty()) {
            m_ctes.emplace_back();
            prefix = "WITH ";
            bool first = true;
            for (const auto& w : q.with) {
                Shape s = query(*w.query, parent, false);
                prefix += (first ? "" : ", ") + quote(w.name) + " AS (" + s.sql + ")";
                first = false;
                m_ctes.back()[w.name] = std::move(s);
            }
            prefix += " ";
        }
        Shape s = q.op == SetOp::None ? block(*q.block, parent, top) : compound(q, parent, top);
        if (!q.with.empty())
            m_ctes.pop_back();
        s.sql = prefix + s.sql;
        return s;
    }

    // A subquery read by value only. Its unaliased expressions get short
    // names instead of their own text: a column named after a subquery that
    // holds a subquery named after its own text would make the statement's
    // text grow with the square of the nesting depth.
    Shape valueQuery(const Query& q, const Scope* parent)
    {
        m_namesUnread = q.op == SetOp::None && q.with.empty();
        return query(q, parent, false);
    }

    Shape compound(const Query& q, const Scope* parent, bool top)
    {
        Shape left = branch(*q.left, parent, top, true);
        Shape right = branch(*q.right, parent, top, false);
        static const char* ops[] = {"", " UNION ", " UNION ALL ", " EXCEPT ", " EXCEPT ", " INTERSECT "};
        Shape out;
        out.sql = left.sql + ops[static_cast<int>(q.op)] + right.sql;
        out.cols = left.cols;
        out.known = left.known;
        for (Col& c : out.cols)
            c.expr.clear(); // the ORDER BY of a set operation names its output columns only
        for (std::size_t i = 0; i < out.cols.size() && i < right.cols.size(); ++i) {
            if (out.cols[i].type == VType::Unknown)
                out.cols[i].type = right.cols[i].type;
        }
        if (!q.orderBy.empty()) {
            Scope scope;
            scope.parent = parent;
            scope.outputs = &out.cols;
            out.sql += " ORDER BY " + orderList(q.orderBy, scope, true);
        }
        return out;
    }

    // A member of a set operation: SQLite takes a plain SELECT there, so
    // anything with its own ORDER BY, LIMIT, WITH or nested operator is wrapped.
    Shape branch(const Query& q, const Scope* parent, bool top, bool leftmost)
    {
        Shape s = query(q, parent, top);
        const bool plain = q.with.empty()
            && ((q.op == SetOp::None && q.block->orderBy.empty() && !q.block->limit)
                || (q.op != SetOp::None && leftmost && q.orderBy.empty()));
        if (!plain)
            s.sql = "SELECT * FROM (" + s.sql + ")";
        return s;
    }

    Shape block(const Block& b, const Scope* parent, bool top)
    {
        const bool namesUnread = std::exchange(m_namesUnread, false);
        Scope scope;
        scope.parent = parent;
        std::string fromSql;
        for (const auto& f : b.from) {
            fromSql += fromSql.empty() ? "" : ", ";
            fromSql += fromItem(*f, scope);
        }

        Shape out;
        std::string items;
        auto addItem = [&](const Val& v, const std::string& name, bool hidden) {
            std::string expr = v.sql;
            const bool shownDate = top && v.type == VType::Date;
            if (shownDate)
                expr = call(Role::DateText) + v.sql + ", " + kDateOutputMask + ", " + literal(name) + ")";
            items += (items.empty() ? "" : ", ") + expr + " AS " + quote(name);
            out.cols.push_back({name, shownDate ? VType::Text : v.type, hidden, v.sql});
        };
        for (const auto& it : b.items) {
            if (it.expr->kind == ExprKind::Star) {
                bool any = false;
                for (const Source& src : scope.sources) {
                    if (!it.expr->qualifier.empty() && src.name != it.expr->qualifier)
                        continue;
                    any = true;
                    if (!src.known) {
                        items += (items.empty() ? "" : ", ") + (src.name.empty() ? "*" : quote(src.name) + ".*");
                        out.known = false;
                        continue;
                    }
                    // Each column is read by its name, which the engine
                    // matches ignoring ASCII case: a view with two of one
                    // name would give the first twice.
                    std::set<std::string> names;
                    for (const Col& c : src.cols)
                        if (!c.hidden && !names.insert(rewrite::upperText(c.name)).second)
                            fail("* over a view with two columns named " + c.name, it.expr->pos);
                    for (const Col& c : src.cols)
                        if (!c.hidden) {
                            Val v{(src.name.empty() ? "" : quote(src.name) + ".") + quote(c.name), c.type};
                            v.column = true;
                            addItem(v, c.name, false);
                        }
                }
                if (!any)
                    fail("* of unknown " + it.expr->qualifier, it.expr->pos);
                continue;
            }
            Val v = expr(*it.expr, scope);
            std::string name = it.alias;
            if (name.empty())
                name = namesUnread && it.expr->kind != ExprKind::Column ? "ora$" + std::to_string(out.cols.size() + 1)
                                                                          : itemName(*it.expr);
            addItem(v, name, it.hidden);
        }

        // No FROM list: a row of constants a rewrite wrote (Oracle's text always has one).
        out.sql = std::string("SELECT ") + (b.distinct ? "DISTINCT " : "") + items + (b.from.empty() ? "" : " FROM " + fromSql);
        const std::string where = b.where ? expr(*b.where, scope).sql : std::string();
        std::string tail;
        if (!b.groupBy.empty()) {
            std::string g;
            for (const auto& e : b.groupBy)
                g += (g.empty() ? "" : ", ") + expr(*e, scope).sql;
            tail += " GROUP BY " + g;
        }
        if (b.having)
            tail += " HAVING " + expr(*b.having, scope).sql;
        if (!b.orderBy.empty()) {
            scope.outputs = &out.cols;
            tail += " ORDER BY " + orderList(b.orderBy, scope, false);
        }
        if (b.limit) {
            Val n = expr(*b.limit->bound, scope);
            const Role limit = b.limit->op == BinOp::Le ? Role::RownumLe : b.limit->op == BinOp::Lt ? Role::RownumLt : Role::RownumEq;
            tail += " LIMIT " + call(limit) + n.sql + ")";
        }
        if (!where.empty())
            out.sql += " WHERE " + where;
        out.sql += tail;
        return out;
    }

    std::string fromItem(const FromItem& f, Scope& scope)
    {
        switch (f.kind) {
        case FromKind::Table: {
            const std::string name = f.alias.empty() ? f.table : f.alias;
            Source src{name, false, {}};
            std::string sql;
            const Shape* cte = findCte(f.table);
            if (cte) {
                // A WITH block is read as an inline view at each place that
                // names it: SQLite would compute a block named twice once, in
                // full, before any condition of the statement reaches it (a
                // grouped block over a table's whole history, for two of its
                // snapshots); inline, the conditions on the view's columns
                // reach the block's rows. Oracle's result is the same.
                src.known = cte->known;
                src.cols = cte->cols;
                scope.sources.push_back(std::move(src));
                return "(" + cte->sql + ") AS " + quote(name);
            } else if (f.table == "DUAL") {
                src.known = true;
                src.cols = catalogTables().at("DUAL");
                sql = "(SELECT 'X' AS \"DUMMY\")";
                if (f.alias.empty())
                    sql += " AS \"DUAL\"";
            } else {
                auto it = catalogTables().find(f.table);
                if (it != catalogTables().end()) {
                    src.known = true;
                    src.cols = it->second;
                }
                sql = quote(f.table);
            }
            if (!f.alias.empty())
                sql += " AS " + quote(f.alias);
            scope.sources.push_back(std::move(src));
            return sql;
        }
        case FromKind::Subquery: {
            Shape s = query(*f.query, scope.parent, false);
            scope.sources.push_back({f.alias, s.known, s.cols});
            return "(" + s.sql + ")" + (f.alias.empty() ? "" : " AS " + quote(f.alias));
        }
        case FromKind::Join: {
            std::string left = fromItem(*f.left, scope);
            std::string right = fromItem(*f.right, scope);
            static const char* kinds[] = {" JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN ", " CROSS JOIN "};
            std::string sql = left + kinds[static_cast<int>(f.joinType)] + right;
            if (f.on) {
                sql += " ON " + expr(*f.on, scope).sql;
            }
            return sql;
        }
        case FromKind::Pivot:
            return pivot(f, scope);
        }
        fail("FROM item", f.pos);
    }

    // PIVOT as a grouped select: one CASE-filtered aggregate per IN value,
    // grouped by every other column of the source.
    std::string pivot(const FromItem& f, Scope& scope)
    {
        Scope inner;
        inner.parent = scope.parent;
        std::string srcSql = fromItem(*f.left, inner);
        const Source& src = inner.sources.back();
        if (!src.known)
            fail("PIVOT over a source whose columns are unknown", f.pos);
        const Expr& agg = *f.pivotAggregate;
        std::vector<std::string> used{f.pivotFor};
        rewrite::forEachExpr(const_cast<Expr&>(agg), [&](Expr& e) {
            if (e.kind == ExprKind::Column)
                used.push_back(e.text);
        });
        std::string select, group;
        std::vector<Col> cols;
        const std::string q = src.name.empty() ? "" : quote(src.name) + ".";
        for (const Col& c : src.cols) {
            if (c.hidden || std::find(used.begin(), used.end(), c.name) != used.end())
                continue;
            select += (select.empty() ? "" : ", ") + q + quote(c.name) + " AS " + quote(c.name);
            group += (group.empty() ? "" : ", ") + q + quote(c.name);
            cols.push_back(c);
        }
        Val forCol = column(f.pivotFor, "", inner);
        Val arg = expr(*agg.args[0], inner);
        for (const auto& in : f.pivotIn) {
            Val v = expr(*in.expr, inner);
            Val key = forCol;
            harmonise(key, v);
            Val picked{"CASE WHEN " + key.sql + " = " + v.sql + " THEN " + arg.sql + " END", arg.type};
            Val a = aggregate(agg.text, picked, false, agg.pos);
            select += (select.empty() ? "" : ", ") + a.sql + " AS " + quote(in.alias);
            cols.push_back({in.alias, a.type, false});
        }
        std::string sql = "(SELECT " + select + " FROM " + srcSql
                        + (group.empty() ? "" : " GROUP BY " + group) + ")";
        if (!f.alias.empty())
            sql += " AS " + quote(f.alias);
        scope.sources.push_back({f.alias, true, cols});
        return sql;
    }

    const Shape* findCte(const std::string& name) const
    {
        for (auto it = m_ctes.rbegin(); it != m_ctes.rend(); ++it) {
            auto found = it->find(name);
            if (found != it->end())
                return &found->second;
        }
        return nullptr;
    }

    static bool isOutput(const Expr& column, const Scope& scope)
    {
        if (!scope.outputs || !column.qualifier.empty())
            return false;
        for (const Col& c : *scope.outputs)
            if (c.name == column.text)
                return true;
        return false;
    }

    std::string orderList(const std::vector<OrderItem>& items, const Scope& scope, bool outputsOnly)
    {
        std::string out;
        for (const auto& o : items) {
            std::string e;
            if (o.expr->kind == ExprKind::Number) {
                e = o.expr->text;
            } else if (o.expr->kind == ExprKind::Column && (outputsOnly || isOutput(*o.expr, scope))) {
                e = quote(o.expr->text); // a bare alias: SQLite, too, takes it before any column
            } else {
                const Val v = expr(*o.expr, scope); // an unqualified name is a select alias first
                e = v.sql;
            }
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

    static Val columnOfUnknownType(std::string sql)
    {
        Val v{std::move(sql), VType::Unknown};
        v.column = true;
        return v;
    }

    Val column(const std::string& name, const std::string& qualifier, const Scope& scope)
    {
        std::string sql = (qualifier.empty() ? "" : quote(qualifier) + ".") + quote(name);
        for (const Scope* s = &scope; s; s = s->parent) {
            for (const Source& src : s->sources) {
                if (!qualifier.empty() && src.name != qualifier)
                    continue;
                // A view with two columns of the name: Oracle names neither;
                // the engine would read the first.
                if (std::count_if(src.cols.begin(), src.cols.end(), [&](const Col& c) { return c.name == name; }) > 1)
                    throw OraError::ora(918, "column ambiguously defined");
                for (const Col& c : src.cols)
                    if (c.name == name) {
                        Val v{sql, c.type};
                        v.column = true;
                        if (c.type == VType::Date)
                            v.dateColumn = (qualifier.empty() ? "" : qualifier + ".") + name;
                        return v;
                    }
                if (!qualifier.empty())
                    return columnOfUnknownType(sql);
            }
        }
        return columnOfUnknownType(sql);
    }

    Val expr(const Expr& e, const Scope& scope)
    {
        switch (e.kind) {
        case ExprKind::Number:
            return {e.text, VType::Number};
        case ExprKind::String:
            return {literal(e.text), VType::Text};
        case ExprKind::Null: {
            Val v{"NULL", VType::Unknown};
            v.isNull = true;
            return v;
        }
        case ExprKind::Bind: {
            Val v{bind(e.text), VType::Unknown};
            v.isBind = true;
            return v;
        }
        case ExprKind::Column:
            if (e.outerMark)
                fail("(+) outside a WHERE clause", e.pos);
            // In ORDER BY a bare name is the select alias before any column,
            // inside expressions too. SQLite looks at the FROM sources first
            // inside an expression (and finds "ambiguous column name" where
            // two of them have the column), so the item's own expression
            // stands in for the alias there.
            if (scope.outputs && e.qualifier.empty())
                for (const Col& c : *scope.outputs)
                    if (c.name == e.text) {
                        Val v{c.expr.empty() ? quote(c.name) : "(" + c.expr + ")", c.type};
                        v.column = c.expr.empty();
                        return v;
                    }
            return column(e.text, e.qualifier, scope);
        case ExprKind::Star:
            fail("* in an expression", e.pos);
        case ExprKind::Rownum:
            fail("ROWNUM in this position", e.pos);
        case ExprKind::Unary:
            return unary(e, scope);
        case ExprKind::Binary:
            return binary(e, scope);
        case ExprKind::Function:
            return function(e, scope);
        case ExprKind::Case:
            return caseExpr(e, scope);
        case ExprKind::Subquery:
            return scalarSubquery(e, scope);
        case ExprKind::Exists:
            return {"EXISTS (" + valueQuery(*e.query, &scope).sql + ")", VType::Number};
        case ExprKind::InList: {
            Val a = expr(*e.args[0], scope);
            std::vector<Val> items;
            for (std::size_t i = 1; i < e.args.size(); ++i) {
                items.push_back(expr(*e.args[i], scope));
                Val probe = a;
                harmonise(probe, items.back());
                if (probe.sql != a.sql)
                    a = probe;
            }
            std::vector<std::string> values;
            for (const Val& v : items)
                values.push_back(a.type == VType::Number ? asNumber(v) : v.sql);
            return {inList(a, values, e.negated), VType::Number};
        }
        case ExprKind::InSubquery: {
            Val a = expr(*e.args[0], scope);
            Shape s = valueQuery(*e.query, &scope);
            if (!s.cols.empty() && s.cols[0].type == VType::Number && (a.type == VType::Text || a.isBind))
                a.sql = asNumber(a), a.column = false;
            return {"(" + a.sql + (e.negated ? " NOT IN (" : " IN (") + s.sql + "))", VType::Number};
        }
        case ExprKind::Between: {
            Val a = expr(*e.args[0], scope);
            Val lo = expr(*e.args[1], scope);
            Val hi = expr(*e.args[2], scope);
            const bool numeric = a.type == VType::Number || lo.type == VType::Number || hi.type == VType::Number;
            const bool convert = numeric && !(a.isBind && lo.isBind && hi.isBind);
            auto side = [&](const Val& v) { return convert && (v.type == VType::Text || v.isBind) ? asNumber(v) : v.sql; };
            return {"(" + side(a) + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + side(lo) + " AND " + side(hi) + ")",
                    VType::Number};
        }
        case ExprKind::Like: {
            std::string sql = call(Role::Like) + textArg(expr(*e.args[0], scope)) + ", " + textArg(expr(*e.args[1], scope));
            if (e.args.size() > 2)
                sql += ", " + expr(*e.args[2], scope).sql;
            sql += ")";
            return {e.negated ? "(NOT " + sql + ")" : sql, VType::Number};
        }
        case ExprKind::IsNull:
            return {"(" + expr(*e.args[0], scope).sql + (e.negated ? " IS NOT NULL)" : " IS NULL)"), VType::Number};
        }
        fail("expression", e.pos);
    }

    Val unary(const Expr& e, const Scope& scope)
    {
        Val a = expr(*e.args[0], scope);
        switch (e.unOp) {
        case UnOp::Not: return {"(NOT " + a.sql + ")", VType::Number};
        case UnOp::Neg: return {"(-" + asNumber(a) + ")", VType::Number};
        case UnOp::Plus: return {asNumber(a), VType::Number};
        }
        fail("unary operator", e.pos);
    }

    // The seconds behind a number of days: a DATE minus a DATE, times
    // numbers. Dividing by 86400 last keeps a 60-second interval times 1440
    // times 60 exactly 60.
    // Under MAX or MIN (`bare`) the difference of two columns stays the
    // expression the repository indexes.
    std::optional<std::string> secondsOf(const Expr& e, const Scope& scope, bool bare = false)
    {
        if (e.kind != ExprKind::Binary)
            return std::nullopt;
        if (e.binOp == BinOp::Sub) {
            if (exprType(*e.args[0], scope) != VType::Date || exprType(*e.args[1], scope) != VType::Date)
                return std::nullopt;
            const Val a = expr(*e.args[0], scope), b = expr(*e.args[1], scope);
            return "(" + a.sql + " - " + b.sql + ")";
        }
        if (e.binOp != BinOp::Mul)
            return std::nullopt;
        if (auto left = secondsOf(*e.args[0], scope, bare))
            return "(" + *left + " * " + asNumber(expr(*e.args[1], scope)) + ")";
        if (auto right = secondsOf(*e.args[1], scope, bare))
            return "(" + asNumber(expr(*e.args[0], scope)) + " * " + *right + ")";
        return std::nullopt;
    }

    // The type of an expression, without keeping its text; remembered per
    // node so that nested differences are not written out again and again.
    VType exprType(const Expr& e, const Scope& scope)
    {
        if (auto it = m_types.find(&e); it != m_types.end())
            return it->second;
        const auto binds = m_binds;
        const VType t = expr(e, scope).type;
        m_binds = binds;
        m_types[&e] = t;
        return t;
    }

    Val binary(const Expr& e, const Scope& scope)
    {
        if (auto seconds = secondsOf(e, scope))
            return {call(Role::Divide) + *seconds + ", 86400)", VType::Number};
        Val a = expr(*e.args[0], scope);
        Val b = expr(*e.args[1], scope);
        switch (e.binOp) {
        case BinOp::And: return {"(" + a.sql + " AND " + b.sql + ")", VType::Number};
        case BinOp::Or: return {"(" + a.sql + " OR " + b.sql + ")", VType::Number};
        case BinOp::Concat: return {call(Role::Concat) + textArg(a) + ", " + textArg(b) + ")", VType::Text};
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
            return {std::move(cmp), VType::Number};
        }
        case BinOp::Add:
        case BinOp::Sub:
            if (a.type == VType::Date)
                return {call(Role::DateAdd) + a.sql + ", " + (e.binOp == BinOp::Sub ? "-" : "") + asNumber(b) + columnArg(a) + ")",
                        VType::Date};
            if (b.type == VType::Date && e.binOp == BinOp::Add)
                return {call(Role::DateAdd) + b.sql + ", " + asNumber(a) + columnArg(b) + ")", VType::Date};
            return {"(" + asNumber(a) + (e.binOp == BinOp::Add ? " + " : " - ") + asNumber(b) + ")", VType::Number};
        case BinOp::Mul:
            return {"(" + asNumber(a) + " * " + asNumber(b) + ")", VType::Number};
        case BinOp::Div:
            // Exact division; a zero divisor raises ORA-01476 for the rows that reach it.
            return {call(Role::Divide) + a.sql + ", " + b.sql + ")", VType::Number};
        }
        fail("operator", e.pos);
    }

    // CASE: the result takes the type of the first non-NULL result.
    Val caseExpr(const Expr& e, const Scope& scope)
    {
        std::size_t i = 0;
        std::string sql = "CASE";
        Val operand;
        if (e.hasOperand) {
            operand = expr(*e.args[0], scope);
            i = 1;
        }
        std::vector<std::pair<std::string, Val>> arms;
        const std::size_t end = e.args.size() - (e.hasElse ? 1 : 0);
        for (; i < end; i += 2) {
            Val w = expr(*e.args[i], scope);
            if (e.hasOperand) {
                Val o = operand;
                harmonise(o, w);
                w.sql = o.sql + " = " + w.sql, w.column = false;
            }
            arms.push_back({w.sql, expr(*e.args[i + 1], scope)});
        }
        std::optional<Val> otherwise;
        if (e.hasElse)
            otherwise = expr(*e.args.back(), scope);
        VType type = VType::Unknown;
        for (const auto& a : arms)
            if (!a.second.isNull && type == VType::Unknown)
                type = a.second.type;
        if (type == VType::Unknown && otherwise)
            type = otherwise->type;
        Val out{"", type};
        for (const auto& [when, then] : arms) {
            sql += " WHEN " + when + " THEN " + asType(then, type);
        }
        if (otherwise) {
            sql += " ELSE " + asType(*otherwise, type);
        }
        out.sql = sql + " END";
        return out;
    }

    // A scalar subquery: more than one row raises ORA-01427.
    Val scalarSubquery(const Expr& e, const Scope& scope)
    {
        const Query& q = *e.query;
        if (q.op == SetOp::None && q.with.empty()) {
            const Block& b = *q.block;
            if (b.items.size() != 1 || b.items[0].expr->kind == ExprKind::Star)
                fail("a scalar subquery without exactly one column", e.pos);
            const bool plainAggregate = b.groupBy.empty() && rewrite::hasAggregate(b);
            if (plainAggregate) {
                Shape s = valueQuery(q, &scope);
                return {"(" + s.sql + ")", s.cols[0].type};
            }
        }
        Shape s = valueQuery(q, &scope);
        if (s.cols.size() != 1)
            fail("a scalar subquery without exactly one column", e.pos);
        Val v{"(SELECT CASE WHEN COUNT(*) > 1 THEN " + call(Role::TooManyRows) + ") ELSE MAX(" + quote(s.cols[0].name)
                  + ") END FROM (SELECT * FROM (" + s.sql + ") LIMIT 2))",
              s.cols[0].type};
        return v;
    }

    Val aggregate(const std::string& name, const Val& arg, bool distinct, Pos p)
    {
        const std::string d = distinct ? "DISTINCT " : "";
        if (name == "SUM")
            return {call(Role::Sum) + d + asNumber(arg) + ")", VType::Number};
        if (name == "AVG")
            return {"avg(" + d + asNumber(arg) + ")", VType::Number};
        if (name == "MAX" || name == "MIN") {
            return {(name == "MAX" ? "max(" : "min(") + d + arg.sql + ")", arg.type};
        }
        if (name == "COUNT")
            return {"count(" + d + arg.sql + ")", VType::Number};
        if (name == "STDDEV")
            return {call(Role::Stddev) + d + asNumber(arg) + ")", VType::Number};
        if (name == "VARIANCE")
            return {call(Role::Variance) + d + asNumber(arg) + ")", VType::Number};
        fail("aggregate " + name, p);
    }

    std::string window(const Window& w, const Scope& scope)
    {
        std::string sql = " OVER (";
        if (!w.partitionBy.empty()) {
            sql += "PARTITION BY ";
            bool first = true;
            for (const auto& p : w.partitionBy) {
                sql += (first ? "" : ", ") + expr(*p, scope).sql;
                first = false;
            }
        }
        if (!w.orderBy.empty()) {
            Scope noAliases = scope;
            noAliases.outputs = nullptr;
            sql += (w.partitionBy.empty() ? "" : " ") + std::string("ORDER BY ") + orderList(w.orderBy, noAliases, false);
        }
        return sql + ")";
    }

    void arity(const Expr& e, std::size_t lo, std::size_t hi)
    {
        if (e.args.size() < lo || e.args.size() > hi)
            fail(e.text + " with " + std::to_string(e.args.size()) + " arguments", e.pos);
    }

    Val function(const Expr& e, const Scope& scope)
    {
        const std::string& n = e.text;
        if (e.over && !(rewrite::isAggregateName(n) || n == "RANK" || n == "DENSE_RANK" || n == "ROW_NUMBER" || n == "LAG"
                        || n == "LEAD" || n == "FIRST_VALUE" || n == "LAST_VALUE" || n == "RATIO_TO_REPORT"))
            fail(n + " with OVER", e.pos);

        if (rewrite::isAggregateName(n)) {
            Val arg;
            if (e.starArg) {
                if (n != "COUNT")
                    fail(n + "(*)", e.pos);
                arg = {"*", VType::Unknown};
            } else {
                arity(e, 1, 1);
                // The largest or smallest of some date differences: the
                // seconds are compared and the one chosen is turned into
                // days, the same value, so that an index on the difference
                // of the two columns answers it.
                if ((n == "MAX" || n == "MIN") && !e.over)
                    if (auto seconds = secondsOf(*e.args[0], scope, true))
                        return {call(Role::Divide) + std::string(n == "MAX" ? "max(" : "min(") + *seconds + "), 86400)",
                                VType::Number};
                arg = expr(*e.args[0], scope);
            }
            Val v = aggregate(n, arg, e.distinct, e.pos);
            if (e.over)
                v.sql += window(*e.over, scope);
            return v;
        }
        if (n == "RANK" || n == "DENSE_RANK" || n == "ROW_NUMBER") {
            arity(e, 0, 0);
            if (!e.over)
                fail(n + " without OVER", e.pos);
            return {(n == "RANK" ? "rank()" : n == "DENSE_RANK" ? "dense_rank()" : "row_number()") + window(*e.over, scope),
                    VType::Number};
        }
        if (n == "LAG" || n == "LEAD" || n == "FIRST_VALUE" || n == "LAST_VALUE") {
            if (!e.over)
                fail(n + " without OVER", e.pos);
            const bool shift = n == "LAG" || n == "LEAD";
            arity(e, 1, shift ? 3 : 1);
            Val x = expr(*e.args[0], scope);
            std::string sql = (n == "LAG" ? "lag(" : n == "LEAD" ? "lead(" : n == "FIRST_VALUE" ? "first_value(" : "last_value(") + x.sql;
            for (std::size_t i = 1; i < e.args.size(); ++i) {
                Val a = expr(*e.args[i], scope);
                sql += ", " + (i == 2 ? asType(a, x.type) : a.sql);
            }
            return {sql + ")" + window(*e.over, scope), x.type};
        }
        if (n == rewrite::kRatioOfTotal) {
            const Val x = expr(*e.args[0], scope);
            const Val total = expr(*e.args[1], scope);
            return {call(Role::Ratio) + asNumber(x) + ", " + asNumber(total) + ")", VType::Number};
        }
        if (n == "RATIO_TO_REPORT") {
            if (!e.over || !e.over->orderBy.empty())
                fail("RATIO_TO_REPORT without OVER (PARTITION BY ...)", e.pos);
            arity(e, 1, 1);
            Val x = expr(*e.args[0], scope);
            return {call(Role::Ratio) + asNumber(x) + ", " + call(Role::Sum) + asNumber(x) + ")" + window(*e.over, scope) + ")", VType::Number};
        }
        if (n == "DECODE")
            return decode(e, scope);
        if (n == "NVL") {
            arity(e, 2, 2);
            Val a = expr(*e.args[0], scope);
            Val b = expr(*e.args[1], scope);
            const VType t = a.isNull ? b.type : a.type;
            return {"coalesce(" + asType(a, t) + ", " + asType(b, t) + ")", t};
        }
        if (n == "NVL2") {
            arity(e, 3, 3);
            Val a = expr(*e.args[0], scope);
            Val b = expr(*e.args[1], scope);
            Val c = expr(*e.args[2], scope);
            const VType t = b.isNull ? c.type : b.type;
            return {"CASE WHEN " + a.sql + " IS NOT NULL THEN " + asType(b, t) + " ELSE " + asType(c, t) + " END", t};
        }
        if (n == "COALESCE") {
            arity(e, 1, 64);
            std::string sql;
            VType t = VType::Unknown;
            for (const auto& a : e.args) {
                Val v = expr(*a, scope);
                if (t == VType::Unknown && !v.isNull)
                    t = v.type;
                sql += (sql.empty() ? "" : ", ") + asType(v, t);
            }
            return {e.args.size() == 1 ? sql : "coalesce(" + sql + ")", t};
        }
        if (n == "GREATEST" || n == "LEAST") {
            arity(e, 1, 64);
            Val first = expr(*e.args[0], scope);
            if (e.args.size() == 1)
                return first;
            std::string sql = (n == "GREATEST" ? "max(" : "min(") + first.sql;
            for (std::size_t i = 1; i < e.args.size(); ++i)
                sql += ", " + asType(expr(*e.args[i], scope), first.type);
            return {sql + ")", first.type};
        }
        if (n == "TO_CHAR") {
            arity(e, 1, 2);
            Val x = expr(*e.args[0], scope);
            if (x.type == VType::Date) {
                std::string mask = e.args.size() > 1 ? expr(*e.args[1], scope).sql : kDefaultDateMask;
                return {call(Role::DateText) + x.sql + ", " + mask + columnArg(x) + ")", VType::Text};
            }
            if (x.type == VType::Text && e.args.size() == 1)
                return x;
            std::string sql = call(Role::NumberText) + x.sql;
            if (e.args.size() > 1)
                sql += ", " + expr(*e.args[1], scope).sql;
            return {sql + ")", VType::Text};
        }
        if (n == "ROUND" || n == "TRUNC") {
            arity(e, 1, 2);
            Val x = expr(*e.args[0], scope);
            if (x.type == VType::Date) {
                if (n == "ROUND" || e.args.size() > 1)
                    fail(n + " of a DATE with a format", e.pos);
                return {call(Role::TruncDate) + x.sql + columnArg(x) + ")", VType::Date};
            }
            std::string sql = (n == "ROUND" ? call(Role::Round) : call(Role::Trunc)) + x.sql;
            if (e.args.size() > 1)
                sql += ", " + expr(*e.args[1], scope).sql;
            return {sql + ")", VType::Number};
        }
        if (const EngineFunction* f = oracleFunction(n)) {
            arity(e, static_cast<std::size_t>(f->minArgs), static_cast<std::size_t>(f->maxArgs));
            if (f->args == FnArgs::Number)
                return {numberCall(expr(*e.args[0], scope).sql), typeOf(f->result)};
            std::string sql = std::string(f->name) + "(";
            bool first = true;
            for (const auto& a : e.args) {
                Val v = expr(*a, scope);
                sql += first ? "" : ", ";
                first = false;
                switch (f->args) {
                case FnArgs::AsTheyAre: sql += v.sql; break;
                case FnArgs::Text: sql += textArg(v); break;
                case FnArgs::Number: break; // above
                }
            }
            return {sql + ")", typeOf(f->result)};
        }
        fail("function " + n, e.pos);
    }

    // DECODE: compared in the type of the first search value, NULL matching
    // NULL; the result in the type of the first result (text when that is a
    // text or NULL); only the chosen result is evaluated.
    Val decode(const Expr& e, const Scope& scope)
    {
        if (e.args.size() < 3)
            fail("DECODE with fewer than three arguments", e.pos);
        Val x = expr(*e.args[0], scope);
        const std::size_t pairs = (e.args.size() - 1) / 2;
        const bool hasDefault = (e.args.size() - 1) % 2 == 1;
        std::vector<Val> searches, results;
        for (std::size_t k = 0; k < pairs; ++k) {
            searches.push_back(expr(*e.args[1 + 2 * k], scope));
            results.push_back(expr(*e.args[2 + 2 * k], scope));
        }
        std::optional<Val> fallback;
        if (hasDefault)
            fallback = expr(*e.args.back(), scope);

        VType searchType = searches[0].isNull ? x.type : searches[0].type;
        std::string key = x.sql;
        if (searchType == VType::Number && (x.type != VType::Number))
            key = asNumber(x);
        else if (searchType == VType::Text && x.type != VType::Text && !x.isBind)
            key = asText(x);
        const VType resultType = results[0].isNull ? VType::Text : results[0].type;

        std::string sql = "CASE";
        Val out{"", resultType};
        for (std::size_t k = 0; k < pairs; ++k) {
            const Val& s = searches[k];
            const std::string cond = s.isNull ? key + " IS NULL" : key + " IS " + asType(s, searchType);
            sql += " WHEN " + cond + " THEN " + asType(results[k], resultType);
        }
        if (fallback) {
            sql += " ELSE " + asType(*fallback, resultType);
        }
        out.sql = sql + " END";
        return out;
    }
};

} // namespace

Emitted emitSqlite(const Query& q, bool bindNumbers)
{
    Emitter emitter(bindNumbers);
    return emitter.run(q);
}

} // namespace oradb::xlate
