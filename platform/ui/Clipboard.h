#pragma once

namespace ui {

class FlexGrid;

// Empties the clipboard, then puts the grid's selection on it as plain text
// (FlexGrid::Clip: TAB between cells, CR between rows).
void copyGridSelection(const FlexGrid& grid);

} // namespace ui
