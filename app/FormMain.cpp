#include "FormMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>

#include "DbCallRunner.h"
#include "ListLines.h"
#include "ModuleDispCommon.h"
#include "ModuleRangeCommon.h"
#include "StatementDetail.h"
#include "clsGraphCommon.h"
#include "clsWheelMouse.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/MessageService.h"
#include "session/AppGlobals.h"
#include "session/ErrorBox.h"
#include "session/ModuleCommon.h"
#include "session/clsDbInstance.h"
#include "session/clsSnapRange.h"

namespace {

constexpr const char* kChartButtons[] = {"GRAPH_START", "GRAPH_LEFT", "GRAPH_DISP", "GRAPH_MAX",
                                         "LIST",        "GRAPH_RIGHT", "GRAPH_END"};

void place(QWidget& w, int left, int top, int width, int height)
{
    using ui::FlexGrid;
    w.setGeometry(FlexGrid::twipsToPixels(left), FlexGrid::twipsToPixels(top), FlexGrid::twipsToPixels(width),
                  FlexGrid::twipsToPixels(height));
}

// An error a section routine lets escape ends the handler with the
// "(FormMain){handler} Error" box (critical icon) instead of unwinding
// through Qt.
template <class F>
bool guarded(const char* procedure, F f)
{
    try {
        f();
        return true;
    } catch (...) {
        logFailureAndShowBox("FormMain", procedure);
        return false;
    }
}

} // namespace

