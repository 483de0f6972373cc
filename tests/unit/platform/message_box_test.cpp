#include "platform/message_box.h"

#include "support/child_process.h"
#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

using namespace quorvane::platform;

TEST(MessageBox, CaptureKeepsTitleAndTextInOrder)
{
    MessageBoxCapture capture;
    MessageBox(QString::fromUtf8("Quorvane游戏已经运行！"), QString::fromUtf8("警告"));
    MessageBox(QString::fromUtf8("请求代理失败！"));
    ASSERT_EQ(capture.shown.size(), 2u);
    EXPECT_EQ(capture.shown[0], (ShownMessageBox{QString::fromUtf8("警告"),
                                                 QString::fromUtf8("Quorvane游戏已经运行！")}));
    // No title given: the application's default title.
    EXPECT_EQ(capture.shown[1].title, DefaultMessageBoxTitle());
    EXPECT_FALSE(capture.shown[1].title.isEmpty());
}

TEST(MessageBox, NestedSinksRestoreTheOuterOne)
{
    MessageBoxCapture outer;
    {
        MessageBoxCapture inner;
        MessageBox("inner");
        EXPECT_EQ(inner.shown.size(), 1u);
    }
    MessageBox("outer");
    ASSERT_EQ(outer.shown.size(), 1u);
    EXPECT_EQ(outer.shown[0].text, "outer");
}

TEST(MessageBox, OffscreenPrintsOneLineAndDoesNotBlock)
{
    // Run in a child of this test program so its standard error can be read.
    if (qEnvironmentVariableIsSet("QV_MESSAGEBOX_CHILD")) {
        MessageBox(QString::fromUtf8("本游戏需从游戏大厅中启动！"), QString::fromUtf8("警告"));
        return;
    }
    const ChildRun child =
        RunThisTestInChild("MessageBox.OffscreenPrintsOneLineAndDoesNotBlock",
                           {{"QV_MESSAGEBOX_CHILD", "1"}, {"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_TRUE(child.finished);
    const QString err = QString::fromUtf8(child.err);
    EXPECT_TRUE(err.contains(QString::fromUtf8("messagebox: 警告: 本游戏需从游戏大厅中启动！\n")))
        << err.toStdString();
    EXPECT_EQ(child.exitCode, 0);
}
