/*
 * Fills the statement-text grid with the stored text pieces of one ranked statement for the
 * selected interval, read through clsSQLText.
 */
#include "ModuleDispSqlText.h"

#include "DispStatementGrid.h"
#include "session/clsSnapId.h"
#include "clsSQLText.h"

namespace ModuleDispSqlText {

bool gDispSqlText(const section::DrawContext& ctx, const std::string& key)
{
    // Returns false without touching the grid when there is no grid, no intervals, or no valid
    // selected row.
    if (!ctx.grid || !ctx.intervals || ctx.selected < 0 || ctx.selected >= ctx.intervals->rownum())
        return false;
    const int pair = ctx.selected;
    const std::string& version = ctx.version;
    const clsSnapId& s = *ctx.intervals;
    clsSQLText text;
    text.Initialize(ctx.database, s, version);
    const std::string headers[] = {"NO", version == "9" ? "HASH_VALUE" : "OLD_HASH_VALUE", "START_ID", "END_ID",
                                   "SQL_TEXT"};
    // The grid is emptied under the headers before the fetch, so a failed readPair or an unknown
    // version leaves it empty.
    section::emptyStatementGrid(*ctx.grid, headers);
    if (!text.readPair(pair, key))
        return false;
    if (version != "11" && version != "10" && version != "9")
        return false;
    // Each row shows the key, the interval's start and end snapshot ids, and piece r. The
    // interval's DB RESTART status is passed along as well.
    section::fillStatementGrid(*ctx.grid, {headers, text.rownum(), s.REPORT_STATUS(pair) == "DB RESTART", key,
                                       s.START_SNAP_ID(pair), s.END_SNAP_ID(pair),
                                       [&](int r, int) { return text.SQL_TEXT(r, pair); }});
    return true;
}

} // namespace ModuleDispSqlText
