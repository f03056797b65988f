#pragma once

#include <QString>
#include <string>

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
