#include "ModuleDispSQLPlan.h"

#include "DispStatementGrid.h"
#include "session/clsSnapId.h"
#include "clsSQLPlan.h"

namespace ModuleDispSQLPlan {

bool gDispSQLPlan(const section::DrawContext& ctx, const std::string& key)
{
    if (!ctx.grid || !ctx.intervals || ctx.selected < 0 || ctx.selected >= ctx.intervals->rownum())
        return false;
    const int pair = ctx.selected;
    const std::string& version = ctx.version;
    const clsSnapId& s = *ctx.intervals;
    clsSQLPlan plan;
    plan.Initialize(ctx.database, s, version);
    std::vector<std::string> headers = {"NO", version == "9" ? "HASH_VALUE" : "OLD_HASH_VALUE", "START_ID", "END_ID"};
    for (const clsSQLPlan::Column& c : clsSQLPlan::kColumns)
        headers.emplace_back(c.header);
    section::emptyStatementGrid(*ctx.grid, headers);
    if (!plan.readPair(pair, key))
        return false;
    section::fillStatementGrid(*ctx.grid, {headers, plan.rownum(), s.REPORT_STATUS(pair) == "DB RESTART", key,
                                       s.START_SNAP_ID(pair), s.END_SNAP_ID(pair),
                                       [&](int r, int c) { return plan.value(r, pair, c - 4); }});
    return true;
}

} // namespace ModuleDispSQLPlan
