#include "FormLogin.h"

#include <QCloseEvent>

#include "DbCallRunner.h"
#include "ModuleLoginCommon.h"
#include "clsLoginCommon.h"
#include "clsWheelMouse.h"
#include "FormMain.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageService.h"
#include "session/ModuleCommon.h"

namespace {

void place(QWidget& w, int left, int top, int width, int height)
{
    using ui::FlexGrid;
    w.setGeometry(FlexGrid::twipsToPixels(left), FlexGrid::twipsToPixels(top), FlexGrid::twipsToPixels(width),
                  FlexGrid::twipsToPixels(height));
}

} // namespace

FormLogin::FormLogin(QWidget* parent)
    : QWidget(parent)
    , MSFlexGridLogin(this)
    , LabelUSER(QStringLiteral("USER"), this)
    , TextUSER(this)
    , LabelPASS(QStringLiteral("PASS"), this)
    , TextPASS(this)
    , LabelTNS(QStringLiteral("TNS"), this)
    , TextTNS(this)
    , CommandOK(QStringLiteral("OK"), this)
    , CommandCANCEL(QStringLiteral("CANCEL"), this)
    , CommandDELETE(QStringLiteral("DELETE"), this)
{
    setWindowTitle(QStringLiteral("Login"));
    setFixedSize(ui::FlexGrid::twipsToPixels(4680), ui::FlexGrid::twipsToPixels(4665));
    QFont font = ui::fixedPitchFont(12);
    setFont(font);
    QFont bold = font;
    bold.setBold(true);
    for (QLabel* label : {&LabelUSER, &LabelPASS, &LabelTNS})
        label->setFont(bold);
    // The fields are scaled down a little from 12 pt, so the boxes' text fits
    // the heights the layout gives them.
    MSFlexGridLogin.setFont(ui::fixedPitchFont(10));

    place(MSFlexGridLogin, 120, 120, 4455, 2415);
    place(LabelUSER, 120, 2745, 735, 255);
    place(TextUSER, 960, 2640, 3615, 375);
    place(LabelPASS, 120, 3180, 735, 255);
    place(TextPASS, 960, 3120, 3615, 375);
    place(LabelTNS, 120, 3645, 735, 255);
    place(TextTNS, 960, 3600, 3615, 375);
    place(CommandOK, 120, 4080, 1335, 495);
    place(CommandCANCEL, 1560, 4080, 1455, 495);
    place(CommandDELETE, 3120, 4080, 1455, 495);

    // The password is never shown.
    TextPASS.setEchoMode(QLineEdit::Password);

    setTabOrder(&TextUSER, &TextPASS);
    setTabOrder(&TextPASS, &TextTNS);
    setTabOrder(&TextTNS, &CommandOK);
    setTabOrder(&CommandOK, &CommandCANCEL);
    setTabOrder(&CommandCANCEL, &CommandDELETE);
    setTabOrder(&CommandDELETE, &MSFlexGridLogin);
    for (QPushButton* b : {&CommandOK, &CommandCANCEL, &CommandDELETE}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(&CommandOK, &QPushButton::clicked, this, &FormLogin::CommandOK_Click);
    connect(&CommandCANCEL, &QPushButton::clicked, this, &FormLogin::CommandCANCEL_Click);
    connect(&CommandDELETE, &QPushButton::clicked, this, &FormLogin::CommandDELETE_Click);
    connect(&MSFlexGridLogin, &ui::FlexGrid::Click, this, &FormLogin::MSFlexGridLogin_Click);
    connect(&MSFlexGridLogin, &ui::FlexGrid::DblClick, this, &FormLogin::MSFlexGridLogin_DblClick);
    // The grid as designed, its header kept when the file cannot be read.
    ModuleLoginCommon::emptyLoginGrid(*this);

    openMainWindow = [](const QString& user, const QString& tns) {
        auto* main = new FormMain;
        main->setAttribute(Qt::WA_DeleteOnClose);
        if (main->Form_Load(user, tns)) {
            main->show();
            return true;
        }
        const bool again = main->backToLogin();
        main->deleteLater();
        return !again;
    };
}

FormLogin::~FormLogin()
{
    Form_Unload();
}

void FormLogin::Form_Load()
{
    m_CWheel = std::make_unique<clsWheelMouse>();
    m_CWheel->Initialize(this);
    connect(m_CWheel.get(), &clsWheelMouse::MouseWheel, this, [this](short dir) { m_CWheel_MouseWheel(dir); });
    TextUSER.setFocus();
    if (!ModuleLoginCommon::gDispLoginGrid_Load(*this))
        ui::MsgBox("接続データの取得に失敗しました", ui::MsgIcon::Critical);
}

void FormLogin::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (m_CWheel) {
        m_CWheel->Terminate();
        m_CWheel.reset();
    }
}

