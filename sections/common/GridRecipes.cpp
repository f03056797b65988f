#include "GridRecipes.h"

#include "platform/oradb/OraDatabase.h"
#include "session/ActionRead.h"
#include "session/ModuleCommon.h"
#include "session/clsSnapId.h"

// The recipes compute the grid's texts; ModuleCommon::fillGrid writes them,
// so that this file stays clear of the widget headers.
namespace section {
namespace {

using ModuleCommon::GridText;

// Bind, get and unbind one pair. The result of the unbind is not looked at;
// a failing getter has removed the parameters itself. Callers hold a read
// transaction around it (and around all pairs of a series), so that a
// getter's statements read one state of the repository.
bool fetchPair(SectionData& data, int pair, const PairFetch& fetch, const Keys& keys)
{
    if (!data.bindPair(pair, keys))
        return false;
    if (!fetch(pair))
        return false;
    data.unsetBAIND_VALUE();
    return true;
}

// One pair of a grid, its getters in one read transaction, ended checked
// before the rows are drawn: a file changed during the read fails through
// the box of the getter that read last, the grid left as it was.
bool fetchPairRead(const DrawContext& ctx, SectionData& data, int pair, const PairFetch& fetch, const Keys& keys)
{
    ActionRead read(ctx.database);
    return fetchPair(data, pair, fetch, keys) && data.endRead(read.scope());
}

GridText gridText(std::span<const std::string_view> headers, int dataRows)
{
    GridText t;
    t.headers.assign(headers.begin(), headers.end());
    t.rows = dataRows;
    return t;
}

// The context names a grid and an interval list to draw with.
bool ready(const DrawContext& ctx)
{
    return ctx.grid != nullptr && ctx.intervals != nullptr;
}

// The selected pair, or -1 when none of the list is selected.
int selectedPair(const DrawContext& ctx)
{
    const int p = ctx.selected;
    return p >= 0 && p < ctx.intervals->rownum() ? p : -1;
}

// The columns of a time-series table, as the recipe fills them.
struct SeriesPlan {
    std::vector<std::string_view> headers;
    std::string_view label;
    std::vector<int> keyFields;
    TimeColumn time = TimeColumn::EndSnapTime;
    int timeField = -1;
    std::vector<int> valueFields;
    bool status = true;
};

bool drawSeries(const DrawContext& ctx, SectionData& data, const PairFetch& fetch, const SeriesPlan& plan,
                const Keys& keys)
{
    if (!ready(ctx))
        return false;
    data.Initialize(ctx.database, *ctx.intervals, ctx.version);
    const clsSnapId& snaps = *ctx.intervals;
    data.reserveRows(snaps.rownum());
    {
        ActionRead read(ctx.database);
        for (int i = 0; i < snaps.rownum(); ++i)
            if (!fetchPair(data, i, fetch, keys))
                return false;
        if (!data.endRead(read.scope()))
            return false;
    }

    const int n = snaps.rownum();
    GridText t = gridText(plan.headers, n);
    t.cells.reserve(static_cast<std::size_t>(n) * (plan.headers.size() - 1));
    for (int r = 1; r <= n; ++r) {
        const int j = r - 1;
        int c = 1;
        auto put = [&](std::string text) { t.cells.push_back({r, c++, std::move(text)}); };
        if (plan.keyFields.empty() && !plan.label.empty())
            put(std::string(plan.label));
        for (int f : plan.keyFields)
            put(data.value(j, j, f));
        switch (plan.time) {
        case TimeColumn::EndSnapTime: put(snaps.END_SNAP_TIME(j)); break;
        case TimeColumn::StartSnapTime: put(snaps.START_SNAP_TIME(j)); break;
        case TimeColumn::Field: put(data.value(j, j, plan.timeField)); break;
        }
        for (int f : plan.valueFields)
            put(data.value(j, j, f));
        if (plan.status)
            put(snaps.REPORT_STATUS(j));
    }
    // The rows are in the texts now: emptied before the grid makes its cells,
    // so that a year's history does not hold both at its peak.
    data.Initialize(ctx.database, snaps, ctx.version);
    ModuleCommon::fillGrid(*ctx.grid, std::move(t));
    return true;
}

} // namespace

bool showIntervalGrid(const DrawContext& ctx, SectionData& data, const PairFetch& fetch,
                      const IntervalLayout* layout, const BoundKeys& keys)
{
    if (!ready(ctx))
        return false;
    const int p = selectedPair(ctx);
    if (p < 0)
        return false;
    data.Initialize(ctx.database, *ctx.intervals, ctx.version);
    if (!fetchPairRead(ctx, data, p, fetch, keys.values()) || layout == nullptr)
        return false;

    GridText t = gridText(layout->headers, static_cast<int>(layout->rows.size()));
    t.keepValues = true;
    for (std::size_t i = 0; i < layout->rows.size(); ++i)
        t.cells.push_back({static_cast<int>(i) + 1, 1, std::string(layout->rows[i].label)});
    for (std::size_t i = 0; i < layout->rows.size(); ++i) {
        const LabelledRow& row = layout->rows[i];
        for (std::size_t k = 0; k < row.values.size(); ++k)
            if (!row.values[k].empty())
                t.cells.push_back({static_cast<int>(i) + 1, static_cast<int>(k) + 2,
                                   data.value(0, p, row.values[k].index)});
    }
    ModuleCommon::fillGrid(*ctx.grid, std::move(t));
    return true;
}

bool showListGrid(const DrawContext& ctx, SectionData& data, const PairFetch& fetch, const ListLayout& layout,
                  const BoundKeys& keys)
{
    return showListGrid(ctx, data, fetch, &layout, keys);
}

bool showListGrid(const DrawContext& ctx, SectionData& data, const PairFetch& fetch, const ListLayout* plan,
                  const BoundKeys& keys)
{
    if (!ready(ctx))
        return false;
    const int p = selectedPair(ctx);
    if (p < 0)
        return false;
    data.Initialize(ctx.database, *ctx.intervals, ctx.version);
    if (!fetchPairRead(ctx, data, p, fetch, keys.values()) || plan == nullptr)
        return false;

    const ListLayout& layout = *plan;
    // A "DB RESTART" pair whose rows describe the interval shows the headers alone.
    const bool headersOnly = layout.restartShowsHeaderOnly && data.isRestart(p);
    GridText t = gridText(layout.headers, headersOnly ? 0 : data.rownum());
    t.keepValues = true;
    for (int r = 1; r <= t.rows; ++r)
        for (std::size_t k = 0; k < layout.fields.size(); ++k)
            t.cells.push_back({r, static_cast<int>(k) + 1, data.value(r - 1, p, layout.fields[k])});
    ModuleCommon::fillGrid(*ctx.grid, std::move(t));
    return true;
}

bool showTimeSeries(const DrawContext& ctx, SectionData& data, const PairFetch& fetch, const SeriesLayout& layout,
                    const BoundKeys& keys)
{
    SeriesPlan plan;
    plan.headers.assign(layout.headers.begin(), layout.headers.end());
    plan.label = layout.label;
    plan.keyFields.assign(layout.keyFields.begin(), layout.keyFields.end());
    plan.time = layout.time;
    plan.timeField = layout.timeField;
    plan.valueFields.assign(layout.valueFields.begin(), layout.valueFields.end());
    plan.status = layout.status;
    return drawSeries(ctx, data, fetch, plan, keys.values());
}

bool showRowSeries(const DrawContext& ctx, SectionData& data, const PairFetch& fetch, const IntervalLayout& grid,
                   int gridRow)
{
    const LabelledRow& row = grid.rows[static_cast<std::size_t>(gridRow - 1)];
    SeriesPlan plan;
    plan.headers = {grid.headers[0], grid.headers[1], "END TIME"};
    plan.label = row.label;
    for (std::size_t k = 0; k < row.values.size(); ++k) {
        if (row.values[k].empty())
            continue;
        plan.headers.push_back(grid.headers[k + 2]);
        plan.valueFields.push_back(row.values[k].index);
    }
    plan.headers.push_back("STATUS");
    return drawSeries(ctx, data, fetch, plan, {});
}

} // namespace section
