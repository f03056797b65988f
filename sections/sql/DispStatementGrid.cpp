#include "DispStatementGrid.h"

#include "platform/ui/FlexGrid.h"
#include "session/ModuleCommon.h"

namespace section {

void fillStatementGrid(ui::FlexGrid& g, const StatementGridFill& f)
{
    ModuleCommon::GridText t;
    t.headers.assign(f.headers.begin(), f.headers.end());
    t.rows = f.headersOnly ? 0 : f.rows;
    if (t.rows > 0) {
        t.cells.push_back({1, 1, f.key});
        t.cells.push_back({1, 2, f.startId});
        t.cells.push_back({1, 3, f.endId});
    }
    const int cols = static_cast<int>(f.headers.size());
    for (int r = 1; r <= t.rows; ++r)
        for (int c = 4; c < cols; ++c)
            t.cells.push_back({r, c, f.cell(r - 1, c)});
    ModuleCommon::fillGrid(g, std::move(t));
}

void emptyStatementGrid(ui::FlexGrid& g, std::span<const std::string> headers)
{
    fillStatementGrid(g, {headers, 0, true, {}, {}, {}, {}});
}

} // namespace section
