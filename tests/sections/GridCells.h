#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/FlexGrid.h"
#include "sections/common/SectionEntry.h"

// A grid's texts as the user sees them, and a double-click on one of its
// rows, for the tests that draw sections into real grids.
namespace sectiontest {

using GridCells = std::vector<std::vector<std::string>>;

// Row r of the grid, every column.
inline std::vector<std::string> rowOf(const ui::FlexGrid& g, int r)
{
    std::vector<std::string> out;
    for (int c = 0; c < g.Cols(); ++c)
        out.push_back(g.TextMatrix(r, c).toStdString());
    return out;
}

// Every row of the grid, the header row first.
inline GridCells cellsOf(const ui::FlexGrid& g)
{
    GridCells t;
    for (int r = 0; r < g.Rows(); ++r)
        t.push_back(rowOf(g, r));
    return t;
}

// The clicked row as a series reads it: cell c of row `row`, none outside
// the row. The cells must outlive the click.
inline section::ClickedRow clickOn(const GridCells& cells, int row)
{
    return {row, [&cells, row](int c) -> std::optional<std::string> {
                const auto& line = cells[static_cast<std::size_t>(row)];
                if (c < 0 || static_cast<std::size_t>(c) >= line.size())
                    return std::nullopt;
                return line[static_cast<std::size_t>(c)];
            }};
}

// The same, read from the grid itself when the series asks.
inline section::ClickedRow clickOn(const ui::FlexGrid& g, int row)
{
    return {row, [&g, row](int c) -> std::optional<std::string> {
                if (c < 0 || c >= g.Cols())
                    return std::nullopt;
                return g.TextMatrix(row, c).toStdString();
            }};
}

} // namespace sectiontest
