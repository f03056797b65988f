#include "ModuleDispSqlText.h"

#include "DispStatementGrid.h"
#include "session/clsSnapId.h"
#include "clsSQLText.h"

namespace ModuleDispSqlText {

bool gDispSqlText(const section::DrawContext& ctx, const std::string& key)
{
    if (!ctx.grid || !ctx.intervals || ctx.selected < 0 || ctx.selected >= ctx.intervals->rownum())
        return false;
    const int pair = ctx.selected;
    const std::string& version = ctx.version;
    const clsSnapId& s = *ctx.intervals;
    clsSQLText text;
    text.Initialize(ctx.database, s, version);
    {
        // Read in one transaction, ended checked before anything is shown.
        oradb::ReadScope read(ctx.database);
        if (!text.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                                 s.END_SNAP_ID(pair), key))
            return false;
        if (!text.getSQL_TEXT(pair))
            return false;
        text.unsetBAIND_VALUE();
        if (!text.endRead(read))
            return false;
    }
    if (version != "11" && version != "10" && version != "9")
        return false;
    const std::string headers[] = {"NO", version == "9" ? "HASH_VALUE" : "OLD_HASH_VALUE", "START_ID", "END_ID",
                                   "SQL_TEXT"};
    section::fillStatementGrid(*ctx.grid, {headers, text.rownum(), s.REPORT_STATUS(pair) == "DB RESTART", key,
                                       s.START_SNAP_ID(pair), s.END_SNAP_ID(pair),
                                       [&](int r, int) { return text.SQL_TEXT(r, pair); }});
    return true;
}

} // namespace ModuleDispSqlText
