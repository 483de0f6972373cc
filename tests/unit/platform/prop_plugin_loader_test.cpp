#include "platform/app_env.h"
#include "platform/prop_plugin_loader.h"
#include "support/mouse_events.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace quorvane::platform {
namespace {

const QString kProgId = QString::fromLatin1(kPropProgId);
const QString kBuiltPlugins = QStringLiteral(QUORVANE_BIN_DIR "/plugin/tools");

struct Output
{
    int16_t kind = -1;
    QString text;
    QByteArray record;
    std::vector<int32_t> a, b;
};

std::vector<Output> Drain(PropPlugin &p)
{
    std::vector<Output> out;
    for (int32_t n = p.CheckSendBuff(); n > 0; --n) {
        Output o;
        QImage pic;
        p.GetSendBuff(pic, o.text, o.record, o.kind, o.a, o.b);
        out.push_back(o);
    }
    return out;
}

bool Init(PropPlugin &p, int16_t startArg, int16_t scaleMode = 1)
{
    QString user = QStringLiteral("alice"), credential = QStringLiteral("secret");
    return p.Initdll(user, credential, QStringLiteral("DLL"), 0, QStringLiteral("newdwp"),
                     scaleMode, startArg);
}

TEST(PropPluginLoader, LoadsTheStandInFromTheProgramsPluginFolder)
{
    ScopedProgramFolder folder(QStringLiteral(QUORVANE_BIN_DIR));
    EXPECT_TRUE(PropPluginPresent(PropPluginFolder()));
    std::unique_ptr<PropPlugin> p = createPropPlugin(kProgId);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Init(*p, 0));
    const std::vector<Output> out = Drain(*p);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, 0);
    EXPECT_FALSE(out[0].text.isEmpty());
    EXPECT_EQ(out[1].kind, 1);
    EXPECT_EQ(out[1].a.size(), 4u); // width, height, left, top
    EXPECT_EQ(out[1].b.size(), 5u);
}

