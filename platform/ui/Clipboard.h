#pragma once

namespace ui {

class FlexGrid;

// Empties the clipboard, then puts the grid's selection on it as plain text
// (FlexGrid::Clip: TAB between cells, CR LF after every row) and as an HTML
// table headed by the grid's header cells (FlexGrid::ClipHtml).
void copyGridSelection(const FlexGrid& grid);

} // namespace ui