void FormLogin::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void FormLogin::login(const QString& tns, const QString& user, const QString& password, bool fromGrid)
{
    // The log-on and the main window's first lists and grid: one action.
    const BusyAction busy;
    if (logOn(tns, user, password, fromGrid)) {
        close();
        return;
    }
    // The window stays: its grid shows what the file holds now (a log-on
    // that got as far as saving has put its connection first), so that each
    // row's commands act on the connection the row shows.
    ModuleLoginCommon::reloadLoginGrid(*this);
}

bool FormLogin::logOn(const QString& tns, const QString& user, const QString& password, bool fromGrid)
{
    if (!ModuleCommon::OPEN_Conect(user.toStdString(), password.toStdString(), tns.toStdString())) {
        ui::MsgBox("データベースの接続に失敗しました", ui::MsgIcon::Critical);
        return false;
    }
    // A connection the file could not read back (an empty field, a comma in
    // the TNS or user name) is used but not saved, so the file stays readable.
    if (clsLoginCommon::isStorable(tns, user, password)) {
        bool fileRead = true;
        const bool saved = fromGrid ? ModuleLoginCommon::gDispLoginGrid_Double_Click(tns, user, password)
                                    : ModuleLoginCommon::gDispLoginGrid_OK_Click(tns, user, password, &fileRead);
        if (!saved) {
            ui::MsgBox("接続データの更新に失敗しました", ui::MsgIcon::Critical);
            // A file that cannot be read (no regular file, past its bounds,
            // a line it does not allow) is never written, and keeps no one
            // from logging on with a connection typed into the boxes: it is
            // used, not saved. A read that worked and a write that failed
            // keeps the window, as does every failure on the grid's road,
            // whose connection came from a file that was read.
            if (fromGrid || fileRead)
                return false;
        }
    }
    // The caption names the connection just opened: on the grid's road the
    // click before the double-click has put it in the boxes, but the second
    // press may have landed on another row. False: nothing to show in that
    // repository, log on elsewhere.
    return !openMainWindow || openMainWindow(user, tns);
}

void FormLogin::CommandOK_Click()
{
    login(TextTNS.text().toUpper(), TextUSER.text().toUpper(), TextPASS.text(), false);
}

void FormLogin::MSFlexGridLogin_DblClick()
{
    if (MSFlexGridLogin.Row() < 1 || MSFlexGridLogin.Rows() <= 1)
        return;
    QString tns, user, password;
    if (!ModuleLoginCommon::gGet_Connection_Data(*this, tns, user, password)) {
        ui::MsgBox("接続データの取得に失敗しました", ui::MsgIcon::Critical);
        return;
    }
    login(tns.toUpper(), user.toUpper(), password, true);
}

void FormLogin::MSFlexGridLogin_Click()
{
    if (MSFlexGridLogin.Row() < 1 || MSFlexGridLogin.Row() >= MSFlexGridLogin.Rows())
        return;
    m_rowChosen = true;
    if (!ModuleLoginCommon::gDispLoginGrid_Click(*this))
        ui::MsgBox("接続データの取得に失敗しました", ui::MsgIcon::Critical);
}

void FormLogin::CommandDELETE_Click()
{
    // Only a saved connection the user has chosen is deleted.
    if (MSFlexGridLogin.Rows() <= 1 || !m_rowChosen)
        return;
    if (!ModuleLoginCommon::gDispLoginGrid_Delete_Click(*this))
        ui::MsgBox("接続データの削除に失敗しました", ui::MsgIcon::Critical);
}

void FormLogin::CommandCANCEL_Click()
{
    close();
}

void FormLogin::m_CWheel_MouseWheel(int dir)
{
    ui::FlexGrid& grid = MSFlexGridLogin;
    if (grid.Rows() <= 8)
        return;
    const int top = grid.TopRow();
    if (dir == -1 && top >= 1 && top < grid.Rows())
        grid.setTopRow(top + 1);
    else if (dir == 1 && top > 1 && top <= grid.Rows())
        grid.setTopRow(top - 1);
}
