#include "platform/single_instance.h"

#include "platform/runtime_dir.h"

#include "support/child_process.h"
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane::platform;

TEST(InstanceLock, OneHolderAtATime)
{
    InstanceLock first("test.lock");
    InstanceLock second("test.lock");
    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(first.tryLock()); // holding it already
    EXPECT_FALSE(second.tryLock());
    first.unlock();
    EXPECT_TRUE(second.tryLock());
    EXPECT_TRUE(second.path().startsWith(RuntimeDir()));
}

TEST(InstanceLock, ALockLeftByADeadProcessDoesNotBlock)
{
    // A process that has ended leaves its lock file behind, as after a crash.
    QProcess gone;
    EndWithThisProcess(gone);
    gone.start("true");
    ASSERT_TRUE(gone.waitForFinished(5000));
    const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 999999;

    InstanceLock lock("stale.lock");
    QFile file(lock.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(deadPid) + "\ntrue\n" + QSysInfo::machineHostName().toUtf8() +
               "\n");
    file.close();
    EXPECT_TRUE(lock.tryLock());
}

TEST(InstanceLock, AnotherProcessHoldingItBlocks)
{
    if (qEnvironmentVariableIsSet("QV_LOCK_CHILD")) {
        // The child reports whether it could take the lock its parent holds.
        std::printf("child %s\n", AcquireSingleInstance() ? "locked" : "refused");
        return;
    }
    ASSERT_TRUE(AcquireSingleInstance());
    EXPECT_TRUE(AcquireSingleInstance()); // the same process asking again
    const ChildRun child =
        RunThisTestInChild("InstanceLock.AnotherProcessHoldingItBlocks", {{"QV_LOCK_CHILD", "1"}});
    ASSERT_TRUE(child.finished);
    EXPECT_TRUE(child.out.contains("child refused"));
}

TEST(RuntimeDir, IsPrivateAndRefusesWhatIsNotOurs)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString fresh = base.path() + "/fresh";
    ASSERT_TRUE(EnsurePrivateDir(fresh));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // An existing folder of ours with loose modes is tightened.
    ::chmod(QFile::encodeName(fresh).constData(), 0755);
    ASSERT_TRUE(EnsurePrivateDir(fresh));
    ::stat(QFile::encodeName(fresh).constData(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A link (someone pointing our folder elsewhere) and a plain file are refused.
    const QString link = base.path() + "/link";
    ASSERT_EQ(::symlink(QFile::encodeName(fresh).constData(), QFile::encodeName(link).constData()),
              0);
    EXPECT_FALSE(EnsurePrivateDir(link));
    QFile plain(base.path() + "/plain");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(EnsurePrivateDir(plain.fileName()));

    // A folder another user owns is refused (only root can make one here).
    if (::getuid() == 0) {
        const QString foreign = base.path() + "/foreign";
        ASSERT_TRUE(EnsurePrivateDir(foreign));
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        EXPECT_FALSE(EnsurePrivateDir(foreign));
    }
}
