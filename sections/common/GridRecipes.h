#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "SectionData.h"

// The three ways a section fills the main grid: the interval grid (a
// single-row section's labelled rows for the selected pair), the list grid (a
// row-set section's rows for the selected pair) and the time-series table
// (one item over every pair of the interval list). A section hands its layout
// and its getter to a recipe; the recipe binds, fetches and unbinds first and
// touches the grid only when every fetch succeeded, so a failure leaves the
// grid as it was (the failing member has shown its message).
//
// Recipes draw into the grid of section::displayTarget() and read the
// selected pair from it; they read gOraDatabase and gSnapId.
namespace section {

// A value cell's field of the record, or none (the cell stays empty).
struct FieldRef {
    int index = -1;
    constexpr FieldRef() = default;
    constexpr FieldRef(int i) : index(i) {}
    constexpr bool empty() const { return index < 0; }
};
inline constexpr FieldRef kEmpty{};

// One data row of an interval grid: its label in column 1 and the fields
// under columns 2, 3, ...
struct LabelledRow {
    std::string_view label;
    std::array<FieldRef, 8> values;
};

struct IntervalLayout {
    std::span<const std::string_view> headers; // every column, "NO" first
    std::span<const LabelledRow> rows;
};

// A list grid: column 1 + k shows field fields[k] of each stored row.
struct ListLayout {
    std::span<const std::string_view> headers;
    std::span<const int> fields;
    // A "DB RESTART" pair shows the header row alone, unless the rows
    // describe one snapshot each.
    bool restartShowsHeaderOnly = true;
};

enum class TimeColumn {
    EndSnapTime,   // the interval list's END_SNAP_TIME ("END TIME")
    StartSnapTime, // its START_SNAP_TIME ("START TIME")
    Field,         // a field of the data class
};

// A time-series table: "NO", the label or the key columns, the time column,
// the value columns and, where there is one, "STATUS". The chart pager finds
// the time column by its header and never charts "STATUS".
struct SeriesLayout {
    std::span<const std::string_view> headers; // every column, "NO" first
    std::string_view label = {};               // column 1 on every row, when keyFields is empty
    std::span<const int> keyFields = {};
    TimeColumn time = TimeColumn::EndSnapTime;
    int timeField = -1;
    std::span<const int> valueFields = {};
    bool status = true;
};

using Getter = std::function<bool(int pair)>;
using Keys = std::vector<std::string>;

// Interval grid for the selected pair. layout == nullptr (no layout for the
// version): everything is fetched and the grid stays as it was.
void showIntervalGrid(SectionData& data, const std::string& version, const Getter& fetch,
                      const IntervalLayout* layout, const Keys& keys = {});

// List grid for the selected pair.
void showListGrid(SectionData& data, const std::string& version, const Getter& fetch, const ListLayout& layout,
                  const Keys& keys = {});
// The same where a version may have no layout: layout == nullptr fetches
// (binds, gets, unbinds) and leaves the grid as it was.
void showListGrid(SectionData& data, const std::string& version, const Getter& fetch, const ListLayout* layout,
                  const Keys& keys = {});

// Time-series table over every pair of the interval list.
void showTimeSeries(SectionData& data, const std::string& version, const Getter& fetch, const SeriesLayout& layout,
                    const Keys& keys = {});

// The time series of one labelled row of an interval grid: "NO", "NAME" with
// the row's label, "END TIME", the row's value cells under their grid
// headers, "STATUS".
void showRowSeries(SectionData& data, const std::string& version, const Getter& fetch, const IntervalLayout& grid,
                   int gridRow);

// The same, creating the section's class and calling one of its getters.
template <class Cls>
void showIntervalGrid(const std::string& version, bool (Cls::*getter)(int), const IntervalLayout* layout,
                      const Keys& keys = {})
{
    Cls data;
    showIntervalGrid(data, version, [&data, getter](int p) { return (data.*getter)(p); }, layout, keys);
}

template <class Cls>
void showListGrid(const std::string& version, bool (Cls::*getter)(int), const ListLayout& layout,
                  const Keys& keys = {})
{
    Cls data;
    showListGrid(data, version, [&data, getter](int p) { return (data.*getter)(p); }, layout, keys);
}

template <class Cls>
void showTimeSeries(const std::string& version, bool (Cls::*getter)(int), const SeriesLayout& layout,
                    const Keys& keys = {})
{
    Cls data;
    showTimeSeries(data, version, [&data, getter](int p) { return (data.*getter)(p); }, layout, keys);
}

template <class Cls>
void showRowSeries(const std::string& version, bool (Cls::*getter)(int), const IntervalLayout& grid, int gridRow)
{
    Cls data;
    showRowSeries(data, version, [&data, getter](int p) { return (data.*getter)(p); }, grid, gridRow);
}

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
