#include "platform/app_env.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace quorvane::platform;

TEST(CommandLine, ArgumentsAreJoinedBySingleSpaces)
{
    EXPECT_EQ(JoinCommandLine({}), "");
    EXPECT_EQ(JoinCommandLine({"a$b$"}), "a$b$");
    EXPECT_EQ(JoinCommandLine({"name$", "host$", ""}), "name$ host$ ");
    {
        ScopedCommandLine line("x$y$");
        EXPECT_EQ(CommandLine(), "x$y$");
    }
    // Without an override, this test program's own arguments.
    EXPECT_EQ(CommandLine(), QCoreApplication::arguments().mid(1).join(' '));
}

TEST(ScreenSize, InjectedSizeWinsAndParsingIsStrict)
{
    {
        ScopedScreenSize size(QSize(800, 600));
        EXPECT_EQ(ScreenSize(), QSize(800, 600));
        {
            ScopedScreenSize inner(QSize(1280, 1024));
            EXPECT_EQ(ScreenSize(), QSize(1280, 1024));
        }
        EXPECT_EQ(ScreenSize(), QSize(800, 600));
    }
    EXPECT_TRUE(ScreenSize().isValid());

    EXPECT_EQ(ParseScreenSize("1280x720"), QSize(1280, 720));
    EXPECT_EQ(ParseScreenSize(" 1024 X 768 "), QSize(1024, 768));
    for (const char *bad : {"", "1280", "0x768", "1280x", "-1x5", "12x34x5", "axb"})
        EXPECT_FALSE(ParseScreenSize(bad).has_value()) << bad;
}

TEST(ProgramFolder, IsTheExecutablesFolderUnlessATestMovesIt)
{
    EXPECT_EQ(ProgramFolder(), QDir::cleanPath(QCoreApplication::applicationDirPath()));
    EXPECT_FALSE(ProgramFolder().endsWith('/'));
    ScopedProgramFolder folder("/tmp/somewhere/");
    EXPECT_EQ(ProgramFolder(), "/tmp/somewhere");
}