int shiftFlags(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

FormMain::FormMain(QWidget* parent)
    : QWidget(parent)
    , ToolbarTop(this)
    , FrameDbInstance(QStringLiteral("DB INSTANCE"), this)
    , LabelDbInstance(&FrameDbInstance)
    , ComboDbInstance(&FrameDbInstance)
    , FrameSnapId(QStringLiteral("SNAP ID"), this)
    , LabelSnapId(&FrameSnapId)
    , ListSnapId(&FrameSnapId)
    , FrameSection(QStringLiteral("SECTION"), this)
    , ListSection(this)
    , MSFlexGridMain(this)
    , MSFlexGridSql(this)
    , MSFlexGridPlan(this)
    , FrameGraph(QStringLiteral("GRAPH"), this)
    , MSChartCommon(&FrameGraph)
{
    setWindowTitle(QStringLiteral("Sennavik"));
    // Opens at its designed size, which is also the smallest it can be made;
    // a larger window gives its room to the lower grid and the chart.
    const QSize opening(ui::FlexGrid::twipsToPixels(11685), ui::FlexGrid::twipsToPixels(7965));
    setMinimumSize(opening);
    resize(opening);
    setFont(ui::fixedPitchFont(12));
    const QFont controls = ui::fixedPitchFont(9);
    for (QWidget* w : std::initializer_list<QWidget*>{&FrameDbInstance, &FrameSnapId, &FrameSection, &LabelDbInstance,
                                                      &ComboDbInstance, &LabelSnapId, &ListSnapId, &ListSection,
                                                      &MSFlexGridMain, &MSFlexGridSql, &MSFlexGridPlan})
        w->setFont(controls);
    FrameGraph.setFont(ui::fixedPitchFont(9.75));

    place(ToolbarTop, 0, 0, 11685, 420);
    place(FrameDbInstance, 57, 451, 11554, 855);
    place(LabelDbInstance, 120, 240, 11295, 195);
    place(ComboDbInstance, 120, 440, 11295, 300);
    place(FrameSnapId, 54, 1328, 7905, 2610);
    place(LabelSnapId, 120, 240, 7650, 195);
    place(ListSnapId, 120, 435, 7650, 2040);
    place(FrameSection, 8040, 1328, 3570, 2610);
    place(ListSection, 8160, 1593, 3315, 2220);
    place(MSFlexGridMain, 51, 3982, 11580, 3929);
    place(MSFlexGridSql, 51, 3982, 11580, 3929);
    place(MSFlexGridPlan, 51, 3982, 11580, 3929);
    // The wheel leaves a grid of up to 17 rows unscrolled (16 when its columns
    // are far wider than the grid): rows low enough that 17, the header row
    // included, are in view whole, also above a horizontal scroll bar.
    for (ui::FlexGrid* grid : {static_cast<ui::FlexGrid*>(&MSFlexGridMain), &MSFlexGridSql, &MSFlexGridPlan})
        grid->fitRowsToHeight(17);
    place(FrameGraph, 58, 451, 11554, 7434);
    place(MSChartCommon, 95, 240, 11415, 7095);
    ListSection.raise();
    // The CJK font's line is taller than the header labels' 195 twips: the
    // labels grow to a full line and the list below each gives up that much
    // at its top, so the underscores of the headers stay visible.
    const int extra = std::max(0, QFontMetrics(controls).height() - LabelDbInstance.height());
    for (QLabel* label : {&LabelDbInstance, &LabelSnapId})
        label->resize(label->width(), label->height() + extra);
    ComboDbInstance.move(ComboDbInstance.x(), ComboDbInstance.y() + extra);
    ListSnapId.setGeometry(ListSnapId.x(), ListSnapId.y() + extra, ListSnapId.width(), ListSnapId.height() - extra);

    // How each control follows a window larger than its opening size: the
    // lists and the instance line take the extra width (the interval list
    // and the section list half each), the grids and the chart the extra
    // width and height.
    m_layout = {
        {&ToolbarTop, {}, 0, 1, false},        {&FrameDbInstance, {}, 0, 1, false},
        {&LabelDbInstance, {}, 0, 1, false},   {&ComboDbInstance, {}, 0, 1, false},
        {&FrameSnapId, {}, 0, 0.5, false},     {&LabelSnapId, {}, 0, 0.5, false},
        {&ListSnapId, {}, 0, 0.5, false},      {&FrameSection, {}, 0.5, 0.5, false},
        {&ListSection, {}, 0.5, 0.5, false},   {&MSFlexGridMain, {}, 0, 1, true},
        {&MSFlexGridSql, {}, 0, 1, true},      {&MSFlexGridPlan, {}, 0, 1, true},
        {&FrameGraph, {}, 0, 1, true},         {&MSChartCommon, {}, 0, 1, true},
    };
    for (Stretch& s : m_layout)
        s.opening = s.widget->geometry();

    // The items the lists hold until they are first filled.
    ListSection.AddItem(QStringLiteral("ListSection"));
    ListSnapId.AddItem(QStringLiteral("ListSnapId"));

    connect(&ComboDbInstance, &ui::ComboBox::Click, this, &FormMain::ComboDbInstance_Click);
    connect(&ListSnapId, &ui::LineListBox::Click, this, &FormMain::ListSnapId_Click);
    connect(&MSFlexGridMain, &ui::FlexGrid::DblClick, this, &FormMain::MSFlexGridMain_DblClick);
    connect(&MSFlexGridSql, &ui::FlexGrid::DblClick, this, &FormMain::MSFlexGridSql_DblClick);
    connect(&ToolbarTop, &ui::Toolbar::ButtonClick, this, &FormMain::ToolbarTop_ButtonClick);
    connect(&MSFlexGridMain, &ui::FlexGrid::KeyDown, this,
            [this](int key, Qt::KeyboardModifiers m) { MSFlexGridMain_KeyDown(key, shiftFlags(m)); });
    connect(&MSFlexGridSql, &ui::FlexGrid::KeyDown, this,
            [this](int key, Qt::KeyboardModifiers m) { MSFlexGridSql_KeyDown(key, shiftFlags(m)); });
    connect(&MSFlexGridPlan, &ui::FlexGrid::KeyDown, this,
            [this](int key, Qt::KeyboardModifiers m) { MSFlexGridPlan_KeyDown(key, shiftFlags(m)); });
    FrameGraph.installEventFilter(this);
    // The window sees key presses before its controls.
    qApp->installEventFilter(this);
}

FormMain::~FormMain()
{
    qApp->removeEventFilter(this);
    Form_Unload();
}

bool FormMain::Form_Load(const QString& user, const QString& tns)
{
    const BusyAction busy;
    const QScopedValueRollback starting(m_starting, true);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_CWheel = std::make_unique<clsWheelMouse>();
    m_CWheel->Initialize(this);
    connect(m_CWheel.get(), &clsWheelMouse::MouseWheel, this, [this](short dir) { m_CWheel_MouseWheel(dir); });
    gSnapRange = std::make_unique<clsSnapRange>();

    FrameGraph.setVisible(false);
    MSFlexGridMain.setVisible(true);
    MSFlexGridSql.setVisible(false);
    MSFlexGridPlan.setVisible(false);
    MSChartCommon.setVisible(false);
    setButtons({"GRID", "SQL", "PLAN", "GRAPH_START", "GRAPH_LEFT", "GRAPH_DISP", "GRAPH_MAX", "LIST",
                "GRAPH_RIGHT", "GRAPH_END"},
               false);
    LabelDbInstance.setText(QString::fromLatin1(listlines::kDbInstanceHeader));

    const ModuleDispCommon::ListLoad instances = ModuleDispCommon::gDispDbInstance_Load(*this);
    switch (instances) {
    case ModuleDispCommon::ListLoad::Loaded:
        break;
    case ModuleDispCommon::ListLoad::Empty:
    case ModuleDispCommon::ListLoad::Busy:
        // A repository without instances sends the user back to log on
        // elsewhere; one another program holds locked, to log on again once
        // it is done.
        unloadToLogin();
        return false;
    case ModuleDispCommon::ListLoad::Failed:
        // Any other failed query ends the program.
        unloadWindow();
        return false;
    }
    ComboDbInstance.setListIndex(0);
    if (m_unloaded)
        return false;
    LabelSnapId.setText(QString::fromLatin1(listlines::kSnapIdHeader));
    setWindowTitle(QStringLiteral("Sennavik  [") + user.toUpper() + QLatin1Char('@') + tns.toUpper()
                   + QLatin1Char(']'));
    // A first instance without intervals has said so once already.
    if (ListSnapId.ListCount() > 0)
        ModuleRangeCommon::gFrameRangeDataInit(*this);
    if (m_unloaded)
        return false;
    m_CGraph = std::make_unique<clsGraphCommon>();
    m_SqlShaped = false;
    return true;
}

void FormMain::unloadToLogin()
{
    m_backToLogin = true;
    unloadWindow();
}

void FormMain::unloadWindow()
{
    Form_Unload();
    // The window closes now and is deleted once the event that led here (a
    // click or a key that chose an instance, START, END) has been delivered.
    // close() delivers its close event synchronously, and a deletion posted
    // from inside that delivery is run by the first pass of the event loop
    // below it: the running action's own emptying of the input queue
    // (BusyAction). The window and its controls were then gone while Qt was
    // still delivering that event to one of them (a key press to the
    // instance list's drop-down reached a deleted window). Posted from here,
    // at the handler's own depth, the deletion waits for the event loop.
    const bool deleteOnClose = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    close();
    if (deleteOnClose)
        deleteLater();
}

void FormMain::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    const BusyAction busy; // the log-off
    if (m_CWheel) {
        m_CWheel->Terminate();
        m_CWheel.reset();
    }
    ModuleCommon::CLOSE_Connect();
    ui::HelpWindow::closeAll(this);
}

void FormMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int dw = std::max(0, width() - minimumWidth());
    const int dh = std::max(0, height() - minimumHeight());
    for (const Stretch& s : m_layout) {
        const int move = static_cast<int>(dw * s.moveX);
        const int grow = static_cast<int>(dw * (s.moveX + s.growX)) - move;
        s.widget->setGeometry(s.opening.x() + move, s.opening.y(), s.opening.width() + grow,
                              s.opening.height() + (s.growY ? dh : 0));
    }
}

void FormMain::showNoIntervals()
{
    // What an interval click resets, with nothing to show: no section of
    // another instance stays in view.
    m_SqlShaped = false;
    setButtons({"GRID", "SQL", "PLAN", "GRAPH_START", "GRAPH_LEFT", "GRAPH_DISP", "GRAPH_MAX", "LIST",
                "GRAPH_RIGHT", "GRAPH_END"},
               false);
    MSFlexGridMain.setBackColor(palette().color(QPalette::Base));
    m_DispMode = QStringLiteral("All");
    showGridCommand();
    MSFlexGridMain.Clear();
    MSFlexGridMain.setRows(0);
    m_mainGrid = {};
}

void FormMain::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void FormMain::setButtons(std::initializer_list<const char*> keys, bool enabled)
{
    for (const char* key : keys)
        ToolbarTop.setButtonEnabled(QString::fromLatin1(key), enabled);
}

void FormMain::ComboDbInstance_Click()
{
    const BusyAction busy;
    ModuleRangeCommon::gFrameRangeDataInit(*this);
    if (m_unloaded || !gDbInstance)
        return;
    const int index = ComboDbInstance.ListIndex();
    if (index < 0 || index >= gDbInstance->rownum())
        return;
    // A VERSION without "." is its own major version.
    const std::string& fullVersion = gDbInstance->VERSION(index);
    m_Version = fullVersion.substr(0, fullVersion.find('.'));
    m_mainGrid.chosenInstanceVersion(m_Version);
    if (m_Version == "10" || m_Version == "9" || m_Version == "11") {
        m_Parallel = gDbInstance->PARALLEL(index);
        ModuleDispCommon::gDispSection_Load(*this, m_Version, m_Parallel);
    } else {
        ui::MsgBox("未対応のＤＢが選択されました。[対応データベース：Oracle9,Oracle10,Oracle11]",
                   ui::MsgIcon::Critical);
    }
}

