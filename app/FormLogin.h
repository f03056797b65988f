#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/ui/FlexGrid.h"

class clsWheelMouse;

// The first window: the saved connections, the three boxes and OK, CANCEL,
// DELETE. A login that opens the database is saved and hands over to the
// main window; one typed into the boxes hands over unsaved when the file
// cannot be read.
class FormLogin : public QWidget {
    Q_OBJECT
public:
    explicit FormLogin(QWidget* parent = nullptr);
    ~FormLogin() override;

    void Form_Load();
    void CommandOK_Click();
    void CommandCANCEL_Click();
    void CommandDELETE_Click();
    void MSFlexGridLogin_Click();
    void MSFlexGridLogin_DblClick();
    void m_CWheel_MouseWheel(int dir);

    // Opens the main window with the user and TNS names of its caption; false
    // when the login window is to stay (a repository without instances, or
    // one another program held locked while its first lists were read).
    // The default creates the real main window; tests may replace it.
    std::function<bool(const QString& user, const QString& tns)> openMainWindow;

    ui::FlexGrid MSFlexGridLogin;
    QLabel LabelUSER;
    QLineEdit TextUSER;
    QLabel LabelPASS;
    QLineEdit TextPASS;
    QLabel LabelTNS;
    QLineEdit TextTNS;
    QPushButton CommandOK;
    QPushButton CommandCANCEL;
    QPushButton CommandDELETE;

    // Marks whether the user has chosen a saved connection since the grid was
    // last built; DELETE acts on nothing else.
    void setRowChosen(bool chosen) { m_rowChosen = chosen; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Unload();
    void login(const QString& tns, const QString& user, const QString& password, bool fromGrid);
    // Opens the database, saves the connection, opens the main window: true
    // when the login window is done.
    bool logOn(const QString& tns, const QString& user, const QString& password, bool fromGrid);

    std::unique_ptr<clsWheelMouse> m_CWheel;
    bool m_rowChosen = false;
    bool m_unloaded = false;
};
