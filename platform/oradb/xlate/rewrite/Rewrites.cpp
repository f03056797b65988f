/*
 * Runs every rewrite pass over a query in turn, and works out the value type of an expression from
 * the block it sits in. typeIn finds a column through the block's FROM sources: for a table it
 * asks the schema catalog, and for an inline view it goes through outputType, which types the
 * matching select item of the inner block. Ambiguity, a star, a name from withNames or an
 * unhandled kind gives a default Operand rather than a guess. sameType and holdsOneValue compare
 * the typed results, and minusToExcept renames MINUS to EXCEPT.
 */
#include "Rewrites.h"

#include "../OracleFunctions.h"
#include "../TranslationError.h"

#include "platform/oradb/SchemaCatalog.h"

#include <optional>
#include <utility>

namespace oradb::xlate::rewrite {

QueryPtr rewriteAll(QueryPtr q)
{
    // Each pass takes ownership of the query and returns the one it hands on, so each later pass
    // sees what the earlier ones produced.
    for (const PassRow& pass : kPasses)
        q = pass.run(std::move(q));
    return q;
}

namespace {

VType ofOraType(OraType t)
{
    switch (t) {
    case OraType::Number: return VType::Number;
    case OraType::Varchar2: return VType::Text;
    case OraType::Date: return VType::Date;
    case OraType::Raw: return VType::Raw;
    }
    return VType::Unknown;
}

// The tables and views of a FROM list, through its joins.
void sourcesOf(const FromItem& f, std::vector<const FromItem*>& out)
{
    // Only joins recurse, so a join's ON clause is never read here. Tables, inline views and
    // pivots are all collected as sources.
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
    // An unaliased item that is not a bare column gets an empty name, so an outer block cannot
    // read it by name.
    return it.expr->kind == ExprKind::Column ? upperText(it.expr->text) : std::string();
}

Operand typed(VType t) { return {t}; }

Operand outputType(const Query& q, const std::string& name, const std::set<std::string>& withNames, int depth);

Operand typeIn(const Block& b, const Expr& e, const std::set<std::string>& withNames, int depth);

// The type of column `name` of FROM item f; nullopt when f has no such column.
std::optional<Operand> columnOf(const FromItem& f, const std::string& name, const std::set<std::string>& withNames,
                                int depth)
{
    if (f.kind == FromKind::Table) {
        // A name in withNames is a WITH query rather than a catalog table. It counts as having the
        // column, with a default type, and its real columns are not checked.
        if (withNames.count(upperText(f.table)))
            return Operand{};
        if (const auto t = columnType(f.table, name))
            return typed(ofOraType(*t));
        return std::nullopt;
    }
    if (f.kind == FromKind::Subquery)
        return outputType(*f.query, name, withNames, depth);
    // Any other kind, such as a pivot, also counts as having the column, with a default type.
    return Operand{};
}

Operand outputType(const Query& q, const std::string& name, const std::set<std::string>& withNames, int depth)
{
    if (q.op != SetOp::None) {
        const Operand l = outputType(*q.left, name, withNames, depth);
        const Operand r = outputType(*q.right, name, withNames, depth);
        // For a set operation, the column keeps a type only when both sides agree on type and
        // bind-ness. For example, NUMBER against TEXT gives a default Operand.
        return l.type == r.type && l.isBind == r.isBind ? l : Operand{};
    }
    const SelectItem* found = nullptr;
    for (const SelectItem& it : q.block->items) {
        // A star hides which column carries the name, so the type is given up.
        if (it.expr->kind == ExprKind::Star)
            return {};
        if (outputName(it) != name)
            continue;
        // Two items with the same output name make the column ambiguous.
        if (found)
            return {};
        found = &it;
    }
    if (!found)
        return {};
    // A column that is the NULL literal is one of unknown type.
    Operand t = typeIn(*q.block, *found->expr, withNames, depth + 1);
    t.isNull = false;
    return t;
}

Operand typeIn(const Block& b, const Expr& e, const std::set<std::string>& withNames, int depth)
{
    // The depth grows only when outputType enters an inline view, not with nested expressions.
    // This therefore caps only chains of more than 64 views.
    if (depth > 64)
        return {};
    const auto arg = [&](std::size_t i) {
        return i < e.args.size() ? typeIn(b, *e.args[i], withNames, depth) : Operand{};
    };
    switch (e.kind) {
    case ExprKind::Number: return typed(VType::Number);
    case ExprKind::String: return typed(VType::Text);
    case ExprKind::Null: return {VType::Unknown, true};
    case ExprKind::Bind: return {VType::Unknown, false, true};
    case ExprKind::Column: {
        if (e.outerMark)
            return {};
        std::vector<const FromItem*> sources;
        for (const FromPtr& f : b.from)
            sourcesOf(*f, sources);
        const std::string name = upperText(e.text);
        std::optional<Operand> found;
        for (const FromItem* f : sources) {
            // A qualified column counts only the source whose alias matches, or its table name
            // when it has no alias. A matching source without the column still ends the search,
            // with a default type.
            if (!e.qualifier.empty()) {
                if (upperText(f->alias.empty() ? f->table : f->alias) != upperText(e.qualifier))
                    continue;
                if (found || f->kind == FromKind::Pivot)
                    return {};
                found = columnOf(*f, name, withNames, depth).value_or(Operand{});
                continue;
            }
            const auto t = columnOf(*f, name, withNames, depth);
            if (!t)
                continue;
            // For an unqualified column, every source that has it is a candidate. If ID is in both
            // EMP and DEPT, the result is a default Operand.
            if (found)
                return {};
            found = t;
        }
        return found.value_or(Operand{});
    }
    case ExprKind::Unary:
        // Negating a NUMBER stays a NUMBER. NOT, or any operand not known to be a number, gives
        // unknown.
        return typed(e.unOp != UnOp::Not && arg(0).type == VType::Number ? VType::Number : VType::Unknown);
    case ExprKind::Binary:
        if (e.binOp == BinOp::Concat)
            return typed(VType::Text);
        // Arithmetic is typed only when both sides are numbers, so a DATE plus 1 comes out
        // unknown.
        if (e.binOp == BinOp::Add || e.binOp == BinOp::Sub || e.binOp == BinOp::Mul || e.binOp == BinOp::Div)
            return typed(arg(0).type == VType::Number && arg(1).type == VType::Number ? VType::Number
                                                                                       : VType::Unknown);
        return {};
    case ExprKind::Function: {
        // As the emitter types the call: by its entry in the registry.
        const EngineFunction* f = oracleFunction(e.text);
        if (!f)
            return {};
        std::vector<Operand> args;
        for (std::size_t i = 0; i < e.args.size(); ++i)
            args.push_back(arg(i));
        return typed(resultType(*f, args));
    }
    default: return {};
    }
}

} // namespace

Operand valueType(const Block& b, const Expr& e, const std::set<std::string>& withNames)
{
    return typeIn(b, e, withNames, 0);
}

bool sameType(const Operand& a, const Operand& b)
{
    // Two unknown types never match, so unresolved operands are never taken as the same.
    return a.type == b.type && a.type != VType::Unknown; // a bind's is unknown
}

bool holdsOneValue(const Operand& column, const Operand& other)
{
    if (other.isBind)
        return true; // read as the column's type
    switch (column.type) {
    // A NUMBER or DATE column also accepts a TEXT operand, and TEXT and RAW accept only their own
    // type. A column of any other type accepts only a bind.
    case VType::Number: return other.type == VType::Number || other.type == VType::Text;
    case VType::Date: return other.type == VType::Date || other.type == VType::Text;
    case VType::Text:
    case VType::Raw: return other.type == column.type;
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
