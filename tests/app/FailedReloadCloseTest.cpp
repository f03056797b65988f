#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include "ShellFixture.h"
#include "app/FormMain.h"
#include "platform/ui/MessageService.h"

namespace {

// Every message is a real modal box, shown as the program shows it and
// answered by the Return key sent to its window once it is up, as a user at
// the keyboard answers it. The texts are kept in order.
class BoxesAnsweredByKey {
public:
    BoxesAnsweredByKey()
    {
        ui::setMessageSink([this](const std::string& text, ui::MsgIcon) {
            m_texts.push_back(text);
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Sennavik"), QString::fromStdString(text),
                            QMessageBox::Ok, QApplication::activeWindow());
            box.exec();
        });
        QObject::connect(&m_answer, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget(); box && box->windowHandle())
                QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        });
        m_answer.start(5);
    }
    ~BoxesAnsweredByKey() { ui::setMessageSink({}); }
    BoxesAnsweredByKey(const BoxesAnsweredByKey&) = delete;
    BoxesAnsweredByKey& operator=(const BoxesAnsweredByKey&) = delete;

    const std::vector<std::string>& texts() const { return m_texts; }

private:
    std::vector<std::string> m_texts;
    QTimer m_answer;
};

// The instance is chosen with the keys in the drop-down list, whose window is
// a child of the main window; the snapshot query fails, its boxes are
// answered with Return, and the main window closes. The window must outlive
// the key press that chose the instance: it is deleted by the event loop
// afterwards, not while Qt still delivers that key to the drop-down.
TEST(FormMainClose, AFailedSnapshotQueryClosesTheWindowAfterTheKeyThatChoseTheInstance)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 4);
    addInstance(repo, 2, 1, "10.2.0.4.0", 1, 4);
    Connected session(repo);

    QPointer<FormMain> form = new FormMain;
    form->setAttribute(Qt::WA_DeleteOnClose); // as the login window opens it
    ASSERT_TRUE(form->Form_Load(QStringLiteral("u"), QStringLiteral("t")));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    ASSERT_EQ(form->ComboDbInstance.ListCount(), 2);

    // The repository loses its snapshots while the window is open.
    ASSERT_EQ(sqlite3_exec(repo.handle(), "DROP TABLE STATS$SNAPSHOT", nullptr, nullptr, nullptr), SQLITE_OK);

    // Runs after the window's own handler of the choice, still inside the
    // key press, if the drop-down and its window are still there.
    bool windowAfterHandler = false;
    QObject::connect(&form->ComboDbInstance, &ui::ComboBox::Click, [&] { windowAfterHandler = !form.isNull(); });

    BoxesAnsweredByKey boxes;
    form->ComboDbInstance.showPopup();
    QWindow* list = form->ComboDbInstance.view()->window()->windowHandle();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);

    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"(clsSnapId){getSNAP_ID} Error",
                                                       "(clsSnapId){getSTART_END_SNAP_ID} Error",
                                                       "SNAP_IDの取得に失敗しました"}));
    EXPECT_TRUE(windowAfterHandler) << "the window was deleted while the key press was being delivered";
    EXPECT_FALSE(gOraDatabase) << "closing the window closes the database";
    if (form) {
        EXPECT_TRUE(form->isUnloaded());
        EXPECT_FALSE(form->isVisible());
    }
    // Back in the event loop, the closed window is deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

} // namespace
