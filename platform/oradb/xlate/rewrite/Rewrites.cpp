#include "Rewrites.h"

#include "../OracleFunctions.h"
#include "../TranslationError.h"

#include "platform/oradb/SchemaCatalog.h"

#include <optional>

#include <array>

namespace oradb::xlate::rewrite {

QueryPtr rewriteAll(QueryPtr q)
{
    for (const PassRow& pass : kPasses)
        q = pass.run(std::move(q));
    return q;
}

namespace {

void forEachQueryInExpr(Expr& e, const std::function<void(Query&)>& fn);

void forEachQueryInFrom(FromItem& f, const std::function<void(Query&)>& fn)
{
    if (f.query)
        forEachQuery(*f.query, fn);
    if (f.left)
        forEachQueryInFrom(*f.left, fn);
    if (f.right)
        forEachQueryInFrom(*f.right, fn);
    if (f.on)
        forEachQueryInExpr(*f.on, fn);
}

void forEachQueryInExpr(Expr& e, const std::function<void(Query&)>& fn)
{
    if (e.query)
        forEachQuery(*e.query, fn);
    for (auto& a : e.args)
        forEachQueryInExpr(*a, fn);
    if (e.over) {
        for (auto& p : e.over->partitionBy)
            forEachQueryInExpr(*p, fn);
        for (auto& o : e.over->orderBy)
            forEachQueryInExpr(*o.expr, fn);
    }
}

} // namespace

void forEachQuery(Query& q, const std::function<void(Query&)>& fn)
{
    for (auto& w : q.with)
        forEachQuery(*w.query, fn);
    fn(q);
    if (q.op != SetOp::None) {
        forEachQuery(*q.left, fn);
        forEachQuery(*q.right, fn);
        for (auto& o : q.orderBy)
            forEachQueryInExpr(*o.expr, fn);
        return;
    }
    Block& b = *q.block;
    for (auto& it : b.items)
        forEachQueryInExpr(*it.expr, fn);
    for (auto& f : b.from)
        forEachQueryInFrom(*f, fn);
    if (b.where)
        forEachQueryInExpr(*b.where, fn);
    for (auto& g : b.groupBy)
        forEachQueryInExpr(*g, fn);
    if (b.having)
        forEachQueryInExpr(*b.having, fn);
    for (auto& o : b.orderBy)
        forEachQueryInExpr(*o.expr, fn);
}

void forEachBlock(Query& q, const std::function<void(Block&)>& fn)
{
    forEachQuery(q, [&](Query& each) {
        if (each.op == SetOp::None)
            fn(*each.block);
    });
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

std::vector<const Expr*> conjunctsOf(const Block& b)
{
    std::vector<const Expr*> out;
    const std::function<void(const Expr&)> add = [&](const Expr& e) {
        if (e.kind == ExprKind::Binary && e.binOp == BinOp::And) {
            for (const auto& a : e.args)
                add(*a);
            return;
        }
        out.push_back(&e);
    };
    if (b.where)
        add(*b.where);
    return out;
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
    const EngineFunction* f = oracleFunction(n);
    return f && f->form == Form::Aggregate;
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

std::set<std::string> withNames(Query& q)
{
    std::set<std::string> out;
    forEachQuery(q, [&](Query& each) {
        for (const auto& w : each.with)
            out.insert(upperText(w.name));
    });
    return out;
}

namespace {

ValueType ofOraType(OraType t)
{
    switch (t) {
    case OraType::Number: return ValueType::Number;
    case OraType::Varchar2: return ValueType::Text;
    case OraType::Date: return ValueType::Date;
    case OraType::Raw: return ValueType::Raw;
    }
    return ValueType::Unknown;
}

// The tables and views of a FROM list, through its joins.
void sourcesOf(const FromItem& f, std::vector<const FromItem*>& out)
{
    if (f.kind == FromKind::Join) {
        sourcesOf(*f.left, out);
        sourcesOf(*f.right, out);
    } else {
        out.push_back(&f);
    }
}

// The names of a query's columns as an outer block reads them.
std::string outputName(const SelectItem& it)
{
    if (!it.alias.empty())
        return upperText(it.alias);
    return it.expr->kind == ExprKind::Column ? upperText(it.expr->text) : std::string();
}

ValueType outputType(const Query& q, const std::string& name, const std::set<std::string>& withNames, int depth);

ValueType typeIn(const Block& b, const Expr& e, const std::set<std::string>& withNames, int depth);

// The type of column `name` of FROM item f; nullopt when f has no such column.
std::optional<ValueType> columnOf(const FromItem& f, const std::string& name, const std::set<std::string>& withNames,
                                  int depth)
{
    if (f.kind == FromKind::Table) {
        if (withNames.count(upperText(f.table)))
            return ValueType::Unknown;
        if (const auto t = columnType(f.table, name))
            return ofOraType(*t);
        return std::nullopt;
    }
    if (f.kind == FromKind::Subquery)
        return outputType(*f.query, name, withNames, depth);
    return ValueType::Unknown;
}

ValueType outputType(const Query& q, const std::string& name, const std::set<std::string>& withNames, int depth)
{
    if (q.op != SetOp::None) {
        const ValueType l = outputType(*q.left, name, withNames, depth);
        return l == outputType(*q.right, name, withNames, depth) ? l : ValueType::Unknown;
    }
    const SelectItem* found = nullptr;
    for (const SelectItem& it : q.block->items) {
        if (it.expr->kind == ExprKind::Star)
            return ValueType::Unknown;
        if (outputName(it) != name)
            continue;
        if (found)
            return ValueType::Unknown;
        found = &it;
    }
    return found ? typeIn(*q.block, *found->expr, withNames, depth + 1) : ValueType::Unknown;
}

ValueType typeIn(const Block& b, const Expr& e, const std::set<std::string>& withNames, int depth)
{
    if (depth > 64)
        return ValueType::Unknown;
    const auto arg = [&](std::size_t i) {
        return i < e.args.size() ? typeIn(b, *e.args[i], withNames, depth) : ValueType::Unknown;
    };
    switch (e.kind) {
    case ExprKind::Number: return ValueType::Number;
    case ExprKind::String: return ValueType::Text;
    case ExprKind::Bind: return ValueType::Bind;
    case ExprKind::Column: {
        if (e.outerMark)
            return ValueType::Unknown;
        std::vector<const FromItem*> sources;
        for (const FromPtr& f : b.from)
            sourcesOf(*f, sources);
        const std::string name = upperText(e.text);
        std::optional<ValueType> found;
        for (const FromItem* f : sources) {
            if (!e.qualifier.empty()) {
                if (upperText(f->alias.empty() ? f->table : f->alias) != upperText(e.qualifier))
                    continue;
                if (found || f->kind == FromKind::Pivot)
                    return ValueType::Unknown;
                found = columnOf(*f, name, withNames, depth).value_or(ValueType::Unknown);
                continue;
            }
            const auto t = columnOf(*f, name, withNames, depth);
            if (!t)
                continue;
            if (found)
                return ValueType::Unknown;
            found = t;
        }
        return found.value_or(ValueType::Unknown);
    }
    case ExprKind::Unary:
        return e.unOp != UnOp::Not && arg(0) == ValueType::Number ? ValueType::Number : ValueType::Unknown;
    case ExprKind::Binary:
        if (e.binOp == BinOp::Concat)
            return ValueType::Text;
        if (e.binOp == BinOp::Add || e.binOp == BinOp::Sub || e.binOp == BinOp::Mul || e.binOp == BinOp::Div)
            return arg(0) == ValueType::Number && arg(1) == ValueType::Number ? ValueType::Number : ValueType::Unknown;
        return ValueType::Unknown;
    case ExprKind::Function: {
        const std::string& f = e.text;
        if (f == "MIN" || f == "MAX" || f == "LAG" || f == "LEAD" || f == "FIRST_VALUE" || f == "LAST_VALUE") {
            const ValueType t = arg(0);
            return t == ValueType::Bind ? ValueType::Unknown : t;
        }
        if (f == "SUM" || f == "AVG" || f == "COUNT" || f == "STDDEV" || f == "VARIANCE" || f == "RATIO_TO_REPORT"
            || f == "ROW_NUMBER" || f == "RANK" || f == "DENSE_RANK" || f == "TO_NUMBER" || f == "LENGTH")
            return ValueType::Number;
        if ((f == "ROUND" || f == "TRUNC" || f == "ABS") && arg(0) == ValueType::Number)
            return ValueType::Number;
        if (f == "TO_CHAR" || f == "SUBSTR" || f == "UPPER" || f == "LOWER" || f == "TRIM" || f == "LTRIM"
            || f == "RTRIM")
            return ValueType::Text;
        if (f == "TO_DATE")
            return ValueType::Date;
        if (f == "NVL" && e.args.size() == 2 && arg(0) == arg(1) && arg(0) != ValueType::Bind)
            return arg(0);
        return ValueType::Unknown;
    }
    default: return ValueType::Unknown;
    }
}

} // namespace

ValueType valueType(const Block& b, const Expr& e, const std::set<std::string>& withNames)
{
    return typeIn(b, e, withNames, 0);
}

bool sameType(ValueType a, ValueType b)
{
    return a == b && a != ValueType::Unknown && a != ValueType::Bind;
}

bool holdsOneValue(ValueType column, ValueType other)
{
    if (other == ValueType::Bind)
        return true; // read as the column's type
    switch (column) {
    case ValueType::Number: return other == ValueType::Number || other == ValueType::Text;
    case ValueType::Date: return other == ValueType::Date || other == ValueType::Text;
    case ValueType::Text:
    case ValueType::Raw: return other == column;
    default: return false;
    }
}

QueryPtr minusToExcept(QueryPtr q)
{
    // Oracle's MINUS is the standard EXCEPT (distinct rows of the left not in the right).
    forEachQuery(*q, [](Query& each) {
        if (each.op == SetOp::Minus)
            each.op = SetOp::Except;
    });
    return q;
}

} // namespace oradb::xlate::rewrite
