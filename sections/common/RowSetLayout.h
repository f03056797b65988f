#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "GridRecipes.h"

namespace section {

// One column of a row-set section: its header and the record field it shows.
struct RowSetColumn {
    std::string_view header;
    int field;
};

// A row-set section's two grids, told once from its columns, the K key
// columns (the event, the class, the statistic; a pool and its size) first:
//   interval grid: "NO", the columns;
//   series table:  "NO", the key columns, "END TIME", the other columns, "STATUS".
// The series shows the keys as the statement returned them for each
// interval, so an interval without the item shows empty key cells. With no
// key column (K = 0, a grid of one row per pair) the series starts with
// "END TIME". Keep the value in static storage: the layouts point into it.
template <std::size_t N, std::size_t K = 1>
struct RowSetLayout {
    static_assert(N > K, "at least one value column");
    static constexpr std::size_t kKeys = K;
    std::array<std::string_view, N + 1> gridHeaders{};
    std::array<int, N> gridFields{};
    std::array<std::string_view, N + 3> seriesHeaders{};
    std::array<int, K> keyFields{};
    std::array<int, N - K> valueFields{};

    // The series with the time first: "NO", "END TIME", every column as a
    // value, "STATUS" (a series whose key shows as a value).
    std::array<std::string_view, N + 3> timeFirstHeaders{};

    constexpr ListLayout grid() const { return ListLayout{gridHeaders, gridFields}; }
    constexpr SeriesLayout timeFirstSeries() const
    {
        SeriesLayout s{timeFirstHeaders};
        s.time = TimeColumn::EndSnapTime;
        s.valueFields = gridFields;
        s.status = true;
        return s;
    }
    constexpr SeriesLayout series() const
    {
        SeriesLayout s{seriesHeaders};
        s.keyFields = keyFields;
        s.time = TimeColumn::EndSnapTime;
        s.valueFields = valueFields;
        s.status = true;
        return s;
    }
};

template <std::size_t K = 1, std::size_t N>
consteval RowSetLayout<N, K> rowSetLayout(const RowSetColumn (&columns)[N])
{
    RowSetLayout<N, K> out;
    out.gridHeaders[0] = "NO";
    out.seriesHeaders[0] = "NO";
    for (std::size_t i = 0; i < N; ++i) {
        if (columns[i].field < 0)
            throw "a column without a field";
        out.gridHeaders[i + 1] = columns[i].header;
        out.gridFields[i] = columns[i].field;
    }
    for (std::size_t i = 0; i < K; ++i) {
        out.seriesHeaders[i + 1] = columns[i].header;
        out.keyFields[i] = columns[i].field;
    }
    out.seriesHeaders[K + 1] = "END TIME";
    for (std::size_t i = K; i < N; ++i) {
        out.seriesHeaders[i + 2] = columns[i].header;
        out.valueFields[i - K] = columns[i].field;
    }
    out.seriesHeaders[N + 2] = "STATUS";
    out.timeFirstHeaders[0] = "NO";
    out.timeFirstHeaders[1] = "END TIME";
    for (std::size_t i = 0; i < N; ++i)
        out.timeFirstHeaders[i + 2] = columns[i].header;
    out.timeFirstHeaders[N + 2] = "STATUS";
    return out;
}

// The same for a class whose record is its columns (recordOf): field k of the
// record is column k.
template <std::size_t K = 1, std::size_t N>
consteval RowSetLayout<N, K> rowSetLayout(const Column (&columns)[N])
{
    RowSetColumn indexed[N]{};
    for (std::size_t i = 0; i < N; ++i)
        indexed[i] = RowSetColumn{columns[i].header, static_cast<int>(i)};
    return rowSetLayout<K>(indexed);
}

// The same for columns that show some fields of a record (a version's
// subset, one of several grids of a class): each column shows the record's
// field of its name. Does not build when the record lacks one.
template <std::size_t K = 1, std::size_t N>
consteval RowSetLayout<N, K> rowSetLayout(std::span<const Column, N> columns, std::span<const FieldDef> record)
{
    RowSetColumn indexed[N]{};
    for (std::size_t i = 0; i < N; ++i) {
        int field = -1;
        for (std::size_t k = 0; k < record.size(); ++k)
            if (record[k].name == columns[i].field)
                field = static_cast<int>(k);
        indexed[i] = RowSetColumn{columns[i].header, field};
    }
    return rowSetLayout<K>(indexed);
}

// The grids of a section whose rows each describe one snapshot of the pair,
// the begin ("B") or the end ("E") one as its first key column says: the list
// grid shows them for a "DB RESTART" pair too, and the series of a side has
// that side's snapshot time and no "STATUS":
//   interval grid: "NO", the columns;
//   series tables: "NO", the key columns, "START TIME" (begin) or "END TIME"
//                  (end), the other columns.
// Made from the row-set layout of the same columns; keep it in static storage.
template <std::size_t N, std::size_t K>
struct SnapshotLayout {
    static_assert(K >= 1, "the side is the first key column");
    static constexpr std::size_t kKeys = K;
    std::array<std::string_view, N + 1> gridHeaders{};
    std::array<int, N> gridFields{};
    std::array<std::string_view, N + 2> beginHeaders{};
    std::array<std::string_view, N + 2> endHeaders{};
    std::array<int, K> keyFields{};
    std::array<int, N - K> valueFields{};

    constexpr ListLayout grid() const { return ListLayout{gridHeaders, gridFields, false}; }
    constexpr SeriesLayout begin() const
    {
        return SeriesLayout{beginHeaders, {}, keyFields, TimeColumn::StartSnapTime, -1, valueFields, false};
    }
    constexpr SeriesLayout end() const
    {
        return SeriesLayout{endHeaders, {}, keyFields, TimeColumn::EndSnapTime, -1, valueFields, false};
    }
};

template <std::size_t N, std::size_t K>
consteval SnapshotLayout<N, K> snapshotLayout(const RowSetLayout<N, K>& columns)
{
    SnapshotLayout<N, K> out;
    out.gridHeaders = columns.gridHeaders;
    out.gridFields = columns.gridFields;
    out.keyFields = columns.keyFields;
    out.valueFields = columns.valueFields;
    for (std::size_t i = 0; i < N + 2; ++i) // the row-set series but its "STATUS"
        out.beginHeaders[i] = out.endHeaders[i] = columns.seriesHeaders[i];
    out.beginHeaders[K + 1] = "START TIME";
    return out;
}

} // namespace section
