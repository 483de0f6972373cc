#include "platform/prop_plugin.h"

#include <gtest/gtest.h>

namespace quorvane::platform {
namespace {

TEST(PropPlugin, TheAbsentPluginRefusesToLoadAndHasNothingToSay)
{
    std::unique_ptr<PropPlugin> p = createPropPlugin(QStringLiteral("Tolvern.Mervask"));
    ASSERT_NE(p, nullptr);
    QString user = QStringLiteral("u"), credential = QStringLiteral("c");
    int16_t scale = 1, arg = 0;
    EXPECT_FALSE(p->Initdll(user, credential, QStringLiteral("DLL"), 0, QStringLiteral("newdwp"),
                            scale, arg));
    BaoInfo info;
    EXPECT_FALSE(p->GetBaoInfo(info));
    EXPECT_EQ(p->CheckSendBuff(), 0);
    QStringList names, texts;
    std::vector<double> values;
    EXPECT_NE(p->GetScoreInfo(names, values, texts), 1);
}

TEST(PropPlugin, TestsCanInstallTheirOwnPlugin)
{
    FakePropPlugin *made = nullptr;
    {
        ScopedPropPluginFactory factory([&](const QString &) {
            auto p = std::make_unique<FakePropPlugin>();
            made = p.get();
            return p;
        });
        auto p = createPropPlugin(QStringLiteral("x"));
        EXPECT_EQ(p.get(), made);
    }
    EXPECT_EQ(dynamic_cast<FakePropPlugin *>(createPropPlugin(QStringLiteral("x")).get()), nullptr);
}

TEST(PropPlugin, TheFakeRecordsCallsAndHandsOutItsItemsInOrder)
{
    FakePropPlugin p;
    FakePropPlugin::SendItem a, b;
    a.kind = 0;
    a.text = QStringLiteral("first");
    b.kind = 2;
    b.record = QByteArray(272, 1);
    p.sendItems = {a, b};
    EXPECT_EQ(p.CheckSendBuff(), 2);
    QImage pic;
    QString text;
    QByteArray rec;
    int16_t kind = -1;
    std::vector<int32_t> ga, gb;
    p.GetSendBuff(pic, text, rec, kind, ga, gb);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(text, QStringLiteral("first"));
    p.GetSendBuff(pic, text, rec, kind, ga, gb);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(rec.size(), 272);
    p.rec_state(3, false);

    QString user = QStringLiteral("alice"), credential = QStringLiteral("hunter2");
    int16_t scale = 2, arg = 5;
    p.Initdll(user, credential, QStringLiteral("DLL"), 0, QStringLiteral("newdwp"), scale, arg);
    EXPECT_EQ(p.calls.back(), QStringLiteral("Initdll alice DLL newdwp 2 5"));
    for (const QString &c : p.calls)
        EXPECT_FALSE(c.contains(QStringLiteral("hunter2")));
    EXPECT_EQ(p.count(QStringLiteral("GetSendBuff")), 2);
    EXPECT_EQ(p.count(QStringLiteral("rec_state 3 0")), 1);
}

} // namespace
} // namespace quorvane::platform
