/*
 * Backs the login window's saved-connection grid. Each procedure except emptyLoginGrid makes a
 * fresh clsLoginCommon, calls Initialize and reads the file, then adds, deletes or looks up an
 * entry before rebuilding the grid or filling the boxes. buildGrid lays out a header row and one
 * row per entry, and shownEntry ties the grid's current row back to an entry by place and both
 * names. Failures report through error, which names this module and the procedure; reloadLoginGrid
 * and emptyLoginGrid show no box.
 */
#include "ModuleLoginCommon.h"

#include "clsLoginCommon.h"
#include "FormLogin.h"
#include "session/ErrorBox.h"

namespace ModuleLoginCommon {
namespace {

void error(const char* procedure)
{
    showErrorBox("ModuleLoginCommon", procedure);
}

// The read comes first: when it fails, fileRead (if given) turns false and nothing is added or
// written. A failed add or write leaves fileRead as the caller set it, so false with fileRead true
// means the file was read.
bool save(const QString& tnsName, const QString& userName, const QString& password, bool* fileRead = nullptr)
{
    clsLoginCommon login;
    login.Initialize();
    if (!login.gLoginDataRead()) {
        if (fileRead)
            *fileRead = false;
        return false;
    }
    login.gSetLoginData(tnsName, userName, password);
    return login.gLoginDataAdd() && login.gLoginDataWrite();
}

void buildGrid(FormLogin& form, const clsLoginCommon& login)
{
    // Hidden while rows are sized and filled, then shown and refreshed. Row 0 is the fixed header
    // and entry i goes to row i+1, so three entries give four rows, entries 0 to 2 in rows 1 to 3.
    ui::FlexGrid& grid = form.MSFlexGridLogin;
    grid.setVisible(false);
    grid.Clear();
    grid.setCols(2);
    grid.setRows(2);
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    grid.setCols(2);
    grid.setRows(grid.FixedRows() + login.rownum());
    grid.setColWidth(0, 2060);
    grid.setColWidth(1, 2060);
    grid.setTextMatrix(0, 0, QStringLiteral("TNS NAME"));
    grid.setTextMatrix(0, 1, QStringLiteral("USER NAME"));
    if (login.rownum() > 0) {
        for (int r = 1; r <= login.rownum(); ++r) {
            grid.setTextMatrix(r, 0, login.TNS_NAME(r - 1));
            grid.setTextMatrix(r, 1, login.USER_NAME(r - 1));
        }
    } else {
        // No entries: the grid shrinks back to the header row alone.
        grid.setRows(grid.FixedRows());
    }
    grid.setVisible(true);
    grid.Refresh();
    // Rows may now show other entries than before, so the form's chosen-row flag is cleared.
    form.setRowChosen(false);
}

// The index of the saved connection that the grid's current row shows: the
// entry at the row's place, if it still has the row's TNS and user names
// (the file may have been edited since the grid was built); otherwise -1,
// which every getter and the delete refuse.
int shownEntry(const FormLogin& form, const clsLoginCommon& login)
{
    const ui::FlexGrid& grid = form.MSFlexGridLogin;
    const int row = grid.Row();
    const int i = row - 1;
    if (i < 0 || i >= login.rownum() || row >= grid.Rows())
        return -1;
    if (login.TNS_NAME(i) != grid.TextMatrix(row, 0) || login.USER_NAME(i) != grid.TextMatrix(row, 1))
        return -1;
    return i;
}

} // namespace

bool gDispLoginGrid_OK_Click(const QString& tnsName, const QString& userName, const QString& password,
                             bool* fileRead)
{
    // Set true first so that only a failed read inside save turns it false.
    if (fileRead)
        *fileRead = true;
    if (!save(tnsName, userName, password, fileRead)) {
        error("gDispLoginGrid_OK_Click");
        return false;
    }
    return true;
}

bool gGet_Connection_Data(FormLogin& form, QString& tnsName, QString& userName, QString& password)
{
    try {
        clsLoginCommon login;
        login.Initialize();
        if (!login.gLoginDataRead()) {
            error("gGet_Connection_Data");
            return false;
        }
        const int i = shownEntry(form, login);
        // When no entry matches, i is -1, and the catch below reports it.
        tnsName = login.TNS_NAME(i);
        userName = login.USER_NAME(i);
        password = login.PASSWORD(i);
        return true;
    } catch (...) {
        error("gGet_Connection_Data");
        return false;
    }
}

bool gDispLoginGrid_Double_Click(const QString& tnsName, const QString& userName, const QString& password)
{
    if (!save(tnsName, userName, password)) {
        error("gDispLoginGrid_Double_Click");
        return false;
    }
    return true;
}

bool gDispLoginGrid_Delete_Click(FormLogin& form)
{
    try {
        clsLoginCommon login;
        login.Initialize();
        // Short-circuit order: read, delete the entry the current row shows, then write; the file
        // is written only after the read and the delete succeed.
        if (!login.gLoginDataRead() || !login.gLoginDataDelete(shownEntry(form, login))
            || !login.gLoginDataWrite()) {
            error("gDispLoginGrid_Delete_Click");
            return false;
        }
        // Rebuilt from the in-memory list after the delete, without reading the file again.
        buildGrid(form, login);
        return true;
    } catch (...) {
        error("gDispLoginGrid_Delete_Click");
        return false;
    }
}

bool gDispLoginGrid_Load(FormLogin& form)
{
    try {
        clsLoginCommon login;
        login.Initialize();
        if (!login.gLoginDataRead()) {
            error("gDispLoginGrid_Load");
            return false;
        }
        buildGrid(form, login);
        return true;
    } catch (...) {
        error("gDispLoginGrid_Load");
        return false;
    }
}

void emptyLoginGrid(FormLogin& form)
{
    // Initialized but never read, so the grid gets only its header.
    clsLoginCommon none;
    none.Initialize();
    buildGrid(form, none);
}

void reloadLoginGrid(FormLogin& form)
{
    clsLoginCommon login;
    login.Initialize();
    // The quiet read shows no box; on failure only the header stays, not rows the commands could
    // not act on.
    if (!login.readQuietly()) {
        emptyLoginGrid(form); // nothing the file offers can be used
        return;
    }
    buildGrid(form, login);
}

bool gDispLoginGrid_Click(FormLogin& form)
{
    try {
        clsLoginCommon login;
        login.Initialize();
        if (!login.gLoginDataRead()) {
            error("gDispLoginGrid_Click");
            return false;
        }
        // A row whose connection the file no longer holds at its place
        // (edited since the grid was built) throws here and is reported
        // like a failed read.
        const int i = shownEntry(form, login);
        const QString user = login.USER_NAME(i);
        const QString password = login.PASSWORD(i);
        const QString tns = login.TNS_NAME(i);
        form.TextUSER.setText(user);
        form.TextPASS.setText(password);
        form.TextTNS.setText(tns);
        return true;
    } catch (...) {
        error("gDispLoginGrid_Click");
        return false;
    }
}

} // namespace ModuleLoginCommon
