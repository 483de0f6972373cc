/*
 * Supplies the screen size, program folder and command line, each of which a scoped guard can
 * override. Each guard saves the previous override in its constructor and puts it back in its
 * destructor, so nested guards unwind in reverse order. Without an override, each value comes from
 * the environment, the running application or a fixed fallback.
 */
#include "platform/app_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

namespace quorvane::platform {

namespace {
std::optional<QSize> screenOverride;
std::optional<QString> folderOverride;
std::optional<QString> lineOverride;
} // namespace

std::optional<QSize> ParseScreenSize(const QString &text)
{
    // Examples: "800x600" and " 1280 X 1024 " match. Widths or heights of more than five digits do
    // not.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,5})\\s*[xX]\\s*(\\d{1,5})\\s*$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // A zero side, as in "0x600", is rejected.
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    return size;
}

QSize ScreenSize()
{
    if (screenOverride)
        return *screenOverride;
    const QString fromEnv = qEnvironmentVariable("QUORVANE_SCREEN_SIZE");
    if (!fromEnv.isEmpty()) {
        // A value that fails to parse falls through to the primary screen.
        if (const auto size = ParseScreenSize(fromEnv))
            return *size;
    }
    // Only a GUI application has screens. A core application, or no application at all, gets the
    // 1024×768 fallback.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            return screen->geometry().size();
    }
    return QSize(1024, 768);
}

QString ProgramFolder()
{
    if (folderOverride)
        return *folderOverride;
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
}

QString JoinCommandLine(const QStringList &arguments)
{
    return arguments.join(QLatin1Char(' '));
}

QString CommandLine()
{
    if (lineOverride)
        return *lineOverride;
    if (!QCoreApplication::instance())
        return {};
    // mid(1) drops the program name. For example, the arguments "prog a b" give "a b".
    return JoinCommandLine(QCoreApplication::arguments().mid(1));
}

ScopedScreenSize::ScopedScreenSize(QSize size) : previous_(screenOverride)
{
    screenOverride = size;
}
ScopedScreenSize::~ScopedScreenSize()
{
    screenOverride = previous_;
}

ScopedProgramFolder::ScopedProgramFolder(const QString &folder) : previous_(folderOverride)
{
    // The folder is cleaned on the way in, so it matches ProgramFolder's form.
    folderOverride = QDir::cleanPath(folder);
}
ScopedProgramFolder::~ScopedProgramFolder()
{
    folderOverride = previous_;
}

ScopedCommandLine::ScopedCommandLine(const QString &line) : previous_(lineOverride)
{
    lineOverride = line;
}
ScopedCommandLine::~ScopedCommandLine()
{
    lineOverride = previous_;
}

} // namespace quorvane::platform
