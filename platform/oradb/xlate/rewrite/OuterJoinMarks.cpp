// Oracle's (+) outer-join marks become LEFT JOIN ... ON.
// Rules reproduced:
// - the table whose columns carry (+) is the optional side; every predicate
//   with a mark goes into that table's ON clause, also one that compares the
//   optional table with a constant or a bind (b.snap_id(+) = :B3);
// - every predicate without a mark stays a filter after the join, even one
//   on the optional table (b.x IS NULL keeps only the rows without a match);
// - an optional table joins after every table its ON clause names, so chains
//   (a -> b(+) -> c(+)) keep Oracle's order.
// Rejected, as Oracle rejects them: marks on two tables in one predicate,
// a mark inside OR, marks mixed with ANSI joins, unqualified marked columns.
#include "Rewrites.h"

#include "../TranslationError.h"

#include <algorithm>
#include <set>

namespace oradb::xlate::rewrite {
namespace {

std::string sourceName(const FromItem& f)
{
    return f.alias.empty() ? f.table : f.alias;
}

bool hasMark(Expr& root)
{
    bool found = false;
    forEachExpr(root, [&](Expr& e) {
        if (e.kind == ExprKind::Column && e.outerMark)
            found = true;
    });
    return found;
}

void rewriteBlock(Block& b)
{
    if (!b.where || !hasMark(*b.where))
        return;
    for (const auto& f : b.from)
        if (f->kind != FromKind::Table && f->kind != FromKind::Subquery)
            throw translationError("(+) together with ANSI JOIN or PIVOT", f->pos.line, f->pos.column);

    std::vector<ExprPtr> filters;
    std::vector<std::pair<std::string, std::vector<ExprPtr>>> onConds; // optional source -> its ON predicates
    std::vector<std::set<std::string>> onRefs;

    for (ExprPtr& c : splitConjuncts(std::move(b.where))) {
        if (!hasMark(*c)) {
            filters.push_back(std::move(c));
            continue;
        }
        std::set<std::string> marked, others;
        forEachExpr(*c, [&](Expr& e) {
            if (e.kind == ExprKind::Binary && e.binOp == BinOp::Or)
                throw translationError("(+) inside OR", e.pos.line, e.pos.column);
            if (e.kind == ExprKind::Column) {
                if (e.outerMark && e.qualifier.empty())
                    throw translationError("(+) on an unqualified column", e.pos.line, e.pos.column);
                if (e.outerMark)
                    marked.insert(e.qualifier);
                else if (!e.qualifier.empty())
                    others.insert(e.qualifier);
            }
        });
        if (marked.size() != 1)
            throw translationError("(+) on two tables in one predicate", c->pos.line, c->pos.column);
        const std::string optional = *marked.begin();
        forEachExpr(*c, [](Expr& e) { e.outerMark = false; });
        others.erase(optional);
        auto it = std::find_if(onConds.begin(), onConds.end(), [&](const auto& p) { return p.first == optional; });
        if (it == onConds.end()) {
            onConds.emplace_back(optional, std::vector<ExprPtr>{});
            onRefs.emplace_back();
            it = onConds.end() - 1;
        }
        onRefs[static_cast<std::size_t>(it - onConds.begin())].insert(others.begin(), others.end());
        it->second.push_back(std::move(c));
    }

    auto isOptional = [&](const std::string& name) {
        return std::any_of(onConds.begin(), onConds.end(), [&](const auto& p) { return p.first == name; });
    };
    for (const auto& [name, conds] : onConds) {
        const bool inFrom = std::any_of(b.from.begin(), b.from.end(), [&](const FromPtr& f) { return sourceName(*f) == name; });
        if (!inFrom)
            throw translationError("(+) on " + name + ", which is not in this FROM", conds.front()->pos.line,
                                   conds.front()->pos.column);
    }

    std::vector<FromPtr> preserved;
    std::vector<FromPtr> optionalItems;
    for (auto& f : b.from)
        (isOptional(sourceName(*f)) ? optionalItems : preserved).push_back(std::move(f));
    if (preserved.empty())
        throw translationError("(+) on every table of the FROM", b.pos.line, b.pos.column);

    std::set<std::string> placed;
    for (const auto& f : preserved)
        placed.insert(sourceName(*f));
    FromPtr chain = std::move(preserved.back());
    preserved.pop_back();
    while (!optionalItems.empty()) {
        auto ready = std::find_if(optionalItems.begin(), optionalItems.end(), [&](const FromPtr& f) {
            const std::size_t k = static_cast<std::size_t>(
                std::find_if(onConds.begin(), onConds.end(), [&](const auto& p) { return p.first == sourceName(*f); })
                - onConds.begin());
            return std::all_of(onRefs[k].begin(), onRefs[k].end(), [&](const std::string& r) { return placed.count(r) > 0; });
        });
        if (ready == optionalItems.end())
            throw translationError("(+) joins that depend on each other in a circle", b.pos.line, b.pos.column);
        const std::string name = sourceName(**ready);
        auto conds = std::find_if(onConds.begin(), onConds.end(), [&](const auto& p) { return p.first == name; });
        auto join = std::make_unique<FromItem>(FromKind::Join, (*ready)->pos);
        join->joinType = JoinType::Left;
        join->left = std::move(chain);
        join->right = std::move(*ready);
        join->on = joinConjuncts(std::move(conds->second));
        chain = std::move(join);
        placed.insert(name);
        optionalItems.erase(ready);
    }
    b.from = std::move(preserved);
    b.from.push_back(std::move(chain));
    b.where = joinConjuncts(std::move(filters));
}

} // namespace

QueryPtr outerJoinMarks(QueryPtr q)
{
    forEachBlock(*q, rewriteBlock);
    return q;
}

} // namespace oradb::xlate::rewrite
