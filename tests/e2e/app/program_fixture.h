#pragma once

// The whole program in the test process against a stand-in table process, started the way
// the stand-in lobby starts it: the lobby writes the table's files beside a client folder of
// ours (with the prop plug-ins) and "starts" a program there that does nothing.
#include "support/child_process.h"

#include "app/program.h"
#include "media/sound.h"
#include "media/sound_fake.h"
#include "platform/ending.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace quorvane::testing {

inline const QString kBinDir = QStringLiteral(QUORVANE_BIN_DIR);

// The application's window of that name, or null.
inline QWidget *TopLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// Sounds recorded, the program's end and message boxes caught.
class ProgramE2E : public ::testing::Test
{
public:
    ProgramE2E()
    {
        media::SetSoundDeviceFactory([this] { return sound; });
    }
    ~ProgramE2E() override { media::SetSoundDeviceFactory(media::OpenQtSoundDevice); }

    std::shared_ptr<media::RecordingSoundDevice> sound =
        std::make_shared<media::RecordingSoundDevice>();
    platform::ScopedEndCatcher ended;
    platform::MessageBoxCapture boxes;
};

// The client's folder and the stand-in lobby that keeps its files, for a table on `port`. The
// lobby "starts" a program there that does nothing, unless told another.
class LobbyLaunch
{
public:
    // The command line names the lobby's title and the table window's caption; the lobby
    // starts `client` in the client's place.
    bool start(uint16_t port, const QString &lobbyTitle, const QString &tableCaption,
               const QString &client = QStringLiteral("/bin/true"))
    {
        if (!dir.isValid() ||
            !QFile::link(kBinDir + QStringLiteral("/plugin"),
                         dir.filePath(QStringLiteral("plugin"))) ||
            !QFile::link(client, dir.filePath(QStringLiteral("quorvane"))))
            return false;
        goods = dir.filePath(QStringLiteral("goods"));
        if (!QDir().mkpath(goods))
            return false;
        line = QStringLiteral("player$secret$127.0.0.1$%1$Room 1$0$$0$$$1$%2$%3$1$0$3$%4$")
                   .arg(port)
                   .arg(lobbyTitle, tableCaption, goods);
        lobby = std::make_unique<ChildProcess>(
            kBinDir + QStringLiteral("/quorvane-lobby"),
            QStringList{QStringLiteral("--title"), lobbyTitle, QStringLiteral("--log"),
                        dir.filePath(QStringLiteral("lobby.log")), QStringLiteral("--launch"),
                        dir.filePath(QStringLiteral("quorvane")), line});
        return lobby->started();
    }

    // Waits until the lobby has written every file named (paths in the client's folder).
    bool waitForFiles(const QStringList &files, int ms = 10000)
    {
        return QTest::qWaitFor(
            [&] {
                for (const QString &f : files)
                    if (!QFile::exists(dir.filePath(f)))
                        return false;
                return true;
            },
            ms);
    }

    QTemporaryDir dir;
    QString goods;
    QString line;
    std::unique_ptr<ChildProcess> lobby;
};

} // namespace quorvane::testing
