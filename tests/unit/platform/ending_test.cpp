#include "platform/ending.h"

#include "support/child_process.h"
#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

using namespace quorvane::platform;

TEST(EndProgram, ACatcherRecordsTheCallAndItsCode)
{
    int hookRuns = 0;
    int owner = 0;
    AddEndHook(&owner, [&] { ++hookRuns; });
    {
        ScopedEndCatcher catcher;
        EndProgram(3);
        EndProgram(0);
        EXPECT_TRUE(catcher.ended());
        EXPECT_EQ(catcher.calls(), 2);
        EXPECT_EQ(catcher.exitCode(), 3);
    }
    EXPECT_EQ(hookRuns, 0); // a caught end releases nothing
    RemoveEndHooks(&owner);
}

TEST(EndProgram, EndsTheProcessAfterRunningTheHooksNewestFirst)
{
    if (qEnvironmentVariableIsSet("QV_END_CHILD")) {
        int a = 0, b = 0;
        AddEndHook(&a, [] { std::fputs("hook a\n", stdout); });
        AddEndHook(&b, [] { std::fputs("hook b\n", stdout); });
        std::fputs("before\n", stdout);
        EndProgram(7);
        std::fputs("after\n", stdout); // never reached
        return;
    }
    const ChildRun child = RunThisTestInChild(
        "EndProgram.EndsTheProcessAfterRunningTheHooksNewestFirst", {{"QV_END_CHILD", "1"}});
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.exitCode, 7);
    EXPECT_TRUE(child.out.contains("before\nhook b\nhook a\n")) << child.out.toStdString();
    EXPECT_FALSE(child.out.contains("after"));
}
