#include "ModuleLoginCommon.h"

#include "clsLoginCommon.h"
#include "frmLogin.h"
#include "session/ErrorBox.h"

namespace ModuleLoginCommon {
namespace {

void error(const char* procedure)
{
    showErrorBox("ModuleLoginCommon", procedure);
}

bool save(const QString& tnsName, const QString& userName, const QString& password)
{
    clsLoginCommon login;
    login.Initialize();
    if (!login.gLoginDataRead())
        return false;
    login.gSetLoginData(tnsName, userName, password);
    return login.gLoginDataAdd() && login.gLoginDataWrite();
}

void buildGrid(frmLogin& form, const clsLoginCommon& login)
{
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
        grid.setRows(grid.FixedRows());
    }
    grid.setVisible(true);
    grid.Refresh();
    form.setRowChosen(false);
}

} // namespace

bool gDispLoginGrid_OK_Click(const QString& tnsName, const QString& userName, const QString& password)
{
    if (!save(tnsName, userName, password)) {
        error("gDispLoginGrid_OK_Click");
        return false;
    }
    return true;
}

bool gGet_Connection_Data(frmLogin& form, QString& tnsName, QString& userName, QString& password)
{
    try {
        clsLoginCommon login;
        login.Initialize();
        if (!login.gLoginDataRead()) {
            error("gGet_Connection_Data");
            return false;
        }
        const int i = form.MSFlexGridLogin.Row() - 1;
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

bool gDispLoginGrid_Delete_Click(frmLogin& form)
{
    try {
        clsLoginCommon login;
        login.Initialize();
        if (!login.gLoginDataRead() || !login.gLoginDataDelete(form.MSFlexGridLogin.Row() - 1)
            || !login.gLoginDataWrite()) {
            error("gDispLoginGrid_Delete_Click");
            return false;
        }
        buildGrid(form, login);
        return true;
    } catch (...) {
        error("gDispLoginGrid_Delete_Click");
        return false;
    }
}

bool gDispLoginGrid_Load(frmLogin& form)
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

bool gDispLoginGrid_Click(frmLogin& form)
{
    try {
        clsLoginCommon login;
        login.Initialize();
        if (!login.gLoginDataRead()) {
            error("gDispLoginGrid_Click");
            return false;
        }
        // A row the file no longer holds (edited since the grid was built)
        // throws here and is reported like a failed read.
        const int i = form.MSFlexGridLogin.Row() - 1;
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
