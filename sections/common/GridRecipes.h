#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "BindKeys.h"
#include "SectionData.h"
#include "MetricTable.h"
#include "SectionEntry.h"

// The three ways a section fills the main grid: the interval grid (a
// single-row section's labelled rows for the selected pair), the list grid (a
// row-set section's rows for the selected pair) and the time-series table
// (one item over every pair of the interval list). A section hands its layout
// and its getter to a recipe; the recipe binds, fetches and unbinds first and
// touches the grid only when every fetch succeeded, so a failure leaves the
// grid as it was (the failing member has shown its message).
//
// Every recipe draws with what its DrawContext holds and returns whether it
// drew: false when it left the grid as it was.
namespace section {

// A getter of a section class, as the layouts name it:
// section::getter<&clsX::getY>. Called on an object of another class it
// throws std::logic_error.
using Getter = bool (*)(SectionData& data, int pair);

template <class T>
struct GetterClass;
template <class Cls>
struct GetterClass<bool (Cls::*)(int)> {
    static_assert(std::is_base_of_v<SectionData, Cls>, "a getter of a section data class");
    using type = Cls;
};

template <auto Member>
bool callGetter(SectionData& data, int pair)
{
    using Cls = typename GetterClass<decltype(Member)>::type;
    auto* object = dynamic_cast<Cls*>(&data);
    if (!object)
        throw std::logic_error("a getter of another class");
    return (object->*Member)(pair);
}

template <auto Member>
inline constexpr Getter getter = &callGetter<Member>;

// A value cell's field of the record, or none (the cell stays empty).
struct FieldRef {
    int index = -1;
    constexpr FieldRef() = default;
    constexpr FieldRef(int i) : index(i) {}
    constexpr bool empty() const { return index < 0; }
};

enum class TimeColumn {
    EndSnapTime,   // the interval list's END_SNAP_TIME ("END TIME")
    StartSnapTime, // its START_SNAP_TIME ("START TIME")
    Field,         // a field of the data class
};

// A time-series table: "NO", the label or the key columns (or neither), the time column,
// the value columns and, where there is one, "STATUS". The chart pager finds
// the time column by its header and never charts "STATUS".
struct SeriesLayout {
    std::span<const std::string_view> headers; // every column, "NO" first
    // Column 1 on every row, when keyFields is empty; with neither, the time
    // column comes first.
    std::string_view label = {};
    std::span<const int> keyFields = {};
    TimeColumn time = TimeColumn::EndSnapTime;
    int timeField = -1;
    std::span<const int> valueFields = {};
    bool status = true;
};

// The series a labelled row draws when it is double-clicked: the getter that
// fetches the row's fields for one pair, and by default the row itself over
// every pair ("NO", "NAME" with the row's label, "END TIME", the row's value
// cells under their grid headers, "STATUS"); a row whose series shows more
// than its own cells names its table.
struct RowSeries {
    Getter getter = nullptr;
    const SeriesLayout* table = nullptr;
    // A row of a metric table: its getters, run through SectionData::get.
    const Metric* metric = nullptr;
    constexpr bool empty() const { return getter == nullptr && metric == nullptr; }
};

// One data row of an interval grid: its label in column 1, the fields under
// columns 2, 3, ..., and its series (none: a double-click draws nothing).
struct LabelledRow {
    std::string_view label;
    std::array<FieldRef, 8> values;
    RowSeries series = {};
};

struct IntervalLayout {
    std::span<const std::string_view> headers; // every column, "NO" first
    std::span<const LabelledRow> rows;
};

// The labelled rows a metric table shows on one version (its bit, kOn9 ...),
// in the table's order: each row's label, its cells' fields (their places in
// the table's record) and the series of its getters.
template <std::size_t N>
struct MetricRows {
    std::array<LabelledRow, N> rows{};
    std::size_t count = 0;
    constexpr std::span<const LabelledRow> shown() const { return {rows.data(), count}; }
};

template <std::size_t N>
consteval MetricRows<N> metricRows(const Metric (&table)[N], unsigned version = kOnAll)
{
    MetricRows<N> out;
    int field = 0;
    for (std::size_t r = 0; r < N; ++r) {
        const bool shown = (table[r].versions & version) != 0;
        LabelledRow& row = out.rows[out.count];
        // Every cell is written: the slot may hold a row not shown.
        for (std::size_t c = 0; c < kMaxCells; ++c) {
            int index = -1;
            if (!table[r].cells[c].field.empty())
                index = field++;
            row.values[c].index = shown ? index : -1;
        }
        if (!shown)
            continue;
        row.label = table[r].label;
        row.series.metric = &table[r];
        ++out.count;
    }
    return out;
}

// A list grid: column 1 + k shows field fields[k] of each stored row.
struct ListLayout {
    std::span<const std::string_view> headers;
    std::span<const int> fields;
    // A "DB RESTART" pair shows the header row alone, unless the rows
    // describe one snapshot each.
    bool restartShowsHeaderOnly = true;
};

using PairFetch = std::function<bool(int pair)>;

// Interval grid for the selected pair. layout == nullptr (no layout for the
// version): everything is fetched and the grid stays as it was.
bool showIntervalGrid(const DrawContext& ctx, SectionData& data, const PairFetch& fetch,
                      const IntervalLayout* layout, const BoundKeys& keys = {});

// List grid for the selected pair.
bool showListGrid(const DrawContext& ctx, SectionData& data, const PairFetch& fetch, const ListLayout& layout,
                  const BoundKeys& keys = {});
// The same where a version may have no layout: layout == nullptr fetches
// (binds, gets, unbinds) and leaves the grid as it was.
bool showListGrid(const DrawContext& ctx, SectionData& data, const PairFetch& fetch, const ListLayout* layout,
                  const BoundKeys& keys = {});

// Time-series table over every pair of the interval list.
bool showTimeSeries(const DrawContext& ctx, SectionData& data, const PairFetch& fetch, const SeriesLayout& layout,
                    const BoundKeys& keys = {});

// The time series of data row gridRow (1-based) of an interval layout.
bool showRowSeries(const DrawContext& ctx, SectionData& data, const PairFetch& fetch, const IntervalLayout& grid,
                   int gridRow);

// The getters of the metric rows of a series' layouts, looked up once
// (rowMap): made empty by metricGetters, filled by lookUpMetricGetters, which
// does its work once and throws std::logic_error for a name the class lacks.
struct MetricGetters;
std::shared_ptr<MetricGetters> metricGetters();
void lookUpMetricGetters(const ClassDescriptor& c, const ByVersion<const IntervalLayout*>& layouts,
                         MetricGetters& getters);
// A looked-up row's getters; std::logic_error for a row not looked up.
const std::vector<GetterRef>& gettersOfRow(const MetricGetters& getters, const Metric& row);

// The 1-based data row of an interval layout whose label is `label`; does
// not build when there is none.
consteval int rowOf(const IntervalLayout& layout, std::string_view label)
{
    for (std::size_t i = 0; i < layout.rows.size(); ++i)
        if (layout.rows[i].label == label)
            return static_cast<int>(i) + 1;
    throw "no row with that label";
}

} // namespace section
