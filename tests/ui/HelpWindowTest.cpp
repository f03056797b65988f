#include "session/ModuleCommon.h"
#include "platform/ui/HelpWindow.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(HelpWindow, OpensTheProgramHelpAndClosesWithItsOwner)
{
    const QString file = ModuleCommon::helpFilePath();
    ASSERT_TRUE(QFile::exists(file));
    QWidget main, other;
    ui::HelpWindow* first = ui::HelpWindow::open(&main, file);
    ASSERT_NE(first, nullptr);
    ui::HelpWindow::open(&main, file);
    ui::HelpWindow* foreign = ui::HelpWindow::open(&other, file);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->toPlainText().contains("GRAPH_MAX"));
    EXPECT_TRUE(first->toPlainText().contains("ツールバー"));
    EXPECT_EQ(ui::HelpWindow::windowsOf(&main).size(), 2);

    ui::HelpWindow::closeAll(&main);
    EXPECT_TRUE(ui::HelpWindow::windowsOf(&main).isEmpty());
    EXPECT_TRUE(foreign->isVisible());
    ui::HelpWindow::closeAll(&other);
}

TEST(HelpWindow, MissingFileShowsNothing)
{
    QWidget main;
    EXPECT_EQ(ui::HelpWindow::open(&main, "/nonexistent/Sennavik.html"), nullptr);
    EXPECT_TRUE(ui::HelpWindow::windowsOf(&main).isEmpty());
}

} // namespace
