#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

// Makes the program `process` starts end when this process ends, however this process ends
// (an abort, a sanitizer's stop, ctest's kill), not only when a destructor stops it: the kernel
// sends it SIGTERM then, which the stand-in lobby takes as a stop and ends its own client too.
// The signal follows the thread that starts the program, so start it from the main thread.
inline void EndWithThisProcess(QProcess &process)
{
    process.setChildProcessModifier([parent = ::getpid()] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // This process may have ended before the line above took effect.
        if (::getppid() != parent)
            ::_exit(127);
    });
}

// A program started by a test: every wait is bounded, and the process is stopped when the
// object goes, whatever the test did, and when the test's process ends, however it ends.
class ChildProcess
{
public:
    ChildProcess(const QString &program, const QStringList &arguments,
                 const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        EndWithThisProcess(process_);
        process_.setProcessEnvironment(env);
        process_.start(program, arguments);
        started_ = process_.waitForStarted(5000);
    }
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool started() const { return started_; }
    qint64 pid() const { return process_.processId(); }
    QProcess &process() { return process_; }

    // Lines of standard output so far.
    const QStringList &lines()
    {
        collect();
        return lines_;
    }
    // Waits (handling events meanwhile) until a line equal to `line` has been printed.
    bool waitForLine(const QString &line, int ms = 10000)
    {
        return QTest::qWaitFor([&] { return lines().contains(line); }, ms);
    }
    // Waits (handling events) for the process to end by itself.
    bool waitForExit(int ms = 10000)
    {
        return QTest::qWaitFor([&] { return process_.state() == QProcess::NotRunning; }, ms);
    }
    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

private:
    void collect()
    {
        partial_ += QString::fromUtf8(process_.readAllStandardOutput());
        qsizetype nl;
        while ((nl = partial_.indexOf('\n')) >= 0) {
            lines_ << partial_.left(nl);
            partial_.remove(0, nl + 1);
        }
    }

    QProcess process_;
    bool started_ = false;
    QString partial_;
    QStringList lines_;
};

// Runs one test of this test program again in a child process, with extra environment
// variables that make the test play its child's part. Bounded: a child still running after
// `ms` is killed and reported as not finished.
struct ChildRun
{
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline ChildRun RunThisTestInChild(const QString &testName,
                                   const QList<QPair<QString, QString>> &environment,
                                   int ms = 20000)
{
    auto env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : environment)
        env.insert(name, value);
    ChildProcess child(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=") + testName}, env);
    ChildRun run;
    run.finished = child.started() && child.process().waitForFinished(ms);
    if (run.finished && child.process().exitStatus() == QProcess::NormalExit)
        run.exitCode = child.process().exitCode();
    run.out = child.process().readAllStandardOutput();
    run.err = child.process().readAllStandardError();
    return run;
}
