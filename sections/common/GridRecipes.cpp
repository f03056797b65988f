#include "GridRecipes.h"

#include <QString>

#include "platform/oradb/OraDatabase.h"
#include "session/AppGlobals.h"
#include "session/ModuleCommon.h"
#include "session/clsSnapId.h"
#include "platform/ui/FlexGrid.h"

namespace section {
namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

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

// One pair of a grid, its getters in one read transaction.
bool fetchPairRead(const DrawContext& ctx, SectionData& data, int pair, const PairFetch& fetch, const Keys& keys)
{
    const oradb::ReadScope read(ctx.database);
    return fetchPair(data, pair, fetch, keys);
}

// The opening of every grid: hidden, cleared, reshaped, headers written.
void open(ui::FlexGrid& g, std::span<const std::string_view> headers, int dataRows)
{
    g.setVisible(false);
    g.Clear();
    g.setCols(2);
    g.setRows(2);
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setCols(static_cast<int>(headers.size()));
    g.setRows(g.FixedRows() + dataRows);
    for (std::size_t c = 0; c < headers.size(); ++c)
        g.setTextArray(static_cast<int>(c), q(headers[c]));
}

void number(ui::FlexGrid& g)
{
    int k = 1;
    for (int r = g.FixedRows(); r <= g.Rows() - g.FixedRows(); ++r)
        g.setTextMatrix(r, 0, QString::number(k++));
}

void close(ui::FlexGrid& g)
{
    ModuleCommon::gColWidthFit(g);
    g.setVisible(true);
    g.Refresh();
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
    {
        const oradb::ReadScope read(ctx.database);
        for (int i = 0; i < snaps.rownum(); ++i)
            if (!fetchPair(data, i, fetch, keys))
                return false;
    }

    ui::FlexGrid& g = *ctx.grid;
    const int n = snaps.rownum();
    open(g, plan.headers, n);
    number(g);
    for (int r = 1; r <= n; ++r) {
        const int j = r - 1;
        int c = 1;
        if (plan.keyFields.empty() && !plan.label.empty())
            g.setTextMatrix(r, c++, q(plan.label));
        for (int f : plan.keyFields)
            g.setTextMatrix(r, c++, q(data.value(j, j, f)));
        switch (plan.time) {
        case TimeColumn::EndSnapTime: g.setTextMatrix(r, c++, q(snaps.END_SNAP_TIME(j))); break;
        case TimeColumn::StartSnapTime: g.setTextMatrix(r, c++, q(snaps.START_SNAP_TIME(j))); break;
        case TimeColumn::Field: g.setTextMatrix(r, c++, q(data.value(j, j, plan.timeField))); break;
        }
        for (int f : plan.valueFields)
            g.setTextMatrix(r, c++, q(data.value(j, j, f)));
        if (plan.status)
            g.setTextMatrix(r, c++, q(snaps.REPORT_STATUS(j)));
    }
    close(g);
    return true;
}

} // namespace

bool showIntervalGrid(const DrawContext& ctx, SectionData& data, const PairFetch& fetch,
                      const IntervalLayout* layout, const Keys& keys)
{
    if (!ready(ctx))
        return false;
    const int p = selectedPair(ctx);
    if (p < 0)
        return false;
    data.Initialize(ctx.database, *ctx.intervals, ctx.version);
    if (!fetchPairRead(ctx, data, p, fetch, keys) || layout == nullptr)
        return false;

    ui::FlexGrid& g = *ctx.grid;
    open(g, layout->headers, static_cast<int>(layout->rows.size()));
    number(g);
    for (std::size_t i = 0; i < layout->rows.size(); ++i)
        g.setTextMatrix(static_cast<int>(i) + 1, 1, q(layout->rows[i].label));
    for (std::size_t i = 0; i < layout->rows.size(); ++i) {
        const LabelledRow& row = layout->rows[i];
        for (std::size_t k = 0; k < row.values.size(); ++k)
            if (!row.values[k].empty())
                g.setTextMatrix(static_cast<int>(i) + 1, static_cast<int>(k) + 2,
                                q(data.value(0, p, row.values[k].index)));
    }
    close(g);
    return true;
}

bool showListGrid(const DrawContext& ctx, SectionData& data, const PairFetch& fetch, const ListLayout& layout,
                  const Keys& keys)
{
    return showListGrid(ctx, data, fetch, &layout, keys);
}

bool showListGrid(const DrawContext& ctx, SectionData& data, const PairFetch& fetch, const ListLayout* plan,
                  const Keys& keys)
{
    if (!ready(ctx))
        return false;
    const int p = selectedPair(ctx);
    if (p < 0)
        return false;
    data.Initialize(ctx.database, *ctx.intervals, ctx.version);
    if (!fetchPairRead(ctx, data, p, fetch, keys) || plan == nullptr)
        return false;

    const ListLayout& layout = *plan;
    ui::FlexGrid& g = *ctx.grid;
    open(g, layout.headers, data.rownum());
    if (layout.restartShowsHeaderOnly && data.isRestart(p)) {
        g.setRows(g.FixedRows());
    } else {
        number(g);
        for (int r = 1; r <= data.rownum(); ++r)
            for (std::size_t k = 0; k < layout.fields.size(); ++k)
                g.setTextMatrix(r, static_cast<int>(k) + 1, q(data.value(r - 1, p, layout.fields[k])));
    }
    close(g);
    return true;
}

bool showTimeSeries(const DrawContext& ctx, SectionData& data, const PairFetch& fetch, const SeriesLayout& layout,
                    const Keys& keys)
{
    SeriesPlan plan;
    plan.headers.assign(layout.headers.begin(), layout.headers.end());
    plan.label = layout.label;
    plan.keyFields.assign(layout.keyFields.begin(), layout.keyFields.end());
    plan.time = layout.time;
    plan.timeField = layout.timeField;
    plan.valueFields.assign(layout.valueFields.begin(), layout.valueFields.end());
    plan.status = layout.status;
    return drawSeries(ctx, data, fetch, plan, keys);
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
