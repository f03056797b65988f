#pragma once

#include <QString>

class frmLogin;

// The procedures behind the login window's grid. Each reads the saved-connection
// file afresh, shows its own error box on failure and returns false.
namespace ModuleLoginCommon {

bool gDispLoginGrid_OK_Click(const QString& tnsName, const QString& userName, const QString& password);
// The saved connection of the grid's current row.
bool gGet_Connection_Data(frmLogin& form, QString& tnsName, QString& userName, QString& password);
bool gDispLoginGrid_Double_Click(const QString& tnsName, const QString& userName, const QString& password);
// Deletes the saved connection of the grid's current row and rebuilds the grid.
bool gDispLoginGrid_Delete_Click(frmLogin& form);
bool gDispLoginGrid_Load(frmLogin& form);
// Copies the saved connection of the grid's current row into the boxes.
bool gDispLoginGrid_Click(frmLogin& form);

} // namespace ModuleLoginCommon