TEST(PropPluginLoader, RefusesWhatIsNotTheirPluginWithoutRunningIt)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("ran"));
    PropLoadError error = PropLoadError::None;

    EXPECT_EQ(LoadPropPlugin(dir.path(), kProgId, &error), nullptr);
    EXPECT_EQ(error, PropLoadError::Missing);

    // A program under the library's name is neither loaded nor started.
    QFile script(PropLibraryPath(dir.path(), QStringLiteral("Mervask")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch " + QFile::encodeName(marker) + "\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    EXPECT_TRUE(PropPluginPresent(dir.path()));
    EXPECT_EQ(LoadPropPlugin(dir.path(), kProgId, &error), nullptr);
    EXPECT_EQ(error, PropLoadError::NotAPlugin);
    EXPECT_FALSE(QFile::exists(marker));

    // A plug-in of ours that serves another program id.
    ASSERT_TRUE(QFile::remove(script.fileName()));
    ASSERT_TRUE(
        QFile::copy(PropLibraryPath(kBuiltPlugins, QStringLiteral("Kestavo")), script.fileName()));
    EXPECT_EQ(LoadPropPlugin(dir.path(), kProgId, &error), nullptr);
    EXPECT_EQ(error, PropLoadError::WrongProgId);
}

// The stand-in's answers that the client's paths rely on.
TEST(StandInPropPlugin, StartArgumentChoosesChestsAndRefusals)
{
    auto p = LoadPropPlugin(kBuiltPlugins, kProgId);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(Init(*p, 2)) << "refuses at Initdll";

    ASSERT_TRUE(Init(*p, 0, 2));
    BaoInfo chests;
    EXPECT_TRUE(p->GetBaoInfo(chests));
    EXPECT_EQ(chests.chestSize[0], 50); // 64 on the small table
    EXPECT_FALSE(chests.chestPicture.isNull());
    EXPECT_GT(chests.showTiming[1], 0);

    ASSERT_TRUE(Init(*p, 1));
    BaoInfo none;
    EXPECT_FALSE(p->GetBaoInfo(none));

    QString user = QStringLiteral("alice"), name = QStringLiteral("alice"), t, f;
    uint8_t seat = 1, sex = 0;
    int16_t rel = 0;
    EXPECT_TRUE(p->SetUserinfo(user, name, seat, rel, false, sex, t, f));
    ASSERT_TRUE(Init(*p, 3));
    EXPECT_FALSE(p->SetUserinfo(user, name, seat, rel, false, sex, t, f));
}

std::array<uint8_t, 272> Record(uint8_t cmd)
{
    std::array<uint8_t, 272> r{};
    r[3] = cmd;
    return r;
}

TEST(StandInPropPlugin, ServerRecordsAndKeysBecomeOutputsOfEveryKind)
{
    auto p = LoadPropPlugin(kBuiltPlugins, kProgId);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Init(*p, 0));
    Drain(*p);

    struct Case
    {
        uint8_t kind;
        uint8_t number;
        int16_t expectKind;
        QString expectText;
    };
    const Case cases[] = {{0, 0, 0, QStringLiteral("hello")},
                          {1, 0, 1, QStringLiteral("hello")},
                          {2, 7, 2, QString()},
                          {3, 2, 3, QStringLiteral("2")},
                          {4, 113, 4, QStringLiteral("113")},
                          {5, 3, 5, QStringLiteral("3")}};
    for (const Case &c : cases) {
        auto r = Record(44);
        r[16] = c.kind;
        r[17] = c.number;
        std::memcpy(&r[32], "hello", 5);
        p->Rec_MSG(r);
        const std::vector<Output> out = Drain(*p);
        ASSERT_EQ(out.size(), 1u) << int(c.kind);
        EXPECT_EQ(out[0].kind, c.expectKind);
        if (c.expectKind == 2) {
            ASSERT_EQ(out[0].record.size(), 272);
            EXPECT_EQ(uint8_t(out[0].record[17]), 7);
        } else {
            EXPECT_EQ(out[0].text, c.expectText);
        }
    }

    // F3 uses the second prop: a line and a command-45 record.
    p->SetKeyDown(114);
    const std::vector<Output> used = Drain(*p);
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[1].kind, 2);
    EXPECT_EQ(uint8_t(used[1].record[3]), 45);
    EXPECT_EQ(uint8_t(used[1].record[18]), 2);
}

TEST(StandInPropPlugin, ScoresAreReadyOnlyAfterTheHandEndedAndTheyArrived)
{
    auto p = LoadPropPlugin(kBuiltPlugins, kProgId);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Init(*p, 0));
    // The name the table shows, and the account name, which no notice uses.
    QString user = QStringLiteral("电脑一号"), name = QStringLiteral("bot1"), t, f;
    uint8_t seat = 4, sex = 0; // seat index 2 is relative seat 1 here
    int16_t rel = 1;
    p->SetUserinfo(user, name, seat, rel, false, sex, t, f);
    Drain(*p); // the greeting
    auto used = Record(45);
    used[16] = 2; // seat index 2 uses the kiss on seat index 3
    used[17] = 3;
    used[18] = 5;
    p->Rec_MSG(used);
    const std::vector<Output> notice = Drain(*p);
    ASSERT_FALSE(notice.empty());
    EXPECT_TRUE(notice[0].text.startsWith(QStringLiteral("电脑一号对")))
        << notice[0].text.toStdString();

    QStringList names, texts;
    std::vector<double> values;
    auto r = Record(46);
    r[16 + 4 * 2] = 0x2c; // 300 to seat index 2
    r[16 + 4 * 2 + 1] = 0x01;
    r[32 + 2] = 2;
    p->Rec_MSG(r);
    EXPECT_NE(p->GetScoreInfo(names, values, texts), 1);
    p->InitShowEnd();
    ASSERT_EQ(p->GetScoreInfo(names, values, texts), 1);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[1], 300);
    ASSERT_EQ(texts.size(), 8); // (0, s) and (1, s) for each seat s
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("电脑一号")));
    EXPECT_TRUE(texts[3].startsWith(QStringLiteral("电脑一号开出宝箱1")));
    EXPECT_EQ(texts[3].split(QLatin1Char('|')).size(), 2);
    EXPECT_TRUE(texts[1].isEmpty());
    p->InitShowNext(false);
    EXPECT_NE(p->GetScoreInfo(names, values, texts), 1);

    int16_t flag = 0;
    p->InitExit(flag);
    EXPECT_EQ(p->CheckSendBuff(), 0);
}

void Mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button = Qt::NoButton)
{
    quorvane::testing::SendMouse(w, type, button, QPoint(3, 3));
}

TEST(StandInPropPlugin, ItsPortraitsAskForTheCardAndTheWhisper)
{
    QWidget window;
    auto *table = new QWidget(&window);
    table->setObjectName(QStringLiteral("Pic1"));
    table->setMouseTracking(true);
    quorvane::testing::EventCounter tableMoves(QEvent::MouseMove);
    table->installEventFilter(&tableMoves);
    window.resize(1024, 768);
    table->resize(1024, 768);

    auto p = LoadPropPlugin(kBuiltPlugins, kProgId);
    ASSERT_NE(p, nullptr);
    QString user = QStringLiteral("alice"), credential;
    int16_t scaleMode = 1, startArg = 0;
    ASSERT_TRUE(p->Initdll(user, credential, QStringLiteral("DLL"), int32_t(window.winId()),
                           QStringLiteral("newdwp"), scaleMode, startArg));
    std::array<QLabel *, 4> seat{};
    for (int16_t rel = 0; rel < 4; ++rel) {
        QString name = QStringLiteral("p%1").arg(rel), t, f;
        uint8_t flag = uint8_t(1 << rel), sex = 1;
        p->SetUserinfo(name, name, flag, rel, false, sex, t, f);
        seat[size_t(rel)] = table->findChild<QLabel *>(QStringLiteral("PropSeat%1").arg(rel));
        ASSERT_NE(seat[size_t(rel)], nullptr) << rel;
    }
    Drain(*p); // the greeting

    struct Step
    {
        const char *what;
        std::function<void()> act;
        std::vector<std::pair<int16_t, QString>> expect;
    };
    auto move = [&seat](int rel) {
        Mouse(seat[size_t(rel)], QEvent::MouseMove);
    };
    auto click = [&seat](int rel, Qt::MouseButton b) {
        Mouse(seat[size_t(rel)], QEvent::MouseButtonPress, b);
        Mouse(seat[size_t(rel)], QEvent::MouseButtonRelease, b);
    };
    const Step steps[] = {
        {"moves while the request waits add none",
         [&] {
             move(1);
             move(1);
             move(1);
         },
         {{5, "1"}}},
        {"each seat its own request",
         [&] {
             move(0);
             move(3);
             move(0);
         },
         {{5, "0"}, {5, "3"}}},
        {"a request not yet fetched goes with the pointer",
         [&] {
             move(2);
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(seat[2], &leave);
         },
         {}},
        {"left clicks on the other seats whisper",
         [&] {
             click(2, Qt::LeftButton);
             click(3, Qt::LeftButton);
         },
         {{3, "2"}, {3, "3"}}},
        {"the own seat and other buttons do not",
         [&] {
             click(0, Qt::LeftButton);
             click(1, Qt::RightButton);
         },
         {}},
    };
    for (const Step &s : steps) {
        s.act();
        std::vector<std::pair<int16_t, QString>> got;
        for (const Output &o : Drain(*p))
            got.emplace_back(o.kind, o.text);
        EXPECT_EQ(got, s.expect) << s.what;
    }
    EXPECT_EQ(tableMoves.count, 0) << "the portraits keep the moves they report";

    int16_t flag = 0;
    p->InitExit(flag);
    move(1);
    click(1, Qt::LeftButton);
    EXPECT_EQ(p->CheckSendBuff(), 0) << "nothing after the release";
}

} // namespace
} // namespace quorvane::platform
