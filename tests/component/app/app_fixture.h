#pragma once

#include "unit/startup/link_fixture.h"

#include "app/subsystems.h"
#include "core/waits.h"
#include "media/sound.h"
#include "media/sound_fake.h"
#include "net/main_tick.h"
#include "net/send_queue.h"
#include "platform/app_env.h"
#include "rules/play_check.h"
#include "shop/shop_context.h"
#include "table/main_form.h"
#include "table/table_window_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

namespace quorvane::app::testing {

inline const QString kLobbyTitle = QStringLiteral("App Lobby");

// The three screen sizes the table lays itself out for, as test parameters.
inline const auto kLayoutSizes =
    ::testing::Values(QSize(1280, 1024), QSize(1024, 768), QSize(800, 600));

// A screen-size parameter named by its width ("W1024").
inline std::string WidthName(const ::testing::TestParamInfo<QSize> &info)
{
    return "W" + std::to_string(info.param.width());
}

// The application's window of that name, or null.
inline QWidget *TopLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// Command 85 from the server: the goods owned, (id, count) pairs.
inline GameMsg OwnedGoodsRecord(std::initializer_list<std::pair<uint16_t, uint32_t>> goods)
{
    GameMsg m;
    m.setCmd(85);
    m.b[16] = uint8_t(goods.size());
    size_t at = 17;
    for (const auto &[id, count] : goods) {
        m.b[at] = uint8_t(id);
        m.b[at + 1] = uint8_t(id >> 8);
        m.setLe32(at + 2, count);
        at += 6;
    }
    return m;
}

// The program's real set-up (the function main calls) on a fake socket, loaded from a
// well-formed command line with a lobby window present, on a 1280 x 1024 screen unless a
// fixture names another; the window is shown and active.
// Pauses, the program's end and message boxes are caught.
class AppTest : public ::testing::Test
{
public:
    explicit AppTest(QSize screenSize = {1280, 1024})
    {
        media::SetSoundDeviceFactory([this] { return sound; });
        WriteGoodsCatalogue();
        platform::ScopedCommandLine line(
            QStringLiteral("alice$secret$127.0.0.8$6000$Room 1$0$$0$$$1$") + kLobbyTitle +
            QStringLiteral("$My Table$0$0$3$") + dir.path() + QStringLiteral("$"));
        platform::ScopedScreenSize screen(screenSize);
        form = std::make_unique<table::MainForm>(*client);
        InstallSubsystems(*form, shop);
        form->Form_Load();
        QApplication::setActiveWindow(form.get());
        socket->acceptConnection();
        client->table.InGame = true;
        client->net.Detail[0].username = QStringLiteral("alice");
        client->net.Detail[0].gold = 5000;
        client->hand.custom[0].seat = 2;
    }
    ~AppTest() override { media::SetSoundDeviceFactory(media::OpenQtSoundDevice); }

    // The site's goods catalogue in the line's goods folder, as the lobby keeps it.
    void WriteGoodsCatalogue()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("site3")));
        QFile f(dir.filePath(QStringLiteral("site3/iteminfo.xml")));
        if (f.open(QIODevice::WriteOnly))
            f.write("<goods><download res=\"http://127.0.0.1:9/goods/\"/><item n=\"1\">"
                    "<i1 id=\"3\" na=\"smoke\" des=\"\" un=\"\" sid1=\"smoke\" qlt=\"1\" "
                    "exchange=\"0\" price3=\"200\"/></item></goods>");
    }

    net::NetContext &net() { return form->net(); }

    // The own row's heights on this layout.
    OwnTileHeights heights() const { return TileHeights(564, client->table.ScaleY); }

    // The player's turn in a dealt hand (9万 wild), with these tiles in the own row, at rest
    // or raised, and the play, hint and pass buttons up.
    void ownTurnWith(const std::vector<int16_t> &codes, bool raised)
    {
        TableState &t = client->table;
        t.Start_Game = t.OwnTurn = t.PlayArmed = t.TurnTick = true;
        HandState &h = client->hand;
        h.DWP = 0x49;
        h.DealSeen = true;
        SeatHand &own = h.custom[0];
        own.HandTop = 564;
        own.sum = int16_t(codes.size());
        auto &view = form->view();
        const int top = raised ? heights().lowRaised : heights().lowRest;
        for (size_t i = 0; i < codes.size(); ++i) {
            CardSlot &s = own.slots[i];
            s.valueB = codes[i];
            s.Value = codes[i] | int32_t(0xA0 + i) << 24;
            s.ind = int16_t(10 + i);
            view.loadTilePicture(s.ind, 3000);
            view.setTileGeometry(s.ind, QRectF(100 + 40 * double(i), top, 36, 50));
            view.setTileVisible(s.ind, true);
        }
        for (int k = 0; k < 3; ++k) {
            view.setVisible(net::Ctl::Operation, k, true);
            view.setEnabled(net::Ctl::Operation, k, true);
        }
    }
    QWidget *chatBox() const { return form->findChild<QWidget *>(QStringLiteral("Chat")); }

    // A record from the server, through the socket, the receive ring and the dispatcher.
    void receive(const GameMsg &m)
    {
        socket->deliver(QByteArray(reinterpret_cast<const char *>(m.data()), qsizetype(m.size())));
        for (int i = 0; i < 4; ++i)
            net::TimerBong_Timer(net());
    }

    // The records queued for sending since the last call.
    std::vector<GameMsg> queued()
    {
        std::vector<GameMsg> out;
        NetState &n = client->net;
        while (net::SendBytesWaiting(n) >= int32_t(kGameMsgSize)) {
            GameMsg m;
            for (size_t i = 0; i < kGameMsgSize; ++i) {
                m.b[i] = n.SendBuf[size_t(n.SendRead)];
                n.SendRead = (n.SendRead + 1) % kRingSize;
            }
            out.push_back(m);
        }
        return out;
    }

    QTemporaryDir dir;
    platform::ScopedProgramFolder folder{dir.path()};
    net::testing::TestLobby lobby{kLobbyTitle};
    platform::FakeSocketControl *socket = nullptr;
    platform::ScopedSocketFactory sockets{[this] {
        auto s = std::make_unique<platform::FakeSocketControl>();
        socket = s.get();
        return s;
    }};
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

} // namespace quorvane::app::testing
