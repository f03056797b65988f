#include "ModuleDispSqlText.h"

#include "DispStatementGrid.h"
#include "app/AppGlobals.h"
#include "app/clsSnapId.h"
#include "clsSQLText.h"
#include "sections/common/DisplayTarget.h"

namespace ModuleDispSqlText {

void gDispSqlText(std::string& version)
{
    std::string key;
    int pair = -1;
    ui::FlexGrid* grid = section::displayTarget().sqlGrid;
    if (!grid || !section::selectedStatement(key, pair))
        return; // nothing selected: the view stays as it was
    const clsSnapId& s = *gSnapId;
    clsSQLText text;
    text.Initialize(gOraDatabase, s, version);
    if (!text.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                             s.END_SNAP_ID(pair), key))
        return;
    if (!text.getSQL_TEXT(pair))
        return;
    text.unsetBAIND_VALUE();
    if (version != "11" && version != "10" && version != "9")
        return;
    const std::string headers[] = {"NO", version == "9" ? "HASH_VALUE" : "OLD_HASH_VALUE", "START_ID", "END_ID",
                                   "SQL_TEXT"};
    section::fillStatementGrid(*grid, {headers, text.rownum(), s.REPORT_STATUS(pair) == "DB RESTART", key,
                                       s.START_SNAP_ID(pair), s.END_SNAP_ID(pair),
                                       [&](int r, int) { return text.SQL_TEXT(r, pair); }});
}

} // namespace ModuleDispSqlText
