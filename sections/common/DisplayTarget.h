#pragma once

#include <functional>

namespace ui { class FlexGrid; }

namespace section {

// Where the display routines draw: the main window's grid, and which interval
// of the interval list is selected (its index in gSnapId, -1 for none). The
// main window sets it when it loads; tests point it at their own grid.
struct DisplayTarget {
    ui::FlexGrid* grid = nullptr;
    std::function<int()> selectedInterval;
    // The grids of the "SQL ordered by" statement views: the statement text
    // and the execution plans, shown in place of the main grid.
    ui::FlexGrid* sqlGrid = nullptr;
    ui::FlexGrid* planGrid = nullptr;
};

void setDisplayTarget(DisplayTarget target);
const DisplayTarget& displayTarget();

} // namespace section
