// A hand played with the mouse on the real table window against the stand-in game server on
// 127.0.0.1: the real socket and main timer, the deal on the window's tile pictures, two
// tiles clicked and the play button pressed; after the result the start button, and the
// start request on the wire some two seconds later.
#include "e2e/net/server_process.h"
#include "unit/startup/link_fixture.h"

#include "app/subsystems.h"
#include "core/waits.h"
#include "media/controls/inode_pic.h"
#include "media/sound.h"
#include "media/sound_fake.h"
#include "platform/app_env.h"
#include "platform/ending.h"
#include "platform/message_box.h"
#include "shop/shop_context.h"
#include "table/main_form.h"

#include <QLabel>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace quorvane {
namespace {

using quorvane::testing::ServerProcess;

const QString kLobbyTitle = QStringLiteral("Play Lobby");
constexpr uint8_t kPairCode = 0x19; // 9筒, twice in the hand
constexpr uint8_t kPairIds[2] = {0x0B, 0x0C};

// The own 29 tiles: 9筒 twice (identities 0x0B and 0x0C), then 27 other tiles, no 7条 (the
// wild tile), with identities from 0x40.
QString DealHex()
{
    std::vector<int> codes;
    for (int r = 1; r <= 8; ++r)
        codes.push_back(0x10 + r);
    for (int r = 1; r <= 9; ++r) {
        if (r != 7)
            codes.push_back(0x20 + r);
    }
    for (int r = 1; r <= 9; ++r)
        codes.push_back(0x40 + r);
    codes.insert(codes.end(), {0x85, 0x86});
    QString hex;
    auto add = [&hex](int code, int identity) {
        for (int b : {code, 0, 0x50, identity})
            hex += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    };
    add(kPairCode, kPairIds[0]);
    add(kPairCode, kPairIds[1]);
    for (size_t i = 0; i < 27; ++i)
        add(codes[i], int(0x40 + i));
    return hex;
}

class PlayFlowE2E : public ::testing::Test
{
public:
    PlayFlowE2E()
    {
        media::SetSoundDeviceFactory([this] { return sound; });
    }
    ~PlayFlowE2E() override { media::SetSoundDeviceFactory(media::OpenQtSoundDevice); }

    void start(uint16_t port)
    {
        QDir().mkpath(dir.filePath(QStringLiteral("site3")));
        QFile f(dir.filePath(QStringLiteral("site3/iteminfo.xml")));
        if (f.open(QIODevice::WriteOnly))
            f.write("<goods><download res=\"http://127.0.0.1:9/goods/\"/><item n=\"0\"/></goods>");
        f.close();
        platform::ScopedCommandLine line(
            QStringLiteral("alice$secret$127.0.0.1$%1$Room 1$0$$0$$$1$").arg(port) + kLobbyTitle +
            QStringLiteral("$My Table$0$0$3$") + dir.path() + QStringLiteral("$"));
        platform::ScopedScreenSize screen({1280, 1024});
        form = std::make_unique<table::MainForm>(*client);
        InstallSubsystems(*form, shop);
        form->Form_Load();
        QApplication::setActiveWindow(form.get());
        client->table.InGame = true;
        // The seats as the table's user list gives them: own 2, then 4, 8 and 1.
        const uint8_t flags[4] = {2, 4, 8, 1};
        for (size_t s = 0; s < 4; ++s)
            client->hand.custom[s].seat = flags[s];
    }
    bool runUntil(const std::function<bool()> &done, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    void clickTile(uint8_t identity)
    {
        const SeatHand &own = client->hand.custom[0];
        for (int i = 0; i < own.sum; ++i) {
            const CardSlot &s = own.slots[size_t(i)];
            if (uint8_t(uint32_t(s.Value) >> 24) == identity) {
                QTest::mouseClick(form->MJ_Image[size_t(s.ind)], Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no own tile " << int(identity);
    }

    QTemporaryDir dir;
    platform::ScopedProgramFolder folder{dir.path()};
    net::testing::TestLobby lobby{kLobbyTitle};
    ScopedPauses pauses{Pauses{[](float) {},
                               [](float) {
                               }}};
    platform::ScopedEndCatcher ended;
    platform::MessageBoxCapture boxes;
    std::shared_ptr<media::RecordingSoundDevice> sound =
        std::make_shared<media::RecordingSoundDevice>();
    std::unique_ptr<Client> client = std::make_unique<Client>();
    shop::ShopContext shop{*client};
    std::unique_ptr<table::MainForm> form;
};

TEST_F(PlayFlowE2E, ClickedPairGoesOutAndTheStartButtonAsksForTheNextHand)
{
    ServerProcess server(QStringLiteral(R"(
accept
ignore keep-alive
expect login within 10000
send banker @6=4 @9=3 @11=3 @13=1 @15=5 @16=1
send hand-start @6=2 @11=0x27 @15=0x85 @16=hex:%1 @152=le32:64 @268=le32:4242
# Seat 1 passes; the player leads with twenty seconds.
send seat-play @6=4 @7=0x31 @11=2 @15=1 @17=0 @255=20
# The pair the test clicks, by the identity bytes the deal gave its tiles (in hand order:
# the sort of the deal put the second one first).
expect action @6=2 @7=0x31 @15=2 @16=0 @17=2 @18=2 @20=0x0c @21=0x0b @22=0 within 20000
send reveal
send result @113=1
expect leave @6=2 @15=1 within 20000
close
)")
                             .arg(DealHex()),
                         60000);
    ASSERT_NE(server.port(), 0);
    start(server.port());

    ASSERT_TRUE(
        runUntil([&] { return client->table.OwnTurn && client->hand.custom[0].sum == 29; }, 15000))
        << server.report().toStdString();
    clickTile(kPairIds[0]);
    clickTile(kPairIds[1]);
    ASSERT_TRUE(form->Operation[0]->isVisible());
    QTest::mouseClick(form->Operation[0], Qt::LeftButton);
    EXPECT_FALSE(client->table.PlayArmed);

    // The result frees the start button.
    ASSERT_TRUE(
        runUntil([&] { return !client->table.Start_Game && !client->table.TableFlags[2]; }, 15000))
        << server.report().toStdString();
    // The player presses start once the result sheet has come up.
    ASSERT_TRUE(runUntil([&] { return !client->net.PrizeEndFlag; }, 5000));
    QElapsedTimer sinceStart;
    sinceStart.start();
    QTest::mouseClick(form->AnNiu[2], Qt::LeftButton);
    EXPECT_TRUE(client->table.TableFlags[2]); // locked until the next hand
    const bool sent = runUntil(
        [&] {
            // The third expectation met: login, the play, the start request.
            return server.lines().filter(QRegularExpression(QStringLiteral("^ok "))).size() >= 3;
        },
        10000);
    const qint64 ms = sinceStart.elapsed();
    ASSERT_TRUE(sent) << server.report().toStdString();
    EXPECT_GE(ms, 2000);
    EXPECT_LT(ms, 6000); // generous: a loaded or sanitizer-built client is slower
    EXPECT_FALSE(ended.ended()) << ended.exitCode().value_or(-1) << " boxes " << boxes.shown.size()
                                << (boxes.shown.empty() ? std::string()
                                                        : boxes.shown.back().text.toStdString());
    EXPECT_EQ(server.waitForExit(10000), 0) << server.report().toStdString();
}

} // namespace
} // namespace quorvane
