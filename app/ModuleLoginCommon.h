#pragma once

#include <QString>

class FormLogin;

// The procedures behind the login window's grid. Each reads the saved-connection
// file afresh, shows its own error box on failure and returns false.
namespace ModuleLoginCommon {

// Saves a connection typed into the boxes. When it fails because the file
// could not be read (refused, or a line it does not allow), fileRead (if
// given) is set false: nothing was saved and the file was not touched.
bool gDispLoginGrid_OK_Click(const QString& tnsName, const QString& userName, const QString& password,
                             bool* fileRead = nullptr);
// The saved connection of the grid's current row. The commands on a row act
// only on the entry that the row shows: one the file no longer holds at the
// row's place fails like a failed read.
bool gGet_Connection_Data(FormLogin& form, QString& tnsName, QString& userName, QString& password);
bool gDispLoginGrid_Double_Click(const QString& tnsName, const QString& userName, const QString& password);
// Deletes the saved connection of the grid's current row and rebuilds the grid.
bool gDispLoginGrid_Delete_Click(FormLogin& form);
bool gDispLoginGrid_Load(FormLogin& form);
// The grid as the window is designed: its header row, no saved connection.
// What a window whose file cannot be read shows.
void emptyLoginGrid(FormLogin& form);
// Builds the grid again from the file, when the window stays after a log-on
// attempt: no box of its own; a file that cannot be read leaves the header
// only, as every command would fail on it.
void reloadLoginGrid(FormLogin& form);
// Copies the saved connection of the grid's current row into the boxes.
bool gDispLoginGrid_Click(FormLogin& form);

} // namespace ModuleLoginCommon
