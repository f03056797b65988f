#include "platform/ui/MessageBoxSink.h"
#include "platform/ui/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Shown {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Shows one message through the installed sink and closes the box with OK.
Shown showAndPressOk(const std::string& text, ui::MsgIcon icon)
{
    Shown shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        box->button(QMessageBox::Ok)->click();
    });
    ui::MsgBox(text, icon);
    return shown;
}

TEST(MessageBoxSink, ShowsTextWithIconOkAndTheProgramTitle)
{
    ui::installMessageBoxSink();
    const Shown critical = showAndPressOk("(ModuleCommon){OPEN_Conect} Error", ui::MsgIcon::Critical);
    const Shown warning = showAndPressOk("選択されている項目は不正です", ui::MsgIcon::Exclamation);
    ui::setMessageSink({});

    EXPECT_EQ(critical.title, "Sennavik");
    EXPECT_EQ(critical.text, "(ModuleCommon){OPEN_Conect} Error");
    EXPECT_EQ(critical.icon, QMessageBox::Critical);
    EXPECT_EQ(critical.buttons, QMessageBox::Ok);
    EXPECT_EQ(warning.title, "Sennavik");
    EXPECT_EQ(warning.text, "選択されている項目は不正です");
    EXPECT_EQ(warning.icon, QMessageBox::Warning);
}

} // namespace
