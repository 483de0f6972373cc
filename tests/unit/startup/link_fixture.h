/*
 * Shared fixture for the startup link tests. LinkTest builds a Client and a NetContext over a
 * FakeSocketControl and installs the link hooks, then replaces the table window's hooks with
 * lambdas that append their names to calls. RecordingView stores what the code sets on each
 * control in maps keyed by control and index. TestLobby stands in for the lobby window, found by
 * its title, and logs every message it receives, while sentRecords cuts the socket's output into
 * whole GameMsg records. Scoped members catch pauses, the program's end and message boxes.
 */
#pragma once

#include "core/client.h"
#include "core/waits.h"
#include "net/lobby_link.h"
#include "net/net_context.h"
#include "net/table_view.h"
#include "platform/ending.h"
#include "platform/message_box.h"
#include "platform/socket_control.h"
#include "platform/window_bus.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

// gtest uses this overload to print QString values, quoted, in failure messages instead of as raw
// object bytes.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace quorvane::net::testing {

inline QByteArray Bytes(const GameMsg &m)
{
    // Copies the record's raw bytes so they can be compared with what the fake socket sent.
    return QByteArray(reinterpret_cast<const char *>(m.data()), qsizetype(m.size()));
}

inline GameMsg ToRecord(const QByteArray &bytes)
{
    GameMsg m;
    // At most kGameMsgSize bytes are copied. A shorter input leaves the rest of the default record
    // as it was, and a longer one is cut off.
    std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), qsizetype(kGameMsgSize)),
                m.b.begin());
    return m;
}

// A lobby window in this test process: records every message it gets, one line each
// ("0x303 0 0"), and restores and minimises itself as the lobby does.
class TestLobby
{
public:
    explicit TestLobby(const QString &title = QString::fromUtf8("Darrowen山庄")) : bus_(title)
    {
        // The recording procedure is put in front of the previous one, so each message is logged
        // first and then still handled by the window as before.
        previous_ = bus_.setWindowProc(
            [this](const platform::WindowHandle &h, uint32_t msg, int32_t w, int32_t l) {
                got_ << QStringLiteral("0x%1 %2 %3").arg(msg, 0, 16).arg(w).arg(l);
                return platform::CallWindowProc(previous_, h, msg, w, l);
            });
    }
    // Everything received so far; posted messages arrive from the event loop.
    QStringList messages()
    {
        // The event loop runs before got_ is read, so messages posted to the window are counted,
        // not only those sent to it directly.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return got_;
    }
    void clear()
    {
        // Queued messages are drained first, so they cannot show up after the clear.
        messages();
        got_.clear();
    }
    bool minimized() const { return bus_.isMinimized(); }
    // An empty title means lookups by the lobby's title no longer find this window.
    void close() { bus_.setTitle(QString()); }

private:
    platform::BusWindow bus_;
    platform::WindowProc previous_;
    QStringList got_;
};

// The table window as these tests look at it: visibility, captions, pictures, the two
// system message lists; restoring the window is a call.
class RecordingView : public TableView
{
public:
    explicit RecordingView(QStringList &calls) : calls_(calls) {}
    void setVisible(Ctl c, int i, bool v) override { visible[{c, i}] = v; }
    bool isVisible(Ctl c, int i) const override
    {
        const auto it = visible.find({c, i});
        // A control that was never set counts as not visible.
        return it != visible.end() && it->second;
    }
    void setEnabled(Ctl c, int i, bool e) override { enabled[{c, i}] = e; }
    void setCaption(Ctl c, int i, const QString &t) override { caption[{c, i}] = t; }
    void setPicture(Ctl c, int i, const Picture &p) override { picture[{c, i}] = p; }
    QStringList sysmsgLines(int list) const override { return sysmsg[size_t(list)]; }
    void sysmsgClear(int list) override { sysmsg[size_t(list)].clear(); }
    void sysmsgAdd(int list, const QString &line) override { sysmsg[size_t(list)] << line; }
    void restoreWindow() override { calls_ << QStringLiteral("RestoreMainWindow"); }
    void stopShuffleTimer() override { calls_ << QStringLiteral("StopShuffleTimer"); }

