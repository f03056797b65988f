#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <memory>
#include <vector>
#include <string>

#include "MainGridContent.h"
#include "sections/SectionCatalogue.h"
#include "platform/ui/Chart.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LineListBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Toolbar.h"

class clsGraphCommon;
class clsWheelMouse;

// The working window: instance, interval and section lists, the main grid
// (with the statement and plan grids in its place), the chart and the toolbar.
class FormMain : public QWidget {
    Q_OBJECT
public:
    explicit FormMain(QWidget* parent = nullptr);
    ~FormMain() override;

    // Start-up; the user and TNS names of the connection the log-on opened
    // (typed into the boxes, or the saved row double-clicked) make the
    // caption. False when the window closed itself (the instance or interval
    // list could not be loaded).
    bool Form_Load(const QString& user, const QString& tns);
    // Closes the window for good (the program then ends).
    void unloadWindow();
    bool isUnloaded() const { return m_unloaded; }
    // Form_Load closed the window because the repository has no instance,
    // or because another program held the file locked (a loader's commit)
    // when the instance list or the first instance's interval list was read:
    // the login window stays for another logon.
    bool backToLogin() const { return m_backToLogin; }
    // Form_Load is running: the lists read now are the log-on's first.
    bool isStarting() const { return m_starting; }
    // Closes the window during Form_Load and sends the user back to the
    // login window.
    void unloadToLogin();
    // The chosen instance has no interval to show (fewer than two
    // snapshots): the main grid is emptied and the buttons set as for an
    // interval click, with nothing drawn.
    void showNoIntervals();

    void ComboDbInstance_Click();
    void ListSnapId_Click();
    void MSFlexGridMain_DblClick();
    void SetGraphView(bool show);
    void FrameGraph_Click();

    void ToolbarTop_ButtonClick(const QString& key);
    // Shift as the flags of the key: 1 Shift, 2 Ctrl, 4 Alt.
    void Form_KeyDown(int keyCode, int shift);
    void MSFlexGridMain_KeyDown(int keyCode, int shift);
    void MSFlexGridSql_KeyDown(int keyCode, int shift);
    void MSFlexGridPlan_KeyDown(int keyCode, int shift);
    void MSFlexGridSql_DblClick();
    void m_CWheel_MouseWheel(int dir);

    // The sections the window dispatches to; tests give their own.
    void setSectionTable(std::span<const catalogue::SectionRow> table) { m_sections = table; }

    const std::string& version() const { return m_Version; }
    const std::string& parallel() const { return m_Parallel; }
    const QString& dispMode() const { return m_DispMode; }
    // What MSFlexGridMain shows; the dispatchers draw through it.
    MainGridRecord& mainGridRecord() { return m_mainGrid; }
    const MainGridContent& mainGridContent() const { return m_mainGrid.content(); }

    ui::Toolbar ToolbarTop;
    QGroupBox FrameDbInstance;
    QLabel LabelDbInstance;
    ui::ComboBox ComboDbInstance;
    QGroupBox FrameSnapId;
    QLabel LabelSnapId;
    ui::LineListBox ListSnapId;
    QGroupBox FrameSection;
    ui::ListBox ListSection;
    ui::FlexGrid MSFlexGridMain;
    ui::FlexGrid MSFlexGridSql;
    ui::FlexGrid MSFlexGridPlan;
    QGroupBox FrameGraph;
    ui::Chart MSChartCommon;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Unload();
    void showGridCommand();
    void showSqlCommand();
    void showPlanCommand();
    void chartCurrentColumn();
    void setButtons(std::initializer_list<const char*> keys, bool enabled);

    std::string m_Version;
    std::string m_Parallel;
    std::unique_ptr<clsGraphCommon> m_CGraph;
    QString m_DispMode;
    bool m_SqlShaped = false;
    std::unique_ptr<clsWheelMouse> m_CWheel;
    bool m_unloaded = false;
    bool m_backToLogin = false;
    bool m_starting = false;
    // A control's geometry at the opening size and its share of the extra
    // width (moved by moveX, grown by growX) and height (growY: all of it).
    struct Stretch {
        QWidget* widget;
        QRect opening;
        double moveX;
        double growX;
        bool growY;
    };
    std::vector<Stretch> m_layout;
    std::span<const catalogue::SectionRow> m_sections = catalogue::sections();
    MainGridRecord m_mainGrid;
};

// Shift flags of a key event as the handlers take them: 1 Shift, 2 Ctrl, 4 Alt.
int shiftFlags(Qt::KeyboardModifiers modifiers);
