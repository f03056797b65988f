#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace ui { class FlexGrid; }

// The shared form of the statement views (text pieces, shaped lines, plan
// lines): "NO", the key, START_ID and END_ID in row 1 only, then the view's
// own columns, one row per line; a "DB RESTART" interval shows the headers
// alone. The grid is hidden while it is rebuilt and fitted at the end.
namespace section {

struct StatementGridFill {
    std::span<const std::string> headers; // every column, "NO" first
    int rows = 0;                         // data rows
    bool headersOnly = false;
    std::string key, startId, endId;      // row 1, columns 1 to 3
    std::function<std::string(int row, int col)> cell; // row 0-based, col from 4
};

void fillStatementGrid(ui::FlexGrid& grid, const StatementGridFill& fill);

// The view laid out as its header row alone before a statement is read into
// it: a read that fails (its box shown) then leaves no other statement's
// lines under the ranking row now current, and the view's header row, on
// its first read too, when the grid has never been laid out.
void emptyStatementGrid(ui::FlexGrid& grid, std::span<const std::string> headers);

} // namespace section
