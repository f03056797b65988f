/*
 * Types a parsed query before the writer runs: each value's type, the columns each query yields,
 * and how each node is to be written. query() opens a frame for its WITH clauses, which findCte
 * searches innermost first, and then types a single block or a compound. A block turns its FROM
 * list into a Scope of sources; it then expands each *, types and names each select item, and
 * types WHERE, GROUP BY, HAVING, ORDER BY and the row limit. A table's columns come from a CTE's
 * shape or from catalogTables. Every decision is stored in the Annotations that annotate() returns
 * once the binds are settled.
 */
#include "EmitTypingPass.h"

#include "AstHelpers.h"
#include "TranslationError.h"

#include "../SchemaCatalog.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

namespace oradb::xlate {
namespace {

VType typeOf(OraType t)
{
    // Any catalogue type outside these four is Unknown.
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
    // Built once, on first use. Table and column names are upper-cased, and only the first entry
    // of a repeated column is kept. V$LOCK_TYPE and DUAL are assigned after the loop, so they
    // replace any catalogue entry of those names.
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
} // namespace

namespace typing {

Shape Typing::query(const Query& q, const Scope* parent, bool top)
{
    if (!q.with.empty()) {
        m_ctes.emplace_back();
        // Each CTE is stored before the next one is typed, so a later CTE can read an earlier one.
        // The frame is popped after the body, so the names stay inside this query.
        for (const auto& w : q.with)
            m_ctes.back()[w.name] = query(*w.query, parent, false);
    }
    Shape s = q.op == SetOp::None ? block(*q.block, parent, top) : compound(q, parent, top);
    if (!q.with.empty())
        m_ctes.pop_back();
    m_out.queries[&q] = s;
    return s;
}

Shape Typing::valueQuery(const Query& q, const Scope* parent)
{
    // Set only for a plain block with no WITH. block() reads and clears the flag before typing its
    // FROM list, so nested blocks never see it.
    m_namesUnread = q.op == SetOp::None && q.with.empty();
    return query(q, parent, false);
}

Shape Typing::compound(const Query& q, const Scope* parent, bool top)
{
    Shape left = query(*q.left, parent, top);
    Shape right = query(*q.right, parent, top);
    Shape out = left;
    // The left side gives the names. A column whose type is Unknown on the left takes the right
    // side's type at the same position; for example, Unknown with Number gives Number.
    for (std::size_t i = 0; i < out.cols.size() && i < right.cols.size(); ++i)
        if (out.cols[i].type == VType::Unknown)
            out.cols[i].type = right.cols[i].type;
    if (!q.orderBy.empty()) {
        Scope scope;
        scope.parent = parent;
        scope.outputs = &out.cols;
        scope.outputsNamed = true;
        // Only names of output columns are resolved here. Any other column in this ORDER BY is
        // skipped (outputsOnly).
        orderList(q.orderBy, scope, true);
    }
    return out;
}

Shape Typing::block(const Block& b, const Scope* parent, bool top)
{
    const bool namesUnread = std::exchange(m_namesUnread, false);
    Scope scope;
    scope.parent = parent;
    for (const auto& f : b.from)
        fromItem(*f, scope);

    Shape out;
    const auto addItem = [&](VType type, const std::string& name, bool hidden) {
        // A DATE in the top select list is typed Text, because it reaches the caller as text.
        const bool shownDate = top && type == VType::Date;
        out.cols.push_back({name, shownDate ? VType::Text : type, hidden, shownDate});
    };
    for (const auto& it : b.items) {
        if (it.expr->kind == ExprKind::Star) {
            std::vector<StarSource>& star = m_out.stars[it.expr.get()];
            star.clear();
            for (const Source& src : scope.sources) {
                // With a qualifier, only the source of that name is expanded.
                if (!it.expr->qualifier.empty() && src.name != it.expr->qualifier)
                    continue;
                StarSource part{src.name, src.known, {}};
                if (!src.known) {
                    out.known = false;
                    star.push_back(std::move(part));
                    continue;
                }
                // Each column is read by its name, which the engine
                // matches ignoring ASCII case: a view with two of one
                // name would give the first twice.
                std::set<std::string> names;
                for (const Col& c : src.cols)
                    if (!c.hidden && !names.insert(upperText(c.name)).second)
                        fail("* over a view with two columns named " + c.name, it.expr->pos);
                for (const Col& c : src.cols)
                    if (!c.hidden) {
                        part.cols.push_back(c);
                        addItem(c.type, c.name, false);
                    }
                star.push_back(std::move(part));
            }
            if (star.empty())
                fail("* of unknown " + it.expr->qualifier, it.expr->pos);
            continue;
        }
        const Typed v = expr(*it.expr, scope);
        use(v);
        std::string name = it.alias;
        if (name.empty())
            name = namesUnread && it.expr->kind != ExprKind::Column ? "ora$" + std::to_string(out.cols.size() + 1)
                                                                      : itemName(*it.expr);
        addItem(v.type, name, it.hidden);
    }
    if (b.where)
        use(expr(*b.where, scope));
    for (const auto& e : b.groupBy)
        use(expr(*e, scope));
    if (b.having)
        use(expr(*b.having, scope));
    if (!b.orderBy.empty()) {
        // Set only now, so WHERE, GROUP BY and HAVING never resolve a name to a select alias.
        scope.outputs = &out.cols;
        orderList(b.orderBy, scope, false);
    }
    if (b.limit)
        use(expr(*b.limit->bound, scope));
    m_out.blocks[&b] = out;
    return out;
}

void Typing::fromItem(const FromItem& f, Scope& scope)
{
    switch (f.kind) {
    case FromKind::Table: {
        // A CTE is looked up before the catalogue. A table found in neither gives a source with
        // unknown columns.
        Source src{f.alias.empty() ? f.table : f.alias, false, {}};
        if (const Shape* cte = findCte(f.table)) {
            src.known = cte->known;
            src.cols = cte->cols;
        } else if (auto it = catalogTables().find(f.table); it != catalogTables().end()) {
            src.known = true;
            src.cols = it->second;
        }
        scope.sources.push_back(std::move(src));
        return;
    }
    case FromKind::Subquery: {
        // Typed with the enclosing query's scope as parent, not this one, so the subquery cannot
        // read sibling FROM sources.
        Shape s = query(*f.query, scope.parent, false);
        scope.sources.push_back({f.alias, s.known, s.cols});
        return;
    }
    case FromKind::Join:
        fromItem(*f.left, scope);
        fromItem(*f.right, scope);
        if (f.on)
            use(expr(*f.on, scope));
        return;
    case FromKind::Pivot:
        pivot(f, scope);
        return;
    }
    fail("FROM item", f.pos);
}

void Typing::pivot(const FromItem& f, Scope& scope)
{
    // The source is typed in its own scope, so only the pivot's result becomes visible to the
    // outer FROM list.
    Scope inner;
    inner.parent = scope.parent;
    fromItem(*f.left, inner);
    const Source& src = inner.sources.back();
    if (!src.known)
        fail("PIVOT over a source whose columns are unknown", f.pos);
    const Expr& agg = *f.pivotAggregate;
    std::vector<std::string> used{f.pivotFor};
    forEachExpr(agg, [&](const Expr& e) {
        if (e.kind == ExprKind::Column)
            used.push_back(e.text);
    });
    // Grouped by every other visible column of the source.
    std::vector<Col> cols;
    Annotations::Pivot written{src.name, {}, {}};
    // Grouped by each visible column that is neither the FOR column nor a column the aggregate
    // reads.
    for (const Col& c : src.cols)
        if (!c.hidden && std::find(used.begin(), used.end(), c.name) == used.end()) {
            cols.push_back(c);
            written.groupBy.push_back(c.name);
        }
    const Typed forCol = column(f.pivotFor, "", inner);
    const Typed arg = expr(*agg.args[0], inner);
    for (const auto& in : f.pivotIn) {
        Typed v = expr(*in.expr, inner);
        // Each IN value is harmonised with a fresh copy of the FOR column, so one value's
        // conversion does not carry over to the next.
        Typed key = forCol;
        harmonise(key, v);
        usePartner(key, v);
        use(v);
        use(arg);
        const EngineFunction* fn = oracleFunction(agg.text);
        if (!fn || fn->form != Form::Aggregate)
            fail("aggregate " + agg.text, agg.pos);
        m_out.functions[&agg] = fn;
        // The value each column picks, aggregated as the aggregate's own
        // argument would be: its conversion recorded on the aggregate.
        Typed picked{arg.type};
        // Pointing the picked value at the aggregate node makes aggregate() record the conversion
        // on the aggregate.
        picked.node = &agg;
        cols.push_back({in.alias, aggregate(*fn, picked), false});
    }
    if (forCol.type == VType::Date)
        written.forDateColumn = f.pivotFor;
    m_out.pivots[&f] = std::move(written);
    // The pivot's columns are the grouping columns followed by one column per IN alias.
    scope.sources.push_back({f.alias, true, cols});
}

const Shape* Typing::findCte(const std::string& name) const
{
    for (auto it = m_ctes.rbegin(); it != m_ctes.rend(); ++it) {
        auto found = it->find(name);
        if (found != it->end())
            return &found->second;
    }
    return nullptr;
}

std::optional<std::size_t> Typing::outputOf(const Expr& column, const Scope& scope)
{
    // Only an unqualified name can match, and the first output with exactly that name wins.
    if (!scope.outputs || !column.qualifier.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < scope.outputs->size(); ++i)
        if ((*scope.outputs)[i].name == column.text)
            return i;
    return std::nullopt;
}

void Typing::orderList(const std::vector<OrderItem>& items, const Scope& scope, bool outputsOnly)
{
    for (const auto& o : items) {
        // Ordinal positions are not typed.
        if (o.expr->kind == ExprKind::Number)
            continue;
        if (o.expr->kind == ExprKind::Column) {
            if (const auto item = outputOf(*o.expr, scope)) {
                // A column that names a select item is recorded by index and not typed again.
                m_out.outputItems[o.expr.get()] = *item;
                continue;
            }
            if (outputsOnly)
                continue;
        }
        use(expr(*o.expr, scope)); // an unqualified name is a select alias first
    }
}

Typed Typing::column(const std::string& name, const std::string& qualifier, const Scope& scope)
{
    // Searches outward through the scopes, and the first source holding the name wins. An
    // unmatched qualified name gives Unknown at once, without looking at outer scopes.
    for (const Scope* s = &scope; s; s = s->parent) {
        for (const Source& src : s->sources) {
            if (!qualifier.empty() && src.name != qualifier)
                continue;
            // A view with two columns of the name: Oracle names neither;
            // the engine would read the first.
            if (std::count_if(src.cols.begin(), src.cols.end(), [&](const Col& c) { return c.name == name; }) > 1)
                throw OraError::ora(918, "column ambiguously defined");
            for (const Col& c : src.cols)
                if (c.name == name)
                    return {c.type};
            if (!qualifier.empty())
                return {};
        }
    }
    return {};
}

} // namespace typing

std::string itemName(const Expr& e)
{
    if (e.kind == ExprKind::Column)
        return e.text;
    std::string out;
    bool inQuote = false;
    // Quotes toggle the state, so "nvl(a, 'x y')" becomes "NVL(A,'x y')".
    for (char c : e.sourceText) {
        if (c == '\'')
            inQuote = !inQuote;
        if (!inQuote && std::isspace(static_cast<unsigned char>(c)))
            continue;
        out += inQuote ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

Annotations annotate(const Query& q, bool bindNumbers)
{
    Annotations out;
    // Only the outermost query is typed with top set. The binds are settled after the whole walk,
    // when every use of them has been seen.
    typing::Typing(out).query(q, nullptr, true);
    out.binds.settle(bindNumbers);
    return out;
}

} // namespace oradb::xlate
