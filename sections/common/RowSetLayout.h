#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "GridRecipes.h"

namespace section {

// One column of a row-set section: its header and the record field it shows.
struct RowSetColumn {
    std::string_view header;
    int field;
};

// A row-set section's two grids, told once from its columns, the key column
// (the event, the class, the statistic) first:
//   interval grid: "NO", the columns;
//   series table:  "NO", the key column, "END TIME", the other columns, "STATUS".
// The series shows the key as the statement returned it for each interval, so
// an interval without the item shows an empty key cell.
// Keep the value in static storage: the layouts point into it.
template <std::size_t N>
struct RowSetLayout {
    static_assert(N >= 2, "a key column and at least one value column");
    std::array<std::string_view, N + 1> gridHeaders{};
    std::array<int, N> gridFields{};
    std::array<std::string_view, N + 3> seriesHeaders{};
    std::array<int, 1> keyField{};
    std::array<int, N - 1> valueFields{};

    constexpr ListLayout grid() const { return ListLayout{gridHeaders, gridFields}; }
    constexpr SeriesLayout series() const
    {
        SeriesLayout s{seriesHeaders};
        s.keyFields = keyField;
        s.time = TimeColumn::EndSnapTime;
        s.valueFields = valueFields;
        s.status = true;
        return s;
    }
};

template <std::size_t N>
consteval RowSetLayout<N> rowSetLayout(const RowSetColumn (&columns)[N])
{
    RowSetLayout<N> out;
    out.gridHeaders[0] = "NO";
    out.seriesHeaders[0] = "NO";
    for (std::size_t i = 0; i < N; ++i) {
        if (columns[i].field < 0)
            throw "a column without a field";
        out.gridHeaders[i + 1] = columns[i].header;
        out.gridFields[i] = columns[i].field;
    }
    out.seriesHeaders[1] = columns[0].header;
    out.seriesHeaders[2] = "END TIME";
    out.keyField[0] = columns[0].field;
    for (std::size_t i = 1; i < N; ++i) {
        out.seriesHeaders[i + 2] = columns[i].header;
        out.valueFields[i - 1] = columns[i].field;
    }
    out.seriesHeaders[N + 2] = "STATUS";
    return out;
}

} // namespace section
