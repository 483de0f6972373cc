#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace quorvane::platform {

// The screen size in pixels the start-up lays the window out for: a ScopedScreenSize when
// a test set one, else $QUORVANE_SCREEN_SIZE ("WIDTHxHEIGHT", for end-to-end runs), else
// the primary screen's.
QSize ScreenSize();

// The folder the program was started from, without a trailing slash (build/bin/ for our
// programs). Tests may point it elsewhere.
QString ProgramFolder();

// The program's raw command line: its arguments after the program name, joined by single
// spaces (the lobby passes one argument; an empty list gives an empty text).
QString CommandLine();

// Pure helpers, exposed for tests.
QString JoinCommandLine(const QStringList &arguments);
std::optional<QSize> ParseScreenSize(const QString &text);

class ScopedScreenSize
{
public:
    explicit ScopedScreenSize(QSize size);
    ~ScopedScreenSize();
    ScopedScreenSize(const ScopedScreenSize &) = delete;
    ScopedScreenSize &operator=(const ScopedScreenSize &) = delete;

private:
    std::optional<QSize> previous_;
};

class ScopedProgramFolder
{
public:
    explicit ScopedProgramFolder(const QString &folder);
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder &) = delete;
    ScopedProgramFolder &operator=(const ScopedProgramFolder &) = delete;

private:
    std::optional<QString> previous_;
};

class ScopedCommandLine
{
public:
    explicit ScopedCommandLine(const QString &line);
    ~ScopedCommandLine();
    ScopedCommandLine(const ScopedCommandLine &) = delete;
    ScopedCommandLine &operator=(const ScopedCommandLine &) = delete;

private:
    std::optional<QString> previous_;
};

} // namespace quorvane::platform
