#pragma once

#include <QString>
#include <string>
#include <vector>

namespace ui { class FlexGrid; }

// The session (gOraSession, gOraDatabase) and the grid helpers every display
// routine shares.
namespace ModuleCommon {

// Opens the database: a new session in gOraSession (kept even when the logon
// fails), then OpenDatabase(tnsName, user + "/" + password, 1) into
// gOraDatabase. Any failure shows "(ModuleCommon){OPEN_Conect} Error" and
// returns false, leaving gOraDatabase as it was.
bool OPEN_Conect(const std::string& userName, const std::string& password, const std::string& tnsName);

// Releases gOraDatabase, then gOraSession.
bool CLOSE_Connect();

// Each column becomes max(500, 108 x CP932 byte length of its longest cell)
// twips, header rows included. A grid without rows or columns is left alone.
void gColWidthFit(ui::FlexGrid& grid);

// A grid's whole content as texts, for fillGrid: the header row, the number
// of data rows, and the cells to write, in the order they are written.
struct GridText {
    struct Cell {
        int row; // 1 is the first data row
        int col;
        std::string text; // UTF-8
    };
    std::vector<std::string> headers; // every column, "NO" first
    int rows = 0;
    std::vector<Cell> cells;
    // The cells' texts are the record's values, kept beside them as the
    // cells' values (FlexGrid::CellValue) for the rows' series: a section's
    // grid of rows, not a time series.
    bool keepValues = false;
};

// Rebuilds the grid from `text` while it is hidden: cleared and reshaped to
// the headers' columns and one fixed row and column, the headers written,
// the data rows numbered 1, 2, ... in column 0, the cells written (with their
// values where the text keeps them), then the
// columns fitted (gColWidthFit) and the grid shown again. The cells' texts
// are taken.
void fillGrid(ui::FlexGrid& grid, GridText text);

// True when the columns' total width in twips, divided by 14.48 and rounded
// half to even, exceeds the grid's Width in twips. An overflow of the 32-bit
// total shows "(ModuleCommon){gWidthScrollCheck} Error" and returns false.
bool gWidthScrollCheck(ui::FlexGrid& grid);

// Bytes of text in CP932: 1 for ASCII and half-width katakana, 2 otherwise
// (a character outside the BMP counts as one double-byte replacement).
int cp932ByteLength(const QString& text);

// The program's help file (an embedded resource).
QString helpFilePath();

} // namespace ModuleCommon
