#include "ModuleDispSQLPlan.h"

#include "DispStatementGrid.h"
#include "app/AppGlobals.h"
#include "app/clsSnapId.h"
#include "clsSQLPlan.h"
#include "sections/common/DisplayTarget.h"

namespace ModuleDispSQLPlan {

void gDispSQLPlan(std::string& version)
{
    std::string key;
    int pair = -1;
    ui::FlexGrid* grid = section::displayTarget().planGrid;
    if (!grid || !section::selectedStatement(key, pair))
        return; // nothing selected: the view stays as it was
    const clsSnapId& s = *gSnapId;
    clsSQLPlan plan;
    plan.Initialize(gOraDatabase, s, version);
    if (!plan.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                             s.END_SNAP_ID(pair), key))
        return;
    if (!plan.getSQL_PLAN(pair))
        return;
    plan.unsetBAIND_VALUE();
    const std::string headers[] = {"NO",        version == "9" ? "HASH_VALUE" : "OLD_HASH_VALUE",
                                   "START_ID",  "END_ID",
                                   "OPERATION", "PHV_OBJECTNAME",
                                   "ROWS",      "BYTES",
                                   "COST"};
    section::fillStatementGrid(*grid, {headers, plan.rownum(), s.REPORT_STATUS(pair) == "DB RESTART", key,
                                       s.START_SNAP_ID(pair), s.END_SNAP_ID(pair),
                                       [&](int r, int c) { return plan.value(r, pair, c - 4); }});
}

} // namespace ModuleDispSQLPlan
