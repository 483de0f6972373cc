#pragma once

#include <QProcess>
#include <QStringList>
#include <QTest>

// A program started by a test: every wait is bounded, and the process is stopped when the
// object goes, whatever the test did.
class ChildProcess
{
public:
    ChildProcess(const QString &program, const QStringList &arguments,
                 const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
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
