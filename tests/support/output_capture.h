#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

// Everything this process writes to standard output and standard error (its own lines, Qt's
// messages, what inherits those files) goes to a file while the object lives.
class OutputCapture
{
public:
    OutputCapture()
    {
        if (!file_.open())
            return;
        std::fflush(stdout);
        std::fflush(stderr);
        savedOut_ = dup(1);
        savedErr_ = dup(2);
        dup2(file_.handle(), 1);
        dup2(file_.handle(), 2);
    }
    ~OutputCapture() { restore(); }
    OutputCapture(const OutputCapture &) = delete;
    OutputCapture &operator=(const OutputCapture &) = delete;

    // What was written so far.
    QByteArray text()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        QFile f(file_.fileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Writes go back where they went before; text() still reads what was caught.
    void restore()
    {
        if (savedOut_ < 0)
            return;
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(savedOut_, 1);
        dup2(savedErr_, 2);
        close(savedOut_);
        close(savedErr_);
        savedOut_ = savedErr_ = -1;
    }

private:
    QTemporaryFile file_;
    int savedOut_ = -1;
    int savedErr_ = -1;
};