void FormMain::ListSnapId_Click()
{
    const BusyAction busy;
    m_SqlShaped = false;
    setButtons({"GRAPH_START", "GRAPH_LEFT", "GRAPH_DISP", "GRAPH_MAX", "LIST", "GRAPH_RIGHT", "GRAPH_END"}, false);
    MSFlexGridMain.setBackColor(palette().color(QPalette::Base));
    m_DispMode = QStringLiteral("All");
    guarded("ListSnapId_Click", [this] { ModuleDispCommon::gDispSection_Grid(*this, m_Version, m_sections); });
}

void FormMain::MSFlexGridMain_DblClick()
{
    if (MSFlexGridMain.Row() <= 0)
        return;
    const BusyAction busy;
    if (m_DispMode == QLatin1String("All")) {
        // Only a series that was drawn turns the grid into a time series; a
        // routine that failed half-way drew none.
        bool drawn = false;
        if (!guarded("MSFlexGridMain_DblClick", [this, &drawn] {
                drawn = ModuleDispCommon::gDispSection_TimeSeries(*this, m_Version, m_sections);
            }))
            return;
        if (!drawn)
            return;
        m_DispMode = QStringLiteral("Col");
        setButtons({"GRID", "SQL", "PLAN", "GRAPH_START", "GRAPH_LEFT"}, false);
        setButtons({"GRAPH_DISP"}, true);
        setButtons({"GRAPH_MAX", "LIST", "GRAPH_RIGHT", "GRAPH_END"}, false);
        MSFlexGridMain.setBackColor(QColor(224, 224, 224));
        // The grid was hidden while it was rebuilt, which took the focus
        // from it: give it back, so that Ctrl+A, Ctrl+C copy the series.
        MSFlexGridMain.setFocus();
    } else if (m_DispMode == QLatin1String("Col")) {
        chartCurrentColumn();
    }
}

void FormMain::chartCurrentColumn()
{
    if (!m_CGraph)
        return;
    if (m_CGraph->Initialize(MSFlexGridMain, MSChartCommon, ToolbarTop) && m_CGraph->StartPage())
        SetGraphView(true);
}

void FormMain::SetGraphView(bool show)
{
    FrameGraph.setVisible(show);
    MSChartCommon.setVisible(show);
    for (QWidget* w : std::initializer_list<QWidget*>{&FrameDbInstance, &FrameSnapId, &FrameSection, &ListSection,
                                                      &ListSnapId, &ComboDbInstance, &MSFlexGridMain})
        w->setVisible(!show);
    if (show) {
        setButtons({"COPY", "START", "END"}, false);
        return;
    }
    setButtons({"GRAPH_START", "GRAPH_LEFT"}, false);
    setButtons({"GRAPH_DISP"}, true);
    setButtons({"GRAPH_MAX", "LIST", "GRAPH_RIGHT", "GRAPH_END"}, false);
    setButtons({"COPY", "START", "END"}, true);
}

void FormMain::FrameGraph_Click()
{
    SetGraphView(false);
}

