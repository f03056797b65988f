#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "GridRecipes.h"
#include "RowSetLayout.h"

// The pieces a display module builds its SectionEntry from. Each creates the
// section's class afresh for every call, as the recipes require:
//
//   grid:   intervalGrid(&clsX::getALL, kLayouts)         a single-row section
//           listGrid(&clsX::getX_ALL, kLists, keys)       a row-set section, binding
//                                    keys (BoundKeys::blank(1), clsX::Keys{...}) after B1..B4
//   series: rowMap<clsX>(kLayouts)                        each labelled row names its getter
//           cellKey<1>(keyedTable(&clsX::getX_COL, kSeries))   the row's cells are the keys
//           beginEnd<2>(keyedTable(...), keyedTable(...))      cell 1 "B" / "E" picks one
//           fixed(keyedTable(&clsX::getX, kSeries))        every row draws the same series
//           notSupported()
namespace section {

// A series that takes its keys (the clicked row's cells, in order).
using KeyedSeries = std::function<bool(const DrawContext&, const Keys&)>;

// ---- grids ----------------------------------------------------------------

// The getters of a metric class's table (those its getALL runs) are
// registered here, to be resolved when the catalogue is built.
template <class Cls>
GridEntry intervalGrid(bool (Cls::*get)(int), ByVersion<const IntervalLayout*> layouts, BoundKeys keys = {})
{
    if constexpr (requires { Cls::kMetrics; })
        getterRegistry().addTable(&Cls::descriptor, Cls::kMetrics);
    return [get, layouts, keys](const DrawContext& ctx) {
        Cls data;
        const IntervalLayout* const* layout = layouts.find(ctx.version);
        return showIntervalGrid(ctx, data, [&data, get](int p) { return (data.*get)(p); },
                                layout ? *layout : nullptr, keys);
    };
}

template <class Cls>
GridEntry listGrid(bool (Cls::*get)(int), ByVersion<const ListLayout*> layouts, BoundKeys keys = {})
{
    return [get, layouts, keys](const DrawContext& ctx) {
        const ListLayout* const* layout = layouts.find(ctx.version);
        Cls data;
        return showListGrid(ctx, data, [&data, get](int p) { return (data.*get)(p); },
                            layout ? *layout : nullptr, keys);
    };
}

// The grid of a metric table (Cls::kMetrics) under `Headers` on the
// version of bit V, each row's series running its getters.
template <class Cls, const auto& Headers, unsigned V>
inline constexpr auto kMetricRows = metricRows(Cls::kMetrics, V);
template <class Cls, const auto& Headers, unsigned V>
inline constexpr IntervalLayout kMetricLayout{Headers, kMetricRows<Cls, Headers, V>.shown()};

// ---- series ---------------------------------------------------------------

// Row r of the version's interval layout draws the series its row names;
// rows without one, rows beyond the layout and versions without a layout
// draw nothing. A metric row's getters are looked up once (lookUpGetters).
template <class Cls>
Series rowMap(ByVersion<const IntervalLayout*> layouts)
{
    const std::shared_ptr<MetricGetters> getters = metricGetters();
    auto lookUp = [layouts, getters] { lookUpMetricGetters(Cls().descriptor(), layouts, *getters); };
    return {SeriesKind::RowMap, [layouts, getters, lookUp](const DrawContext& ctx, const ClickedRow& row) {
                const IntervalLayout* const* found = layouts.find(ctx.version);
                if (!found || !*found)
                    return false;
                const IntervalLayout& layout = **found;
                if (row.row < 1 || static_cast<std::size_t>(row.row) > layout.rows.size())
                    return false;
                const RowSeries& s = layout.rows[static_cast<std::size_t>(row.row - 1)].series;
                if (s.empty())
                    return false;
                lookUp();
                Cls data;
                const std::vector<GetterRef>* refs = s.metric ? &gettersOfRow(*getters, *s.metric) : nullptr;
                auto fetch = [&data, &s, refs](int p) {
                    if (s.getter)
                        return s.getter(data, p);
                    SectionData& base = data;
                    for (const GetterRef& g : *refs)
                        if (!base.get(g, p))
                            return false;
                    return true;
                };
                if (s.table)
                    return showTimeSeries(ctx, data, fetch, *s.table);
                return showRowSeries(ctx, data, fetch, layout, row.row);
            },
            lookUp};
}

// A time-series table of one getter (the _COL getter of a row-set class),
// bound with the given keys after the pair's.
template <class Cls>
KeyedSeries keyedTable(bool (Cls::*get)(int), ByVersion<const SeriesLayout*> layouts)
{
    return [get, layouts](const DrawContext& ctx, const Keys& keys) {
        const SeriesLayout* const* layout = layouts.find(ctx.version);
        if (!layout || !*layout)
            return false;
        Cls data;
        return showTimeSeries(ctx, data, [&data, get](int p) { return (data.*get)(p); }, **layout,
                              BoundKeys::cells(keys));
    };
}

// The texts of the given cells of the clicked row, in that order; nothing
// when the grid shown lacks one of them.
template <int... Cols>
std::optional<Keys> cells(const ClickedRow& row)
{
    Keys out;
    for (int c : std::array<int, sizeof...(Cols)>{Cols...}) {
        std::optional<std::string> text = row.cell ? row.cell(c) : std::nullopt;
        if (!text)
            return std::nullopt;
        out.push_back(std::move(*text));
    }
    return out;
}

// The texts of cells Cols... are the keys, in that order; an empty cell is an
// empty key.
template <int... Cols>
Series cellKey(KeyedSeries series)
{
    return {SeriesKind::CellKey, [series](const DrawContext& ctx, const ClickedRow& row) {
                std::optional<Keys> keys = cells<Cols...>(row);
                return keys ? series(ctx, *keys) : false;
            }};
}

// Cell 1 holds "B" or "E": the begin or the end series receives cell 1 and
// then cells Cols...; any other mark draws nothing.
template <int... Cols>
Series beginEnd(KeyedSeries begin, KeyedSeries end)
{
    return {SeriesKind::BeginEnd, [begin, end](const DrawContext& ctx, const ClickedRow& row) {
                std::optional<Keys> keys = cells<1, Cols...>(row);
                if (!keys)
                    return false;
                if ((*keys)[0] == "B")
                    return begin(ctx, *keys);
                if ((*keys)[0] == "E")
                    return end(ctx, *keys);
                return false;
            }};
}

// Every data row draws the same series, with no keys.
inline Series fixed(KeyedSeries series)
{
    return {SeriesKind::Fixed, [series](const DrawContext& ctx, const ClickedRow&) { return series(ctx, {}); }};
}

// The whole entry of a section whose class is a metric table:
//   const SectionEntry kSection = metricSection<clsX, kHeaders>(Availability::All);
// Where each version heads the grid otherwise:
//   metricSection<clsX, kHeaders9, kHeaders10, kHeaders11>(Availability::All)
template <class Cls, const auto& Headers9, const auto& Headers10, const auto& Headers11>
SectionEntry metricSection(Availability availability, bool statementButtons = false)
{
    constexpr ByVersion<const IntervalLayout*> layouts{.v9 = &kMetricLayout<Cls, Headers9, kOn9>,
                                                       .v10 = &kMetricLayout<Cls, Headers10, kOn10>,
                                                       .v11 = &kMetricLayout<Cls, Headers11, kOn11>};
    return SectionEntry{availability, statementButtons, {&Cls::descriptor()}, intervalGrid(&Cls::getALL, layouts),
                        rowMap<Cls>(layouts)};
}

template <class Cls, const auto& Headers>
SectionEntry metricSection(Availability availability, bool statementButtons = false)
{
    return metricSection<Cls, Headers, Headers, Headers>(availability, statementButtons);
}

// A row-set section's grids from its class's columns (Cls::kColumns, the K
// key columns first), the same on every version.
template <class Cls, std::size_t K>
inline constexpr auto kRowSetLayout = rowSetLayout<K>(Cls::kColumns);
template <class Cls, std::size_t K>
inline constexpr ListLayout kRowSetList = kRowSetLayout<Cls, K>.grid();
template <class Cls, std::size_t K>
inline constexpr SeriesLayout kRowSetSeries = kRowSetLayout<Cls, K>.series();

template <std::size_t... I>
Series keyCells(KeyedSeries series, std::index_sequence<I...>)
{
    return cellKey<(static_cast<int>(I) + 1)...>(std::move(series));
}

// The whole entry of a row-set section keyed by its first K columns: the
// list grid of `all` (each key bound as ""), and for a clicked row the series
// of `keyed` with the row's key cells as the keys.
template <std::size_t K = 1, class Cls>
SectionEntry rowSetSection(Availability availability, bool (Cls::*all)(int), bool (Cls::*keyed)(int),
                           bool statementButtons = false)
{
    return SectionEntry{availability, statementButtons, {&Cls::descriptor()},
                        listGrid(all, ByVersion<const ListLayout*>::all(&kRowSetList<Cls, K>), BoundKeys::blank(K)),
                        keyCells(keyedTable(keyed, ByVersion<const SeriesLayout*>::all(&kRowSetSeries<Cls, K>)),
                                 std::make_index_sequence<K>{})};
}

// The keys of a row-set section where they are not its layout's: the
// clicked row's first `cells` cells key its series (more than the K key
// columns where the series shows a key after the time, as a value; 0: K),
// and the grid binds `grid` after B1..B4 (the class's Keys by name;
// none: one "" per key cell).
struct RowSetKeys {
    BoundKeys grid = {};
    std::size_t cells = 0;
};

// The texts of the first n cells of the clicked row; nothing when the grid
// shown lacks one of them.
inline std::optional<Keys> leadingCells(const ClickedRow& row, std::size_t n)
{
    Keys out;
    for (std::size_t c = 1; c <= n; ++c) {
        std::optional<std::string> text = row.cell ? row.cell(static_cast<int>(c)) : std::nullopt;
        if (!text)
            return std::nullopt;
        out.push_back(std::move(*text));
    }
    return out;
}

template <std::size_t K = 1, class Cls>
SectionEntry rowSetSection(Availability availability, bool (Cls::*all)(int), bool (Cls::*keyed)(int),
                           RowSetKeys keys, bool statementButtons = false)
{
    const std::size_t cells = keys.cells == 0 ? K : keys.cells;
    BoundKeys gridKeys = keys.grid.values().empty() ? BoundKeys::blank(cells) : std::move(keys.grid);
    KeyedSeries series = keyedTable(keyed, ByVersion<const SeriesLayout*>::all(&kRowSetSeries<Cls, K>));
    return SectionEntry{availability, statementButtons, {&Cls::descriptor()},
                        listGrid(all, ByVersion<const ListLayout*>::all(&kRowSetList<Cls, K>), std::move(gridKeys)),
                        Series{SeriesKind::CellKey, [series, cells](const DrawContext& ctx, const ClickedRow& row) {
                                   std::optional<Keys> k = leadingCells(row, cells);
                                   return k ? series(ctx, *k) : false;
                               }}};
}

// The grid and the series of a layout in static storage (a RowSetLayout, a
// SnapshotLayout), as the entries below point at them.
template <const auto& Layout>
inline constexpr ListLayout kListOf = Layout.grid();
template <const auto& Layout>
inline constexpr SeriesLayout kSeriesOf = Layout.series();
template <const auto& Layout>
inline constexpr SeriesLayout kBeginOf = Layout.begin();
template <const auto& Layout>
inline constexpr SeriesLayout kEndOf = Layout.end();

// The same entry from row-set layouts made of column tables (a class filling
// several grids, a version showing fewer columns), the one of version 9, 10
// and 11, each with the same key columns:
//   rowSetSection<kLayout>(Availability::All, &clsX::getX_ALL, &clsX::getX_COL)
//   rowSetSection<kLayout9, kLayout, kLayout>(...)
// A layout without key columns draws the same series for every row.
template <const auto& L9, const auto& L10 = L9, const auto& L11 = L10, class Cls>
SectionEntry rowSetSection(Availability availability, bool (Cls::*all)(int), bool (Cls::*keyed)(int),
                           bool statementButtons = false)
{
    constexpr std::size_t K = std::remove_cvref_t<decltype(L11)>::kKeys;
    static_assert(std::remove_cvref_t<decltype(L9)>::kKeys == K && std::remove_cvref_t<decltype(L10)>::kKeys == K,
                  "the same key columns on every version");
    KeyedSeries series = keyedTable(
        keyed, ByVersion<const SeriesLayout*>{.v9 = &kSeriesOf<L9>, .v10 = &kSeriesOf<L10>, .v11 = &kSeriesOf<L11>});
    Series drawn;
    if constexpr (K == 0)
        drawn = fixed(std::move(series));
    else
        drawn = keyCells(std::move(series), std::make_index_sequence<K>{});
    return SectionEntry{availability, statementButtons, {&Cls::descriptor()},
                        listGrid(all,
                                 ByVersion<const ListLayout*>{
                                     .v9 = &kListOf<L9>, .v10 = &kListOf<L10>, .v11 = &kListOf<L11>},
                                 BoundKeys::blank(K)),
                        std::move(drawn)};
}

template <std::size_t... I>
Series sideCells(KeyedSeries begin, KeyedSeries end, std::index_sequence<I...>)
{
    return beginEnd<(static_cast<int>(I) + 2)...>(std::move(begin), std::move(end));
}

// The whole entry of a section whose rows each describe the begin or the end
// snapshot of the pair (a SnapshotLayout, the side its first key column): the
// list grid of `all`, binding `gridKeys` after the pair's; for a clicked row
// the series of its side, with the row's key cells as the keys.
template <const auto& Layout, class Cls>
SectionEntry snapshotSection(Availability availability, bool (Cls::*all)(int), bool (Cls::*keyed)(int),
                             BoundKeys gridKeys = {})
{
    constexpr std::size_t K = std::remove_cvref_t<decltype(Layout)>::kKeys;
    return SectionEntry{availability, false, {&Cls::descriptor()},
                        listGrid(all, ByVersion<const ListLayout*>::all(&kListOf<Layout>), std::move(gridKeys)),
                        sideCells(keyedTable(keyed, ByVersion<const SeriesLayout*>::all(&kBeginOf<Layout>)),
                                  keyedTable(keyed, ByVersion<const SeriesLayout*>::all(&kEndOf<Layout>)),
                                  std::make_index_sequence<K - 1>{})};
}

} // namespace section
