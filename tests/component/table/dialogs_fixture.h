#pragma once

#include "unit/startup/link_fixture.h"

#include "core/waits.h"
#include "media/picture_resources.h"
#include "media/sound.h"
#include "media/sound_fake.h"
#include "net/dispatch.h"
#include "platform/app_env.h"
#include "platform/prop_plugin.h"
#include "table/main_form.h"
#include "table/result_dialogs.h"
#include "table/settlement_hooks.h"
#include "table/table_dialogs.h"

#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace quorvane::table::testing {

// One result entry as the server sends it: a seat flag, the hand score and the gold change.
struct Entry
{
    uint8_t seatFlag = 0;
    int64_t score = 0;
    int64_t gold = 0;
};

// A result record (command 9): stake 100 gold coins, one opponent shut out.
inline GameMsg ResultMsgOf(std::initializer_list<Entry> entries)
{
    GameMsg m;
    m.setCmd(9);
    m[11] = 100;
    m[15] = 1;
    m[100] = 1;
    size_t e = 0;
    for (const Entry &x : entries) {
        m[20 + e] = x.seatFlag;
        auto put = [&m](size_t sign, size_t at, int64_t v) {
            m[sign] = v < 0 ? 0 : 1;
            uint64_t mag = v < 0 ? uint64_t(-v) : uint64_t(v);
            for (size_t k = 0; k < 8; ++k, mag >>= 8)
                m[at + k] = uint8_t(mag);
        };
        put(24 + e, 28 + 8 * e, x.score);
        put(60 + e, 64 + 8 * e, x.gold);
        ++e;
    }
    return m;
}

// The table window built as the program builds it (not loaded), on a fake socket, with its
// dialogs, the settlement drawing into them and the reset clearing them; the program folder
// is a temporary one; pauses, the program's end and message boxes are caught.
class TableDialogsTest : public ::testing::Test
{
public:
    TableDialogsTest()
    {
        media::SetSoundDeviceFactory([this] { return sound; });
        form = std::make_unique<MainForm>(*client);
        form->setGeometry(100, 80, 1040, 788);
        form->Pic1->setGeometry(8, 20, 1024, 768);
        media::InitImageResourceIds(*client);
        media::InitResourcePaths(*client, dir.path());
        media::InitDirectSound(*client, form.get());
        InstallSettlementHooks(net().hooks, *client, &dialogs().results());
        net().hooks.ClearResultDialogs = [this](int seat) {
            dialogs().results().clearForReset(seat);
        };
        // Seated at seat flag 1 (the own seat), players named for the hand records.
        for (int s = 0; s < 4; ++s) {
            client->hand.custom[size_t(s)].seat = uint8_t(1 << s);
            client->net.JuPlayer[size_t(s)] = {QStringLiteral("p%1").arg(s), QString::number(s)};
            client->net.Detail[size_t(s)].gold = 5000;
        }
        client->hand.Beishu = 1;
        client->hand.dblBombFengDing = 64;
    }
    ~TableDialogsTest() override { media::SetSoundDeviceFactory(media::OpenQtSoundDevice); }

    net::NetContext &net() { return form->net(); }
    TableDialogs &dialogs() { return form->dialogs(); }
    ResultDialogs &results() { return dialogs().results(); }

    // A received record through the dispatcher.
    void receive(GameMsg msg)
    {
        RecvHeader info;
        info.cmd = msg[3];
        net::DispatchRecvMsg(net(), info, msg);
    }

    static QStringList Lines(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // A left click in the middle of a widget (or of a list's row).
    static void Click(QWidget *w, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(w, b, {}, w->rect().center());
    }
    static void ClickRow(QListWidget *list, int row, bool twice = false)
    {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    QTemporaryDir dir;
    platform::ScopedProgramFolder folder{dir.path()};
    platform::FakeSocketControl *socket = nullptr;
    platform::ScopedSocketFactory sockets{[this] {
        auto s = std::make_unique<platform::FakeSocketControl>();
        socket = s.get();
        return s;
    }};
    std::vector<float> waits;
    ScopedPauses pauses{Pauses{[this](float s) { waits.push_back(s); },
                               [](float) {
                               }}};
    platform::ScopedEndCatcher ended;
    platform::MessageBoxCapture boxes;
    std::shared_ptr<media::RecordingSoundDevice> sound =
        std::make_shared<media::RecordingSoundDevice>();
    std::unique_ptr<Client> client = std::make_unique<Client>();
    std::unique_ptr<MainForm> form;
};

} // namespace quorvane::table::testing