    // Whether the control was explicitly hidden.
    bool hidden(Ctl c, int i = 0) const
    {
        const auto it = visible.find({c, i});
        // Unlike !isVisible, a control that was never touched does not count as hidden, so tests
        // see only what the code explicitly hid.
        return it != visible.end() && !it->second;
    }

    std::map<std::pair<Ctl, int>, bool> visible;
    std::map<std::pair<Ctl, int>, bool> enabled;
    std::map<std::pair<Ctl, int>, QString> caption;
    std::map<std::pair<Ctl, int>, Picture> picture;
    std::array<QStringList, 2> sysmsg;

private:
    QStringList &calls_;
};

// These are the lines TestLobby records for the restore and minimise requests, with w printed in
// decimal.
inline const QString kRestore = QStringLiteral("0x112 61728 0");
inline const QString kMinimize = QStringLiteral("0x112 61472 0");

// A fresh client and network layer with this layer's hooks, on a fake socket; the table
// window's hooks record what they are asked; the program's end, message boxes and pauses
// are caught.
class LinkTest : public ::testing::Test
{
public:
    LinkTest()
    {
        auto s = std::make_unique<platform::FakeSocketControl>();
        socket = s.get();
        // socket keeps a raw pointer to the fake, so tests can still drive it after the unique_ptr
        // is moved into NetContext.
        net = std::make_unique<NetContext>(*client, std::move(s));
        // The recording lambdas are assigned after InstallLinkHooks, so they are the ones left in
        // place for these hooks.
        InstallLinkHooks(*net);
        NetHooks &h = net->hooks;
        h.tableView = &view;
        h.MinimizeMainWindow = [this] {
            calls << QStringLiteral("MinimizeMainWindow");
        };
        h.HideSpeak = [this](int i) {
            calls << QStringLiteral("HideSpeak %1").arg(i);
        };
        h.ShowAnNiuPicture = [this](int i, int e) {
            calls << QStringLiteral("AnNiu %1 %2").arg(i).arg(e);
        };
        h.UnloadSpeakBoxes = [this] {
            calls << QStringLiteral("UnloadSpeakBoxes");
        };
        h.PropExit = [this](int16_t f) {
            calls << QStringLiteral("PropExit %1").arg(f);
        };
        h.ClearTable = [this] {
            calls << QStringLiteral("ClearTable");
        };
        h.ResetMatchControls = [this] {
            calls << QStringLiteral("ResetMatchControls");
        };
        h.InitPrizeChipUI = [this] {
            calls << QStringLiteral("InitPrizeChipUI");
        };
        h.InitJadeTask = [this] {
            calls << QStringLiteral("InitJadeTask");
        };
        h.HideJadeTask = [this] {
            calls << QStringLiteral("HideJadeTask");
        };
    }

    NetState &state() { return client->net; }
    TableState &table() { return client->table; }

    void connectSocket()
    {
        // The fake socket is brought to the connected state, and any bytes sent up to then are
        // discarded, so tests see only what is sent after it.
        socket->Connect();
        socket->acceptConnection();
        socket->takeSent();
    }

    // Records the socket has sent since the last call, whole records only.
    std::vector<GameMsg> sentRecords()
    {
        pending_ += socket->takeSent();
        std::vector<GameMsg> out;
        // Bytes that do not yet make a whole record stay in pending_ for the next call.
        while (pending_.size() >= qsizetype(kGameMsgSize)) {
            out.push_back(ToRecord(pending_.left(qsizetype(kGameMsgSize))));
            pending_.remove(0, qsizetype(kGameMsgSize));
        }
        return out;
    }

    std::vector<float> waits;
    // The first function records every requested pause length in waits, and the second ignores its
    // argument.
    ScopedPauses pauses{Pauses{[this](float s) { waits.push_back(s); },
                               [](float) {
                               }}};
    platform::ScopedEndCatcher ended;
    platform::MessageBoxCapture boxes;
    // Order of declaration matters here: client exists before net is built from it in the
    // constructor body, view is built after the calls list it refers to, and sysmsg is bound to
    // view's lists after view exists.
    std::unique_ptr<Client> client = std::make_unique<Client>();
    platform::FakeSocketControl *socket = nullptr;
    std::unique_ptr<NetContext> net;
    QStringList calls;
    RecordingView view{calls};
    std::array<QStringList, 2> &sysmsg = view.sysmsg;

private:
    QByteArray pending_;
};

} // namespace quorvane::net::testing