bool FormMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && widget->isVisible()) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Seen once, where the key is first delivered, not again as it
            // propagates to the parents.
            QWidget* focus = QApplication::focusWidget();
            if (widget == focus || (widget == this && (!focus || focus->window() != this)))
                Form_KeyDown(key->key(), shiftFlags(key->modifiers()));
        }
    } else if (watched == &FrameGraph && event->type() == QEvent::MouseButtonDblClick) {
        // A double-click the chart lets pass reaches the frame too: only one
        // outside the chart leaves it.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!MSChartCommon.geometry().contains(at)) {
            FrameGraph_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormMain::showGridCommand()
{
    m_SqlShaped = false;
    MSFlexGridMain.setVisible(true);
    MSFlexGridSql.setVisible(false);
    MSFlexGridPlan.setVisible(false);
}

void FormMain::showSqlCommand()
{
    m_SqlShaped = false;
    MSFlexGridMain.setVisible(false);
    MSFlexGridSql.setVisible(true);
    MSFlexGridPlan.setVisible(false);
    // The statement's text: its routine reads it in one read transaction,
    // ended checked before it is shown.
    if (const auto& show = statementdetail::entries().showText)
        show({gOraDatabase, gSnapId.get(), &MSFlexGridSql, ListSnapId.ListIndex(), m_Version},
             MSFlexGridMain.TextMatrix(MSFlexGridMain.Row(), 1).toStdString());
}

void FormMain::showPlanCommand()
{
    m_SqlShaped = false;
    MSFlexGridMain.setVisible(false);
    MSFlexGridSql.setVisible(false);
    MSFlexGridPlan.setVisible(true);
    if (const auto& show = statementdetail::entries().showPlan)
        show({gOraDatabase, gSnapId.get(), &MSFlexGridPlan, ListSnapId.ListIndex(), m_Version},
             MSFlexGridMain.TextMatrix(MSFlexGridMain.Row(), 1).toStdString());
}

void FormMain::ToolbarTop_ButtonClick(const QString& key)
{
    const BusyAction busy; // SQL, PLAN, START and END read the database
    // Each command's steps ignore errors and go on, as the toolbar always has.
    auto step = [](auto f) {
        try {
            f();
        } catch (...) {
        }
    };
    if (key == QLatin1String("GRID"))
        step([this] { showGridCommand(); });
    else if (key == QLatin1String("SQL"))
        step([this] { showSqlCommand(); });
    else if (key == QLatin1String("PLAN"))
        step([this] { showPlanCommand(); });
    else if (key == QLatin1String("GRAPH_START"))
        step([this] { m_CGraph && m_CGraph->StartPage(); });
    else if (key == QLatin1String("GRAPH_LEFT"))
        step([this] { m_CGraph && m_CGraph->BeforePage(); });
    else if (key == QLatin1String("GRAPH_MAX"))
        step([this] { m_CGraph && m_CGraph->MaxValuePage(); });
    else if (key == QLatin1String("GRAPH_RIGHT"))
        step([this] { m_CGraph && m_CGraph->AtferPage(); });
    else if (key == QLatin1String("GRAPH_END"))
        step([this] { m_CGraph && m_CGraph->EndPage(); });
    else if (key == QLatin1String("GRAPH_DISP"))
        step([this] { chartCurrentColumn(); });
    else if (key == QLatin1String("LIST"))
        step([this] { SetGraphView(false); });
    else if (key == QLatin1String("START"))
        step([this] { ModuleRangeCommon::gFrameRangeSetStartId(*this); });
    else if (key == QLatin1String("END"))
        step([this] { ModuleRangeCommon::gFrameRangeSetEndId(*this); });
    else if (key == QLatin1String("COPY"))
        step([this] { ui::copyGridSelection(MSFlexGridMain); });
    else if (key == QLatin1String("HELP"))
        step([this] { ui::HelpWindow::open(this, ModuleCommon::helpFilePath()); });
}

void FormMain::Form_KeyDown(int keyCode, int shift)
{
    if (shift != 2)
        return;
    if (keyCode == Qt::Key_G && ToolbarTop.buttonEnabled(QStringLiteral("GRID")))
        ToolbarTop_ButtonClick(QStringLiteral("GRID"));
    else if (keyCode == Qt::Key_S && ToolbarTop.buttonEnabled(QStringLiteral("SQL")))
        ToolbarTop_ButtonClick(QStringLiteral("SQL"));
    else if (keyCode == Qt::Key_P && ToolbarTop.buttonEnabled(QStringLiteral("PLAN")))
        ToolbarTop_ButtonClick(QStringLiteral("PLAN"));
}

void FormMain::MSFlexGridMain_KeyDown(int keyCode, int shift)
{
    if (keyCode == Qt::Key_C && shift == 2)
        ui::copyGridSelection(MSFlexGridMain);
}

void FormMain::MSFlexGridSql_KeyDown(int keyCode, int shift)
{
    if (keyCode == Qt::Key_C && shift == 2)
        ui::copyGridSelection(MSFlexGridSql);
}

void FormMain::MSFlexGridPlan_KeyDown(int keyCode, int shift)
{
    if (keyCode == Qt::Key_C && shift == 2)
        ui::copyGridSelection(MSFlexGridPlan);
}

void FormMain::MSFlexGridSql_DblClick()
{
    if (MSFlexGridSql.Col() != 4)
        return;
    if (const auto& toggle = statementdetail::entries().toggleShaping)
        toggle(m_SqlShaped, MSFlexGridSql);
}

void FormMain::m_CWheel_MouseWheel(int dir)
{
    const int limit = ModuleCommon::gWidthScrollCheck(MSFlexGridMain) ? 16 : 17;
    for (ui::FlexGrid* grid : {static_cast<ui::FlexGrid*>(&MSFlexGridMain), &MSFlexGridSql, &MSFlexGridPlan}) {
        const int top = grid->TopRow();
        const int rows = grid->Rows();
        if (dir == -1 && top >= 1 && top < rows && rows > limit)
            grid->setTopRow(top + 1);
        else if (dir == 1 && top >= 2 && top <= rows && rows > limit)
            grid->setTopRow(top - 1);
    }
}
